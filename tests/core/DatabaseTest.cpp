#include "core/Database.h"
#include "core/DatabaseLook.h"
#include "core/RowWriter.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/UserDataNotifier.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "platform/TerminateSignal.h"
#include "support/Fixture.h"
#include "support/OtherWriter.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlError>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using qv::test::QvTest;
using qv::test::AllRows;
using qv::test::FillEveryTable;
using qv::test::SetUserVersion;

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

// A save reported done is on the disk: both connections log ahead and sync
// every commit (2 is FULL), so a power cut or a stick pulled out right after
// a save loses nothing of it.
TEST_F(DatabaseTest, EveryCommitOfBothDatabasesIsSyncedToTheDisk)
{
    ASSERT_NO_THROW(OpenDatabases());
    for (const QSqlDatabase& db : {ProgramDb(), UserDb()}) {
        EXPECT_EQ(Scalar(db, "PRAGMA journal_mode").toString(), "wal") << db.databaseName().toStdString();
        EXPECT_EQ(Scalar(db, "PRAGMA synchronous").toInt(), 2) << db.databaseName().toStdString();
    }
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

// A file's permissions for its owner, group and others (Qt's "user" flags
// repeat the owner's).
int Mode(const QString& file) { return int(QFile::permissions(file).toInt() & 0x7077); }

// A database made by an earlier build (the schema steps up to N, with rows in
// every table) opens with every row kept and a copy of the old file beside it.
TEST_F(DatabaseTest, OlderDatabasesAreUpgradedWithEveryRow)
{
    for (const DbKind kind : {DbKind::Program, DbKind::User}) {
        const QList<SchemaStep> steps = SchemaSteps(kind);
        for (qsizetype n = 1; n < steps.size(); ++n) {
            const int version = steps[n - 1].number;
            const QString file = path(QStringLiteral("old-%1-%2.db").arg(kind == DbKind::Program ? "p" : "u").arg(version));
            QMap<QString, QList<QVariantList>> before;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
                db.setDatabaseName(file);
                ASSERT_TRUE(db.open());
                UpgradeSchema(db, kind, steps.mid(0, n));
                FillEveryTable(db);
                before = AllRows(db);
                db.close();
            }
            QSqlDatabase::removeDatabase("older");
            ASSERT_EQ(Scalar(OpenDatabaseFile(file, kind, "upgraded", false), "PRAGMA user_version").toInt(),
                      steps.back().number);
            const QMap<QString, QList<QVariantList>> after = AllRows(QSqlDatabase::database("upgraded"));
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                const QList<QVariantList>& now = after.value(it.key());
                ASSERT_GE(now.size(), it.value().size()) << it.key().toStdString() << " from version " << version;
                for (qsizetype r = 0; r < it.value().size(); ++r)
                    EXPECT_EQ(now[r].mid(0, it.value()[r].size()), it.value()[r])
                        << it.key().toStdString() << " row " << r << " from version " << version;
            }
            QSqlDatabase::database("upgraded").close();
            QSqlDatabase::removeDatabase("upgraded");

            const QString copy = file + QStringLiteral(".v%1.bak").arg(version);
            ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
            EXPECT_EQ(Mode(copy), 0x6000) << "the copy is the owner's alone";
            {
                QSqlDatabase bak = QSqlDatabase::addDatabase("QSQLITE", "bak");
                bak.setDatabaseName(copy);
                ASSERT_TRUE(bak.open());
                EXPECT_EQ(Scalar(bak, "PRAGMA user_version").toInt(), version);
                EXPECT_EQ(AllRows(bak), before) << "the copy is the file as it was";
                bak.close();
            }
            QSqlDatabase::removeDatabase("bak");
        }
    }
}

