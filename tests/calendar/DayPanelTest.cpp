// The calendar window's day panel, driven as a person drives it.
#include "calendar/CalendarFixture.h"
#include "core/CalendarWriter.h"
#include "core/DayPanelHooks.h"
#include "core/Ini.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/UpDownControl.h"
#include "platform/XPSlider.h"
#include "platform/Chart2D.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"
#include "records/NutrientColors.h"
#include "support/ChartColors.h"
#include "support/DrawnTexts.h"
#include "support/TypedText.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <tuple>

using namespace qv;

namespace {

// Opens the calendar window over a test database, writes rows by SQL or through the calendar
// writer, and reads back the labels, grids and charts of the day panel's tabs. Most expectations
// assume the window opens on 2026-01-15, so the rows for "today" carry that date. Saves reach the
// panel through the event loop, so a test runs processEvents() between a save and its check unless
// it calls the refresh itself. The window is a shared instance: Unload closes it, and a test that
// needs settings read afresh has to unload it and open it again.
class DayPanelTest : public test::CalendarTest {
protected:
    // The window goes before the base class tears down its part, and the events in between let
    // work still queued for the window run while the fixture stands.
    void TearDown() override
    {
        Unload<frmMainCalendar>();
        processEvents();
        CalendarTest::TearDown();
    }
    // Events run once before the window is handed back, so what loading has queued is done by the
    // first check.
    frmMainCalendar* open()
    {
        frmMainCalendar* w = openCalendar();
        processEvents();
        return w;
    }
    static void moveTo(frmMainCalendar* w, const QDate& day) { w->Cal->showDay(day); }
    // Writes straight to the food table and leaves the calendar table alone, so a refresh after it
    // cannot come from a calendar row. Name doubles as the food's kind: a row named "water" with
    // an amount and a measure counts as drunk water. The user is fixed at 1, and meal is the id
    // from user_meals, which follows the order in which a test inserts its meals.
    void food(const QString& day, const QString& name, double calories, int meal, double protein = 0, double fat = 0,
              double carbs = 0, double amount = 0, const QString& measure = QString())
    {
        Exec(UserDb(),
             "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\", \"Protein\", "
             "\"Fat\", \"Carbs\") VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {day, meal, name, amount, measure, calories, protein, fat, carbs});
    }
    // Column comes first, then row, both counted from 1; row 0 holds the headings.
    static QString cell(SpreadGrid* g, int col, int row) { return g->cellText(col, row); }
};

// Two states in one window: a day covered by an earlier weigh-in, then a day before any weigh-in,
// where the figures of the first day must not linger.
TEST_F(DayPanelTest, CalorieStatusFillsOnLoadAndStartsOverOnADayWithoutWeighIn)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'lbs' WHERE User_ID = ?", {CurrentUserId});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn) VALUES (1, 500)");
    // Dated five days before the day shown: the latest weigh-in up to the day supplies weight, BMR
    // and target, which is why 15 January has them and 5 January does not.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals) "
                   "VALUES (1, '2026-01-10', 180, 170, 1700, 2000)");
    food("2026-01-15", "Dinner", 2200.4, 1);
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, cals_burned) VALUES (1, '2026-01-15', 'Exercise', 'Run', 300)");

    frmMainCalendar* w = open();
    // Net is eaten minus burned minus BMR: 2200.4 - 300 - 1700 = 200.4. At 3500 calories to the
    // pound that is 0.057, shown as 0.06. Being above 0 it is labelled a gain.
    EXPECT_EQ(w->lblCalsNet->text(), "200.4 (0.06 lbs)");
    EXPECT_EQ(w->Label3[13]->text(), "= Calorie Gain");
    EXPECT_EQ(w->lblcurrentweight->text(), "180 lbs current weight");
    // Goal weight as a share of the current weight: 170 / 180 = 94.44 %.
    EXPECT_NEAR(w->barWeight->position(), 94.44, 0.01);
    EXPECT_EQ(w->barCals->maxValue(), 2000);
    EXPECT_EQ(w->barCals->position(), 2000) << "a bar shows no more than its maximum";
    // The burn goal less the exercise of the day: 500 - 300 = 200.
    EXPECT_EQ(w->lblexercisecalsremaining->text(), "200 calories remaining");

    moveTo(w, QDate(2026, 1, 5));   // before the weigh-in
    EXPECT_EQ(w->lblBMR->text(), "0");
    EXPECT_EQ(w->lblcurrentweight->text(), "0 lbs current weight");
    EXPECT_EQ(w->lblCalGoal->text(), "0");
    EXPECT_EQ(w->barCals->position(), 0) << "a maximum of 0 shows an empty bar";
    EXPECT_EQ(w->lblCalsNet->text(), "0 (0 lbs)");
}

