// The main window reaching the windows of the other areas: the calendar after
// a user switch and a day step, the core's dialogs from the menus, and the
// reminder timer.
#include "MainWindowTestSupport.h"
#include "support/FullDisk.h"

#include "bodyweight/frmWeighIn.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "mainwindow/CalendarPopup.h"
#include "core/CalendarItemRouter.h"
#include "core/Localisation.h"
#include "core/StrengthHooks.h"
#include "mainwindow/Reminder.h"
#include "platform/CalendarControl.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "calendar/NotesAndJournal.h"
#include "cardio/frmMainCardio.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/SpreadGrid.h"
#include "mainwindow/frmSchedule.h"
#include "core/CalendarItemRouter.h"
#include "strength/library/frmStrengthExercise.h"
#include "strength/log/frmMainWorkouts.h"
#include "platform/SpreadGrid.h"
#include "wellness/frmMainWellness.h"
#include <QCheckBox>
#include <QLineEdit>

#include <QAction>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QFile>
#include <QTimer>
#include <QToolButton>

using namespace qv;
using namespace qv::test;

namespace {

// Drives a real frmMain through its bar buttons, menus and pop-up items, then checks which window
// of another area came up and what it left behind. The usual path is AddUser to put a person in
// the user database, a frmMain, and LoadUsers, which brings up the calendar and enables the
// controls. Modal windows and message boxes get their answers from responder(), so closeModal,
// onModal or answerNext must be queued before the click that leads to them. Results are read from
// ExistingInstance, from shared state such as CurrentDate, CurrentView and the key strings, and
// from rows in UserDb().
class WiringTest : public QvTest {
protected:
    // The cardio window opened from the navigation bar with a new entry
    // typed, "Hill Run" from 07:00 to 08:00.
    static frmMainCardio* typeCardioEntry(frmMain& w)
    {
        w.PushButton1[2]->click();
        frmMainCardio* cardio = ExistingInstance<frmMainCardio>();
        // A null result tells the caller that the click opened no window. The ASSERT macros cannot
        // be used here because they need a function returning void, so the callers assert on the
        // pointer instead.
        if (!cardio) return nullptr;
        cardio->txtExercise->setEditText("Hill Run");
        cardio->txtStartTime->setText("07:00");
        cardio->txtEndTime->setText("08:00");
        // Marks the entry as changed. The callers go on to click Save, and click() on a disabled
        // button does nothing.
        cardio->setchanged();
        return cardio;
    }
};

TEST_F(WiringTest, UserSwitchShowsTheCalendarOnToday)
{
    AddUser("Alice");
    AddUser("Bob");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isLoaded());
    EXPECT_TRUE(calendar->Timer5->isActive());
    EXPECT_EQ(CurrentDate, "2026-01-15");

    // Another user: every window closes and the calendar opens anew.
    CurrentDate = "2025-12-01";
    // The index has to change for the switch to run, since setting a combo box to the index it
    // already has sends no signal. LoadUsers leaves the first person chosen, so 1 is the other
    // one.
    w.cboUser->setCurrentIndex(1);
    // Lets the closing and reopening finish before the calendar is looked up. The earlier calendar
    // pointer belongs to a closed window and must not be used from here on.
    processEvents();
    frmMainCalendar* again = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isLoaded());
    // Had the switch kept the day set by hand, this would still be 2025-12-01. 2026-01-15 is the
    // day the tests run on.
    EXPECT_EQ(CurrentDate, "2026-01-15");
}

