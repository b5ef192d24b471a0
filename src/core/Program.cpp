#include "core/Program.h"

#include "core/Paths.h"
#include "core/globals.h"
#include "platform/FileReplace.h"
#include "platform/ProgramApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace qv {

namespace {
bool ending = false;
std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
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

// A lock that holds no process number: its maker was killed (or the power
// went) between making it and writing the number, or it was written by no
// instance at all. A starting instance writes the number right after making
// the file, so a lock still without one a moment later has no owner.
bool HasNoOwner(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host, app;
    for (int look = 0; look < 2; ++look) {
        if (!QFileInfo::exists(path)) return true;   // let go meanwhile
        if (lock.getLockInfo(&pid, &host, &app)) return false;
        if (look == 0) QThread::msleep(200);
    }
    return true;
}

} // namespace

bool AcquireInstanceLock(QString* failure)
{
    if (failure) failure->clear();
    auto& lock = instanceLock();
    if (lock && lock->isLocked()) return true;
    const QString folder = ProgramFolder();
    MakePrivateFolder(folder);
    const QString path = folder + QStringLiteral("/quorvane.lock");
    lock = std::make_unique<QLockFile>(path);
    // A lock is judged by its owner alone: Qt takes over a lock whose process
    // has ended or is another program; an age limit would take a running
    // instance's lock too.
    lock->setStaleLockTime(0);
    errno = 0;
    bool locked = lock->tryLock(0);
    int error = errno;
    if (!locked && lock->error() == QLockFile::LockFailedError && HasNoOwner(*lock, path)) {
        lock->removeStaleLockFile();
        errno = 0;
        locked = lock->tryLock(0);
        error = errno;
    }
    if (!locked) {
        const QLockFile::LockError why = lock->error();
        lock.reset();
        if (why == QLockFile::LockFailedError) return false;   // another instance runs
        if (failure) {
            if (error == 0) error = why == QLockFile::PermissionError ? EACCES : EIO;
            *failure = QStringLiteral("Quorvane cannot start. The program folder %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error)));
        }
        return false;
    }
    // The folder is this run's alone now: what a write killed midway in an
    // earlier run left half-written goes.
    RemoveUnfinishedWrites(folder);
    return true;
}

void ReleaseInstanceLock() { instanceLock().reset(); }

} // namespace qv