// A row saved elsewhere (a workout, a weigh-in) reaches the panel through the
// calendar writer's announcement, without a change of day.
TEST_F(DayPanelTest, RowsSavedElsewhereRefreshTheCalorieTotals)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'lbs' WHERE User_ID = ?", {CurrentUserId});
    frmMainCalendar* w = open();
    ASSERT_EQ(w->tabsummary->currentIndex(), frmMainCalendar::TabCalories);
    ASSERT_EQ(w->lblCalsBurned->text(), "0");
    // The returned id is kept because the later change and removal address the row by it.
    const int run =
        AddCalendarRow(1, {.date = "2026-01-15", .activity = Activity::Strength, .name = "Legs", .calsBurned = 320});
    processEvents();
    EXPECT_EQ(w->lblCalsBurned->text(), "320");
    // Names just the calories; the row keeps its date, so the new total still lands on the day
    // shown.
    ChangeCalendarRow(1, run, {.calsBurned = 400});
    processEvents();
    EXPECT_EQ(w->lblCalsBurned->text(), "400");

    // The day's first weigh-in.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals) "
                   "VALUES (1, '2026-01-15', 180, 170, 1700, 2000)");
    AddCalendarRow(1, {.date = "2026-01-15", .activity = Activity::WeighIn, .name = "Weigh-In"});
    processEvents();
    EXPECT_EQ(w->lblcurrentweight->text(), "180 lbs current weight");

    // With the strength row gone nothing burned is left. The weigh-in row stays in the calendar
    // and adds no calories.
    RemoveCalendarRow(1, run);
    processEvents();
    EXPECT_EQ(w->lblCalsBurned->text(), "0");
}

// A save that writes no calendar row (a food added to a meal that already
// holds food) reaches the tab shown all the same, once it has landed.
TEST_F(DayPanelTest, EverySaveOfTheDayRefillsTheTabShown)
{
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (1, 'Snacks', '03:00 PM', 1)");
    food("2026-01-15", "Apple", 95, 1);
    frmMainCalendar* w = open();
    ASSERT_EQ(w->tabsummary->currentIndex(), frmMainCalendar::TabCalories);
    ASSERT_EQ(w->lblCalsIn->text(), "95 calories consumed");

    food("2026-01-15", "Almonds", 57.87, 1);
    processEvents();
    // 95 + 57.87 = 152.87, shown as 153.
    EXPECT_EQ(w->lblCalsIn->text(), "153 calories consumed");

    w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
    food("2026-01-15", "Pear", 100, 1);
    processEvents();
    // Row 1 is Snacks and row 2 the total, equal because there is one meal: 152.87 + 100 = 252.87,
    // shown as 253.
    EXPECT_EQ(cell(w->lstmeals, 2, 1), "253");
    EXPECT_EQ(cell(w->lstmeals, 2, 2), "253");

    // A change that rolls back announces nothing; one of a transaction, at its commit.
    {
        // Left without a commit, so the end of the block rolls the cake back. Events run inside
        // the block as well, to show that the open transaction does not refresh the grid ahead of
        // time.
        Transaction t(UserDb());
        food("2026-01-15", "Cake", 400, 1);
        processEvents();
        EXPECT_EQ(cell(w->lstmeals, 2, 2), "253");
    }
    processEvents();
    EXPECT_EQ(cell(w->lstmeals, 2, 2), "253");
    {
        Transaction t(UserDb());
        food("2026-01-15", "Cake", 400, 1);
        // The commit is what lets the change through: 252.87 + 400 = 652.87, shown as 653.
        t.commit();
    }
    processEvents();
    EXPECT_EQ(cell(w->lstmeals, 2, 2), "653");
}

// Grid columns used here: 1 is the tick, 2 the goal's text, 4 the days between the selected day
// and the target date.
TEST_F(DayPanelTest, GoalsTabTicksTheSelectedDayAndRefillsAfterTheGoalsWindow)
{
    Exec(UserDb(), "INSERT INTO Goals (User_ID, WORDER, goal, targetdate) VALUES "
                   "(1, 1, 'Don''t smoke', '2026-03-25'), (1, 2, 'Run 10k', '2026-03-05'), (1, 3, 'Swim', NULL)");
    frmMainCalendar* w = open();
    // Moved off the opening day so that the tick below can be seen to store the selected day. With
    // 15 March chosen, 25 March and 5 March both lie 10 days away, and the goal without a date
    // leaves its cell empty.
    moveTo(w, QDate(2026, 3, 15));
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabGoals);
    ASSERT_EQ(w->SSGoal->maxRows(), 3);
    EXPECT_EQ(cell(w->SSGoal, 2, 1), "Don't smoke");
    EXPECT_EQ(cell(w->SSGoal, 4, 1), "10");
    EXPECT_EQ(cell(w->SSGoal, 4, 2), "10") << "a date behind the day counts too";
    EXPECT_EQ(cell(w->SSGoal, 4, 3), "");
    EXPECT_EQ(cell(w->SSGoal, 2, 0), "Goal");

    // Arguments are column, then row. Ticking stores the selected day as AchievedDate, and ticking
    // again sets it back to NULL.
    w->ToggleGoalAchieved(1, 1);
    EXPECT_EQ(cell(w->SSGoal, 1, 1), "1") << "one click flips the tick once";
    EXPECT_EQ(column(UserDb(), "SELECT AchievedDate FROM Goals WHERE goal = ?", {"Don't smoke"}),
              QVariantList({"2026-03-15"}));
    w->ToggleGoalAchieved(1, 1);
    EXPECT_TRUE(column(UserDb(), "SELECT AchievedDate FROM Goals WHERE goal = ?", {"Don't smoke"})[0].isNull());
    // Neither call may write: the first hits the text column, the second the heading row. The
    // count over all goals would catch a date set on any of them.
    w->ToggleGoalAchieved(2, 1);   // another column
    w->ToggleGoalAchieved(1, 0);   // the headings
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Goals WHERE AchievedDate IS NOT NULL"), 0);

    // The goals window, as the program opens it: modal, the list edited inside.
    SetCalendarOpener(CalendarTarget::Goals,
                      [] { Exec(UserDb(), "INSERT INTO Goals (User_ID, WORDER, goal) VALUES (1, 4, 'Sleep more')"); });
    // The opener set above stands in for the modal window: its insert is done when it returns,
    // just as edits are done when the window closes. The test runs no events between click and
    // check, so the list has to be read again within the click.
    w->cmdSetupGoals->click();
    EXPECT_EQ(w->SSGoal->maxRows(), 4) << "the list is read again when the goals window closes";
}