TEST_F(WiringTest, CardioWindowOpensFromTheBarAndSavesOnTheChosenDays)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.PushButton1[2]->isEnabled());
    ASSERT_TRUE(w.itmExerciseCategories->isEnabled());
    // Queued ahead of the trigger, because a modal window does not return to the test until
    // something closes it.
    responder().closeModal("frmExerciseCategories");
    w.itmExerciseCategories->trigger();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmExerciseCategories"});
    ASSERT_TRUE(w.itemAerobicList->isEnabled());
    responder().closeModal("frmExerciseForms");
    w.itemAerobicList->trigger();
    // The list of modal windows grows through the test and now holds two names, so just the last
    // one is compared.
    EXPECT_EQ(responder().modalWindowsShown().last(), "frmExerciseForms");
    w.PushButton1[2]->click();
    frmMainCardio* cardio = ExistingInstance<frmMainCardio>();
    ASSERT_NE(cardio, nullptr);
    EXPECT_TRUE(cardio->isLoaded());
    EXPECT_EQ(CurrentView, "Exercise");
    EXPECT_EQ(w.mdiArea->activeSubWindow(), cardio->subWindow());
    // In a work area smaller than its design the window is scrolled to, not
    // cut, and like every child window it has no control box.
    w.resize(900, 500);
    // The window must really be shown: a child of a hidden window never reports itself visible,
    // and the scroll bar check below would fail.
    w.show();
    processEvents();
    EXPECT_GE(cardio->subWindow()->minimumHeight(), cardio->height());
    // Proves that the 900 by 500 window leaves a work area lower than the form. Without this the
    // scroll bar check would say nothing about small work areas.
    EXPECT_GT(cardio->height(), w.mdiArea->viewport()->height());
    EXPECT_TRUE(w.mdiArea->verticalScrollBar()->isVisible());
    // The mask joins the system menu bit with both the minimize and maximize bits, so the check
    // passes only when none of them is set.
    EXPECT_FALSE(cardio->subWindow()->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));

    cardio->txtExercise->setEditText("Hill Run");
    cardio->setchanged();
    // Saving stops three times and the script follows it: Yes to the question, the day chooser,
    // then OK to the message.
    responder().answerNext(vbYes);
    QString shown;
    // The name is copied out while the dialog is open and compared after the save, when the dialog
    // can no longer be relied on. Clicking cmdSchedule without picking a day logs the entry on the
    // current day, hence 2026-01-15 below.
    responder().onModal("frmSchedule", [&](QDialog* d) {
        shown = static_cast<frmSchedule*>(d)->txtExercise->text();
        static_cast<frmSchedule*>(d)->cmdSchedule->click();
    });
    responder().answerNext(vbOK);
    cardio->cmdCardioSave->click();
    EXPECT_EQ(shown, "Hill Run");
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"Date\" FROM calendar WHERE activity = 'Exercise' AND Name = 'Hill Run'"),
              "2026-01-15");
    EXPECT_EQ(w.List1->count(), 0);
    // Read now, because CurrentCardioKey is overwritten below with the key of another row.
    const int key = CurrentCardioKey.toInt();

    // The calendar's double click on another item, then the pop-up's "Add Exercise...".
    const int other = Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (1, '2026-01-15', "
                                     "'Exercise', 'Swim')")
                          .lastInsertId()
                          .toInt();
    CurrentCardioKey = QString::number(other);
    // The router is told just the kind of item. Which row to load comes from CurrentCardioKey, so
    // the key has to be set before this call.
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Cardio));
    EXPECT_EQ(cardio->txtExercise->currentText(), "Swim");
    w.mnupopup->itmAddExercise->trigger();
    // An empty key stands for an entry not yet in the calendar. If Swim's key stayed, the window
    // would still be tied to that row. The window itself is reused, as the next check shows.
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_EQ(ExistingInstance<frmMainCardio>(), cardio);
    EXPECT_NE(key, other);
}

// The day chooser opened for the first time while the program database
// cannot be written: its captions are left ungathered, it opens, and the
// entry lands in the user's log.
TEST_F(WiringTest, TheDateChooserOpensOnAFullProgramDiskAndTheEntryIsSaved)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCardio* cardio = typeCardioEntry(w);
    ASSERT_NE(cardio, nullptr);
    // Filled after the main and cardio windows have opened, so that the chooser is what meets the
    // full program database. The calendar table is in the user database, which can still be
    // written.
    FillDisk(ProgramDb());
    responder().answerNext(vbYes);
    responder().onModal("frmSchedule", [](QDialog* d) { static_cast<frmSchedule*>(d)->cmdSchedule->click(); });
    // Two OKs are queued where an ordinary save needs one, which leaves room for another message
    // before the closing one. Just the last text is checked.
    responder().answerNext(vbOK, 2);
    cardio->cmdCardioSave->click();
    EXPECT_EQ(responder().modalWindowsShown().last(), "frmSchedule");
    EXPECT_EQ(responder().messageTexts().last(), "Exercise saved to calendar.");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE Name = 'Hill Run' AND \"Date\" = ?", {CurrentDate}), 1);
}