TEST_F(DatabaseTest, AnUpgradedFileStaysLockedWhileOpenSoNoOtherProgramTakesItsJournal)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) GTEST_SKIP() << "sqlite3 is installed by scripts/install-deps.sh";
    const QList<SchemaStep> steps = SchemaSteps(DbKind::User);
    const QString file = path("older-user.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, steps.mid(0, 1));
        Exec(db, "PRAGMA journal_mode=WAL");   // as every file this program has opened before
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    {
        QSqlDatabase db = OpenDatabaseFile(file, DbKind::User, "upgraded", false);   // copies, then upgrades
        ASSERT_TRUE(QFile::exists(file + ".v1.bak"));
        Exec(db, "INSERT INTO calendar (User_ID, \"Date\", Name) VALUES (1, '2026-01-15', 'before')");
        // Another program reads the file while this one has it open.
        QProcess other;
        other.start(sqlite3, {file, "SELECT count(*) FROM calendar;"});
        ASSERT_TRUE(other.waitForFinished(10000));
        Exec(db, "INSERT INTO calendar (User_ID, \"Date\", Name) VALUES (1, '2026-01-15', 'after')");
        // The other program sees the row written since, so it is in the
        // file's own journal and not in one taken from under the connection.
        other.start(sqlite3, {file, "SELECT group_concat(Name) FROM calendar;"});
        ASSERT_TRUE(other.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(other.readAllStandardOutput()).trimmed(), "before,after");
        db.close();
    }
    QSqlDatabase::removeDatabase("upgraded");
    QSqlDatabase again = OpenDatabaseFile(file, DbKind::User, "again", false);
    EXPECT_EQ(Scalar(again, "SELECT group_concat(Name) FROM calendar").toString(), "before,after")
        << "the other program neither took the journal nor lost a row";
    again.close();
    again = QSqlDatabase();
    QSqlDatabase::removeDatabase("again");
}

