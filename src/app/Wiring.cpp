#include "app/Wiring.h"

#include "calendar/NotesAndJournal.h"
#include "core/CalendarItemRouter.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "platform/forms/Form.h"
#include "profile/frmGoals.h"

namespace qv {

void WireAreas()
{
    RegisterNotesAndJournal();
    SetCalendarOpener(CalendarTarget::QuickPick, [] { DefaultInstance<frmQuickPick>()->ShowModal(); });
    SetCalendarOpener(CalendarTarget::Goals, [] { DefaultInstance<frmGoals>()->ShowModal(); });
    SetCurrentDateShower([] {
        if (frmMain* main = frmMain::instance()) main->ShowCurrentDate();
    });
    SetCalendarMenu([](bool onEvent, bool haveSelectedKey, std::optional<QPoint> popupAt) {
        CalendarPopup* menu = CalendarPopup::instance();
        menu->PrepareForPress(onEvent, haveSelectedKey);
        if (popupAt) menu->popup(*popupAt);
    });
}

} // namespace qv