// The multi-date chooser closed without a day logs nothing: the cardio entry
// and the workout stay as typed, with Save still on.
TEST_F(WiringTest, TheDateChooserLeftWithoutADayLeavesSaveOn)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    // Counts the whole table, whatever the name, day or user, so a row logged by mistake anywhere
    // in it would show.
    const auto calendarRows = [this] { return count(UserDb(), "SELECT COUNT(*) FROM calendar"); };

    frmMainCardio* cardio = typeCardioEntry(w);
    ASSERT_NE(cardio, nullptr);
    responder().answerNext(vbYes);
    responder().closeModal("frmSchedule");
    cardio->cmdCardioSave->click();
    EXPECT_EQ(responder().modalWindowsShown().last(), "frmSchedule");
    // Comparing the full list proves that the question was the single message: no "saved" text
    // follows a chooser closed without a day.
    EXPECT_EQ(responder().messageTexts(), QStringList{"Save this exercise to your calendar?"});
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_TRUE(cardio->cmdCardioSave->isEnabled());
    EXPECT_EQ(cardio->txtExercise->currentText(), "Hill Run");
    // With no key set the typed entry still counts as new, so a later Save would start from the
    // same state.
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_EQ(w.List1->count(), 0);

    // The same course again for the workout window, which has its own question and its own key.
    w.PushButton1[1]->click();
    frmMainWorkouts* workouts = ExistingInstance<frmMainWorkouts>();
    ASSERT_NE(workouts, nullptr);
    workouts->txtWorkout->setText("Push Day");
    workouts->txtStartTime->setText("09:00");
    workouts->txtEndTime->setText("10:00");
    // Messages add up over a test. Without this the cardio question would still head the list and
    // the exact comparison below would fail.
    responder().clearMessages();
    responder().answerNext(vbYes);
    responder().closeModal("frmSchedule");
    workouts->cmdSave->click();
    EXPECT_EQ(responder().modalWindowsShown().last(), "frmSchedule");
    EXPECT_EQ(responder().messageTexts(), QStringList{"Save this workout to your calendar?"});
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_TRUE(workouts->cmdSave->isEnabled());
    EXPECT_EQ(workouts->txtWorkout->text(), "Push Day");
    EXPECT_TRUE(CurrentWorkoutKey.isEmpty());
}

// Checks both directions of the link: the main window opens the wellness window, and a check box
// in that window starts and stops a timer owned by the main window.
TEST_F(WiringTest, WellnessWindowOpensFromTheBarAndSwitchesTheReminder)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.PushButton1[7]->isEnabled());
    w.PushButton1[7]->click();
    frmMainWellness* wellness = ExistingInstance<frmMainWellness>();
    ASSERT_NE(wellness, nullptr);
    EXPECT_EQ(CurrentView, "Wellness");
    EXPECT_EQ(w.mdiArea->activeSubWindow(), wellness->subWindow());

    // Alice was added without the remind setting, so the timer starts out off and the change below
    // can be put down to the check box.
    ASSERT_FALSE(w.timerWellness->isActive());
    // Toggling is enough: no Save is clicked between the check box and the timer.
    wellness->chkRemind->setChecked(true);
    EXPECT_TRUE(w.timerWellness->isActive());
    wellness->chkRemind->setChecked(false);
    EXPECT_FALSE(w.timerWellness->isActive());

    // The calendar's new day reloads it while it is the current view.
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med) VALUES (1, '2026-01-16', '08:00 AM', 'Zinc')");
    CurrentDate = "2026-01-16";
    // Setting CurrentDate by hand reloads nothing, so the reload is asked for here. TargetForView
    // turns the view's name, "Wellness", into the target to reload.
    EXPECT_TRUE(ReloadCalendarTarget(TargetForView(CurrentView)));
    // The one row inserted is dated 16 January, so a grid still showing the 15th would have no
    // rows.
    EXPECT_EQ(wellness->SSWellness->maxRows(), 1);
}

