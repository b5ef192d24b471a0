#include "core/Program.h"

#include "core/Paths.h"
#include "core/globals.h"
#include "platform/FileReplace.h"
#include "platform/ProgramApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

QString LockFailure(const QString& path, int error)
{
    return QStringLiteral("Quorvane cannot start. The lock file %1 could not be written: %2.")
        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error)));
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

bool WriteLockInfo(int fd)
{
    // The process number, the program and the machine, as Qt's QLockFile
    // writes them, so that an older build sees this run as the lock's owner.
    const QByteArray info = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                          + QCoreApplication::applicationName().toUtf8() + '\n'
                          + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0) return false;
    qint64 done = 0;
    while (done < info.size()) {
        const ssize_t n = ::pwrite(fd, info.constData() + done, size_t(info.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

} // namespace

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
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return false;   // another instance runs
            if (error == EINTR) continue;
            return fail(error);
        }
        struct stat held{}, named{};
        if (::fstat(fd, &held) != 0 || ::lstat(name.constData(), &named) != 0 || !SameFile(held, named)) {
            ::close(fd);
            continue;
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
        // The folder is this run's alone now: what a write killed midway in
        // an earlier run left half-written goes.
        RemoveUnfinishedWrites(folder, ProgramSubfolders());
        return true;
    }
    return fail(EAGAIN);
}

void ReleaseInstanceLock()
{
    InstanceLock& lock = instanceLock();
    if (lock.fd < 0) return;
    // Removed while still held, and only when the name is still this run's
    // file; a start waiting on it then finds the name gone and makes its own.
    struct stat named{};
    if (::lstat(lock.name.constData(), &named) == 0 && SameFile(named, lock.file)) ::unlink(lock.name.constData());
    ::close(lock.fd);
    lock = {};
}

} // namespace qv