TEST_F(DatabaseTest, AnEmptyFileInAPathFolderIsRefusedAndLeftAlone)
{
    QDir().mkpath(path("elsewhere"));
    WriteIni("Program", "Path", path("elsewhere"));
    for (const char* name : {"qv7.mdb", "qvu7.mdb"}) {
        QFile f(path(QStringLiteral("elsewhere/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    try {
        OpenDatabases();
        FAIL() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("qv7.mdb")) << f.description().toStdString();
        EXPECT_TRUE(f.description().contains("empty")) << f.description().toStdString();
    }
    EXPECT_EQ(QFileInfo(path("elsewhere/qv7.mdb")).size(), 0);
    EXPECT_EQ(QDir(path("elsewhere")).entryList(QDir::Files).size(), 2) << "nothing is created beside it";
    EXPECT_FALSE(DatabasesOpen());
}

TEST_F(DatabaseTest, ADamagedFileIsNotUpgradedAndLeftAsItWas)
{
    OpenDatabases();
    Exec(UserDb(), "CREATE TABLE filler (a BLOB)");
    {
        Transaction t(UserDb());
        for (int i = 0; i < 300; ++i) Exec(UserDb(), "INSERT INTO filler VALUES (randomblob(900))");
        t.commit();
    }
    Exec(UserDb(), "PRAGMA user_version = 1");   // an upgrade is due
    CloseDatabases();
    QByteArray bytes;
    {
        QFile f(path("qvu7.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(QFileInfo(f).size() % 4096, 0);
        // Garbage over the middle of a page near the end: a page of filler's.
        const qint64 page = QFileInfo(f).size() - 3 * 4096;
        f.seek(page + 8);
        f.write(QByteArray(2000, char(0xA5)));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    try {
        OpenDatabases();
        FAIL() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("qvu7.mdb")) << f.description().toStdString();
        EXPECT_TRUE(f.description().contains("damaged")) << f.description().toStdString();
    }
    CloseDatabases();
    QFile f(path("qvu7.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == bytes) << "the file is left as it was";
    EXPECT_TRUE(QDir(folder()).entryList({"qvu7.mdb.v*.bak"}).isEmpty()) << "no copy of a damaged file";
}

TEST_F(DatabaseTest, FailuresSayInWordsWhatSqliteSaid)
{
    const QList<std::pair<const char*, const char*>> cases = {
        {"5", "another Quorvane or another program holds the database"},   {"6", "locked"},   {"8", "read-only"}, {"1032", "read-only"},   // SQLITE_READONLY_DBMOVED
        {"13", "disk is full"}, {"11", "damaged"}, {"267", "damaged"},                     // SQLITE_CORRUPT_VTAB
        {"26", "not a database"}, {"10", "read or written"}, {"", "could not carry out"},
    };
    for (const auto& [code, words] : cases) {
        const QSqlError error("driver text", "database text", QSqlError::StatementError, code);
        const QString said = SqliteErrorInWords(error);
        EXPECT_TRUE(said.contains(words)) << code << ": " << said.toStdString();
        EXPECT_FALSE(said.contains("text")) << "no driver text reaches the person";
        EXPECT_EQ(said, DatabaseReason(error) + ".") << "one set of words for a code: " << code;
    }

    // A file that is no database says so, and names itself; the previous
    // version's Access file says where its data goes in.
    const std::pair<QByteArray, QString> files[] = {
        {QByteArray(8192, 'x'), "it is not a Quorvane database."},
        {QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'),
         "it is a database of Quorvane 6, whose data is brought in with File > Import Data from Quorvane 6."},
    };
    for (const auto& [bytes, words] : files) {
        QFile f(path("qvu7.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        try {
            OpenDatabases();
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& e) {
            EXPECT_EQ(e.description(), "The database file " + path("qvu7.mdb") + " could not be opened: " + words);
        }
        EXPECT_FALSE(DatabasesOpen());
    }
}

// A newer version killed before its log was moved into the file (or the two
// files copied while it ran) keeps its version change in the `-wal`: the
// file is refused all the same, at start and at Locate, and the file and its
// log stay byte for byte as they were.
TEST_F(DatabaseTest, ANewerVersionStillInTheLogIsRefusedAndTheFileAndItsLogStayAsTheyWere)
{
    OpenDatabases();
    CloseDatabases();
    QTemporaryDir newerRun;
    ASSERT_TRUE(newerRun.isValid());
    const auto bytes = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto& [name, kind] : {std::pair{"qv7.mdb", DbKind::Program}, std::pair{"qvu7.mdb", DbKind::User}}) {
        SCOPED_TRACE(name);
        const int newer = SchemaVersion(kind) + 1;
        const QString running = newerRun.filePath(name);
        ASSERT_TRUE(QFile::copy(path(name), running));
        QByteArray file, log;
        {
            // The newer run: its changes go into the log and stay there while
            // it holds the file, when the two are copied.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
            db.setDatabaseName(running);
            ASSERT_TRUE(db.open());
            Exec(db, "PRAGMA journal_mode = WAL");
            Exec(db, "PRAGMA wal_autocheckpoint = 0");
            Exec(db, "CREATE TABLE of_the_newer_version (x INTEGER)");
            Exec(db, QString("PRAGMA user_version = %1").arg(newer));
            file = bytes(running);
            log = bytes(running + "-wal");
            db.close();
        }
        QSqlDatabase::removeDatabase("newer");
        ASSERT_FALSE(log.isEmpty());
        const QByteArray other = bytes(path(name == QString("qv7.mdb") ? "qvu7.mdb" : "qv7.mdb"));
        const auto putBack = [&] {
            for (const auto& [to, what] : {std::pair{path(name), file}, std::pair{path(name) + "-wal", log}}) {
                QFile f(to);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(what);
            }
        };
        putBack();
        const QString words = QString("it was written by a newer version of Quorvane (its database version is %1, this "
                                      "program's is %2); open it with that version.")
                                  .arg(newer)
                                  .arg(SchemaVersion(kind));
        try {
            OpenDatabases();
            ADD_FAILURE() << "opened";
        } catch (const Failure& f) {
            EXPECT_EQ(f.description(), "The database file " + path(name) + " could not be opened: " + words);
        }
        EXPECT_FALSE(DatabasesOpen());
        EXPECT_TRUE(bytes(path(name)) == file) << "the file as it was";
        EXPECT_TRUE(bytes(path(name) + "-wal") == log) << "its log as it was";
        EXPECT_TRUE(bytes(path(name == QString("qv7.mdb") ? "qvu7.mdb" : "qv7.mdb")) == other) << "the other file as it was";
        const DbFileLook look = LookAtDatabaseFile(path(name), kind);
        EXPECT_NE(look.state, DbFileState::Ours);
        EXPECT_EQ(look.problem, words);
        EXPECT_TRUE(bytes(path(name)) == file && bytes(path(name) + "-wal") == log);

        // Put back as this program's: the log's commit of its own version
        // opens (the newer version's was its last commit).
        QFile::remove(path(name) + "-wal");
        QFile::remove(path(name) + "-shm");
        ASSERT_TRUE(QFile::remove(path(name)));
        ASSERT_TRUE(QFile::copy(newerRun.filePath(name), path(name)));
        SetUserVersion(path(name), SchemaVersion(kind));
        EXPECT_NO_THROW(OpenDatabases());
        CloseDatabases();
    }
}

// A version below zero is no version of this program: refused before a
// write, in words.
TEST_F(DatabaseTest, ANegativeVersionIsRefusedInWords)
{
    OpenDatabases();
    CloseDatabases();
    SetUserVersion(path("qvu7.mdb"), -1);
    try {
        OpenDatabases();
        ADD_FAILURE() << "opened";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "The database file " + path("qvu7.mdb")
                                       + " could not be opened: its database version is -1, which no version of "
                                         "Quorvane writes.");
    }
    EXPECT_EQ(LookAtDatabaseFile(path("qvu7.mdb"), DbKind::User).problem,
              "its database version is -1, which no version of Quorvane writes.");
}

// A file a later version of the program wrote may hold what this one does
// not keep: neither file is written, and the message names the file and both
// versions.
TEST_F(DatabaseTest, ADatabaseOfANewerVersionIsRefusedAndBothFilesStayAsTheyWere)
{
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, Name) VALUES (1, 'kept')");
    CloseDatabases();
    const auto bytes = [this](const char* name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto& [name, kind] : {std::pair{"qv7.mdb", DbKind::Program}, std::pair{"qvu7.mdb", DbKind::User}}) {
        const int newer = SchemaVersion(kind) + 1;
        SetUserVersion(path(name), newer);
        const QStringList listing = QDir(folder()).entryList(QDir::Files);
        const QByteArray program = bytes("qv7.mdb"), user = bytes("qvu7.mdb");
        try {
            OpenDatabases();
            ADD_FAILURE() << name << " was opened";
        } catch (const Failure& f) {
            EXPECT_EQ(f.description(), QString("The database file %1 could not be opened: it was written by a newer version "
                                               "of Quorvane (its database version is %2, this program's is %3); open it "
                                               "with that version.")
                                           .arg(path(name))
                                           .arg(newer)
                                           .arg(SchemaVersion(kind)));
        }
        EXPECT_FALSE(DatabasesOpen());
        EXPECT_TRUE(bytes("qv7.mdb") == program && bytes("qvu7.mdb") == user) << name << ": both files as they were";
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), listing) << "nothing made beside them";
        SetUserVersion(path(name), SchemaVersion(kind));
    }
}

// A memory stick left out at start: the message names the folder of the
// Path setting and says how to go on.
TEST_F(DatabaseTest, AMissingDataFolderSaysToInsertTheStickOrLocateAgain)
{
    WriteIni("Program", "Path", path("stick"));
    try {
        OpenDatabases();
        FAIL() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), Failure::FileNotFound);
        EXPECT_EQ(f.description(), "The data folder " + path("stick") + " that the Path setting of qv.ini names does not "
                                   "hold qv7.mdb (No such file or directory). If it is on a memory stick or a shared "
                                   "folder, insert the stick or connect the folder and start Quorvane again, or locate "
                                   "the databases again.");
    }
    EXPECT_FALSE(QFileInfo::exists(path("stick")));
}