TEST_F(WiringTest, DayButtonsMoveTheCalendar)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    // The steps run 15, 16, 15, 14: one forward, then two back across the starting day, so both
    // buttons are shown to work.
    w.cmdDateInc->click();
    EXPECT_EQ(CurrentDate, "2026-01-16");
    // The day is held twice, as text in CurrentDate and as the selection in the calendar control.
    // Both are checked because one could move without the other.
    EXPECT_EQ(calendar->Cal->selectionBegin(), QDate(2026, 1, 16));
    w.cmdDateDec->click();
    w.cmdDateDec->click();
    EXPECT_EQ(CurrentDate, "2026-01-14");
    EXPECT_EQ(calendar->Cal->selectionBegin(), QDate(2026, 1, 14));
}

TEST_F(WiringTest, MenusOpenTheCoreDialogs)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    // Pairs a menu item with the name its window is recorded under. That name also labels a failed
    // assertion, which would otherwise not tell which pass of the loop it came from.
    struct Case { QAction* item; const char* window; };
    for (const Case& c : {Case{w.itmTranslate, "frmTranslate"}, Case{w.itemPassword, "ChangePass"},
                          Case{w.itemhelpAbout, "frmAboutBox"}}) {
        ASSERT_TRUE(c.item->isEnabled()) << c.window;
        responder().closeModal(c.window);
        c.item->trigger();
        processEvents();
        // Earlier passes leave their names in the list, so the newest entry is the one that
        // belongs to this item.
        EXPECT_EQ(responder().modalWindowsShown().back(), c.window);
    }
    responder().closeModal("Calculator");
    w.PushButton1[11]->click();   // the calculator
    EXPECT_EQ(responder().modalWindowsShown().back(), "Calculator");
    responder().closeModal("frmAddins");
    w.itmAddins->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmAddins");
}

TEST_F(WiringTest, TheNutritionMenuAndButtonTenShowTheShoppingLists)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.mnuViewShoppingCart->isEnabled());
    ASSERT_TRUE(w.PushButton1[10]->isEnabled());
    responder().closeModal("frmShop");
    w.mnuViewShoppingCart->trigger();
    processEvents();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmShop");
    responder().closeModal("frmShop");
    w.PushButton1[10]->click();
    processEvents();
    // Both ways in lead to the same window, so looking at the last name could not tell a second
    // showing from the first. The full list of two can.
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmShop", "frmShop"}));
}

TEST_F(WiringTest, WorkoutsMenuOpensTheStrengthLibrary)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    // std::pair turns the string literals into const char*, which gives the three pairs one type.
    // A braced list in a range-based for needs that.
    for (const auto& [item, window] : {std::pair{w.itemExcercises, "frmStrengthExercise"},
                                       std::pair{w.itmSetupWorkoutCategories, "frmWorkoutTypes"},
                                       std::pair{w.itemStrengthGoals, "frmStrengthGoals"}}) {
        ASSERT_TRUE(item->isEnabled()) << window;
        responder().closeModal(window);
        item->trigger();
        processEvents();
        EXPECT_EQ(responder().modalWindowsShown().back(), window);
    }
    // The workout window's way in: the viewer by an exercise's key.
    responder().closeModal("frmStrengthInfo");
    EXPECT_TRUE(OpenExerciseInfo(1));
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmStrengthInfo");
    // frmStrengthGoals was already shown from the menu, but frmStrengthInfo is now last in the
    // list, so the check below can pass only if the window is shown again.
    responder().closeModal("frmStrengthGoals");
    EXPECT_TRUE(OpenTrainingSettings());
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmStrengthGoals");
}

