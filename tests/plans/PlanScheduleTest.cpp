// Laying a plan onto the calendar: the date and time rules, the run without
// a window, and the dialog opened from the editor.
#include "PlanFixture.h"

#include "core/CalendarWriter.h"
#include "plans/PlanScheduleRows.h"
#include "plans/frmTrainingPlanSchedule.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/ProgressBar.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/WindowSystem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using S = frmTrainingPlanSchedule;

// Turns plan rows into calendar entries and checks what lands in the user database: a calendar row
// for each plan row in the range, with a daily_exercise row for cardio or Daily_Weights lines for
// strength. The first tests call the date and time functions and LayPlanOntoCalendar with a
// ScheduleRun built by run(); the later ones drive the dialog, which gets its plan id through
// DialogText and so needs it set before it loads. Plans are read from the program database and
// entries written to the user database, which is why a failing insert is set up on the latter.
class PlanScheduleTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        plan = addPlan("Spring 10K");
    }
    ScheduleRun run(int from, int to, const QString& phase = "Base")
    {
        ScheduleRun r;
        r.user = user;
        r.planId = plan;
        r.fromWeek = from;
        r.toWeek = to;
        // Fixed values keep the results apart from the clock: the start is a Monday, and the time
        // of day stands in for a missing start time.
        r.start = QDate(2024, 3, 4);
        r.phase = phase;
        r.now = QTime(9, 30);
        return r;
    }
    // Keys grow as entries are added, so this is the order in which the run laid them.
    QVariantList dates() { return column(UserDb(), "SELECT \"Date\" FROM calendar ORDER BY \"key\""); }
    int rows(const QString& table) { return count(UserDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }

    qint64 plan = 0;
};

TEST_F(PlanScheduleTest, DatesAndTimesFollowTheWeeksDaysAndStoredTimes)
{
    const QDate monday(2024, 3, 4);
    EXPECT_EQ(ScheduledDate(monday, 1, 1, 1), monday);
    EXPECT_EQ(ScheduledDate(monday, 1, 1, 7), QDate(2024, 3, 10));
    // The arguments are start, first week, week and day. Week 4 of a run from week 3 is one week
    // on, and day 2 one day more: 7 + 1 = 8 days after 4 March is 12 March.
    EXPECT_EQ(ScheduledDate(monday, 3, 4, 2), QDate(2024, 3, 12));
    // Day 1 is the start date itself, here a Thursday; plan days are not tied to weekdays.
    EXPECT_EQ(ScheduledDate(QDate(2024, 3, 7), 1, 1, 1), QDate(2024, 3, 7));
    // A null of type text, unlike an empty string.
    const QVariant none(QMetaType(QMetaType::QString));
    const QTime now(9, 30);
    using P = std::pair<QString, QString>;
    EXPECT_EQ(ScheduledTimes("06:00 AM", none, now), (P{"06:00 AM", "06:45 AM"}));
    // Without a start time the stored end is dropped as well, since 07:00 would lie before the
    // 09:30 taken from the clock. The end becomes 09:30 plus 45 minutes.
    EXPECT_EQ(ScheduledTimes(none, "07:00 AM", now), (P{"09:30 AM", "10:15 AM"}));
    // The 45 minutes wrap past midnight, and the end is then earlier in the day than the start.
    EXPECT_EQ(ScheduledTimes("11:30 PM", none, now), (P{"11:30 PM", "12:15 AM"}));
    EXPECT_EQ(ScheduledTimes("12:00 AM", none, now), (P{"12:00 AM", "12:45 AM"}));
    // A text that is no time of day is treated like a missing one.
    EXPECT_EQ(ScheduledTimes("27:75", none, now), (P{"09:30 AM", "10:15 AM"}));
    EXPECT_EQ(ScheduledTimes("06:00 AM", "08:00 AM", now), (P{"06:00 AM", "08:00 AM"}));
}

TEST_F(PlanScheduleTest, OnlyTheRangesRowsAreLaidOutOnTheirDays)
{
    // Rows fall on day 1, except in week 4, where it is day 2. With week 3 as the first, its days
    // 1 and 3 give 4 and 6 March and week 4 gives 12 March. The day 3 row is stored last but laid
    // second, so the order comes from week and day.
    for (int week = 1; week <= 5; ++week) addCardio(plan, week, week == 4 ? 2 : 1, 1);
    addCardio(plan, 3, 3, 1);
    EXPECT_TRUE(LayPlanOntoCalendar(run(3, 4)).has_value());
    EXPECT_EQ(dates(), (QVariantList{"2024-03-04", "2024-03-06", "2024-03-12"}));
    // The range covers the whole plan, not the weeks just laid.
    EXPECT_EQ(PlanWeekRange(plan), (std::pair{1, 5}));
}

