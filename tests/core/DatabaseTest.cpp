#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace qv;
using qv::test::QvTest;

namespace {

class DatabaseTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(DatabaseTest, FirstStartCreatesBothFilesFromTheSchema)
{
    ASSERT_NO_THROW(OpenDatabases());
    EXPECT_EQ(ProgramDbPath, path("qv7.mdb"));
    EXPECT_EQ(UserDbPath, path("qvu7.mdb"));
    EXPECT_TRUE(QFile::exists(path("qv7.mdb")));
    EXPECT_TRUE(QFile::exists(path("qvu7.mdb")));
    EXPECT_EQ(Scalar(ProgramDb(), "PRAGMA user_version").toInt(), SchemaVersion(DbKind::Program));
    for (const char* table : {"units", "translations", "settings", "lists", "addins"})
        EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", {table}), 1) << table;
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM settings"), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM translations"), 0);
    EXPECT_GT(count(ProgramDb(), "SELECT count(*) FROM lists WHERE list='dose'"), 0);
    // Lookups by text ignore case.
    EXPECT_DOUBLE_EQ(Scalar(ProgramDb(), "SELECT conversion FROM units WHERE name=?", {"FLUID OUNCE(S)"}).toDouble(),
                     29.5735295625);
}

TEST_F(DatabaseTest, TranslationColumnsInTheirOrder)
{
    OpenDatabases();
    QSqlQuery q = Exec(ProgramDb(), "SELECT * FROM translations WHERE trans_id=1");
    const QSqlRecord r = q.record();
    ASSERT_GT(r.count(), 10);
    EXPECT_EQ(r.fieldName(0), "trans_id");
    EXPECT_EQ(r.fieldName(1), "english");
    QStringList languages;
    for (int i = 2; i < r.count(); ++i) languages << r.fieldName(i);
    for (const char* l : {"Russian", "Japanese", "Greek", "Baltic", "French", "German", "Spanish"})
        EXPECT_TRUE(languages.contains(l)) << l;
}

TEST_F(DatabaseTest, DataFolderRuleOfPath)
{
    EXPECT_EQ(DataFolder(), folder());   // missing
    WriteIni("Program", "Path", "x");
    EXPECT_EQ(DataFolder(), folder());   // one character
    QDir().mkpath(path("data"));
    WriteIni("Program", "Path", path("data"));
    EXPECT_EQ(DataFolder(), path("data"));
}

TEST_F(DatabaseTest, PathFolderWithoutFilesIsAnErrorAndCreatesNothing)
{
    QDir().mkpath(path("elsewhere"));
    WriteIni("Program", "Path", path("elsewhere"));
    try {
        OpenDatabases();
        FAIL() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("qv7.mdb")) << f.description().toStdString();
    }
    EXPECT_TRUE(QDir(path("elsewhere")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(DatabasesOpen());
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseIsRefused)
{
    QFile f(path("qv7.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database at all, just some text that fills more than a header");
    f.close();
    EXPECT_THROW(OpenDatabases(), Failure);
    EXPECT_FALSE(IsProgramDatabase(path("qv7.mdb"), DbKind::Program));
}

TEST_F(DatabaseTest, AnotherProgramsDatabaseIsRefused)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(path("qv7.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE t (a)");
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    EXPECT_THROW(OpenDatabases(), Failure);
}

TEST_F(DatabaseTest, OpenedFilesAreRecognisedByKind)
{
    OpenDatabases();
    EXPECT_TRUE(IsProgramDatabase(path("qv7.mdb"), DbKind::Program));
    EXPECT_TRUE(IsProgramDatabase(path("qvu7.mdb"), DbKind::User));
    EXPECT_FALSE(IsProgramDatabase(path("qvu7.mdb"), DbKind::Program));
    EXPECT_FALSE(IsProgramDatabase(path("missing.mdb"), DbKind::User));
    EXPECT_FALSE(QFile::exists(path("missing.mdb")));
}

TEST_F(DatabaseTest, OlderSchemaIsUpgradedWithoutLosingRows)
{
    const QList<SchemaStep> v1 = {{1, "first", "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT); "
                                               "INSERT INTO t (a) VALUES ('seed');"}};
    QList<SchemaStep> v3 = v1;
    v3.append({2, "second", "ALTER TABLE t ADD COLUMN b INTEGER DEFAULT 7; CREATE TABLE u (x);"});
    v3.append({3, "third", "INSERT INTO u VALUES (1);"});
    const QString file = path("old.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, v1);
        Exec(db, "INSERT INTO t (a) VALUES (?)", {"user row"});
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), 1);

        // A failing step leaves the file exactly as it was.
        QList<SchemaStep> broken = v3;
        broken.append({4, "broken", "CREATE TABLE t (again);"});
        EXPECT_THROW(UpgradeSchema(db, DbKind::User, broken), Failure);
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), 1);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM sqlite_master WHERE name='u'").toInt(), 0);

        UpgradeSchema(db, DbKind::User, v3);
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), 3);
        EXPECT_EQ(column(db, "SELECT a FROM t ORDER BY id"), QVariantList({"seed", "user row"}));
        EXPECT_EQ(Scalar(db, "SELECT b FROM t WHERE a='user row'").toInt(), 7);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM u").toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
    EXPECT_TRUE(QFile::exists(file + ".v1.bak"));
}