// The workout window's exercise list follows the library changed from the
// menu while the window stays open: a renamed exercise under its new name,
// still chosen, a deleted one gone and nothing left to add.
TEST_F(WiringTest, TheWorkoutWindowsListFollowsTheLibraryChangedFromTheMenu)
{
    AddUser("Alice");
    // Added before the workout window opens, so its first load has both. One is renamed and then
    // deleted; the other is left alone and must survive, which tells a refreshed list from an
    // emptied one.
    for (const char* name : {"Zercher Squat", "Zz Hack Squat"})
        Exec(ProgramDb(), "INSERT INTO strength_exercises (exercise, category, Type, \"Group\") VALUES (?, "
                          "'Strength Training', 'Free Weights', 'Quadriceps')", {name});
    frmMain w;
    w.LoadUsers();
    w.show();
    processEvents();
    w.PushButton1[1]->click();
    processEvents();
    frmMainWorkouts* workouts = ExistingInstance<frmMainWorkouts>();
    ASSERT_NE(workouts, nullptr);
    // Reads the list anew at each call, so the same lambda serves before, during and after the
    // changes.
    const auto entries = [workouts] {
        QStringList out;
        for (int i = 0; i < workouts->lstExercises->count(); ++i) out << workouts->lstExercises->item(i)->text();
        return out;
    };
    // Selects by text. Without a match the selection stays as it was, and among equal texts the
    // last one wins.
    const auto pickIn = [](QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) list->setCurrentRow(i);
    };
    ASSERT_TRUE(entries().contains("Zercher Squat"));
    pickIn(workouts->lstExercises, "Zercher Squat");
    ASSERT_TRUE(workouts->cmdAdd->isEnabled());

    // Runs while the library window is open on top of the workout window, so the checks inside
    // prove that the list follows at once and not just after the library closes. Capturing locals
    // by reference works because trigger() below returns after the modal window is done.
    responder().onModal("frmStrengthExercise", [&](QDialog* d) {
        auto* library = static_cast<frmStrengthExercise*>(d);
        pickIn(library->cboExercise, "Zercher Squat");
        library->txtExercise->setText("Zercher Front Squat");
        library->cmdSave->click();
        processEvents();
        EXPECT_TRUE(entries().contains("Zercher Front Squat"));
        EXPECT_FALSE(entries().contains("Zercher Squat"));
        // Inside a lambda, a failed ASSERT leaves the lambda and not the test. The deletion would
        // then be skipped and the checks after the trigger would fail as well.
        ASSERT_NE(workouts->lstExercises->currentItem(), nullptr);
        EXPECT_EQ(workouts->lstExercises->currentItem()->text(), "Zercher Front Squat");
        EXPECT_TRUE(workouts->cmdAdd->isEnabled());

        // The exercise is chosen again under its new name, so that the deletion falls on the
        // renamed entry. The Yes queued next answers the question before deleting.
        pickIn(library->cboExercise, "Zercher Front Squat");
        responder().answerNext(vbYes);
        library->cmdDelete->click();
        processEvents();
    });
    w.itemExcercises->trigger();
    processEvents();
    EXPECT_FALSE(entries().contains("Zercher Front Squat"));
    EXPECT_TRUE(entries().contains("Zz Hack Squat"));
    // The chosen exercise is gone and no other takes its place, so Add, which was on after the
    // renaming, has to be off.
    EXPECT_FALSE(workouts->cmdAdd->isEnabled());
}

TEST_F(WiringTest, WorkoutsButtonAndCalendarOpenTheWorkoutWindow)
{
    const qint64 alice = AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    w.show();
    processEvents();
    ASSERT_TRUE(w.PushButton1[1]->isEnabled());
    w.PushButton1[1]->click();
    processEvents();
    frmMainWorkouts* workouts = ExistingInstance<frmMainWorkouts>();
    ASSERT_NE(workouts, nullptr);
    EXPECT_EQ(CurrentView, "Workouts");
    // Checked for null first, because activeSubWindow() returns null when no child window is
    // active and the next line follows the pointer.
    ASSERT_NE(w.mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), workouts);
    // Closes the window so that the calendar has to open it afresh. The pointer is not used again
    // until it has been looked up anew below.
    workouts->unloadForm();
    processEvents();

    // A strength item of the calendar opens its workout, loaded once: a
    // workout without lines says so once.
    const int key = Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2026-01-15', "
                                   "'Strength', 'Push')", {alice})
                        .lastInsertId()
                        .toInt();
    // As with cardio items, the key goes into shared state first and the router then gets just the
    // kind of target.
    CurrentWorkoutKey = QString::number(key);
    responder().answerNext(vbOK);
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Strength));
    processEvents();
    workouts = ExistingInstance<frmMainWorkouts>();
    ASSERT_NE(workouts, nullptr);
    EXPECT_EQ(workouts->txtWorkout->text(), "Push");
    // Loading the workout twice would put this text in the list twice, so the exact comparison
    // also guards against a double load.
    EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter some exercises."});
}