TEST_F(PlanScheduleTest, ACardioRowBecomesACardioEntryOfThePhase)
{
    // The NULL calories must reach the entry as NULL rather than 0, and the spaces around the name
    // must go.
    addCardio(plan, 2, 5, 1, " Running ", {{"Comments", "Hills"}, {"starttime", "06:00 AM"}, {"calories", QVariant()}});
    const std::optional<int> key = LayPlanOntoCalendar(run(2, 2, QString(200, 'p')));
    ASSERT_TRUE(key);
    QSqlQuery c = Exec(UserDb(), "SELECT \"Date\", Name, activity, starttime, endtime, comment, sendtodevice, User_ID "
                                 "FROM calendar WHERE \"key\" = ?", {*key});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "2024-03-08");   // week 2 is the first laid out
    EXPECT_EQ(c.value(1).toString(), "Running");
    EXPECT_EQ(c.value(2).toString(), "Exercise");
    EXPECT_EQ(c.value(3).toString(), "06:00 AM");
    // The row has a start but no end, so the end is 45 minutes later.
    EXPECT_EQ(c.value(4).toString(), "06:45 AM");
    EXPECT_EQ(c.value(5).toString(), "Hills");
    EXPECT_EQ(c.value(6).toInt(), 0);
    EXPECT_EQ(c.value(7).toLongLong(), user);
    QSqlQuery e = Exec(UserDb(), "SELECT Name, distance, distanceunit, duration, pace, SpeedUnit, intensity, calories, "
                                 "Phase, route, Comments, \"Date\" FROM daily_exercise WHERE \"key\" = ?", {*key});
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toString(), "Running");
    EXPECT_EQ(e.value(1).toDouble(), 5);
    EXPECT_EQ(e.value(2).toString(), "miles");
    EXPECT_EQ(e.value(3).toString(), "00:45:00");
    EXPECT_EQ(e.value(4).toDouble(), 6);
    EXPECT_EQ(e.value(5).toString(), "mph");
    EXPECT_EQ(e.value(6).toInt(), 4);
    EXPECT_TRUE(e.value(7).isNull());
    // The phase was given 200 letters long and is cut to 150.
    EXPECT_EQ(e.value(8).toString(), QString(150, 'p'));
    // The route is stored as an empty text; toString alone would not tell that from NULL.
    EXPECT_FALSE(e.value(9).isNull());
    EXPECT_EQ(e.value(9).toString(), "");
    // The entry's comment adds a line naming the source week, day and plan, while the calendar row
    // above keeps the bare comment.
    EXPECT_EQ(e.value(10).toString(), "Hills\r\nweek: 2 day: 5 Spring 10K");
    EXPECT_EQ(e.value(11).toString(), "2024-03-08");
}

TEST_F(PlanScheduleTest, AStrengthRowBecomesAWorkoutWithItsLines)
{
    const qint64 legs = addStrength(plan, 1, 1, " O'Neil's legs ", 3);
    // A workout without lines, and below it a row whose Type 999 matches no placed workout and
    // whose name is NULL. Both still become Strength entries, with no lines, and the NULL name
    // becomes an empty text.
    addStrength(plan, 1, 2, "Gone", 0);
    InsertRow(ProgramDb(), "training_plan_detail", {{"Plan_ID", plan}, {"Type", "999"}, {"week", 1}, {"day", 3}, {"Name", QVariant()}});
    // Legs is the one workout that has a second line, so nothing else changes.
    Exec(ProgramDb(), "UPDATE tp_workout_exercises SET rest = ' 60 ', goal = NULL, weight = 102.5 WHERE WORDER = 2");
    ASSERT_TRUE(LayPlanOntoCalendar(run(1, 1)));
    EXPECT_EQ(column(UserDb(), "SELECT activity FROM calendar ORDER BY \"key\""),
              (QVariantList{"Strength", "Strength", "Strength"}));
    EXPECT_EQ(column(UserDb(), "SELECT Name FROM calendar ORDER BY \"key\""), (QVariantList{"O'Neil's legs", "Gone", ""}));
    const int key = Scalar(UserDb(), "SELECT MIN(\"key\") FROM calendar").toInt();
    // In SQL a NULL operand makes the whole joined text NULL, so these strings also show that
    // weight, rest and goal are stored as 0 or empty where the plan had no value.
    EXPECT_EQ(column(UserDb(), "SELECT exercise || '|' || WORDER || '|' || Exdone || '|' || Sets || '|' || weight || '|' || "
                               "rest || '|' || goal FROM Daily_Weights WHERE \"key\" = ? ORDER BY WORDER", {key}),
              (QVariantList{"Squat 1|1|0|3.0|0.0||", "Squat 2|2|0|3.0|102.5|60|", "Squat 3|3|0|3.0|0.0||"}));
    EXPECT_EQ(rows("Daily_Weights"), 3);
    EXPECT_EQ(rows("daily_exercise"), 0);
    // The calendar row takes the name trimmed, its lines as the plan row stores it.
    EXPECT_EQ(column(UserDb(), "SELECT DISTINCT Name FROM Daily_Weights WHERE \"key\" = ?", {key}),
              (QVariantList{" O'Neil's legs "}));
    Q_UNUSED(legs)
}