// A data folder the person chose for a group (setgid, group-writable) keeps
// its modes and group through a start, and what the program adds there takes
// the modes of the databases beside it.
TEST_F(DatabaseTest, AGroupDataFolderKeepsItsModesAndGroup)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving the files to another group needs root";
    OpenDatabases();
    CloseDatabases();
    const QString shared = path("shared");
    QDir().mkpath(shared);
    for (const char* name : {"/qv7.mdb", "/qvu7.mdb"}) ASSERT_TRUE(QFile::copy(folder() + name, shared + name));
    const gid_t group = 100;
    const QByteArray sharedName = QFile::encodeName(shared);
    ASSERT_EQ(chown(sharedName.constData(), 0, group), 0);
    ASSERT_EQ(chmod(sharedName.constData(), 02770), 0);
    for (const char* name : {"/qv7.mdb", "/qvu7.mdb"}) {
        const QByteArray file = QFile::encodeName(shared + name);
        ASSERT_EQ(chown(file.constData(), 0, group), 0);
        ASSERT_EQ(chmod(file.constData(), 0660), 0);
    }
    const auto modeAndGroup = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return std::pair{int(st.st_mode & 07777), int(st.st_gid)};
    };

    const mode_t old = umask(022);
    const auto restore = qScopeGuard([old] { umask(old); });
    WriteIni("Program", "Path", shared);
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, Name) VALUES (1, 'written')");   // the log appears
    EXPECT_EQ(modeAndGroup(shared), std::pair(02770, int(group)));
    for (const char* name : {"/qv7.mdb", "/qvu7.mdb", "/qvu7.mdb-wal", "/qvu7.mdb-shm"})
        EXPECT_EQ(modeAndGroup(shared + name), std::pair(0660, int(group))) << name;
    CloseDatabases();

    // The copy before an upgrade, made there, is the group's too.
    const QString file = shared + "/older.db";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, {{1, "first", "CREATE TABLE t (a);"}});
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0660), 0);
        UpgradeSchema(db, DbKind::User, {{1, "first", "CREATE TABLE t (a);"}, {2, "second", "CREATE TABLE u (b);"}});
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    EXPECT_EQ(modeAndGroup(file + ".v1.bak"), std::pair(0660, int(group)));
}