TEST_F(WiringTest, NutritionDiaryOpensFromTheBarTheCalendarAndThePopup)
{
    const qint64 alice = AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    w.show();
    processEvents();
    ASSERT_TRUE(w.PushButton1[3]->isEnabled());
    // Set by hand so that "Nutrition" below can come only from the click.
    CurrentView = "Calendar";
    w.PushButton1[3]->click();
    processEvents();
    frmMainNutrition* diary = ExistingInstance<frmMainNutrition>();
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(CurrentView, "Nutrition");
    ASSERT_NE(w.mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), diary);
    EXPECT_EQ(diary->SSMeals->maxRows(), 0);

    // A meal's item of the calendar shows the day's foods; a new day reloads
    // the diary while it is in front.
    const QVariant breakfast = Scalar(UserDb(), "SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = 'Breakfast'",
                                      {alice});
    // The meal's key was looked up because meals are stored per user. The food is tied to Alice's
    // own Breakfast and to 15 January.
    Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure) "
                   "VALUES (?, '2026-01-15', ?, 'Toast', 1, 'slice')",
         {alice, breakfast});
    // Put back to the calendar, so that the view name checked after the router call is the
    // router's doing and not left from the button.
    CurrentView = "Calendar";
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Nutrition));
    processEvents();
    EXPECT_EQ(CurrentView, "Nutrition");
    EXPECT_EQ(diary->SSMeals->cellText(2, 1), "Toast");
    CurrentDate = "2026-01-16";
    ASSERT_TRUE(ReloadCalendarTarget(TargetForView(CurrentView)));
    // Toast is dated the 15th, so after reloading for the 16th the grid goes back to no rows.
    EXPECT_EQ(diary->SSMeals->maxRows(), 0);

    // The pop-up's hidden "Add Nutrition..." shows the same window.
    SelectedCalendarKey = "5";
    // The key was given a value just before, so finding it empty afterwards shows that the item
    // cleared it. Adding must not act on the calendar item last selected.
    w.mnupopup->itmAddNutrition->trigger();
    processEvents();
    EXPECT_TRUE(SelectedCalendarKey.isEmpty());
    EXPECT_EQ(ExistingInstance<frmMainNutrition>(), diary);
}

