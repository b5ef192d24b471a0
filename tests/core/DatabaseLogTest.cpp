// The log (`-wal`) beside a database file: used only when it is the file's
// own, read as SQLite reads it.
#include "core/Database.h"
#include "core/DatabaseLook.h"
#include "core/globals.h"
#include "support/Fixture.h"
#include "support/TableRows.h"

#include "core/Ini.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

using namespace qv;
using qv::test::QvTest;

namespace {

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& file, const QByteArray& what)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(what), what.size());
}

// A database file and its log as a copy made while a run holds them has
// them: what `work` did is in the log alone.
struct Copied {
    QByteArray file, log;
};

Copied copiedWhileRunning(const QString& source, const std::function<void(QSqlDatabase&)>& work)
{
    QTemporaryDir dir;
    const QString running = dir.filePath("running.mdb");
    QFile::copy(source, running);
    Copied copied;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "running");
        db.setDatabaseName(running);
        if (db.open()) {
            Exec(db, "PRAGMA journal_mode = WAL");
            Exec(db, "PRAGMA wal_autocheckpoint = 0");
            work(db);
            copied = {bytes(running), bytes(running + "-wal")};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("running");
    return copied;
}

void addEntry(const QSqlDatabase& db, const QString& name)
{
    Exec(db, "INSERT INTO calendar (User_ID, Name) VALUES (1, ?)", {name});
}

class DatabaseLogTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        CloseDatabases();
    }
    QString foreignWords(const QString& name)
    {
        return "the file " + path(name) + "-wal beside " + name
             + " is not its log: move it away to open the database as it was saved.";
    }
};

// A log beside a file that is not its log (the other database's, a later
// run's beside an older copy of the file put back by hand) would be replayed
// into the file and moved into it at the close, damaging it: it is refused
// before anything is written, both files and the log stay byte for byte as
// they were and nothing is made beside them; without it the file opens as it
// was saved.
TEST_F(DatabaseLogTest, ALogThatIsNotTheFilesOwnIsRefusedBeforeAnyWrite)
{
    const Copied userRun = copiedWhileRunning(path("qvu7.mdb"), [](QSqlDatabase& db) { addEntry(db, "the user's"); });
    const Copied programRun = copiedWhileRunning(path("qv7.mdb"), [](QSqlDatabase& db) {
        Exec(db, "INSERT INTO lists (list, item) VALUES ('dose', 'from the log')");
    });
    const QByteArray olderUser = bytes(path("qvu7.mdb"));
    // A later run saves and ends, then one more is copied while it runs.
    OpenDatabases();
    for (int i = 0; i < 200; ++i) addEntry(UserDb(), QString("later %1").arg(i));
    CloseDatabases();
    const Copied laterRun = copiedWhileRunning(path("qvu7.mdb"), [](QSqlDatabase& db) {
        for (int i = 0; i < 200; ++i) addEntry(db, QString("latest %1").arg(i));
    });
    ASSERT_FALSE(userRun.log.isEmpty() || programRun.log.isEmpty() || laterRun.log.isEmpty());

    const QByteArray program = bytes(path("qv7.mdb"));
    const struct {
        const char* what;
        const char* name;
        DbKind kind;
        QByteArray file, log;
    } cases[] = {
        {"the user database's log beside qv7.mdb", "qv7.mdb", DbKind::Program, program, userRun.log},
        {"qv7.mdb's log beside qvu7.mdb", "qvu7.mdb", DbKind::User, laterRun.file, programRun.log},
        {"an older qvu7.mdb beside a later run's log", "qvu7.mdb", DbKind::User, olderUser, laterRun.log},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(c.name);
        put(file, c.file);
        put(file + "-wal", c.log);
        const QByteArray programBefore = bytes(path("qv7.mdb")), userBefore = bytes(path("qvu7.mdb"));
        try {
            OpenDatabases();
            ADD_FAILURE() << "opened";
        } catch (const Failure& f) {
            EXPECT_EQ(f.description(), "The database file " + file + " could not be opened: " + foreignWords(c.name));
        }
        EXPECT_FALSE(DatabasesOpen());
        EXPECT_TRUE(bytes(path("qv7.mdb")) == programBefore && bytes(path("qvu7.mdb")) == userBefore)
            << "both files as they were";
        EXPECT_TRUE(bytes(file + "-wal") == c.log) << "the log as it was";
        EXPECT_FALSE(QFile::exists(file + "-shm"));
        // Locate Database refuses it in the same words.
        EXPECT_EQ(LookAtDatabaseFile(file, c.kind).problem, foreignWords(c.name));

        ASSERT_TRUE(QFile::remove(file + "-wal"));
        EXPECT_NO_THROW(OpenDatabases()) << "the file as it was saved";
        EXPECT_TRUE(DatabasesOpen());
        CloseDatabases();
        put(file, c.name == QString("qv7.mdb") ? program : laterRun.file);
    }
}