TEST_F(DatabaseTest, FoldersAndFilesAreTheOwnersAlone)
{
    const mode_t old = umask(022);
    const QString home = path("home");
    SetProgramFolder(home);
    InstallSharedResources();
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, Name) VALUES (1, 'written')");   // the journal file appears
    umask(old);
    EXPECT_EQ(Mode(home), 0x7000) << "read, write and enter: the owner alone";
    for (const char* file : {"qv7.mdb", "qvu7.mdb", "qvu7.mdb-wal"}) EXPECT_EQ(Mode(home + "/" + file), 0x6000) << file;
}

// A real data folder that cannot be written: the databases cannot be opened,
// and the person is told why in words.
TEST_F(DatabaseTest, AReadOnlyDataFolderIsNamedAsSuch)
{
    // Root writes into any folder: it plays the person as nobody.
    if (geteuid() == 0 && !qv::test::InTestChild()) {
        EXPECT_TRUE(qv::test::RunTestAsNobody({})) << "the person's run failed";
        return;
    }
    const QString home = path("home");
    SetProgramFolder(home);
    InstallSharedResources();
    OpenDatabases();
    CloseDatabases();
    for (const char* file : {"qv7.mdb", "qvu7.mdb"}) QFile::setPermissions(home + "/" + file, QFile::ReadOwner);
    QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard([&home] {
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* file : {"qv7.mdb", "qvu7.mdb"})
            QFile::setPermissions(home + "/" + file, QFile::ReadOwner | QFile::WriteOwner);
    });
    try {
        OpenDatabases();
        ADD_FAILURE() << "a read-only folder was opened for writing";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("qv7.mdb")) << f.description().toStdString();
        EXPECT_TRUE(f.description().contains("read-only")) << f.description().toStdString();
    }
    CloseDatabases();
}

// A home made by an earlier build, open to others, is the owner's alone after
// a start: the folders, the databases, their journals and their copies.
TEST_F(DatabaseTest, AnOldHomeIsMadePrivateAtStart)
{
    const QString home = path("home");
    SetProgramFolder(home);
    InstallSharedResources();
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, Name) VALUES (1, 'written')");
    CloseDatabases();
    const QStringList files = {"qv7.mdb", "qvu7.mdb", "qvu7.mdb-shm", "qvu7.mdb-wal", "qvu7.mdb.v3.bak"};
    for (const QString& file : files) {
        QFile f(home + "/" + file);
        if (!f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        }
        f.close();
        QFile::setPermissions(home + "/" + file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    const mode_t old = umask(022);
    InstallSharedResources();
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, Name) VALUES (1, 'again')");
    umask(old);
    EXPECT_EQ(Mode(home), 0x7000);
    for (const QString& file : files) EXPECT_EQ(Mode(home + "/" + file), 0x6000) << file.toStdString();
}

// The copy before an upgrade is written under a temporary name, private from
// its first byte, and named as a copy once whole; what a killed run left is
// removed.
TEST_F(DatabaseTest, TheCopyBeforeAnUpgradeIsPrivateAndWhole)
{
    const QList<SchemaStep> v1 = {{1, "first", "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('kept');"}};
    const QList<SchemaStep> v2 = v1 + QList<SchemaStep>{{2, "second", "CREATE TABLE u (x);"}};
    const QString file = path("old.db");
    {
        QFile left(file + ".v0.bak.part");   // a copy a killed run left
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("half");
    }
    const mode_t old = umask(0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, v1);
        UpgradeSchema(db, DbKind::User, v2);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
    umask(old);
    EXPECT_EQ(Mode(file + ".v1.bak"), 0x6000);
    EXPECT_EQ(QDir(folder()).entryList({"old.db.v*"}), QStringList{"old.db.v1.bak"});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(file + ".v1.bak");
        ASSERT_TRUE(db.open());
        EXPECT_EQ(Scalar(db, "SELECT a FROM t").toString(), "kept");
        db.close();
    }
    QSqlDatabase::removeDatabase("copy");
}