// Names and ratings are stored apart: names belong to the user and last across days, ratings
// belong to one date.
TEST_F(DayPanelTest, WellnessTabCreatesTheNamesAndStoresOnlyWhatIsMoved)
{
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabWellness);
    // In SQL a NULL in a || chain makes the whole result NULL, so "Mood|Health|" also shows that
    // name7 is created as empty text and not as NULL.
    EXPECT_EQ(column(UserDb(), "SELECT name1 || '|' || name6 || '|' || name7 FROM user_wellness WHERE user_id = 1"),
              QVariantList({"Mood|Health|"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 0) << "a day without ratings stores nothing";
    for (XPSlider* s : w->XPSlider1) EXPECT_EQ(s->Value(), 5);

    // Index 2 is rating3. Moving one slider stores a row with all the ratings, the untouched ones
    // at their middle value: ratings 1, 3 and 9 read 5, 8, 5.
    w->XPSlider1[2]->setValue(8);
    EXPECT_EQ(column(UserDb(), "SELECT rating1 || rating3 || rating9 FROM daily_wellness WHERE \"Date\" = '2026-01-15'"),
              QVariantList({"585"}));
    w->FlatEdit1[6]->setText("Knee");
    EXPECT_EQ(column(UserDb(), "SELECT name7 FROM user_wellness"), QVariantList({"Knee"}));

    // The new day has no ratings, so the slider returns to 5, while the name "Knee" stays. The row
    // count of 1 shows that looking at the new day added none.
    moveTo(w, QDate(2026, 1, 16));   // the tab is refilled for the new day
    EXPECT_EQ(w->XPSlider1[2]->Value(), 5);
    EXPECT_EQ(w->FlatEdit1[6]->text(), "Knee");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 1);
}

// Works with volume, reps times weight for a line. The boxes sum up the selected day; the chart
// has one point per day.
TEST_F(DayPanelTest, WorkoutsTabShowsTheDayAndChartsTheHistory)
{
    const struct {
        const char* day;
        double reps, weight;
    } lines[] = {{"2026-01-15", 10, 100}, {"2026-01-15", 8, 110}, {"2026-01-15", 6, 120}, {"2026-01-10", 1, 0.5}};
    for (const auto& l : lines)
        Exec(UserDb(), "INSERT INTO Daily_Weights (User_ID, \"Date\", Sets, reps, weight) VALUES (1, ?, 1, ?, ?)",
             {l.day, l.reps, l.weight});
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabWorkouts);
    QStringList boxes;
    for (QLineEdit* b : w->txtStrength) boxes << b->text();
    // The three lines give 10 x 100 = 1000, 8 x 110 = 880 and 6 x 120 = 720. The boxes show their
    // sum 2600, the reps 24, the sets 3, the largest 1000, the smallest 720, and 860, which is
    // halfway between 1000 and 720 and not the mean of the three (866.67).
    EXPECT_EQ(boxes, QStringList({"2600", "24", "3", "1000", "720", "860"}));
    EXPECT_EQ(w->cboStrength->currentIndex(), 0) << "the first entry is chosen and drawn";
    // Four lines on two dates make two points, labelled day/month and in order of date although
    // the older day was inserted last.
    EXPECT_EQ(w->Graph3->pointCount(1), 2);
    EXPECT_EQ(w->Graph3->pointLabels(), QStringList({"10/01", "15/01"}));
    EXPECT_DOUBLE_EQ(w->Graph3->axisMax(Chart2D::AxisY), 2600 * 1.1);

    // The axis top by the largest value: 0.5 -> 1, 1 -> 1.1.
    Exec(UserDb(), "DELETE FROM Daily_Weights WHERE \"Date\" = '2026-01-15'");
    // Called directly to redraw from the changed table. The remaining line is 1 x 0.5 = 0.5, below
    // the smallest axis top of 1; with weight 1 the volume is 1 and the usual tenth of headroom
    // gives 1.1.
    w->cboStrength_Click();
    EXPECT_DOUBLE_EQ(w->Graph3->axisMax(Chart2D::AxisY), 1);
    Exec(UserDb(), "UPDATE Daily_Weights SET weight = 1");
    w->cboStrength_Click();
    EXPECT_DOUBLE_EQ(w->Graph3->axisMax(Chart2D::AxisY), 1.1);

    // A day without lines shows 0 and not the figures of the day before.
    moveTo(w, QDate(2026, 1, 16));
    EXPECT_EQ(w->txtStrength[0]->text(), "0");
}