TEST_F(PlanScheduleTest, ARunIsAllOrNothingAndAnnouncedAfterItLands)
{
    for (int day = 1; day <= 4; ++day) addCardio(plan, 1, day, day);
    int added = 0;
    // The notifier is shared and the lambda holds a reference to a local, so the connection has to
    // be cut before the test ends.
    const QMetaObject::Connection counting =
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, [&](int) { ++added; });
    // The fixture's failInsert works on the program database; the entries go into the user
    // database, which needs its own counter and trigger. Two entries get in and the third fails.
    Exec(UserDb(), "CREATE TEMP TABLE n (c INTEGER)");
    Exec(UserDb(), "INSERT INTO n VALUES (0)");
    Exec(UserDb(), "CREATE TEMP TRIGGER f BEFORE INSERT ON main.calendar BEGIN UPDATE n SET c = c + 1; "
                   "SELECT RAISE(ABORT, 'disk full') WHERE (SELECT c FROM n) >= 3; END");
    EXPECT_THROW(LayPlanOntoCalendar(run(1, 1)), Failure);
    EXPECT_EQ(rows("calendar"), 0);
    EXPECT_EQ(rows("daily_exercise"), 0);
    // Listeners must not hear of entries that were rolled back, so the signals wait until the run
    // is committed.
    EXPECT_EQ(added, 0);
    Exec(UserDb(), "DROP TRIGGER f");
    const std::optional<int> first = LayPlanOntoCalendar(run(1, 1));
    // Laying the same weeks again is allowed and adds a second set: 4 + 4 = 8 entries and as many
    // signals.
    const std::optional<int> second = LayPlanOntoCalendar(run(1, 1));
    EXPECT_EQ(rows("calendar"), 8);
    EXPECT_EQ(rows("daily_exercise"), 8);
    EXPECT_EQ(added, 8);
    QObject::disconnect(counting);
    EXPECT_GT(*second, *first);
    // No row lies in weeks 7 to 9, so there is no entry whose key could be returned.
    EXPECT_FALSE(LayPlanOntoCalendar(run(7, 9)).has_value());
}