TEST_F(WiringTest, AddinsAreOnTheToolsMenuFromTheStart)
{
    // Zeta is inserted before Alpha on purpose: the menu is expected in order of name, not of
    // insertion.
    Exec(ProgramDb(), "INSERT INTO addins (Name, Path, SendID, SendPath) VALUES ('Zeta', '/bin/true', 0, 0), "
                      "('Alpha', '/bin/true', 0, 0)");
    AddUser("Alice");
    // Closed so that LoadMain begins as the program does at start, with no database open. This
    // test calls LoadMain in place of LoadUsers because the add-ins must be there from start-up.
    CloseDatabases();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    QStringList shown;
    for (QAction* a : w.mnuTools->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->text();
    EXPECT_EQ(shown, QStringList({"Setup &Addins...", "Alpha", "Zeta"}));
    // One entry per name, the first being the window's own itm1[0].
    int named = 0;
    // Adds one for a match and nothing otherwise. Two add-ins with a single itm1_0 mean that the
    // first took over the existing menu entry and no second action was made under that name.
    for (QAction* a : w.mnuTools->actions()) named += a->objectName() == "itm1_0";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(w.itm1[0]->text(), "Alpha");
    EXPECT_TRUE(w.itm1[0]->isEnabled());
}

TEST_F(WiringTest, ReminderTimerRemindsTheCurrentUser)
{
    // The remind setting is stored with the user before LoadUsers runs, and that alone has the
    // timer running without the wellness window being opened.
    const qlonglong id = AddUser("Alice", {{"remind", 1}});
    Exec(UserDb(),
         "INSERT INTO daily_meds (user_id, \"Date\", MedList, Done, \"time\", med, amount, amount2, Measure, WORDER) "
         "VALUES (?, '2026-01-15', '', 0, '09:30 AM', 'Vitamin D', 1, 0, 'tablet(s)', 1)",
         {id});
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.timerWellness->isActive());
    // One millisecond in place of the normal interval, so that the test need not wait for it.
    w.timerWellness->setInterval(1);
    w.timerWellness->start();
    // Bounds the wait below: it ends when the pop-up is visible or after 5000 ms, so a reminder
    // that never comes fails the test and does not hang it.
    QElapsedTimer clock;
    clock.start();
    while (!(ReminderPopup() && ReminderPopup()->isVisible()) && clock.elapsed() < 5000) processEvents();
    ASSERT_NE(ReminderPopup(), nullptr);
    EXPECT_TRUE(ReminderPopup()->lblMessage->text().contains("Vitamin D"));
    ReminderPopup()->close();
}

} // namespace

namespace {

TEST_F(WiringTest, JournalButtonAndPopupItemsOpenTheNotesAndJournal)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.PushButton1[5]->isEnabled());
    w.show();
    processEvents();
    w.PushButton1[5]->click();
    processEvents();   // nothing queued may bring the calendar back
    EXPECT_EQ(CurrentView, "Journal");
    frmMainJournal* journal = ExistingInstance<frmMainJournal>();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->isVisible());
    ASSERT_NE(w.mdiArea->activeSubWindow(), nullptr);
    // Being visible would not be enough, since the calendar is open in the same work area. The
    // journal has to be the active child window.
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), journal);   // in front of the calendar
    EXPECT_TRUE(w.mdiArea->activeSubWindow()->isMaximized());

    SelectedCalendarKey.clear();
    responder().closeModal("frmAppointment");
    w.mnupopup->itmAddNote->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmAppointment");
}

TEST_F(WiringTest, WeighInOpensFromTheMenuTheBarTheCalendarAndThePopup)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.itmWeighIn->isEnabled());
    ASSERT_TRUE(w.PushButton1[4]->isEnabled());
    // One queued close for each of the three modal ways in: the menu, the bar button and the
    // calendar item.
    for (int i = 0; i < 3; ++i) responder().closeModal("frmWeighIn");
    w.itmWeighIn->trigger();
    w.PushButton1[4]->click();
    EXPECT_TRUE(OpenCalendarTarget(CalendarTarget::WeighIn));   // a double click on a weigh-in item
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmWeighIn", "frmWeighIn", "frmWeighIn"}));

    // The pop-up's Add Weigh In shows it beside the main window.
    SelectedCalendarKey = "5";
    // Nothing is queued for this one because it opens without blocking. The count of modal windows
    // staying at three below confirms it.
    w.mnupopup->itmAddWeighIn->trigger();
    processEvents();
    frmWeighIn* f = ExistingInstance<frmWeighIn>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isShownModal());
    EXPECT_TRUE(SelectedCalendarKey.isEmpty());
    EXPECT_EQ(responder().modalWindowsShown().size(), 3);
}

TEST_F(WiringTest, UserSettingsOpenFromTheMenuAndTheButton)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.itemPreferences->isEnabled());
    responder().closeModal("frmUserInfo");
    w.itemPreferences->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmUserInfo");
    ASSERT_TRUE(w.PushButton1[6]->isEnabled());
    responder().closeModal("frmUserInfo");
    w.PushButton1[6]->click();
    // Both ways show the same window, so the count is what proves that the button opened it a
    // second time.
    EXPECT_EQ(responder().modalWindowsShown().size(), 2);
    EXPECT_TRUE(w.cmdAddUser->isEnabled());
}

} // namespace

