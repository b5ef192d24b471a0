#include "mainwindow/Main.h"

#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/ProgramStyle.h"
#include "platform/IdleExit.h"
#include "platform/Interaction.h"
#include "platform/ProgramApplication.h"

#include <QApplication>

namespace qv {

int Main(int argc, char** argv)
{
    PrepareApplication();
    ProgramApplication app(argc, argv);
    NameApplication();
    InstallProgramStyle();

    // 1. Another instance runs: end at once, without a message. A lock that
    // cannot be made is said, and the program ends.
    QString lockFailure;
    if (!AcquireInstanceLock(&lockFailure)) {
        if (lockFailure.isEmpty()) return 0;
        MsgBox(lockFailure, vbCritical, QStringLiteral("Message"));
        return 1;
    }

    InstallSharedResources();

    // 2.-4. Show the main window while Loading is set.
    Loading = true;
    auto* main = new frmMain();
    const bool loaded = main->LoadMain();
    if (!loaded || ProgramEnding()) {
        Loading = false;
        delete main;
        ReleaseInstanceLock();
        return ProgramEnding() ? 0 : 1;
    }
    main->show();
    Loading = false;
    ExitWhenIdleIfAsked(main);   // the start-up benchmark's end of a start
    const int code = app.exec();
    delete main;
    ReleaseInstanceLock();
    return code;
}

} // namespace qv
