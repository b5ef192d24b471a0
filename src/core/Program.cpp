#include "core/Program.h"

#include "core/Paths.h"
#include "core/globals.h"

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
    if (lock->tryLock(0)) return true;
    lock.reset();
    return false;
}

void ReleaseInstanceLock() { instanceLock().reset(); }

} // namespace qv