namespace {

TEST_F(WiringTest, CalendarButtonsOpenTheLauncherAndTheGoals)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    responder().closeModal("frmQuickPick");
    // The calendar's own PushButton1 is a single button, not the main window's array of the same
    // name.
    calendar->PushButton1->click();   // "What to do?"
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmQuickPick");
    responder().closeModal("frmGoals");
    calendar->cmdSetupGoals->click();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmGoals");
    EXPECT_EQ(calendar->cmdSetupGoals->toolTip(), "Fill my Goals");
}

} // namespace

namespace {

TEST_F(WiringTest, PrintCalendarTitlesThePreviewWithTheUser)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(w.itmPrintCalendar->isEnabled());

    responder().acceptPrint(false);
    w.itmPrintCalendar->trigger();   // set-up cancelled: no preview
    // A cancelled dialog still counts as shown, so 1 here together with no preview proves that the
    // trigger got as far as the set-up and stopped there.
    EXPECT_EQ(responder().printDialogsShown(), 1);
    EXPECT_FALSE(responder().modalWindowsShown().contains("QPrintPreviewDialog"));

    responder().acceptPrint(true);
    responder().closeModal("QPrintPreviewDialog");
    w.itmPrintCalendar->trigger();
    // The title is read from the calendar control itself, and carries the name of the current
    // user.
    EXPECT_EQ(calendar->Cal->printTitle(), "Calendar for Alice");
    EXPECT_TRUE(responder().modalWindowsShown().contains("QPrintPreviewDialog"));
}

// A print dialog in which the person picks a PDF file as the printer.
class PrinterChoosingResponder : public ScriptedResponder {
public:
    // Where the printer is sent when the dialog comes up. Empty leaves the printer as it was
    // handed over.
    QString file;
    // The printers passed to the dialog, in order of the calls. They are kept for comparing and
    // are not owned here.
    QList<QPrinter*> printers;
    bool printDialog(QPrinter* printer, const QString& caption) override
    {
        printers.append(printer);
        if (!file.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
        }
        // Accepting or cancelling is still up to the scripted answer. The printer has been
        // recorded by then, so a cancelled dialog is in the list too.
        return ScriptedResponder::printDialog(printer, caption);
    }
};

TEST_F(WiringTest, PrinterSetupChoosesThePrinterEveryPrintUses)
{
    AddUser("Alice");
    frmMain w;
    w.LoadUsers();
    PrinterChoosingResponder chooser;
    // From here on, scripts and records are those of chooser and not of responder(). It is a local
    // object destroyed before w, so the fixture's responder is put back further down.
    SetInteractionResponder(&chooser);

    const QString chosen = path("chosen.pdf");
    chooser.file = chosen;
    chooser.acceptPrint(true);
    w.itemPrintSetup->trigger();
    // The next dialog must not pick a file again: chosen.pdf can then come into being only if the
    // choice made in Printer Setup has lasted.
    chooser.file.clear();

    ShowJournalWindow();
    frmMainJournal* journal = ExistingInstance<frmMainJournal>();
    ASSERT_NE(journal, nullptr);
    journal->RTB->setText(QStringLiteral("Ran five miles"));
    ASSERT_TRUE(journal->cmdPrint->isEnabled());
    chooser.acceptPrint(true);   // printed on what Printer Setup chose
    journal->cmdPrint->click();
    EXPECT_TRUE(QFile::exists(chosen));

    // Cancelling is enough here, since all that matters is which printer the calendar hands to the
    // dialog.
    chooser.acceptPrint(false);
    w.itmPrintCalendar->trigger();
    SetInteractionResponder(&responder());

    // Printer Setup, the journal and the calendar brought up one dialog each. The pointers are
    // compared, so a copy with equal settings would not pass.
    ASSERT_EQ(chooser.printers.size(), 3);
    for (QPrinter* p : chooser.printers) EXPECT_EQ(p, ProgramPrinter());
    EXPECT_EQ(ExistingInstance<frmMainCalendar>()->Cal->printer(), ProgramPrinter());
    EXPECT_TRUE(chooser.messages().isEmpty());
}

} // namespace
