#include "core/Program.h"

#include "core/Paths.h"
#include "core/globals.h"
#include "platform/FileReplace.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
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
    QCoreApplication::exit(exitCode);
}

bool ProgramEnding() { return ending; }
void ResetProgramEnding() { ending = false; }

bool AcquireInstanceLock()
{
    auto& lock = instanceLock();
    if (lock && lock->isLocked()) return true;
    MakePrivateFolder(ProgramFolder());
    lock = std::make_unique<QLockFile>(ProgramFolder() + QStringLiteral("/quorvane.lock"));
    lock->setStaleLockTime(0);   // a lock whose process is gone is stale at once
    if (!lock->tryLock(0)) {
        lock.reset();
        return false;
    }
    // The folder is this run's alone now: what a write killed midway in an
    // earlier run left half-written goes.
    RemoveUnfinishedWrites(ProgramFolder());
    return true;
}

void ReleaseInstanceLock() { instanceLock().reset(); }

} // namespace qv