// A step that leaves the upgrade's transaction (as a trapped failure for want
// of room rolls it back) ends the upgrade: no later step runs outside it.
TEST_F(DatabaseTest, AnUpgradeThatLosesItsTransactionStopsBeforeTheNextStep)
{
    const QList<SchemaStep> v1 = {{1, "first", "CREATE TABLE t (a TEXT);"}};
    const QList<SchemaStep> lost = v1 + QList<SchemaStep>{{2, "second", "CREATE TABLE u (x); ROLLBACK;"},
                                                          {3, "third", "CREATE TABLE w (y);"}};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(path("old.db"));
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, v1);
        EXPECT_THROW(UpgradeSchema(db, DbKind::User, lost), Failure);
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), 1);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM sqlite_master WHERE name IN ('u', 'w')").toInt(), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
}

// A copy before an upgrade that cannot be written (here its temporary name
// is taken by a folder) stops the upgrade with the copy's name and the
// system's reason; the file stays as it was.
TEST_F(DatabaseTest, ACopyThatCannotBeWrittenNamesItselfAndTheReason)
{
    const QList<SchemaStep> v1 = {{1, "first", "CREATE TABLE t (a TEXT);"}};
    const QList<SchemaStep> v2 = v1 + QList<SchemaStep>{{2, "second", "CREATE TABLE u (x);"}};
    const QString file = path("old.db");
    ASSERT_TRUE(QDir().mkpath(file + ".v1.bak.part/inside"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, v1);
        try {
            UpgradeSchema(db, DbKind::User, v2);
            ADD_FAILURE() << "the upgrade went on without its copy";
        } catch (const Failure& f) {
            const QString start = "its copy " + file + ".v1.bak could not be written before the upgrade: ";
            EXPECT_TRUE(f.description().startsWith(start)) << f.description().toStdString();
            EXPECT_GT(f.description().size(), start.size() + 2) << "a reason follows";
        }
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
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

// A long change that handles events as it goes (its window repaints, a
// timer fires) lets no other save into it: a write begun by such an event on
// the held connection, by whichever way it runs, is refused in words, and
// would otherwise land or fall with the change. Reads go on and see the
// change; the other connection and a yield outside any change hold nothing.
TEST_F(DatabaseTest, ALongChangeHandlingEventsLetsNoOtherSaveIn)
{
    OpenDatabases();
    Exec(UserDb(), "CREATE TEMP TABLE saved (n INTEGER)");
    const QString add = QStringLiteral("INSERT INTO addins (Name) VALUES (?)");
    QStringList refused;
    int seen = -1;
    const auto trySaves = [&] {
        const auto tryOne = [&](const char* how, const std::function<void()>& save) {
            try {
                save();
            } catch (const Failure& f) {
                refused << QStringLiteral("%1: %2").arg(QLatin1String(how), f.description());
            }
        };
        tryOne("Exec", [&] { Exec(ProgramDb(), add, {"timer"}); });
        tryOne("kept", [&] { KeptStatement(ProgramDb(), add).run({"kept"}); });
        tryOne("change", [&] {
            Transaction t(ProgramDb());
            Exec(ProgramDb(), add, {"change"});
            t.commit();
        });
        seen = count(ProgramDb(), "SELECT count(*) FROM addins");
        Exec(UserDb(), "INSERT INTO saved VALUES (1)");
    };
    {
        Transaction t(ProgramDb());
        Exec(ProgramDb(), add, {"long"});
        QTimer::singleShot(0, trySaves);
        YieldToEvents();
        Exec(ProgramDb(), add, {"long too"});   // the change's own writes go on
        t.rollback();
    }
    const QString why = QStringLiteral("the database is still saving another change; try again once it has finished");
    EXPECT_EQ(refused, (QStringList{"Exec: " + why, "kept: " + why, "change: " + why}));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM addins"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM saved"), 1);

    refused.clear();
    QTimer::singleShot(0, trySaves);
    YieldToEvents();
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM addins"), 3);
}

// A request to end (a shutdown's SIGTERM) that comes while a long change
// handles its events is answered once the change has ended: no window is
// closed beneath the change, and what the windows save on the way out is not
// refused as a save into it.
TEST_F(DatabaseTest, ASignalDuringALongChangeIsAnsweredOnceTheChangeHasEnded)
{
    OpenDatabases();
    const QString add = QStringLiteral("INSERT INTO addins (Name) VALUES (?)");
    int answered = 0;
    bool answeredInsideTheChange = false;
    bool changeOpen = false;
    QStringList refused;
    HandleTerminateSignals([&] {
        ++answered;
        answeredInsideTheChange = changeOpen;
        try {
            Exec(ProgramDb(), add, {"on the way out"});
        } catch (const Failure& f) {
            refused << f.description();
        }
    });
    const auto restore = qScopeGuard([] { HandleTerminateSignals({}); });
    {
        Transaction t(ProgramDb());
        changeOpen = true;
        Exec(ProgramDb(), add, {"long"});
        std::raise(SIGTERM);
        // The long change goes on, handling its events now and then.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) {
            YieldToEvents();
            QThread::msleep(10);
        }
        Exec(ProgramDb(), add, {"long too"});
        t.commit();
        changeOpen = false;
    }
    QElapsedTimer clock;
    clock.start();
    while (answered == 0 && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(answeredInsideTheChange);
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM addins"), 3);
}

