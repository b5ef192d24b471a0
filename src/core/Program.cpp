#include "core/Program.h"

#include "core/Paths.h"
#include "core/globals.h"
#include "platform/ProgramApplication.h"

#include <QApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {
bool ending = false;
struct InstanceLock {
    int fd = -1;
    QByteArray name;
    struct stat file{};
};
InstanceLock& instanceLock()
{
    static InstanceLock lock;
    return lock;
}
} // namespace

void PrepareApplication()
{
    // Chromium refuses to run as root with its sandbox on.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Web pages are drawn in software. The web engine makes an OpenGL context
    // shared with its pages while the application is constructed, whether or
    // not a page is ever shown; on X that loads the GL driver (on a machine
    // without a GPU, Mesa's software GL with LLVM): about 60 MB and most of
    // the start-up time. The program's pages (reports, help, the web site)
    // need no GPU. Either variable set by the person is left as it is, so GL
    // can be had back.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral("7.0"));
}

void EndProgram(int exitCode)
{
    ending = true;
    // Ends at once: what is still queued, or comes from the desktop while
    // the event loop winds down, reaches no window.
    ProgramApplication::stopHandlers(true);
    QCoreApplication::exit(exitCode);
}

bool ProgramEnding() { return ending; }
void ResetProgramEnding()
{
    ending = false;
    ProgramApplication::stopHandlers(false);
}

namespace {

// The system's lock call; a test stands in for a file system that has none.
int (*systemLock)(int, int) = ::flock;

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString LockFailure(const QString& path, const QString& why)
{
    return QStringLiteral("Quorvane cannot start. The lock file %1 could not be written: %2.")
        .arg(QDir::toNativeSeparators(path), why);
}

// The system's reason, with what the file at the name is where that is
// what keeps it: a link, or a file of another account.
QString LockFailure(const QString& path, int error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st{};
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return LockFailure(path, QStringLiteral("it is a link to %1; remove the link and start Quorvane again")
                                         .arg(QDir::toNativeSeparators(QFile::symLinkTarget(path))));
        if (st.st_uid != ::geteuid() && (error == EACCES || error == EPERM)) {
            const passwd* owner = ::getpwuid(st.st_uid);
            const QString account = owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(st.st_uid);
            return LockFailure(path, QStringLiteral("%1 (the file belongs to the account %2)").arg(ErrnoText(error), account));
        }
    }
    return LockFailure(path, ErrnoText(error));
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the lock file, made when missing, for writing. A lock of this
// user's made read-only (by hand, or by an older build) is given back its
// mode first: the mode belongs to whatever file is at the name, and every
// lock an instance makes has that mode already.
int OpenLockFile(const QByteArray& name)
{
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(name.constData(), flags, 0600);
    if (fd >= 0 || errno != EACCES) return fd;
    struct stat st{};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || ::chmod(name.constData(), 0600) != 0) {
        errno = EACCES;
        return -1;
    }
    return ::open(name.constData(), flags, 0600);
}

// The process number, the program and the machine, as Qt's QLockFile writes
// them, so that an older build sees this run as the lock's owner.
QByteArray LockInfo()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QCoreApplication::applicationName().toUtf8()
         + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

bool WriteAt(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool WriteLockInfo(int fd) { return ::ftruncate(fd, 0) == 0 && WriteAt(fd, LockInfo()); }

// Who a lock file names as its owner.
struct LockOwner {
    qint64 pid = 0;
    QByteArray host;
};

LockOwner ReadOwner(int fd)
{
    char buffer[512];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    const QList<QByteArray> lines = QByteArray(buffer, n > 0 ? int(n) : 0).split('\n');
    LockOwner owner;
    owner.pid = lines.value(0).trimmed().toLongLong();
    owner.host = lines.value(2).trimmed();
    return owner;
}

LockOwner ReadOwner(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    const LockOwner owner = ReadOwner(fd);
    ::close(fd);
    return owner;
}

bool OnThisMachine(const LockOwner& owner)
{
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName().toUtf8();
}

QByteArray ProcessName(const QString& proc)
{
    QFile comm(proc + QStringLiteral("/comm"));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
}

// Whether the owner a lock names is another instance running on this
// machine: its process lives and runs this program.
bool RunsHere(const LockOwner& owner)
{
    if (owner.pid <= 0 || owner.pid == QCoreApplication::applicationPid() || !OnThisMachine(owner)) return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH) return false;
    const QByteArray theirs = ProcessName(QStringLiteral("/proc/%1").arg(owner.pid));
    const QByteArray mine = ProcessName(QStringLiteral("/proc/self"));
    return theirs.isEmpty() || mine.isEmpty() || theirs == mine;
}