// A save elsewhere, a paste or a new day redraws the chart with the grid.
TEST_F(DayPanelTest, TheWorkoutsAndCardioChartsFollowASave)
{
    Exec(UserDb(), "INSERT INTO Daily_Weights (User_ID, \"Date\", Sets, reps, weight) VALUES (1, '2026-01-10', 1, 5, 100)");
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration) "
                   "VALUES (1, '2026-01-10', 5, 'km', '00:30:00')");
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabWorkouts);
    ASSERT_EQ(w->Graph3->pointCount(1), 1);
    Exec(UserDb(), "INSERT INTO Daily_Weights (User_ID, \"Date\", Sets, reps, weight) VALUES (1, '2026-01-15', 1, 5, 120)");
    // The weights line is already in the table when the calendar row is announced, so the refill
    // finds it: 5 x 120 = 600.
    AddCalendarRow(1, {.date = "2026-01-15", .activity = Activity::Strength, .name = "Legs"});
    processEvents();
    EXPECT_EQ(w->txtStrength[0]->text(), "600");
    EXPECT_EQ(w->Graph3->pointCount(1), 2);

    w->tabsummary->setCurrentIndex(frmMainCalendar::TabCardio);
    ASSERT_EQ(w->Graph2->pointCount(1), 1);
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration) "
                   "VALUES (1, '2026-01-15', 8, 'km', '00:45:00')");
    AddCalendarRow(1, {.date = "2026-01-15", .activity = Activity::Exercise, .name = "Run"});
    processEvents();
    EXPECT_EQ(w->Graph2->pointCount(1), 2);
}