TEST_F(PlanScheduleTest, TheDialogLaysTheChosenWeeksOntoTheCalendar)
{
    for (int week = 2; week <= 5; ++week) addCardio(plan, week, 1, 1);
    InsertRow(ProgramDb(), "lists", {{"list", "TrainingPhase"}, {"item", " Aerobic "}});
    // Read when the dialog loads, so it is set before ensureLoaded.
    DialogText = QString::number(plan);
    S* d = DefaultInstance<S>();
    d->ensureLoaded();
    EXPECT_EQ(d->Label1->text(), "Schedule Spring 10K");
    // The lists hold the plan's weeks 2 to 5, so index 0 is week 2 and not week 1.
    ASSERT_EQ(d->cboStartWeek->count(), 4);
    EXPECT_EQ(d->cboStartWeek->currentText(), "2");
    EXPECT_EQ(d->cboEndWeek->currentText(), "5");
    EXPECT_EQ(d->cboPhase->itemText(0), "Aerobic");   // trimmed, sorted
    EXPECT_EQ(d->cboPhase->itemText(1), "Base");
    EXPECT_FALSE(d->cmdChange->isEnabled());
    // The hidden label keeps the chosen colour number as its text.
    d->chooseColor(3);
    EXPECT_EQ(d->lblColor->text(), "3");
    EXPECT_TRUE(d->lblColor->isHidden());

    d->cboPhase->setCurrentIndex(1);
    // QComboBox emits activated for a person's choice but not for setCurrentIndex, and Schedule is
    // enabled by that signal.
    emit d->cboPhase->activated(1);
    ASSERT_TRUE(d->cmdChange->isEnabled());
    // Index 3 is week 5 and index 0 is week 2, so the range runs backwards.
    d->cboStartWeek->setCurrentIndex(3);
    d->cboEndWeek->setCurrentIndex(0);
    // The answer is queued before the click, because the message opens and waits inside it.
    responder().answerNext(vbOK);
    d->cmdChange->click();
    EXPECT_EQ(responder().lastMessage(), "End Week cannot be before Start Week.");
    EXPECT_EQ(rows("calendar"), 0);

    // Weeks 2 and 3. Week 2 is the first laid and starts on 4 March, and week 3 follows on 11
    // March.
    d->cboStartWeek->setCurrentIndex(0);
    d->cboEndWeek->setCurrentIndex(1);
    d->txtStartDate->setDate(QDate(2024, 3, 4));
    responder().answerNext(vbOK);
    d->cmdChange->click();
    EXPECT_EQ(responder().lastMessage(), "Training Phase Scheduled.");
    EXPECT_FALSE(IsLoaded<S>());
    EXPECT_EQ(dates(), (QVariantList{"2024-03-04", "2024-03-11"}));
    // After the run the newest entry is the selected one, with its key held as text.
    EXPECT_EQ(SelectedCalendarKey, Scalar(UserDb(), "SELECT MAX(\"key\") FROM calendar").toString());
    EXPECT_EQ(column(UserDb(), "SELECT DISTINCT Phase FROM daily_exercise"), (QVariantList{"Base"}));
}

// A season's plan: six sessions a week for 52 weeks (cardio on days 1, 3, 6
// and 7, a two-line workout on days 2 and 5), laid from Tuesday 2023-12-05,
// so that it runs over a year's end and 29 February.
TEST_F(PlanScheduleTest, LayingAYearShowsItsProgressAndTakesNoSecondRun)
{
    {
        // One transaction for the whole plan; otherwise SQLite would commit after each of the many
        // inserts.
        Transaction t(ProgramDb());
        for (int week = 1; week <= 52; ++week) {
            for (const int day : {1, 3, 6, 7}) addCardio(plan, week, day, 1);
            for (const int day : {2, 5}) addStrength(plan, week, day, "Legs", 2);
        }
        t.commit();
    }
    InsertRow(ProgramDb(), "lists", {{"list", "TrainingPhase"}, {"item", "Base"}});
    DialogText = QString::number(plan);
    S* d = DefaultInstance<S>();
    d->show();
    d->txtStartDate->setDate(QDate(2023, 12, 5));
    d->cboPhase->setFocus();
    PressKey(d, Qt::Key_Down);   // the first phase, chosen from the list
    ASSERT_EQ(d->cboPhase->currentText(), "Base");
    ASSERT_TRUE(d->cmdChange->isEnabled());
    EXPECT_FALSE(d->scheduleProgress->isVisible());

    // While the run lays the weeks, a timer looks at the window and the
    // person clicks Schedule again, and clicks the window's boxes.
    struct Seen {
        // True when the status text and the progress bar are both visible.
        bool shown = false;
        double position = 0;
        double max = 0;
    };
    QList<Seen> seen;
    QTimer look;
    // An interval of 0 fires whenever events are processed, so the lambda runs during the click
    // only if the run lets events through.
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The dialog unloads itself when the run is done, so this check has to come before d is
        // used.
        if (!IsLoaded<S>()) return;
        seen.append({d->scheduleStatus->isVisible() && d->scheduleProgress->isVisible(), d->scheduleProgress->position(),
                     d->scheduleProgress->maxValue()});
        // Once is enough, on the first look: a direct click, a queued click and a close, none of
        // which may start another run or unload the window.
        if (seen.size() == 1) {
            EXPECT_FALSE(d->cmdChange->isEnabled());
            EXPECT_FALSE(d->cboEndWeek->isEnabled());
            Click(d->cmdChange, d->cmdChange->rect().center());
            QueueClick(d->cmdChange);
            d->close();
        }
    });
    look.start();
    responder().answerNext(vbOK);
    Click(d->cmdChange, d->cmdChange->rect().center());
    look.stop();
    QApplication::processEvents();   // the clicks kept for later arrive now
    EXPECT_EQ(responder().lastMessage(), "Training Phase Scheduled.");
    EXPECT_FALSE(IsLoaded<S>());

    // The window showed the run from its start to its end and was drawn
    // between: the entries laid grew to the whole range.
    ASSERT_GE(seen.size(), 2);
    // The bar's maximum is the number of entries: 52 weeks of 6 sessions, 312.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const Seen& s) { return s.shown && s.max == 312; }));
    for (qsizetype i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].position, seen[i - 1].position);
    EXPECT_EQ(seen.front().position, 0);
    // The last look saw the full count, so the window was still refreshed after the final entry.
    EXPECT_EQ(seen.back().position, 312);

    // Every planned day once, on its date: one run, whatever was clicked.
    EXPECT_EQ(rows("calendar"), 312);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(DISTINCT \"Date\") FROM calendar"), 312);
    // 52 * 4 cardio rows give 208; the next line's 208 is 52 * 2 workouts of 2 lines.
    EXPECT_EQ(rows("daily_exercise"), 208);
    EXPECT_EQ(rows("Daily_Weights"), 208);
    // The last session is week 52, day 7: 51 * 7 + 6 = 363 days after 5 December 2023, which is 2
    // December 2024 because 29 February lies between.
    EXPECT_EQ(column(UserDb(), "SELECT MIN(\"Date\") || ' ' || MAX(\"Date\") FROM calendar"),
              (QVariantList{"2023-12-05 2024-12-02"}));
    // 30 December is 25 days after the start, 3 * 7 + 4, so week 4, day 5, a workout. 28 February
    // is 85 days after, 12 * 7 + 1, so week 13, day 2. 1 March is day 4, which has no session, and
    // is therefore absent.
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" || ' ' || activity FROM calendar WHERE \"Date\" BETWEEN '2023-12-30' "
                               "AND '2024-01-02' OR \"Date\" BETWEEN '2024-02-28' AND '2024-03-02' ORDER BY \"Date\""),
              (QVariantList{"2023-12-30 Strength", "2023-12-31 Exercise", "2024-01-01 Exercise", "2024-01-02 Exercise",
                            "2024-02-28 Strength", "2024-02-29 Exercise", "2024-03-02 Strength"}));
}

