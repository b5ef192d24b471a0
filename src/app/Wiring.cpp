#include "app/Wiring.h"

#include "calendar/NotesAndJournal.h"
#include "core/CalendarItemRouter.h"
#include "foods/FoodLibrary.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "platform/forms/Form.h"
#include "profile/frmGoals.h"
#include "strength/library/StrengthLibrary.h"

namespace qv {

void WireAreas()
{
    RegisterNotesAndJournal();
    RegisterStrengthLibrary();   // the workout window reaches the exercise library, viewer and training settings
    RegisterFoodLibrary();   // other areas open the food editor and the food details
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

void WireStartUp()
{
    RegisterShippedFoodLibrary();   // a new or older program database gets the USDA foods once
}

} // namespace qv