// A save or a read that fails says in words what failed; the statement and
// the driver's text go to the log only.
TEST_F(DayPanelTest, FailuresOfThePanelAndTheCalendarSayWhatFailedInWords)
{
    Exec(UserDb(), "INSERT INTO Goals (User_ID, WORDER, goal) VALUES (1, 1, 'Swim')");
    const int shown = addRow("2026-01-15", "Appointment", "Dentist");
    frmMainCalendar* w = open();
    // Both tabs are visited before the triggers exist. Opening Wellness creates the user's row of
    // names, which the trigger on user_wellness would refuse, and Goals has to be filled for there
    // to be a row to tick.
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabWellness);
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabGoals);
    // Four tables times two kinds of write make eight triggers, so a save is refused whether it
    // inserts a row or updates one.
    for (const char* table : {"daily_water", "user_wellness", "daily_wellness", "Goals"})
        for (const char* change : {"INSERT", "UPDATE"})
            Exec(UserDb(), QString("CREATE TRIGGER \"refuse %1 %2\" BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(table, change));
    // One OK for each of the four saves that follow: water, rating name, rating, goal.
    responder().answerNext(vbOK, 4);
    w->txtSets->setText("8");
    // Qt sends textEdited for typing but not for setText, so the signal is sent by hand here. The
    // rating name and the slider below need no such help.
    emit w->txtSets->textEdited("8");
    w->FlatEdit1[6]->setText("Knee");
    w->XPSlider1[2]->setValue(8);
    w->ToggleGoalAchieved(1, 1);

    // Rows announced by the writer that cannot be read back.
    Exec(UserDb(), "ALTER TABLE calendar RENAME TO calendar_away");
    // Two reads fail next, one for the added row and one for the changed row.
    responder().answerNext(vbOK, 2);
    // The notifier is driven directly, without the writer, so the table can be missing at the
    // moment the window goes to read the row.
    emit CalendarRowNotifier::instance()->rowAdded(shown + 1);
    emit CalendarRowNotifier::instance()->rowChanged(shown);
    // Put back under its old name so that what runs later, the window's closing included, finds
    // the table again.
    Exec(UserDb(), "ALTER TABLE calendar_away RENAME TO calendar");

    const QString reason = QStringLiteral(": the values break a rule of the database.");
    // Compared as an ordered list, so the messages must come in the order of the actions, with no
    // extra one. The two reasons differ because RAISE(ABORT) is a constraint error in SQLite,
    // while a missing table is a general one.
    EXPECT_EQ(responder().messageTexts(),
              (QStringList{"The water could not be saved" + reason, "The rating name could not be saved" + reason,
                           "The rating could not be saved" + reason, "The goal could not be saved" + reason,
                           "The new item could not be shown: the database could not carry out the request.",
                           "The changed item could not be shown: the database could not carry out the request."}));
}

// Extra Water holds three whole digits: a number beyond them is kept as typed,
// refused by name and never stored as another number ("1.000" on a German
// desktop is a thousand, not the 1.00 left by a dropped key), also when the
// tab is shown again behind the message; a ":" stays where it was typed.
TEST_F(DayPanelTest, ExtraWaterBeyondItsDigitsIsKeptAndRefusedByName)
{
    // The locale has to be in place for a whole run, so the outer run starts this same test again
    // under the German one and reports its result. All that follows runs in that inner run.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    WriteIni("Program", "Water", "1");
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
    // The message may come up at more than one keystroke or refresh, so its number is not planned;
    // the texts are checked instead.
    responder().allowUnplanned();
    for (const char* typed : {"1234", "1.000"}) {
        Exec(UserDb(), "DELETE FROM daily_water");
        Exec(UserDb(), "INSERT INTO daily_water (user_id, \"Date\", Water, WaterUnit) VALUES (?, '2026-01-15', 2, ?)",
             {CurrentUserId, w->cboWater->currentText()});
        // Emptied first because a refused text survives a refresh: without this the second round
        // would still show "1234" where the stored 2 is expected.
        w->txtSets->clear();
        w->RefreshSummaryTab();
        ASSERT_EQ(w->txtSets->text(), "2");
        responder().clearMessages();
        // Typed key by key, since the point is what the keystrokes before the last one leave
        // behind; setting the text in one go would skip them.
        test::TypeInto(w->txtSets, typed);
        EXPECT_EQ(w->txtSets->text(), typed);
        EXPECT_EQ(responder().messageTexts(), QStringList{"Extra Water cannot be above 999."}) << typed;
        // The number beyond the digits is not stored, nor what the keys
        // before it left ("123"): the water stays as stored before the typing.
        EXPECT_EQ(column(UserDb(), "SELECT Water FROM daily_water"), QVariantList{2.0}) << typed;
        w->RefreshSummaryTab();
        EXPECT_EQ(w->txtSets->text(), typed) << "the tab shown again keeps the refused text";
    }
    // The colon stays in the box, and the table ends up with 1, not with 130 as it would if the
    // key were dropped.
    test::TypeInto(w->txtSets, "1:30");
    EXPECT_EQ(w->txtSets->text(), "1:30");
    EXPECT_EQ(column(UserDb(), "SELECT Water FROM daily_water"), QVariantList{1.0});
}

// Follows one day through the grid, the pie and the water boxes. The order matters: the first half
// only looks and must leave daily_water empty, then edits store, then the diary's reload and a
// change of day refill the tab.
TEST_F(DayPanelTest, NutritionTabShowsMealsSplitAndWaterAndViewingStoresNothing)
{
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES "
                   "(1, 'Supper', '06:00 PM', 1), (1, 'Breakfast', '07:00 AM', 1)");
    // Ids follow the order of insertion, not the time of day. The grid sorts by time, so Breakfast
    // (id 2) is row 1, Supper (id 1) row 2 and the total row 3.
    const qint64 supper = 1, breakfast = 2;
    food("2026-01-15", "Pasta", 1234.5, supper, 10.25, 30, 200);
    food("2026-01-15", "Eggs", 765.5, breakfast, 89.75, 20, 50);
    // Water logged as food: it shows in txtWater and is separate from the extra water in txtSets,
    // which stays 0.
    food("2026-01-15", "water", 0, breakfast, 0, 0, 0, 2, "cup(s)");
    WriteIni("Program", "Water", "1");
    WriteIni("Program", "WaterGoal", "8");

    frmMainCalendar* w = open();
    ASSERT_EQ(w->lstmeals->maxRows(), 3);
    EXPECT_EQ(cell(w->lstmeals, 1, 1), "Breakfast") << "meals follow their times of day";
    EXPECT_EQ(cell(w->lstmeals, 1, 3), "Total");
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
    EXPECT_EQ(cell(w->lstmeals, 2, 2), "1234") << "1234.5 to the even whole number";
    // Rounding goes to the even digit here too: 10.25 becomes 10.2.
    EXPECT_EQ(cell(w->lstmeals, 3, 2), "10.2");
    // The total adds the unrounded values: 1234.5 + 765.5 = 2000, and for protein 10.25 + 89.75 =
    // 100.
    EXPECT_EQ(cell(w->lstmeals, 2, 3), "2000");
    EXPECT_EQ(w->lstmeals->cellText(3, 3), "100");
    // Shares of the 2000 calories at 4, 9 and 4 calories per gram: carbs 250 x 4 = 1000 is 50 %,
    // fat 50 x 9 = 450 is 22.5 % and goes to the even 22, protein 100 x 4 = 400 is 20 %. The
    // shares need not add up to 100, since food may hold calories that its nutrients do not
    // account for.
    EXPECT_EQ(w->Chart2->value(1, 1).value_or(-1), 50);
    EXPECT_EQ(w->Chart2->value(2, 1).value_or(-1), 22);
    EXPECT_EQ(w->Chart2->value(3, 1).value_or(-1), 20);
    for (int s = 1; s <= 3; ++s)   // each nutrient in its colour of every chart
        EXPECT_EQ(test::DrawnSeriesColor(*w->Chart2, s), NutrientColor(w->Chart2->seriesLabel(s))) << s;
    EXPECT_EQ(w->cboWater->currentText(), "cup(s)");
    EXPECT_EQ(w->txtWaterGoal->text(), "8");
    EXPECT_EQ(w->txtWater->text(), "2 cup(s)");
    EXPECT_EQ(w->txtSets->text(), "0");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_water"), 0) << "viewing the tab stores nothing";

    w->txtSets->setText("8");
    emit w->txtSets->textEdited("8");
    EXPECT_EQ(column(UserDb(), "SELECT Water || ' ' || WaterUnit FROM daily_water"), QVariantList({"8.0 cup(s)"}));
    // 8 cups are 1.893 liters, shown as 1.89. Were the shown text saved, turning back would give
    // 7.99 cups; the stored 8 cups are left alone, so the box returns to exactly 8.
    w->cboWater->setCurrentIndex(2);
    EXPECT_EQ(w->txtSets->text(), "1.89");
    EXPECT_EQ(w->lblWater->text(), "liter(s)");
    EXPECT_EQ(ReadIni("Program", "Water"), "2");
    w->cboWater->setCurrentIndex(1);
    EXPECT_EQ(w->txtSets->text(), "8");
    EXPECT_EQ(column(UserDb(), "SELECT Water || ' ' || WaterUnit FROM daily_water"), QVariantList({"8.0 cup(s)"}))
        << "switching units writes nothing back";

    // A text that is no number stores nothing.
    w->txtSets->setText("abc");
    emit w->txtSets->textEdited("abc");
    EXPECT_EQ(column(UserDb(), "SELECT Water FROM daily_water"), QVariantList({8.0}));
    // The step starts from the text in the box, not from the stored 8: "abc" counts as 0, so one
    // step up gives 1, and that is stored.
    w->UpDown1->up->click();
    EXPECT_EQ(w->txtSets->text(), "1");
    EXPECT_EQ(column(UserDb(), "SELECT Water FROM daily_water"), QVariantList({1.0})) << "a step stores too";
    // The order matters: the first entry stores 2.5, with the comma turned into a point, and the
    // next two must leave that value in place.
    for (const auto& [typed, stored] : {std::pair{"2,5", "2.5"}, {"12a", "2.5"}, {"abc", "2.5"}}) {
        w->txtWaterGoal->setText(typed);
        emit w->txtWaterGoal->textEdited(typed);
        EXPECT_EQ(ReadIni("Program", "WaterGoal"), stored);
    }

    // The nutrition diary's reload reaches the tab while it is shown.
    food("2026-01-15", "Juice", 100, supper);
    // The check follows with no events run in between, so this call has to refill the grid before
    // it returns: 2000 + 100 = 2100.
    ReloadDayPanelWater();
    EXPECT_EQ(cell(w->lstmeals, 2, 3), "2100");
    // Counts pixels in the series' colours. The lower bound here gives weight to the zero counts
    // below: the same measure does find slices on a day with food.
    int drawn = 0;
    for (int s = 1; s <= 3; ++s) drawn += test::SeriesPixelsInPlot(*w->Chart2, s);
    EXPECT_GT(drawn, 100) << "the day's split is drawn";
    moveTo(w, QDate(2026, 1, 16));
    EXPECT_EQ(cell(w->lstmeals, 2, 3), "0");
    EXPECT_EQ(w->Chart2->value(1, 1).value_or(-1), 0);
    // A day without food draws no slice, never the last day's pie as one disc.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(test::SeriesPixelsInPlot(*w->Chart2, s), 0) << w->Chart2->seriesLabel(s).toStdString();
}

