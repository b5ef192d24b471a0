/*
 * Connects calendar actions to windows of the main program by registering callbacks; the windows
 * are looked up when a callback runs, not at registration.
 */
#include "mainwindow/AreaHooks.h"

#include "calendar/NotesAndJournal.h"
#include "core/CalendarItemRouter.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "profile/frmGoals.h"

namespace qv {

void RegisterAreaHooks()
{
    RegisterNotesAndJournal();
    SetCalendarOpener(CalendarTarget::QuickPick, [] { DefaultInstance<frmQuickPick>()->ShowModal(); });
    SetCalendarOpener(CalendarTarget::Goals, [] { DefaultInstance<frmGoals>()->ShowModal(); });
    SetCurrentDateShower([] {
        // Without a main window there is no date to show, and the call does nothing.
        if (frmMain* main = frmMain::instance()) main->ShowCurrentDate();
    });
    RegisterCalendarMenu();
}

void RegisterCalendarMenu()
{
    SetCalendarMenu([](bool onEvent, bool haveSelectedKey, std::optional<QPoint> popupAt) {
        CalendarPopup* menu = CalendarPopup::instance();
        // The menu is prepared on each press, even when no position is given and it stays closed.
        menu->PrepareForPress(onEvent, haveSelectedKey);
        if (popupAt) menu->popup(*popupAt);
    });
}

} // namespace qv
