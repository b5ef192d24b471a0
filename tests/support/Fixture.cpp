/*
 * Builds the program's state around each test and takes it down again, and gives tests helpers to
 * query the databases and to store users. SetUp sets the program folder before it opens the
 * databases; TearDown closes windows, then databases, and only then clears the folder. One wiring
 * function serves the whole binary and runs in each SetUp that gets past the base's.
 */
#include "support/Fixture.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"

#include <QSqlQuery>

namespace qv::test {

namespace {
std::function<void()>& wiring()
{
    static std::function<void()> wire;
    return wire;
}
} // namespace

void WireEachTest(std::function<void()> wire) { wiring() = std::move(wire); }

void QvTest::SetUp()
{
    PlatformTest::SetUp();
    // A fatal failure in the base's SetUp returns only from that function, so it is checked here.
    if (HasFatalFailure()) return;
    SetProgramFolder(folder());
    ResetRunTimeState();
    if (wiring()) wiring()();
    InstallSharedResources();
    if (openDatabasesAtSetUp()) {
        ASSERT_NO_THROW(OpenDatabases());
        CurrentDate = fixedNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    }
}

void QvTest::TearDown()
{
    closeWindows();
    ResetRunTimeState();   // hooks and menus that reach this test's windows
    processEvents();
    CloseDatabases();
    SetProgramFolder(QString());
    PlatformTest::TearDown();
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
    // Takes a copy because replace() changes it in place; a"b becomes "a""b".
    auto quoted = [](QString column) { return QLatin1Char('"') + column.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    QStringList names{quoted(QStringLiteral("Name"))};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{name};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names.append(quoted(it.key()));
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    // Names, marks and values grow in step: one extra column Age gives ("Name","Age") VALUES
    // (?,?).
    const QVariant id = Exec(UserDb(), QStringLiteral("INSERT INTO User_Info (%1) VALUES (%2)")
                                           .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                             values)
                            .lastInsertId();
    // The test goes on after a failure here, and an invalid id is returned as 0.
    EXPECT_TRUE(id.isValid()) << "no User_ID for " << name.toStdString();
    return id.toLongLong();
}

void QvTest::SetCurrentUser(qint64 id)
{
    const QVariant name = Scalar(UserDb(), QStringLiteral("SELECT Name FROM User_Info WHERE User_ID = ?"), {id});
    // For an unknown id the test fails but goes on, with CurrentUserId set and CurrentUserName
    // empty.
    EXPECT_TRUE(name.isValid()) << "no user " << id;
    CurrentUserId = QString::number(id);
    CurrentUserName = name.toString();
}

} // namespace qv::test