// Before a unit is chosen, water is shown in the user's own system.
TEST_F(DayPanelTest, AMetricUserStartsWithLitersAndWeightsInKilograms)
{
    for (const auto& [system, water, weight] : {std::tuple{"kg", "liter(s)", "0 kg current weight"},
                                               std::tuple{"lbs", "fluid ounce(s)", "0 lbs current weight"}}) {
        // Removed in each round, because a unit kept from the round before would decide in place
        // of the user's system.
        RemoveSetting(Setting::WaterUnit);
        Exec(UserDb(), "UPDATE User_Info SET personal_measurements = ? WHERE User_ID = ?", {system, CurrentUserId});
        frmMainCalendar* w = open();
        EXPECT_EQ(w->lblcurrentweight->text(), weight);
        w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
        EXPECT_EQ(w->cboWater->currentText(), water) << system;
        EXPECT_EQ(w->lblWater->text(), water);
        EXPECT_TRUE(w->txtWater->text().endsWith(water));
        // Closed so that the next round opens a window that reads the changed user row.
        Unload<frmMainCalendar>();
        processEvents();
    }
}

// A new user's meals are made by the diary after the calendar has loaded.
TEST_F(DayPanelTest, TheMealGridListsMealsMadeAfterTheCalendarLoaded)
{
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
    // Without meals the total is the one row, and it moves down as meals are added above it.
    ASSERT_EQ(w->lstmeals->maxRows(), 1);
    EXPECT_EQ(cell(w->lstmeals, 1, 1), "Total");

    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (1, 'Breakfast', '07:00 AM', 1)");
    food("2026-01-15", "Eggs", 150, 1);
    ReloadDayPanelWater();
    ASSERT_EQ(w->lstmeals->maxRows(), 2);
    EXPECT_EQ(cell(w->lstmeals, 1, 1), "Breakfast");
    EXPECT_EQ(cell(w->lstmeals, 2, 1), "150");
    EXPECT_EQ(cell(w->lstmeals, 1, 2), "Total");
    EXPECT_EQ(cell(w->lstmeals, 2, 2), "150");
    // Meals removed since go too.
    Exec(UserDb(), "DELETE FROM user_meals");
    // The food row still exists, but the rows of the grid come from user_meals, so Breakfast
    // disappears and the total is row 1 again.
    ReloadDayPanelWater();
    ASSERT_EQ(w->lstmeals->maxRows(), 1);
    EXPECT_EQ(cell(w->lstmeals, 1, 1), "Total");
}

