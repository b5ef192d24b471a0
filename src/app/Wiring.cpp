#include "app/Wiring.h"

#include "bodyweight/WeighIn.h"
#include "calendar/NotesAndJournal.h"
#include "cardio/CardioLog.h"
#include "core/WellnessHooks.h"
#include "mainwindow/Reminder.h"
#include "core/DateChooser.h"
#include "core/CalendarItemRouter.h"
#include "core/DateChooser.h"
#include "core/StrengthHooks.h"
#include "foods/FoodLibrary.h"
#include "heartrate/frmHRM.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "mainwindow/NutritionPopup.h"
#include "mainwindow/frmSchedule.h"
#include "core/NutritionHooks.h"
#include "nutrition/NutritionDiary.h"
#include "online/Online.h"
#include "plans/TrainingPlans.h"
#include "platform/forms/Form.h"

#include <QComboBox>
#include <QListWidget>
#include "profile/frmGoals.h"
#include "recipes/RecipeBook.h"
#include "records/NutrientLayout.h"
#include "strength/library/StrengthLibrary.h"
#include "strength/log/frmMainWorkouts.h"
#include "summary/SummaryWindow.h"
#include "wellness/WellnessLog.h"

#include <QListWidget>

namespace qv {

void WireAreas()
{
    SetDatabaseOpenCheck(&CheckNutrientLayout);   // the nutrient columns of both files follow one list
    RegisterNotesAndJournal();
    RegisterStrengthLibrary();   // the workout window reaches the exercise library, viewer and training settings
    RegisterFoodLibrary();   // other areas open the food editor and the food details
    RegisterCardioLog();     // the navigation bar and the calendar open the cardio window
    RegisterWorkoutLog();    // the navigation bar, the launcher and the calendar open the workout window
    RegisterNutritionDiary();   // the navigation bar, the launcher and the calendar open the nutrition diary
    RegisterRecipeBook();       // the Nutrition menu opens the recipe book
    SetDateChooser([](const QString& itemName) {
        // The main window's List1 holds the chosen days only while they are handed over.
        frmMain* main = frmMain::instance();
        QListWidget* list = main ? main->List1 : nullptr;
        const QStringList days = ScheduleDateList(list, itemName);
        if (list) list->clear();
        return days;
    });
    // The strength grid asked for no type lays out the one Add Workout chose.
    SetMainWorkoutCategorySource([] {
        frmMain* main = frmMain::instance();
        return main ? main->cboCategory->currentText() : QString();
    });
    RegisterWeighIn();       // the main window, the calendar and the quick pick open the weigh-in
    RegisterWellnessLog();   // the navigation bar, the launcher and the calendar show the wellness window
    RegisterTrainingPlans();   // the Cardio menu opens the training plan editor
    RegisterHeartRate();     // the workout and cardio windows open the heart-rate window of their entry
    RegisterOnline();        // the HTML viewer imports the exchange pages it shows
    RegisterSummary();       // the navigation bar and the User menu show the progress window
    // The wellness window's reminder box switches the main window's reminder timer.
    SetMedicationReminderSwitch([](bool on) {
        frmMain* main = frmMain::instance();
        if (!main) return;
        if (on) {
            ResetMedicationReminder();
            main->timerWellness->start();
        } else {
            main->timerWellness->stop();
        }
    });
    SetCalendarOpener(CalendarTarget::QuickPick, [] { DefaultInstance<frmQuickPick>()->ShowModal(); });
    SetCalendarOpener(CalendarTarget::Goals, [] { DefaultInstance<frmGoals>()->ShowModal(); });
    SetCurrentDateShower([] {
        if (frmMain* main = frmMain::instance()) main->ShowCurrentDate();
    });
    // A press over the nutrition diary's food grid sets the nutrition pop-up's items.
    SetNutritionMenu([](bool hasRows, bool onFoodRow, std::optional<QPoint> popupAt) {
        NutritionPopup* menu = NutritionPopup::instance();
        menu->PrepareForPress(hasRows, onFoodRow);
        if (popupAt) menu->popup(*popupAt);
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
