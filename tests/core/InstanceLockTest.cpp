// The one-instance lock where the file system gives no lock of its own, or
// one that does not see a lock taken by another path.
#include "core/Program.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace qv;
using qv::test::QvTest;

namespace {

int NoSystemLock(int, int)
{
    errno = ENOLCK;
    return -1;
}

int LockSeesNothing(int, int) { return 0; }

class InstanceLockTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    void TearDown() override
    {
        SetSystemLockCall(nullptr);
        QvTest::TearDown();
    }
    QString lockPath() { return path("quorvane.lock"); }
    QByteArray lockBytes()
    {
        QFile f(lockPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray owner(pid_t pid)
    {
        return QByteArray::number(pid) + "\nQuorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    }
    static pid_t endedProcess()
    {
        const pid_t ended = fork();
        if (ended == 0) _exit(0);
        waitpid(ended, nullptr, 0);
        return ended;
    }
};

// A start in a process of its own: it tries for the lock when `go` gives it
// a byte, says what came of it in `said` ('H' holds it, 'S' another runs,
// 'F' a failure), and a holder lets the lock go when `release` gives it one.
pid_t Start(int go, int said, int release)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    char byte = 0;
    if (::read(go, &byte, 1) != 1) _exit(2);
    QString failure;
    const bool held = AcquireInstanceLock(&failure);
    byte = held ? 'H' : failure.isEmpty() ? 'S' : 'F';
    if (byte == 'F') fprintf(stderr, "%s\n", qPrintable(failure));
    if (::write(said, &byte, 1) != 1) _exit(2);
    if (held) {
        if (::read(release, &byte, 1) != 1) _exit(2);
        ReleaseInstanceLock();
    }
    _exit(0);
}

// On a file system without the system's lock (NFS without its lock service)
// the folder holds the lock: of starts at once exactly one runs, over no
// lock and over whatever a run that ended left (nothing in it, the number of
// a process that has ended, a take-over file of one killed while it took a
// lock over, with the file it was making), and the others end as a second
// instance does; the one that ran leaves nothing behind.
TEST_F(InstanceLockTest, WithoutTheSystemsLockOfStartsAtOnceExactlyOneRuns)
{
    SetSystemLockCall(NoSystemLock);
    const QByteArray dead = owner(endedProcess());
    const struct {
        const char* what;
        bool lock;
        QByteArray content;
        bool rmlock;
    } cases[] = {
        {"no lock", false, {}, false},
        {"an empty lock", true, {}, false},
        {"the lock of a process that has ended", true, dead, false},
        {"a take-over file of a process that has ended beside it", true, dead, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lock) {
            QFile f(lockPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
        }
        if (c.rmlock) {
            // With the file it was making when it was killed.
            const pid_t killed = endedProcess();
            for (const QString& left : {lockPath() + ".rmlock", lockPath() + "." + QString::number(killed)}) {
                QFile f(left);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(owner(killed));
            }
        }
        int go[2], said[2], release[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(said), 0);
        ASSERT_EQ(::pipe(release), 0);
        constexpr int Starts = 6;
        std::vector<pid_t> starts;
        for (int i = 0; i < Starts; ++i) starts.push_back(Start(go[0], said[1], release[0]));
        ASSERT_EQ(::write(go[1], "gggggg", Starts), Starts);
        QByteArray answers;
        for (int i = 0; i < Starts; ++i) {
            char byte = 0;
            ASSERT_EQ(::read(said[0], &byte, 1), 1);
            answers += byte;
        }
        EXPECT_EQ(answers.count('H'), 1) << answers.constData();
        EXPECT_EQ(answers.count('S'), Starts - 1) << answers.constData();
        const qint64 holder = lockBytes().split('\n').value(0).toLongLong();
        EXPECT_TRUE(std::find(starts.begin(), starts.end(), pid_t(holder)) != starts.end()) << "the lock names the one that runs";
        ASSERT_EQ(::write(release[1], "r", 1), 1);
        for (const pid_t p : starts) {
            int status = 0;
            EXPECT_EQ(waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (int fd : {go[0], go[1], said[0], said[1], release[0], release[1]}) ::close(fd);
        EXPECT_EQ(QDir(folder()).entryList({"quorvane.lock*"}, QDir::AllEntries | QDir::Hidden), QStringList())
            << "the lock let go and nothing beside it";
    }
}

// A lock that names another instance running here is that instance's, even
// where the system's lock did not see it (the folder reached through a mount
// that keeps its locks to itself): the start ends as a second instance
// does, and neither takes the lock over nor removes it on ending. The same
// without the system's lock.
TEST_F(InstanceLockTest, ALockOfAnotherRunningInstanceIsNeverTakenOrRemoved)
{
    for (const auto& [what, call] : {std::pair{"a lock that sees nothing", &LockSeesNothing},
                                     std::pair{"no system's lock", &NoSystemLock}}) {
        SCOPED_TRACE(what);
        SetSystemLockCall(call);
        int go[2], said[2], release[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(said), 0);
        ASSERT_EQ(::pipe(release), 0);
        const pid_t first = Start(go[0], said[1], release[0]);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        char byte = 0;
        ASSERT_EQ(::read(said[0], &byte, 1), 1);
        ASSERT_EQ(byte, 'H');
        const QByteArray theirs = lockBytes();
        ASSERT_EQ(theirs, owner(first));

        QString failure;
        EXPECT_FALSE(AcquireInstanceLock(&failure));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        ReleaseInstanceLock();
        EXPECT_EQ(lockBytes(), theirs) << "the first one's lock as it was";

        ASSERT_EQ(::write(release[1], "r", 1), 1);
        EXPECT_EQ(waitpid(first, nullptr, 0), first);
        EXPECT_FALSE(QFile::exists(lockPath()));
        for (int fd : {go[0], go[1], said[0], said[1], release[0], release[1]}) ::close(fd);
    }
}

// A lock that cannot be taken is said with what is at its name: a link, or
// (without the system's lock) the lock of Quorvane on another computer.
TEST_F(InstanceLockTest, ALockThatCannotBeTakenSaysWhatItIs)
{
    QFile::link(path("elsewhere"), lockPath());
    QString failure;
    EXPECT_FALSE(AcquireInstanceLock(&failure));
    EXPECT_EQ(failure, "Quorvane cannot start. The lock file " + lockPath() + " could not be written: it is a link to "
                           + path("elsewhere") + "; remove the link and start Quorvane again.");
    QFile::remove(lockPath());

    SetSystemLockCall(NoSystemLock);
    {
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4242\nQuorvane\nanother-computer\n");
    }
    EXPECT_FALSE(AcquireInstanceLock(&failure));
    EXPECT_EQ(failure, "Quorvane cannot start. The lock file " + lockPath()
                           + " names Quorvane on the computer another-computer (process 4242). If Quorvane does not "
                             "run there, remove the file and start Quorvane again.");
    EXPECT_EQ(lockBytes(), "4242\nQuorvane\nanother-computer\n");
}

} // namespace
