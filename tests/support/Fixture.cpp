#include "support/Fixture.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>

namespace qv::test {

void QvTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    SetProgramFolder(dir_->path());
    ResetRunTimeState();
    Clock::setFixed(fixedNow());
    SetInteractionResponder(&responder_);
    SetSoundSink(&sounds_);
    InstallSharedResources();
    if (openDatabasesAtSetUp()) {
        ASSERT_NO_THROW(OpenDatabases());
        CurrentDate = fixedNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    }
}

void QvTest::TearDown()
{
    // A test stopped by a failed assertion leaves its plan half used.
    const bool stoppedEarly = HasFatalFailure();
    if (stoppedEarly) responder_.allowUnplanned();
    Form::unloadAll();
    processEvents();
    if (!stoppedEarly) responder_.verifyAllUsed();
    ResetRunTimeState();   // hooks and menus that reach this test's windows
    processEvents();
    CloseDatabases();
    SetInteractionResponder(nullptr);
    SetSoundSink(nullptr);
    Clock::clearFixed();
    SetProgramFolder(QString());
    dir_.reset();
}

QVariantList QvTest::column(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QVariantList out;
    QSqlQuery q = Exec(db, sql, values);
    while (q.next()) out.append(q.value(0));
    return out;
}

int QvTest::count(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    return Scalar(db, sql, values).toInt();
}

qint64 QvTest::AddUser(const QString& name, const QVariantMap& columns)
{
    auto quoted = [](QString column) { return QLatin1Char('"') + column.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    QStringList names{quoted(QStringLiteral("Name"))};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{name};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names.append(quoted(it.key()));
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    const QVariant id = Exec(UserDb(), QStringLiteral("INSERT INTO User_Info (%1) VALUES (%2)")
                                           .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                             values)
                            .lastInsertId();
    EXPECT_TRUE(id.isValid()) << "no User_ID for " << name.toStdString();
    return id.toLongLong();
}

void QvTest::SetCurrentUser(qint64 id)
{
    const QVariant name = Scalar(UserDb(), QStringLiteral("SELECT Name FROM User_Info WHERE User_ID = ?"), {id});
    EXPECT_TRUE(name.isValid()) << "no user " << id;
    CurrentUserId = QString::number(id);
    CurrentUserName = name.toString();
}

void QvTest::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool InLocaleChild() { return !qEnvironmentVariableIsEmpty("QV_LOCALE_CHILD"); }

bool RunTestInLocale(const QString& locale)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("QV_LOCALE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(300000)) return false;
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

QString TestDataDir()
{
    const QString dir = qEnvironmentVariable("QV_TEST_DATA_DIR");
    EXPECT_FALSE(dir.isEmpty()) << "QV_TEST_DATA_DIR is not set: run the tests through ctest";
    return dir;
}

QString ProgramExecutable()
{
    return qEnvironmentVariable("QV_EXECUTABLE");
}

} // namespace qv::test