TEST_F(PlanScheduleTest, TheEditorsScheduleHandsOverThePlanOnScreen)
{
    addCardio(plan, 1, 1, 1);
    frmTrainingPlans* f = DefaultInstance<frmTrainingPlans>();
    f->ensureLoaded();
    ASSERT_TRUE(f->cmdSchedule->isEnabled());
    QString shown;
    // The handler runs while the click is still waiting on the dialog, the moment at which
    // DialogText holds the plan's id. Closing the dialog lets the click return, and the editor's
    // side then ends with DialogText empty.
    responder().onModal("frmTrainingPlanSchedule", [&](QDialog* d) {
        shown = static_cast<S*>(d)->Label1->text() + "|" + DialogText;
        d->close();
    });
    f->cmdSchedule->click();
    EXPECT_EQ(shown, "Schedule Spring 10K|" + QString::number(plan));
    EXPECT_EQ(DialogText, "");
}

TEST_F(PlanScheduleTest, APlanWithoutWeeksOffersNothingToSchedule)
{
    const qint64 zero = addPlan("Zero");
    addCardio(zero, 0, 1, 1);
    InsertRow(ProgramDb(), "lists", {{"list", "TrainingPhase"}, {"item", "Base"}});
    // Three ways to have no weeks: a plan whose one row is in week 0, a plan without rows, and a
    // text that is no id.
    for (const QString& id : {QString::number(zero), QString::number(plan), QStringLiteral("x")}) {
        DialogText = id;
        S* d = DefaultInstance<S>();
        d->ensureLoaded();
        EXPECT_EQ(d->cboStartWeek->count(), 0) << id.toStdString();
        // Picking a phase offers no Schedule without weeks to lay out.
        ASSERT_GT(d->cboPhase->count(), 0);
        d->cboPhase->setCurrentIndex(0);
        emit d->cboPhase->activated(0);
        EXPECT_FALSE(d->cmdChange->isEnabled()) << id.toStdString();
        // Enabled by force, so that the click reaches the handler, which must refuse by itself as
        // well.
        d->cmdChange->setEnabled(true);
        d->cmdChange->click();
        EXPECT_EQ(rows("calendar"), 0);
        // Unloaded so that the next turn loads the dialog afresh with its own DialogText.
        d->unloadForm();
    }
}

} // namespace
} // namespace qv::test
