#include "mainwindow/Main.h"

#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/ProgramStyle.h"
#include "platform/FileReplace.h"
#include "platform/IdleExit.h"
#include "platform/Interaction.h"
#include "platform/ProgramApplication.h"
#include "platform/TerminateSignal.h"

#include <QApplication>
#include <QPointer>

namespace qv {

bool LoadMainWindow(frmMain& main)
{
    // The start is not yet in the event loop, whose edge shows what no
    // handler trapped: its own net shows it, and the start ends.
    try {
        return main.LoadMain();
    } catch (...) {
        ShowUntrapped(std::current_exception(), QStringLiteral("The program could not be started"));
        return false;
    }
}

std::optional<int> TakeInstanceLock()
{
    QString lockFailure;
    if (AcquireInstanceLock(&lockFailure)) return std::nullopt;
    if (lockFailure.isEmpty()) return 0;
    MsgBox(lockFailure, vbCritical, QStringLiteral("Message"));
    return 1;
}

int Main(int argc, char** argv)
{
    PrepareApplication();
    ProgramApplication app(argc, argv);
    NameApplication();
    InstallProgramStyle();

    // Asked to end from outside (a shutdown, kill): once the main window is
    // shown the program closes as by its close box, so that what its windows
    // hold is saved; before, the start ends where it stands.
    QPointer<frmMain> shown;
    HandleTerminateSignals([&shown] {
        if (!shown) {
            EndProgram(0);
            return;
        }
        shown->EndOnSignal();
        QCoreApplication::quit();
    });

    // 1. The one-instance lock.
    if (const std::optional<int> ended = TakeInstanceLock()) return *ended;
    // The folder is this run's alone now: what a write killed midway in an
    // earlier run left half-written goes. A request to end meanwhile ends
    // the start at once.
    RemoveUnfinishedWrites(ProgramFolder(), ProgramSubfolders(), TerminateSignalPending);
    if (TerminateSignalPending()) {
        ReleaseInstanceLock();
        return 0;
    }

    InstallSharedResources();

    // 2.-4. Show the main window while Loading is set.
    Loading = true;
    auto* main = new frmMain();
    const bool loaded = LoadMainWindow(*main);
    if (!loaded || ProgramEnding()) {
        Loading = false;
        delete main;
        ReleaseInstanceLock();
        return ProgramEnding() ? 0 : 1;
    }
    main->show();
    Loading = false;
    shown = main;
    ExitWhenIdleIfAsked(main);   // the start-up benchmark's end of a start
    const int code = app.exec();
    HandleTerminateSignals({});
    delete main;
    ReleaseInstanceLock();
    return code;
}

} // namespace qv
