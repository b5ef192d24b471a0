// The shared test fixture: every test gets a fresh temporary program folder
// with fresh databases, a scripted responder for every interaction, a clock
// fixed at a known moment and the run-time state reset (the globals and every
// registered hook, menu and reminder state: ResetRunTimeState), before and
// after the test. Every interaction must be planned (see ScriptedResponder).
#pragma once

#include "support/ScriptedResponder.h"
#include "support/SoundRecorder.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

// Readable QString and QVariant values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}'; }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }
QT_END_NAMESPACE

namespace qv::test {

class QvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to start a test without opening the databases.
    virtual bool openDatabasesAtSetUp() const { return true; }

    QString folder() const { return dir_->path(); }
    QString path(const QString& relative) const { return dir_->path() + QLatin1Char('/') + relative; }
    ScriptedResponder& responder() { return responder_; }
    // The sounds the program would have played.
    SoundRecorder& sounds() { return sounds_; }

    // Runs a statement on a database and returns the first column of every row.
    QVariantList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    int count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

public:
    // The one way tests put a user into the user database: a User_Info row
    // with the given name and columns (the others take the table's defaults;
    // a User_ID column picks the key). Returns its User_ID.
    static qint64 AddUser(const QString& name, const QVariantMap& columns = {});
    // Makes a stored user the current user (CurrentUserId, CurrentUserName).
    static void SetCurrentUser(qint64 id);

protected:
    // Processes pending events, deferred deletes included.
    static void processEvents();

    // The moment the clock is fixed at during a test.
    static QDateTime fixedNow() { return QDateTime(QDate(2026, 1, 15), QTime(9, 30, 0)); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    ScriptedResponder responder_;
    SoundRecorder sounds_;
};

// The folder of the sample files (tests/data) and the program's executable,
// handed to the test binaries by CTest's environment so that no absolute path
// is compiled in.
QString TestDataDir();
QString ProgramExecutable();

// Locale-dependent tests run in a child process with LC_ALL set. In a test body:
//   if (!InLocaleChild()) { EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8")); return; }
//   ... assertions that run in the child ...
bool InLocaleChild();
bool RunTestInLocale(const QString& locale);

} // namespace qv::test
