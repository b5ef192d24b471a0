// The progress window's Workouts and Workout Exercises pages driven as a
// person drives them.
#include "SummaryFixture.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qv;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// Each test writes its rows straight into the user and program databases, opens the window on
// March 2014 and reads back grid cells, chart values and titles.
class frmMainSummaryStrengthTest : public SummaryTest {
protected:
    // Returns the key of the new row, which addSet takes as its key. An owner of 0 stands for the
    // fixture's user.
    qint64 addWorkout(const QString& day, const QString& name, const QString& start, const QString& end,
                      qint64 owner = 0)
    {
        return Exec(UserDb(),
                    "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime) "
                    "VALUES (?, ?, 'Strength', ?, ?, ?)",
                    {owner ? owner : user, day, name, start, end})
            .lastInsertId()
            .toLongLong();
    }
    // Key and day are stored as given, and nothing ties the day to the workout behind the key.
    // Tests below rely on that to tell a match by day from a match by key.
    void addSet(qint64 key, const QString& day, const QString& exercise, const QString& group, const QVariant& set,
                const QVariant& reps, const QVariant& weight, qint64 owner = 0)
    {
        Exec(UserDb(),
             "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", exercise, \"Group\", Sets, reps, weight) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, owner ? owner : user, day, exercise, group, set, reps, weight});
    }
    // The library group is fixed as Chest, so a set stored under another group shows which of the
    // two an analysis reads.
    void addLibraryExercise(const QString& exercise, const QString& equipment)
    {
        Exec(ProgramDb(), "INSERT INTO strength_exercises (exercise, \"Group\", category, Equipment) "
                          "VALUES (?, 'Chest', 'Strength Training', ?)",
             {exercise, equipment});
    }
    frmMainSummary* openOn(Page page)
    {
        // The clock must be fixed before the window is made, because the opening range is worked
        // out from today: 20 March gives 1 to 27 March.
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        w->txtStartDate->setDate(QDate(2014, 3, 1));
        w->txtEndDate->setDate(QDate(2014, 3, 31));
        // The page is selected only once the range is set, so its first fill already covers the
        // whole month.
        w->showPage(page);
        return w;
    }
    static QStringList row(SpreadGrid* grid, int r)
    {
        QStringList cells;
        // Column 0 is left out, so index i of the result is grid column i + 1.
        for (int c = 1; c <= grid->maxCols(); ++c) cells << grid->cellText(c, r);
        return cells;
    }
    // A failed ASSERT ends only this helper; the calling test goes on.
    static void choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal of a person's choice, so it is sent
        // by hand. It is also sent when the text was already the current one.
        emit list->activated(index);
    }
};