TEST_F(DatabaseTest, UpgradeRunsOnlyTheMissingStepsAndKeepsABackup)
{
    OpenDatabases();
    Exec(ProgramDb(), "INSERT INTO addins (Name, Path) VALUES ('Tool', '/bin/true')");
    const int current = SchemaVersion(DbKind::Program);
    ASSERT_GE(current, 1);
    // A file at version 1: every later step runs, the rows stay.
    Exec(ProgramDb(), "PRAGMA user_version = 1");
    CloseDatabases();
    if (current > 1) {
        ASSERT_NO_THROW(OpenDatabases());
        EXPECT_EQ(Scalar(ProgramDb(), "PRAGMA user_version").toInt(), current);
        EXPECT_TRUE(QFile::exists(path("qv7.mdb.v1.bak")));
    } else {
        ASSERT_NO_THROW(OpenDatabases());
        EXPECT_FALSE(QFile::exists(path("qv7.mdb.v1.bak")));   // nothing to do, nothing copied
    }
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Path FROM addins WHERE Name='tool'").toString(), "/bin/true");
}

TEST_F(DatabaseTest, SplitterKeepsQuotesCommentsAndTriggers)
{
    const QStringList s = SplitSqlStatements(
        "CREATE TABLE a (x); -- a comment; with a semicolon\n"
        "INSERT INTO a VALUES ('it''s; fine');\n"
        "/* block; */ CREATE TRIGGER t AFTER INSERT ON a BEGIN DELETE FROM a WHERE x = 'q;'; END;\n"
        "SELECT 1");
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[1], "INSERT INTO a VALUES ('it''s; fine')");
    EXPECT_TRUE(s[2].startsWith("CREATE TRIGGER"));
    EXPECT_TRUE(s[2].endsWith("END"));
    EXPECT_EQ(s[3], "SELECT 1");
}

TEST_F(DatabaseTest, AFailedStatementIsReportedAsItsReasonWithTheStatementForTheLog)
{
    ASSERT_NO_THROW(OpenDatabases());
    Exec(ProgramDb(), "CREATE TABLE t (v TEXT NOT NULL)");
    try {
        Exec(ProgramDb(), "INSERT INTO t (v) VALUES (?)", {QVariant()});
        FAIL() << "a NULL in a NOT NULL column was stored";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "the values break a rule of the database");
        EXPECT_TRUE(f.detail().contains("INSERT INTO t")) << f.detail().toStdString();
        EXPECT_EQ(FailureMessage(f, "The entry could not be saved"),
                  "The entry could not be saved: the values break a rule of the database.");
    }
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    OpenDatabases();
    {
        Transaction t(ProgramDb());
        Exec(ProgramDb(), "INSERT INTO addins (Name) VALUES ('gone')");
        {
            Transaction inner(ProgramDb());
            Exec(ProgramDb(), "INSERT INTO addins (Name) VALUES ('inner')");
            inner.commit();
        }
    }
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM addins"), 0);
    {
        Transaction t(ProgramDb());
        Exec(ProgramDb(), "INSERT INTO addins (Name) VALUES ('kept')");
        t.commit();
    }
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM addins"), 1);
}

TEST_F(DatabaseTest, BoundValuesAreNeverSql)
{
    OpenDatabases();
    const QString evil = "x'); DROP TABLE addins; --";
    Exec(ProgramDb(), "INSERT INTO addins (Name) VALUES (?)", {evil});
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Name FROM addins").toString(), evil);
    EXPECT_THROW(Exec(ProgramDb(), "SELECT * FROM no_such_table"), Failure);
}

} // namespace
