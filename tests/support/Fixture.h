// The shared test fixture: every test gets a fresh temporary program folder
// with fresh databases, a scripted responder for every interaction, a clock
// fixed at a known moment and the run-time state reset (the globals and every
// registered hook, menu and reminder state: ResetRunTimeState), before and
// after the test. Every interaction must be planned (see ScriptedResponder).
#pragma once

#include "support/PlatformTest.h"

#include <QSqlDatabase>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace qv::test {

class QvTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to start a test without opening the databases.
    virtual bool openDatabasesAtSetUp() const { return true; }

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
};

// Registers what every QvTest of the binary sets up once the run-time state is
// reset at its start, such as the hooks the program wires between areas at
// start (a reset forgets them). Call it before the tests run.
void WireEachTest(std::function<void()> wire);

} // namespace qv::test