TEST_F(frmMainSummaryStrengthTest, TheAnalysesWeighEachWorkoutOfTheRange)
{
    // The apostrophes here and in the group have to pass through each query of the analyses; a
    // name pasted into quoted SQL text would end the string early.
    addLibraryExercise("O'Brien Press", "Dumbell");
    const qint64 push = addWorkout("2014-03-05", "Push Day", "09:00 AM", "10:15 AM");
    for (int s = 1; s <= 3; ++s) addSet(push, "2014-03-05", "O'Brien Press", "Lower Back's", s, 10, 20);
    // This workout has no sets and runs past midnight: 11:30 PM to 12:15 AM has to count as 45
    // minutes, not as a negative time.
    addWorkout("2014-03-06", "Rest Walk", "11:30 PM", "12:15 AM");
    const qint64 bob = AddUser("Bob");
    // Bob's set shares the day and the exercise, so a query that forgot the user would change the
    // sets, reps and load expected below.
    addSet(addWorkout("2014-03-05", "Bob's", "", "", bob), "2014-03-05", "O'Brien Press", "Chest", 1, 99, 99, bob);

    frmMainSummary* w = openOn(Page::Workouts);
    EXPECT_EQ(w->tabOf(Page::Workouts), 3) << "after Summary, Nutrition and Cardio";
    EXPECT_EQ(w->cboStrengthAnalysis->currentText(), "Load Analysis - Summary");
    ASSERT_EQ(w->SS6->maxRows(), 3);
    // Three sets of 10 x 20 make 600; the expected load is twice that, 1200, for an exercise whose
    // library equipment is "Dumbell".
    EXPECT_EQ(row(w->SS6, 1), QStringList({"Mar 05, 2014", "All Workouts", "3", "30", "1200", "200", "200", "200",
                                           "01:15:00"}));
    // The time is that of Push Day alone, so the 45 minutes of the workout without sets stay out
    // of the summary.
    EXPECT_EQ(row(w->SS6, 3), QStringList({"Totals", "", "3", "30", "1200", "200", "200", "", "01:15:00"}));
    EXPECT_EQ(w->cboStrength->currentText(), "Total Sets");
    EXPECT_EQ(w->Graph3->title(), "Total Sets");
    EXPECT_EQ(w->Graph3->value(1, 1), 3);

    choose(w->cboStrengthAnalysis, "Load Analysis - By Workout");
    ASSERT_EQ(w->SS6->maxRows(), 4);
    EXPECT_EQ(row(w->SS6, 2), QStringList({"Mar 06, 2014", "Rest Walk", "0", "", "0", "", "", "", "00:45:00"}));
    choose(w->cboStrength, "Time");
    // The chart takes the time in minutes: 01:15:00 becomes 75.
    EXPECT_EQ(w->Graph3->value(1, 1), 75);

    choose(w->cboStrengthAnalysis, "Load Analysis - By Muscle Group");
    // The group comes from the set, not from the library, where this exercise is under Chest.
    EXPECT_EQ(row(w->SS6, 1).mid(1, 4), QStringList({"Lower Back's", "3", "30", "1200"}));
    // One column fewer than the nine of the summary, so the list of measures has to be refilled
    // along with the grid.
    EXPECT_EQ(w->SS6->maxCols(), 8);
    EXPECT_EQ(w->cboStrength->count(), 6);

    // By exercise: the history of row 1 at once; a click on the Totals row changes nothing.
    choose(w->cboStrengthAnalysis, "Load Analysis - By Exercise");
    // Index 8 is column 9, the set written as reps x weight.
    EXPECT_EQ(row(w->SS6, 1)[8], "10 x 20");
    EXPECT_EQ(w->Graph3->title(), "Total Sets - O'Brien Press");
    choose(w->cboStrength, "Total Load");
    EXPECT_EQ(w->Graph3->title(), "Total Load - O'Brien Press");
    EXPECT_EQ(w->Graph3->value(1, 1), 1200);
    // The arguments are column, then row, as in cellText; the last row is Totals.
    emit w->SS6->clicked(2, w->SS6->maxRows());
    EXPECT_EQ(w->Graph3->title(), "Total Load - O'Brien Press");

    // Leaving and coming back runs nothing; Refresh runs the analysis again.
    addSet(push, "2014-03-05", "O'Brien Press", "Lower Back's", 4, 10, 20);
    w->showPage(Page::Summary);
    w->showPage(Page::Workouts);
    // The database now holds four sets, so a 3 proves that the grid kept its earlier result.
    EXPECT_EQ(row(w->SS6, 1)[2], "3");
    w->cmdGo->click();
    EXPECT_EQ(row(w->SS6, 1)[2], "4");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryStrengthTest, WorkoutExercisesListsEverySetOfTheChosenExercise)
{
    const qint64 a = addWorkout("2014-03-05", "Push Day", "", "");
    const qint64 b = addWorkout("2014-03-05", "Evening", "", "");
    addSet(a, "2014-03-05", "Bench Press", "Chest", 1, 10, 100);
    addSet(b, "2014-03-05", "BENCH PRESS", "Chest", 1, 8, 60);   // shown as stored
    addSet(a, "2014-03-05", "  ", "Chest", 1, 8, 60);
    // Curl has a set in February only: it must be offered in the list although the range has
    // nothing to show for it.
    addSet(a, "2014-02-05", "Curl", "Arms", 1, 8, 20);
    frmMainSummary* w = openOn(Page::WorkoutExercises);
    // Two names remain of four stored: the spellings of Bench Press count as one, and the blank
    // name is dropped.
    EXPECT_EQ(w->cboExercise->count(), 2);
    EXPECT_EQ(w->cboExercise->currentText(), "Bench Press");
    ASSERT_EQ(w->SS7->maxRows(), 2);
    EXPECT_EQ(row(w->SS7, 1), QStringList({"05-Mar-14", "Push Day", "Bench Press", "1", "10", "100", "133", "1000"}));
    // The set carries the key of Evening but shows Push Day, because the name comes from the day's
    // first entry.
    EXPECT_EQ(row(w->SS7, 2).mid(1, 3), QStringList({"Push Day", "BENCH PRESS", "1"}));
    EXPECT_EQ(w->Graph7->title(), "Exercise Analysis - Reps - Weight");
    // List items count from 0, chart series and palette colours from 1, so item 4 goes with series
    // 5.
    EXPECT_EQ(w->lstStrength->item(4)->foreground().color(), Chart2D::paletteColor(5));

    // Ticks redraw the chart and survive a refill; selecting the page resets them.
    w->lstStrength->item(1)->setCheckState(Qt::Unchecked);
    w->lstStrength->item(2)->setCheckState(Qt::Unchecked);
    w->lstStrength->item(4)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->Graph7->title(), "Exercise Analysis - Load");
    EXPECT_EQ(w->Graph7->value(5, 2), 480);
    // The axis ends a tenth above the highest load: 10 x 100 = 1000 gives 1100.
    EXPECT_DOUBLE_EQ(w->Graph7->axisMax(Chart2D::AxisY), 1100);
    w->cmdGo->click();
    EXPECT_EQ(w->lstStrength->item(4)->checkState(), Qt::Checked);
    choose(w->cboExercise, "Curl");
    EXPECT_EQ(w->SS7->maxRows(), 0);
    w->showPage(Page::Summary);
    w->showPage(Page::WorkoutExercises);
    EXPECT_EQ(w->lstStrength->item(4)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->lstStrength->item(1)->checkState(), Qt::Checked);
}