// The file's own log, left by a run killed before it was moved into the file
// (or copied with the file while the run held them), is used: what it holds
// is there, whether its commits wrote page 1 or left it alone.
TEST_F(DatabaseLogTest, TheFilesOwnLogIsUsedWithWhatItHolds)
{
    OpenDatabases();
    addEntry(UserDb(), "to change");
    CloseDatabases();
    const QByteArray saved = bytes(path("qvu7.mdb"));
    const struct {
        const char* what;
        std::function<void(QSqlDatabase&)> work;
    } cases[] = {
        {"rows added", [](QSqlDatabase& db) {
             for (int i = 0; i < 200; ++i) addEntry(db, QString("from the log %1").arg(i));
         }},
        {"one row changed in place", [](QSqlDatabase& db) {
             Exec(db, "UPDATE calendar SET Name = 'from the log 0' WHERE Name = 'to change'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(path("qvu7.mdb"), saved);
        const Copied run = copiedWhileRunning(path("qvu7.mdb"), c.work);
        ASSERT_FALSE(run.log.isEmpty());
        put(path("qvu7.mdb"), run.file);
        put(path("qvu7.mdb") + "-wal", run.log);
        ASSERT_NO_THROW(OpenDatabases());
        EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar WHERE Name = 'from the log 0'"), 1);
        CloseDatabases();
    }
}

// Rewrites the running checksums of a log's frames from `from` on, as a
// program that writes logs would, after a frame's header was changed.
void resum(QByteArray& log, qsizetype from)
{
    const quint32 pageSize = qFromBigEndian<quint32>(log.constData() + 8);
    const bool big = qFromBigEndian<quint32>(log.constData()) & 1u;
    const auto at = [&](qsizetype i) {
        return big ? qFromBigEndian<quint32>(log.constData() + i) : qFromLittleEndian<quint32>(log.constData() + i);
    };
    quint32 s0 = qFromBigEndian<quint32>(log.constData() + 24), s1 = qFromBigEndian<quint32>(log.constData() + 28);
    const qsizetype frame = 24 + qsizetype(pageSize);
    for (qsizetype f = 32; f + frame <= log.size(); f += frame) {
        const auto sum = [&](qsizetype begin, qsizetype n) {
            for (qsizetype i = begin; i < begin + n; i += 8) {
                s0 += at(i) + s1;
                s1 += at(i + 4) + s0;
            }
        };
        sum(f, 8);
        sum(f + 24, pageSize);
        if (f >= from) {
            qToBigEndian<quint32>(s0, log.data() + f + 16);
            qToBigEndian<quint32>(s1, log.data() + f + 20);
        } else {
            s0 = qFromBigEndian<quint32>(log.constData() + f + 16);
            s1 = qFromBigEndian<quint32>(log.constData() + f + 20);
        }
    }
}

// SQLite stops reading a log at a frame of page 0: a version committed after
// one is not what the file holds, and one before it is, whichever of the two
// is the newer.
TEST_F(DatabaseLogTest, ALogIsReadAsFarAsSqliteReadsIt)
{
    const int own = SchemaVersion(DbKind::User), newer = own + 1;
    const QByteArray saved = bytes(path("qvu7.mdb"));
    for (const auto& [before, after] : {std::pair{own, newer}, std::pair{newer, own}}) {
        SCOPED_TRACE(before == own ? "this version's, then a newer one's" : "a newer version's, then this one's");
        put(path("qvu7.mdb"), saved);
        Copied run = copiedWhileRunning(path("qvu7.mdb"), [&](QSqlDatabase& db) {
            Exec(db, QString("PRAGMA user_version = %1").arg(before));
            addEntry(db, "between");
            Exec(db, QString("PRAGMA user_version = %1").arg(after));
        });
        // The first frame after the first commit is made a frame of page 0.
        const qsizetype frame = 24 + qsizetype(qFromBigEndian<quint32>(run.log.constData() + 8));
        qsizetype f = 32;
        while (f + frame <= run.log.size() && qFromBigEndian<quint32>(run.log.constData() + f + 4) == 0) f += frame;
        f += frame;
        ASSERT_LT(f + frame, run.log.size());
        qToBigEndian<quint32>(0, run.log.data() + f);
        resum(run.log, f);
        put(path("qvu7.mdb"), run.file);
        put(path("qvu7.mdb") + "-wal", run.log);
        if (before == own) {
            ASSERT_NO_THROW(OpenDatabases());
            EXPECT_EQ(Scalar(UserDb(), "PRAGMA user_version").toInt(), own);
            CloseDatabases();
            continue;
        }
        EXPECT_THROW(OpenDatabases(), Failure);
        EXPECT_TRUE(bytes(path("qvu7.mdb")) == run.file && bytes(path("qvu7.mdb") + "-wal") == run.log);
        QFile::remove(path("qvu7.mdb") + "-wal");
    }
}

// The upgrade itself refuses a file of a newer version, whatever looked at
// it before.
TEST_F(DatabaseLogTest, AnUpgradeRefusesANewerVersion)
{
    const int newer = SchemaVersion(DbKind::User) + 1;
    qv::test::SetUserVersion(path("qvu7.mdb"), newer);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(path("qvu7.mdb"));
        ASSERT_TRUE(db.open());
        EXPECT_THROW(UpgradeSchema(db, DbKind::User), Failure);
        EXPECT_EQ(Scalar(db, "PRAGMA user_version").toInt(), newer);
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
}

} // namespace

namespace {

// A start on a disk filled to its last block (a small disk of its own, made
// where the account may make one): the shared-memory file beside the
// database cannot be grown, and the message says the disk is full.
TEST_F(DatabaseLogTest, AStartOnAFullDiskSaysTheDiskIsFull)
{
    const QString disk = path("disk");
    QDir().mkpath(disk);
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "no disk of its own can be made here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    for (const char* name : {"qv7.mdb", "qvu7.mdb"}) ASSERT_TRUE(QFile::copy(path(name), disk + "/" + name));
    WriteIni("Program", "Path", disk);
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
    }
    try {
        OpenDatabases();
        ADD_FAILURE() << "opened";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "The database file " + disk + "/qv7.mdb could not be opened: the disk is full.");
    }
    EXPECT_FALSE(DatabasesOpen());
    // Where no file is named, SQLite's own code for it says as much.
    EXPECT_EQ(DatabaseReason(QSqlError("", "", QSqlError::ConnectionError, "4874")),
              "the disk has no room for the database's shared-memory file (-shm)");
}

} // namespace