// Puts a file holding this run's lock information at `name` in one step, or
// not at all when a file is there already (a link never replaces a file), so
// that whoever reads the name reads a whole owner. 0 once made, else errno.
int MakeOwnedFile(const QByteArray& name)
{
    const QByteArray piece = name + '.' + QByteArray::number(QCoreApplication::applicationPid());
    ::unlink(piece.constData());
    const int fd = ::open(piece.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = WriteAt(fd, LockInfo()) ? 0 : errno;
    if (error == 0 && ::link(piece.constData(), name.constData()) != 0) {
        // A link made on a server whose answer was lost is there all the same.
        struct stat st{};
        error = ::fstat(fd, &st) == 0 && st.st_nlink == 2 ? 0 : errno;
    }
    ::close(fd);
    ::unlink(piece.constData());
    return error;
}

// Removes the file at `name` when it is still the one `judged` saw: a file
// made at the name meanwhile is put back.
void RemoveJudged(const QByteArray& name, const struct stat& judged)
{
    const QByteArray aside = name + ".gone." + QByteArray::number(QCoreApplication::applicationPid());
    if (::rename(name.constData(), aside.constData()) != 0) return;
    struct stat moved{};
    if (::lstat(aside.constData(), &moved) == 0 && !SameFile(moved, judged)) ::link(aside.constData(), name.constData());
    ::unlink(aside.constData());
}

// What starts killed while they made or moved aside a lock file left: the
// files named after the lock and a process number no longer running.
void RemoveLeftPieces(const QString& path)
{
    const QFileInfo lock(path);
    static const QRegularExpression piece(QStringLiteral("^quorvane\\.lock(\\.rmlock)?(\\.gone)?\\.(\\d+)$"));
    for (const QString& name : lock.absoluteDir().entryList({QStringLiteral("quorvane.lock*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = piece.match(name);
        if (!match.hasMatch()) continue;
        const qint64 pid = match.captured(3).toLongLong();
        if (pid == QCoreApplication::applicationPid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            ::unlink(QFile::encodeName(lock.absolutePath() + QLatin1Char('/') + name).constData());
    }
}

enum class Taken { Held, OtherRuns, Failed };

// The lock the folder holds where the system has none: the file at the name
// is made by one start alone, holding its owner whole. A file whose owner no
// longer runs is taken away under the take-over file `.rmlock`, made the
// same way, by one start at a time, which looks at the lock again first.
Taken TakeFolderLock(const QString& path, struct stat* held, QString* failure)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray rmlock = name + ".rmlock";
    const auto fail = [&](const QString& why) {
        if (failure) *failure = why;
        return Taken::Failed;
    };
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int made = MakeOwnedFile(name);
        if (made == 0) {
            if (::lstat(name.constData(), held) != 0) return fail(LockFailure(path, errno));
            RemoveLeftPieces(path);
            return Taken::Held;
        }
        if (made != EEXIST) return fail(LockFailure(path, made));
        struct stat there{};
        if (::lstat(name.constData(), &there) != 0) continue;   // gone meanwhile
        if (!S_ISREG(there.st_mode)) return fail(LockFailure(path, S_ISDIR(there.st_mode) ? EISDIR : ELOOP));
        const LockOwner owner = ReadOwner(name);
        if (RunsHere(owner)) return Taken::OtherRuns;
        if (!OnThisMachine(owner))
            return fail(QStringLiteral("Quorvane cannot start. The lock file %1 names Quorvane on the computer %2 "
                                       "(process %3). If Quorvane does not run there, remove the file and start "
                                       "Quorvane again.")
                            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(owner.host))
                            .arg(owner.pid));
        const int taking = MakeOwnedFile(rmlock);
        if (taking == 0) {
            struct stat again{};
            if (::lstat(name.constData(), &again) == 0 && SameFile(again, there) && !RunsHere(ReadOwner(name)))
                ::unlink(name.constData());
            const int madeNow = MakeOwnedFile(name);
            if (madeNow == 0) {
                const bool stated = ::lstat(name.constData(), held) == 0;
                ::unlink(rmlock.constData());
                if (!stated) return fail(LockFailure(path, errno));
                RemoveLeftPieces(path);
                return Taken::Held;
            }
            ::unlink(rmlock.constData());
            if (madeNow != EEXIST) return fail(LockFailure(path, madeNow));
            continue;
        }
        if (taking != EEXIST) return fail(LockFailure(path + QStringLiteral(".rmlock"), taking));
        // Another start takes the lock over, or one killed while it did so
        // left its take-over file.
        struct stat rm{};
        if (::lstat(rmlock.constData(), &rm) == 0 && !RunsHere(ReadOwner(rmlock))) {
            const QDateTime made = QFileInfo(path + QStringLiteral(".rmlock")).lastModified();
            if (ReadOwner(rmlock).pid > 0 || made.secsTo(QDateTime::currentDateTime()) > 2) RemoveJudged(rmlock, rm);
        }
        ::usleep(10000);
    }
    return fail(LockFailure(path, EAGAIN));
}

} // namespace

void SetSystemLockCall(int (*call)(int fd, int operation)) { systemLock = call ? call : ::flock; }

bool AcquireInstanceLock(QString* failure)
{
    if (failure) failure->clear();
    InstanceLock& lock = instanceLock();
    if (lock.fd >= 0) return true;
    const QString folder = ProgramFolder();
    MakePrivateFolder(folder);
    const QString path = folder + QStringLiteral("/quorvane.lock");
    const QByteArray name = QFile::encodeName(path);
    const auto fail = [&](int error) {
        if (failure) *failure = LockFailure(path, error ? error : EIO);
        return false;
    };
    // The lock is the system's lock on the file (flock), which ends with the
    // process that holds it however it ends: what a killed or crashed run
    // left in the file (nothing, a number, a number now another program's)
    // says nothing about an owner. Of any number of starts at once exactly
    // one gets the lock on the file that bears the name; a start whose file
    // was let go and removed by its ending owner meanwhile tries again with
    // the file now there.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = OpenLockFile(name);
        if (fd < 0) return fail(errno);
        if (systemLock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return false;   // another instance runs
            if (error == EINTR) continue;
            if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) {
                // A file system without the system's lock (NFS without its
                // lock service, some FUSE mounts): the folder's own lock.
                struct stat held{};
                switch (TakeFolderLock(path, &held, failure)) {
                case Taken::Held: {
                    const int own = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
                    if (own < 0) return fail(errno);
                    lock = {own, name, held};
                    return true;
                }
                case Taken::OtherRuns: return false;
                case Taken::Failed: return false;
                }
            }
            return fail(error);
        }
        struct stat held{}, named{};
        if (::fstat(fd, &held) != 0 || ::lstat(name.constData(), &named) != 0 || !SameFile(held, named)) {
            ::close(fd);
            continue;
        }
        // A lock that names another instance running here was not seen by
        // the system's lock (the folder reached by another path, through a
        // mount that keeps its locks to itself): that instance holds it.
        if (RunsHere(ReadOwner(fd))) {
            ::close(fd);
            return false;
        }
        if ((held.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
        if (!WriteLockInfo(fd)) {
            const int error = errno;
            ::unlink(name.constData());   // held, so this run's to remove
            ::close(fd);
            return fail(error);
        }
        lock = {fd, name, held};
        // The take-over file of an older build's lock, which that build's
        // starts waited on: the lock is this run's now.
        ::unlink(QFile::encodeName(path + QStringLiteral(".rmlock")).constData());
        return true;
    }
    return fail(EAGAIN);
}

void ReleaseInstanceLock()
{
    InstanceLock& lock = instanceLock();
    if (lock.fd < 0) return;
    // Removed while still held, and only when the name is still this run's
    // file naming this run; a start waiting on it then finds the name gone
    // and makes its own.
    struct stat named{};
    if (::lstat(lock.name.constData(), &named) == 0 && SameFile(named, lock.file)
        && ReadOwner(lock.fd).pid == QCoreApplication::applicationPid())
        ::unlink(lock.name.constData());
    ::close(lock.fd);
    lock = {};
}

} // namespace qv