TEST_F(frmMainSummaryStrengthTest, ASetNeedsAStrengthEntryOfItsUserOnItsDay)
{
    // The day's first entry of this user names the set; a set on a day
    // without a strength entry, and another user's set, are left out.
    const qint64 bob = AddUser(QStringLiteral("Bob"));
    const qint64 a = addWorkout("2014-03-05", "Push Day", "", "");
    // A second entry on the same day must not double the set, as a plain join on the day would.
    addWorkout("2014-03-05", "Evening", "", "");
    addSet(a, "2014-03-05", "Bench Press", "Chest", 2, 8, 60);
    // The key belongs to a real workout of 5 March, but the set's own day, 7 March, has no entry
    // and decides.
    addSet(a, "2014-03-07", "Bench Press", "Chest", 1, 5, 50);
    const qint64 bobs = addWorkout("2014-03-05", "Bob's Day", "", "", bob);
    addSet(bobs, "2014-03-05", "Bench Press", "Chest", 1, 9, 90, bob);
    frmMainSummary* w = openOn(Page::WorkoutExercises);
    ASSERT_EQ(w->SS7->maxRows(), 1);
    EXPECT_EQ(row(w->SS7, 1).mid(0, 5), QStringList({"05-Mar-14", "Push Day", "Bench Press", "2", "8"}));
}

TEST_F(frmMainSummaryStrengthTest, EachDaysSetsTakeTheNameOfItsLowestKeyedEntry)
{
    // Names in another order than keys; a day without an entry between two
    // days with entries; an entry of another kind on a set's day.
    addWorkout("2014-03-04", "Zed Day", "", "");
    // On this day the lowest key has the later name in the alphabet, so picking by name would give
    // Alpha Day.
    const qint64 zed = addWorkout("2014-03-05", "Zed Day", "", "");
    const qint64 alpha = addWorkout("2014-03-05", "Alpha Day", "", "");
    // Set 2 is stored before set 1; the grid has to put them in order of set number.
    addSet(alpha, "2014-03-05", "Squat", "Legs", 2, 5, 100);
    addSet(zed, "2014-03-05", "Squat", "Legs", 1, 5, 90);
    addSet(zed, "2014-03-06", "Squat", "Legs", 1, 5, 95);
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2014-03-06', 'Exercise', 'Run')",
         {user});
    const qint64 late = addWorkout("2014-03-07", "Late Day", "", "");
    addWorkout("2014-03-07", "A Later Day", "", "");
    addSet(late, "2014-03-07", "Squat", "Legs", 1, 3, 110);
    // Sets just outside the long range below, and after the end.
    for (const char* day : {"2011-02-28", "2014-04-01"})
        addSet(addWorkout(day, "Outside", "", ""), day, "Squat", "Legs", 1, 1, 1);
    frmMainSummary* w = openOn(Page::WorkoutExercises);
    // A month, and a range of more than two years (read another way): the
    // same rows.
    for (const QDate start : {QDate(2014, 3, 1), QDate(2011, 3, 1)}) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        w->txtStartDate->setDate(start);
        // Squat is the only exercise and already current, so it is the activated signal that makes
        // the page read again with the new start.
        choose(w->cboExercise, "Squat");
        ASSERT_EQ(w->SS7->maxRows(), 3);
        EXPECT_EQ(row(w->SS7, 1).mid(0, 4), QStringList({"05-Mar-14", "Zed Day", "Squat", "1"}));
        EXPECT_EQ(row(w->SS7, 2).mid(0, 4), QStringList({"05-Mar-14", "Zed Day", "Squat", "2"}));
        EXPECT_EQ(row(w->SS7, 3).mid(0, 4), QStringList({"07-Mar-14", "Late Day", "Squat", "1"}));
    }
}

} // namespace
