#include "app/Wiring.h"

#include "calendar/NotesAndJournal.h"
#include "cardio/CardioLog.h"
#include "core/DateChooser.h"
#include "core/CalendarItemRouter.h"
#include "foods/FoodLibrary.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "mainwindow/frmSchedule.h"
#include "platform/forms/Form.h"
#include "profile/frmGoals.h"
#include "strength/library/StrengthLibrary.h"

#include <QListWidget>

namespace qv {

void WireAreas()
{
    RegisterNotesAndJournal();
    RegisterStrengthLibrary();   // the workout window reaches the exercise library, viewer and training settings
    RegisterFoodLibrary();   // other areas open the food editor and the food details
    RegisterCardioLog();     // the navigation bar and the calendar open the cardio window
    SetDateChooser([](const QString& itemName) {
        frmMain* main = frmMain::instance();
        QListWidget* list = main ? main->List1 : nullptr;
        const QStringList days = ScheduleDateList(list, itemName);
        if (list) list->clear();   // the caller has the days
        return days;
    });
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