// Every statement that writes goes through the write door, whichever way it
// is run and with no Transaction of the caller's: while another program
// holds the write lock (a second connection in BEGIN IMMEDIATE, as a sqlite3
// shell does), the window's events go on, the wait box comes after about a
// second, Cancel stores nothing and says who holds the database without
// asking to press a Save, and the row lands once the lock goes. A read waits
// for nothing.
TEST_F(DatabaseTest, EveryWriteWaitsForAnotherWritersLockAtTheWriteDoor)
{
    OpenDatabases();
    Exec(UserDb(), "INSERT INTO daily_water (user_id, \"Date\", Water, WaterUnit) VALUES ('1', '2026-01-09', 1, 'cup')");
    qv::test::OtherWriter other(UserDb().databaseName());
    const auto water = [this](const char* day) {
        return count(UserDb(), "SELECT count(*) FROM daily_water WHERE \"Date\" = ? AND Water = 2", {day});
    };
    const QString insert = "INSERT INTO daily_water (user_id, \"Date\", Water) VALUES ('1', ?, 2)";
    Statement statement(UserDb(), insert);
    const std::vector<std::pair<const char*, std::function<void(const char*)>>> routes = {
        {"Exec", [&](const char* day) { Exec(UserDb(), insert, {day}); }},
        {"Statement", [&](const char* day) { statement.run({day}); }},
        {"KeptStatement", [&](const char* day) { KeptStatement(UserDb(), insert).run({day}); }},
        {"InsertRow", [](const char* day) { InsertRow(UserDb(), "daily_water", {{"user_id", "1"}, {"Date", day}, {"Water", 2}}); }},
        {"UpdateRows", [](const char* day) {
             UpdateRows(UserDb(), "daily_water", {{"Water", 2}, {"Date", day}}, {{"Date", "2026-01-09"}});
         }},
        {"a WITH leading to an insert", [](const char* day) {
             Exec(UserDb(), "WITH d(x) AS (SELECT ?) INSERT INTO daily_water (user_id, \"Date\", Water) "
                            "SELECT '1', x, 2 FROM d", {day});
         }},
    };
    for (const auto& [route, write] : routes) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(route) + (cancel ? ", Cancel" : ", the lock ends"));
            const char* day = cancel ? "2026-01-10" : "2026-01-11";
            ASSERT_TRUE(other.hold());
            qv::test::WaitBoxWatch person(other.answer(cancel));
            QString failure;
            try {
                write(day);
            } catch (const Failure& f) {
                failure = f.description();
            }
            EXPECT_GE(person.firstTick(), 0);
            EXPECT_LT(person.firstTick(), 500) << "the window's events waited for the lock";
            EXPECT_GE(person.boxAt(), 900);
            EXPECT_LT(person.boxAt(), 3000);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            other.release();
            if (cancel) {
                EXPECT_EQ(failure, "another Quorvane or another program holds the database");
                EXPECT_EQ(water(day), 0);
            } else {
                EXPECT_EQ(failure, "");
                EXPECT_EQ(water(day), 1);
                Exec(UserDb(), "DELETE FROM daily_water WHERE \"Date\" = ?", {day});
                Exec(UserDb(), "INSERT OR IGNORE INTO daily_water (user_id, \"Date\", Water) VALUES ('1', '2026-01-09', 1)");
            }
        }
    }
    // A read goes on beside the other program's open change.
    ASSERT_TRUE(other.hold());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_water WHERE \"Date\" = '2026-01-09'"), 1);
    EXPECT_LT(clock.elapsed(), 500);
}