// However many meals and however long their names, every name is shown
// whole and the "Total" row stays in view, inside the tab beside the chart.
TEST_F(DayPanelTest, TheMealListShowsEveryNameWholeAndKeepsTheTotalInView)
{
    const QStringList names = {"Breakfast", "Fish & Chips", "Lunch", "Afternoon Snack", "Supper",
                               "Late Evening Snacks and Cocoa"};
    // Start times run from 01:00 AM to 06:00 AM, padded to two digits, so the grid lists the meals
    // in the order of names and row i belongs to names[i - 1].
    for (int i = 0; i < names.size(); ++i)
        Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (1, ?, ?, 1)",
             {names[i], QString("%1:00 AM").arg(i + 1, 2, 10, QChar('0'))});
    food("2026-01-15", "Almonds", 57.87, 6);
    frmMainCalendar* w = open();
    w->show();
    for (const QSize size : {QSize(1000, 700), QSize(1500, 800)}) {
        w->resize(size);
        w->tabsummary->setCurrentIndex(frmMainCalendar::TabNutrition);
        processEvents();
        QWidget* page = w->tabsummary->widget(frmMainCalendar::TabNutrition);
        // True when the row's name cell lies fully inside both the visible part of the grid and
        // the page, and its full text is among the strings drawn. visualRect answers in viewport
        // coordinates, so the cell is mapped to the page before the second test. Grid rows count
        // from 1 and model rows from 0, hence row - 1.
        const auto shownWhole = [&](SpreadGrid* grid, int row) {
            QTableView* view = grid->view();
            const QRect cell = view->visualRect(view->model()->index(row - 1, 0));
            const QRect onPage(view->viewport()->mapTo(page, cell.topLeft()), cell.size());
            return grid->isVisibleTo(page) && !grid->rowHidden(row) && view->viewport()->rect().contains(cell)
                && page->rect().contains(onPage) && qv::test::DrawnStrings(view).contains(grid->cellText(1, row));
        };
        int totals = 0;
        // Looks through all grids of the page, as the total in view need not be the row in
        // lstmeals. Rows scrolled out or hidden are passed over, and exactly one must remain,
        // showing 57.87 as 58.
        for (SpreadGrid* grid : page->findChildren<SpreadGrid*>()) {
            for (int row = 1; row <= grid->maxRows(); ++row) {
                if (grid->cellText(1, row) != "Total" || !shownWhole(grid, row)) continue;
                ++totals;
                EXPECT_EQ(grid->cellText(2, row), "58");
            }
        }
        EXPECT_EQ(totals, 1) << "the Total row in view at " << size.width() << "x" << size.height();
        // Every meal's name whole in its cell (scrolled to where a person looks).
        for (int row = 1; row <= names.size(); ++row) {
            // A long list may scroll, so the row is brought into view first. This comes after the
            // check of the total, which has to be in view without scrolling.
            w->lstmeals->view()->scrollTo(w->lstmeals->view()->model()->index(row - 1, 0));
            EXPECT_TRUE(shownWhole(w->lstmeals, row)) << names[row - 1].toStdString();
        }
        EXPECT_FALSE(w->lstmeals->view()->horizontalScrollBar()->isVisible());
        EXPECT_GE(w->Chart2->x(), w->lstmeals->geometry().right());
        EXPECT_GE(w->Picture3->x(), w->Chart2->geometry().right());
        EXPECT_TRUE(page->rect().contains(w->Picture3->geometry()));
    }
    w->hide();
}

// First how a stored pace unit is matched to the list, then the sums over periods and the chart's
// axis.
TEST_F(DayPanelTest, CardioTabSummarisesThePeriodsInTheStoredPace)
{
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration) VALUES "
                   "(1, '2026-01-15', 10, 'km', '00:50:00'), (1, '2026-01-12', 42, 'km', '04:00:00')");
    // The setting is written before the window opens, and each round closes the window so that the
    // next one reads it anew. "MPH" finds "mph" whatever its case.
    for (const auto& [stored, chosen] : {std::pair{"MPH", "mph"}, {"foo", ""}, {"", "kph"}}) {
        WriteIni("Window", "pace", stored);
        frmMainCalendar* w = open();
        EXPECT_EQ(w->cboPace->currentText(), chosen) << stored;
        EXPECT_EQ(w->lstmeals->maxRows(), 1) << "without shown meals the total stands alone";
        EXPECT_EQ(cell(w->lstmeals, 1, 1), "Total");
        Unload<frmMainCalendar>();
        processEvents();
    }
    WriteIni("Window", "pace", "min/km");
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabCardio);
    EXPECT_EQ(cell(w->SS1, 1, 1), "This Day");
    EXPECT_EQ(cell(w->SS1, 2, 1), "10");
    EXPECT_EQ(cell(w->SS1, 3, 1), "00:50:00");
    // Pace in minutes per kilometer: 50 minutes over 10 km is 5. Row 2 covers a period that takes
    // in 12 January as well: 10 + 42 = 52.
    EXPECT_EQ(cell(w->SS1, 4, 1), "5");
    EXPECT_EQ(cell(w->SS1, 2, 2), "52");
    EXPECT_EQ(w->cboEndGraph->currentIndex(), 0);
    EXPECT_EQ(w->Graph2->pointCount(1), 2);
    // The longest distance plus a fifth, brought to a whole number.
    EXPECT_DOUBLE_EQ(w->Graph2->axisMax(Chart2D::AxisY), 50) << "42 x 1.2 = 50.4";

    SelectListItem(w->cboPace, "mph");
    EXPECT_EQ(ReadIni("Window", "pace"), "mph");
    // 10 km is about 6.2 miles, so a cell still reading "10" would mean that the grid was not
    // refilled.
    EXPECT_NE(cell(w->SS1, 2, 1), "10") << "the grid follows the pace unit";
}