TEST(StatementWrites, TheFirstWordDecides)
{
    const std::pair<const char*, bool> cases[] = {
        {"INSERT INTO t VALUES (1)", true},
        {"  -- a comment\n update t SET a = 1", true},
        {"/* first */ DELETE FROM t", true},
        {"REPLACE INTO t VALUES (1)", true},
        {"CREATE TABLE t (a)", true},
        {"WITH x AS (SELECT 1) DELETE FROM t WHERE a IN x", true},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"SELECT 'INSERT' FROM t", false},
        {"PRAGMA user_version", false},
        {"VACUUM INTO ?", false},
        {"BEGIN IMMEDIATE", false},
        {"\n\tdrop table t", true},
        {"-- only a comment, no statement", false},
        {"/* never closed DELETE FROM t", false},
        {"INSERTED", false},
    };
    for (const auto& [sql, writes] : cases) EXPECT_EQ(StatementWrites(sql), writes) << sql;
}

// A change of the user database is announced once it has landed, once per
// turn of the event loop; reads, rolled-back changes and the program
// database's changes are not.
TEST_F(DatabaseTest, ALandedChangeOfTheUserDatabaseIsAnnouncedOnce)
{
    OpenDatabases();
    int announced = 0;
    const QMetaObject::Connection c =
        QObject::connect(UserDataNotifier::instance(), &UserDataNotifier::changed, [&] { ++announced; });
    const auto guard = qScopeGuard([&] { QObject::disconnect(c); });
    const auto turn = [&] {
        processEvents();
        const int n = announced;
        announced = 0;
        return n;
    };
    Exec(UserDb(), "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
    turn();
    Statement insert(UserDb(), "INSERT INTO t (name) VALUES (?)");
    insert.run({"a"});
    Exec(UserDb(), "UPDATE t SET name = 'b'");
    EXPECT_EQ(announced, 0) << "on the next turn of the event loop";
    EXPECT_EQ(turn(), 1);

    Scalar(UserDb(), "SELECT count(*) FROM t");
    Exec(ProgramDb(), "INSERT INTO addins (Name) VALUES ('x')");
    EXPECT_EQ(turn(), 0);
    {
        Transaction t(UserDb());
        insert.run({"rolled back"});
        EXPECT_EQ(turn(), 0);
    }
    EXPECT_EQ(turn(), 0);
    {
        Transaction t(UserDb());
        {
            Transaction inner(UserDb());
            insert.run({"c"});
            inner.commit();
        }
        EXPECT_EQ(turn(), 0) << "not before the outermost commit";
        t.commit();
    }
    EXPECT_EQ(turn(), 1);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM t"), 2);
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

namespace {

// A statement prepared once takes new values on every run, and a run that
// breaks a constraint throws, leaving the statement usable.
TEST_F(DatabaseTest, AStatementRunsManyTimesWithNewValues)
{
    OpenDatabases();
    Exec(UserDb(), "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    Statement insert(UserDb(), "INSERT INTO t (id, name) VALUES (?, ?)");
    insert.run({1, "one"});
    insert.run({2, "two"});
    EXPECT_THROW(insert.run({2, "again"}), Failure);
    EXPECT_THROW(insert.run({3, QVariant()}), Failure);
    insert.run({3, "three"});
    EXPECT_EQ(Scalar(UserDb(), "SELECT group_concat(name, ',') FROM (SELECT name FROM t ORDER BY id)").toString(),
              "one,two,three");
    EXPECT_THROW(Statement(UserDb(), "INSERT INTO missing VALUES (?)").run({1}), Failure);
}

TEST_F(DatabaseTest, KeptColumnListsAndStatementsFollowTheFile)
{
    OpenDatabases();
    // A column added to the table is seen at once.
    const qsizetype before = TableColumns(UserDb(), "daily_nutrition").size();
    Exec(UserDb(), "ALTER TABLE daily_nutrition ADD COLUMN \"Extra One\" REAL");
    const QStringList after = TableColumns(UserDb(), "daily_nutrition");
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.last(), "Extra One");

    // A kept statement reads the file it was made for, and after the files
    // are opened anew, the new one.
    const QString sql = "SELECT COUNT(*) FROM units WHERE name = ?";
    Exec(ProgramDb(), "INSERT INTO units (name, \"type\", conversion) VALUES ('spoonful', 'volume', 5)");
    EXPECT_EQ(KeptStatement(ProgramDb(), sql).scalar({"spoonful"}).toInt(), 1);
    QTemporaryDir other;
    SetProgramFolder(other.path());
    OpenDatabases();
    EXPECT_EQ(KeptStatement(ProgramDb(), sql).scalar({"spoonful"}).toInt(), 0);
    EXPECT_EQ(TableColumns(UserDb(), "daily_nutrition").size(), before);
    // A finished read leaves the file free for a change of its schema.
    EXPECT_NO_THROW(Exec(ProgramDb(), "DROP TABLE units"));
}

} // namespace