TEST_F(DayPanelTest, GraphsTabDrawsThePickedGraphAndItsHoverLabelClearsOnItsTimer)
{
    // With the target at 0 the graph has no target line to draw, which the check of series 2
    // relies on.
    Exec(UserDb(), "UPDATE User_Info SET TargetCals = 0 WHERE User_ID = ?", {CurrentUserId});
    food("2026-01-14", "Lunch", 1.5, 1);
    food("2026-01-15", "Lunch", 2.5, 1);
    frmMainCalendar* w = open();
    w->resize(1000, 700);
    w->show();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabGraphs);
    // The window is shown, sized and laid out before a point's pixel is asked for, since the
    // position depends on the plot's size.
    processEvents();
    SelectListItem(w->cboGraph, "Caloric Intake");
    ASSERT_EQ(w->Graph1->pointCount(1), 2);
    EXPECT_DOUBLE_EQ(w->Graph1->axisMax(Chart2D::AxisY), 3);
    EXPECT_FALSE(w->Graph1->value(2, 1)) << "no target above 0: series 2 shows nothing";

    // Series 1, point 2: the 2.5 calories of 15 January. The moves below are sent as signals at
    // offsets from it, so the real mouse plays no part.
    const QPoint at = w->Graph1->pixelOf(1, 2)->toPoint();
    // Long enough that the timer cannot clear the label between the move and its checks.
    w->Timer2->setInterval(2000);
    // The reach of a point ends between these two moves: 5 pixels below it shows nothing, 4 pixels
    // below shows the label and starts the timer.
    emit w->Graph1->mouseMoved(at + QPoint(0, 5), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(w->Graph1->label("OnBar")->text, "");
    emit w->Graph1->mouseMoved(at + QPoint(0, 4), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(w->Graph1->label("OnBar")->text, "15/01:2.5");
    EXPECT_TRUE(w->Timer2->isActive());
    // Cut to 1 ms so the test does not sit through the wait. The loop ends when the timer has
    // stopped itself or after a second, and the check on the label then decides.
    w->Timer2->setInterval(1);
    w->Timer2->start();
    QElapsedTimer t;
    t.start();
    while (w->Timer2->isActive() && t.elapsed() < 1000) processEvents();
    EXPECT_EQ(w->Graph1->label("OnBar")->text, "");
    w->hide();
}

// The water graph draws the water in the user's unit, also when the Graphs
// tab is opened before the Nutrition tab has chosen the unit.
TEST_F(DayPanelTest, TheWaterGraphIsInTheUsersUnitFromTheStart)
{
    RemoveSetting(Setting::WaterUnit);
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg' WHERE User_ID = ?", {CurrentUserId});
    food("2026-01-15", "water", 0, 2, 0, 0, 0, 1, "liter(s)");
    food("2026-01-15", "water", 0, 2, 0, 0, 0, 15, "milliliter(s)");
    frmMainCalendar* w = open();
    w->tabsummary->setCurrentIndex(frmMainCalendar::TabGraphs);
    processEvents();
    SelectListItem(w->cboGraph, "Water Intake");
    ASSERT_EQ(w->Graph1->pointCount(1), 1);
    // 1 liter and 15 milliliters make 1.015, which has to come out as 1.02. As a double 1.015 lies
    // slightly below that value, so rounding the binary number would give 1.01.
    EXPECT_EQ(w->Graph1->value(1, 1), 1.02);
}

// Guards the layout of all tabs at one size; a control added later is covered without a change
// here.
TEST_F(DayPanelTest, EveryTabShowsItsControlsWithinItsPage)
{
    frmMainCalendar* w = open();
    // Sized once shown: shown on its own, a window opens no larger than the
    // test's small screen.
    w->show();
    w->resize(1000, 700);
    processEvents();
    for (int tab = 0; tab < w->tabsummary->count(); ++tab) {
        w->tabsummary->setCurrentIndex(tab);
        processEvents();
        QWidget* page = w->tabsummary->widget(tab);
        // Direct children only, because geometry() is relative to the parent: a deeper widget's
        // rectangle could not be compared with the page's.
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Controls hidden on purpose are passed over, since their place on the page does not
            // matter.
            if (!child->isVisibleTo(page)) continue;
            EXPECT_TRUE(page->rect().contains(child->geometry()))
                << "tab " << tab << ": " << child->objectName().toStdString() << " reaches outside its page";
        }
    }
    w->hide();
}

} // namespace
