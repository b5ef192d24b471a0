// The workout window's rows and rules without a window: goal values, loads,
// one-rep maxima, calories, the saves and the goals from the best sets.
#include "WorkoutFixture.h"

#include "records/BodyWeight.h"
#include "core/CalendarWriter.h"
#include "core/Settings.h"

#include <memory>


using namespace qv;
using qv::test::WorkoutTest;

namespace {

// Checks the workout rules directly against the databases, with no window involved. A typical test
// builds lines and a header with every field filled, passes them to a save, then reads the tables
// back to see what was kept, cut, defaulted or dropped. Calendar announcements are recorded too,
// which is why a test must start listening before it saves. Calculations are checked against
// tables of worked cases, including halves, empty text and zero.
class WorkoutRowsTest : public WorkoutTest {
protected:
    // Fills the remaining fields with fixed, non-empty values, so a column that a save leaves out
    // shows up as NULL and not as an empty input. An empty exercise makes the line blank for the
    // saves, even though its goal, comment and tempo are still set.
    static WorkoutLine line(const QString& exercise, const QString& sets, const QString& reps, const QString& weight,
                            bool done = true)
    {
        WorkoutLine l;
        l.checkBox = true;
        l.done = done;
        l.exercise = exercise;
        l.group = "Chest";
        l.sets = sets;
        l.reps = reps;
        l.weight = weight;
        l.rest = "60";
        l.goal = "8 x 135 lbs";
        l.comments = "slow";
        l.tempo = "3-1-2";
        l.repTime = "4";
        return l;
    }
    // The keys the calendar writer announces, by signal.
    struct Heard {
        QList<int> added, changed;
    };
    // Connects to the shared notifier and returns the growing record. Only signals sent after this
    // call are recorded, so call it before the action under test.
    std::shared_ptr<Heard> listen()
    {
        // The lambdas hold their own reference to the record, so it stays valid for a late signal
        // even if the test has dropped its copy.
        auto heard = std::make_shared<Heard>();
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, &context_,
                         [heard](int key) { heard->added << key; });
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowChanged, &context_,
                         [heard](int key) { heard->changed << key; });
        return heard;
    }
    // Context of the connections: when the fixture is destroyed after the test, Qt disconnects
    // them, so the shared notifier does not call into an earlier test's record.
    QObject context_;

    // A complete header whose category matches the one in SetUp; tests change single fields to see
    // their effect.
    static WorkoutHeader header(const QString& name = "Push Day")
    {
        WorkoutHeader h;
        h.name = name;
        h.description = "Heavy";
        h.startTime = "09:00 AM";
        h.endTime = "10:30 AM";
        h.rating = "Good";
        h.intensity = "3 Hard";
        h.calories = 250;
        h.complete = true;
        h.category = "Strength Training";
        return h;
    }
};

TEST_F(WorkoutRowsTest, GoalValuesWithAndWithoutIntensity)
{
    // Sets the percentages of the one-rep maximum for 8 and 16 repetitions. Bench, with a maximum
    // of 200, should then give 200 x 80 % = 160 instead of its stored 150.
    Exec(UserDb(), "UPDATE User_Info SET reps8 = 80, reps16 = 60 WHERE User_ID = ?", {user});
    addGoal("Bench", 8, 150, 200);
    addGoal("Farmer's Walk", 10, 95, 0);
    addGoal("Rounded", 8, 150, 203);
    addGoal("Long", 20, 50, 100);
    addGoal("None", 0, 50, 100);

    // The switch is global, so each half of the test sets it. When off, the stored goal is
    // returned as it is: 1 asks for the weight, 2 for the repetitions, and an exercise without a
    // goal gives 0.
    UseIntensity = false;
    EXPECT_EQ(GetGoalValue("Bench", 1), 150);
    EXPECT_EQ(GetGoalValue("Bench", 2), 8);
    EXPECT_EQ(GetGoalValue("Farmer's Walk", 1), 95);
    EXPECT_EQ(GetGoalValue("Missing", 1), 0);
    EXPECT_EQ(GetGoalValue("Missing", 2), 0);

    // When on, only the weight is worked out from the maximum and rounded to a multiple of 5; the
    // repetitions still come from the goal. A goal of 0 repetitions gives weight 0.
    UseIntensity = true;
    EXPECT_EQ(GetGoalValue("Bench", 1), 160);
    EXPECT_EQ(GetGoalValue("Bench", 2), 8);
    EXPECT_EQ(GetGoalValue("Rounded", 1), 160);   // 162.4 -> 162 -> 160
    EXPECT_EQ(GetGoalValue("Long", 1), 70);       // 60 + 2 x 4 = 68 % of 100 -> 70
    EXPECT_EQ(GetGoalValue("None", 1), 0);
    EXPECT_EQ(GetGoalValue("Missing", 1), 0);

    // Without a profile row every percentage up to 16 repetitions is 0.
    Exec(UserDb(), "DELETE FROM User_Info");
    EXPECT_EQ(GetGoalValue("Bench", 1), 0);
    EXPECT_EQ(GetGoalValue("Long", 1), 10);       // 2 x 4 = 8 % of 100 -> 8 -> 10
}

TEST_F(WorkoutRowsTest, LoadCountsTickedLinesTwiceForDumbbellsInBothSpellings)
{
    // Two spellings of the equipment are stored, and both must double the load, since a dumbbell
    // is held in each hand.
    addExercise("Curl", {{"Equipment", "Dumbbell"}});
    addExercise("Old Curl", {{"Equipment", "dumbell"}});
    addExercise("Press", {{"Equipment", "Barbell"}});
    struct Case {
        QList<LoadLine> lines;
        double load;
        QString calc, total;
    };
    // Each ticked line adds repetitions x weight, doubled for dumbbells: Old Curl gives 12 x 20 x
    // 2 = 480. An exercise missing from the library counts once, so 10 x 50 + 8 x 55 = 940. Half
    // repetitions round to the even number before multiplying. Lines with no weight, no exercise
    // or unreadable repetitions add nothing.
    const QList<Case> cases = {
        {{}, 0, ".00", ""},
        {{{false, "Press", "10", "50"}}, 0, ".00", ""},
        {{{true, "Press", "10", "50"}, {true, "Unknown", "8", "55"}}, 940, "940.00", "940"},
        {{{true, "Old Curl", "12", "20"}}, 480, "480.00", "480"},
        {{{true, "Curl", "10", "20"}, {true, "Curl", "10", "20"}, {true, "Curl", "10", "20"}}, 1200, "1200.00", "1200"},
        {{{true, "Press", "7.5", "10"}}, 80, "80.00", "80"},     // 7.5 reps count 8
        {{{true, "Press", "6.5", "10"}}, 60, "60.00", "60"},     // 6.5 reps count 6
        {{{true, "Press", "5", "22.5"}}, 112.5, "112.50", "113"},
        {{{true, "Press", "1", "0.5"}}, 0.5, ".50", "1"},
        {{{true, "Press", "10", ""}, {true, "", "10", "10"}, {true, "Press", "abc", "10"}}, 0, ".00", ""},
    };
    for (const Case& c : cases) {
        // One load is formatted two ways. The first keeps two decimals and drops a leading zero,
        // as in .50. The second is a whole number with halves rounded up, so 112.5 becomes 113 and
        // 0.5 becomes 1, and it is empty for a zero load.
        const double load = WorkoutLoad(c.lines);
        EXPECT_DOUBLE_EQ(load, c.load);
        EXPECT_EQ(FormatCalcLoad(load), c.calc);
        EXPECT_EQ(FormatLoadTotal(load), c.total);
    }
}

TEST_F(WorkoutRowsTest, OneRepMaxCaloriesAndBodyWeight)
{
    // The expected values fit weight / (1.0278 - 0.0278 x repetitions), rounded: 100 at 10
    // repetitions is 100 / 0.7498 = 133. At 36 the divisor is down to 0.027, hence 3704; from 37
    // it is negative and there is no estimate.
    const QList<std::tuple<double, double, std::optional<double>>> maxima = {
        {10, 100, 133}, {8, 135, 168}, {1, 100, 100}, {0, 100, 97}, {10, 0, 0}, {36, 100, 3704}, {37, 100, std::nullopt},
        {40, 100, std::nullopt}};
    for (const auto& [reps, weight, expected] : maxima) EXPECT_EQ(EstimatedOneRepMax(reps, weight), expected) << reps;

    // Calories are hours x body weight x the last argument / 1000: 1.5 x 181 x 2.5 = 678.75,
    // rounded to 679. Halves go to the even number, so 12.5 gives 12 and 13.5 gives 14.
    EXPECT_EQ(WorkoutCalories(QTime(9, 0), QTime(10, 30), 181, 2500), 679);
    EXPECT_EQ(WorkoutCalories(QTime(9, 0), QTime(10, 0), 12.5, 1000), 12);
    EXPECT_EQ(WorkoutCalories(QTime(9, 0), QTime(10, 0), 13.5, 1000), 14);
    EXPECT_EQ(WorkoutCalories(QTime(23, 30), QTime(0, 30), 100, 1000), 100);   // over midnight: one hour

    // With no weigh-in at all the result is empty, not 0.
    EXPECT_FALSE(BodyWeightForDay(user, "2026-01-15"));
    addWeighIn("2026-02-01", 190);
    addWeighIn("2026-01-20", 185);
    EXPECT_EQ(BodyWeightForDay(user, "2026-01-15"), 185);   // only later weigh-ins: the earliest
    // Once there are weigh-ins up to the day, the latest of them wins: 181 from January 1, not the
    // older 170 and not the nearer but later 185. They are added out of date order so that
    // insertion order cannot give the right answer by chance.
    addWeighIn("2026-01-01", 181);
    addWeighIn("2025-12-01", 170);
    EXPECT_EQ(BodyWeightForDay(user, "2026-01-15"), 181);
}

TEST_F(WorkoutRowsTest, StoredTimesKeepABoxWithoutAmPmAsTyped)
{
    // The AM or PM part is joined with one space; when it is empty, no trailing space may be left
    // behind.
    EXPECT_EQ(StoredWorkoutTime("09:30", "AM"), "09:30 AM");
    EXPECT_EQ(StoredWorkoutTime("01:05", "PM"), "01:05 PM");
    EXPECT_EQ(StoredWorkoutTime("00:00", ""), "00:00");
    EXPECT_EQ(StoredWorkoutTime("09:30", ""), "09:30");
}

TEST_F(WorkoutRowsTest, TemplateSaveFindsByKeyOrNameAndStoresLinesThatNameAnExercise)
{
    // The apostrophe in the name checks that the lookup and the save treat it as plain data.
    const qint64 other = addTemplate("Joe's Legs", "SuperSet");
    addTemplateLine(other, 1, "Squat");

    WorkoutLine blank = line("", "", "", "");
    WorkoutLine noSet = line("Fly", "", "12", "");
    // Longer than a template goal may be; the stored text is checked further down to be cut to 50
    // characters.
    noSet.goal = QString(120, 'g');
    const QList<WorkoutLine> lines = {line("Press", "1", "10", "135"), blank, noSet, blank};
    // An equal name overwrites that template (a superset too) and replaces its lines.
    const qint64 id = SaveTemplate(std::nullopt, " Joe's Legs ", " Desc ", "Strength Training", lines);
    // The name was passed with spaces around it, so finding the old template proves that it is
    // trimmed before the lookup.
    EXPECT_EQ(id, other);
    EXPECT_EQ(programValue("SELECT category FROM workouts WHERE workout_id = ?", {id}), "Strength Training");
    EXPECT_EQ(programValue("SELECT Workout_Desc FROM workouts WHERE workout_id = ?", {id}), "Desc");
    // Two lines remain of the four passed: the blank ones are dropped, and the earlier Squat line
    // is gone.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_exercises WHERE workout_id = ?", {id}), 2);
    QSqlQuery q = Exec(ProgramDb(), "SELECT WORDER, exercise, Sets, reps, weight, goal, Comments, rest, Tempo FROM workout_exercises "
                                    "WHERE workout_id = ? ORDER BY WORDER", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(4).toDouble(), 135);
    EXPECT_TRUE(q.value(6).isNull());   // a template keeps no comment
    EXPECT_EQ(q.value(8).toString(), "3-1-2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);   // the blank line between is skipped, its place kept
    EXPECT_EQ(q.value(2).toDouble(), 1);  // an empty set is set 1
    EXPECT_EQ(q.value(5).toString().size(), 50);

    // Renaming the selected template onto another's name leaves the other's lines alone.
    const qint64 mine = addTemplate("Mine", "Strength Training");
    addTemplateLine(mine, 1, "Row");
    EXPECT_EQ(SaveTemplate(mine, "Joe's Legs", "", "Strength Training", {line("Row", "1", "5", "100")}), mine);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_exercises WHERE workout_id = ?", {other}), 2);
    EXPECT_EQ(programValue("SELECT workout_name FROM workouts WHERE workout_id = ?", {mine}), "Joe's Legs");

    // A selected template deleted meanwhile: found by name, else a new row.
    const qint64 fresh = SaveTemplate(99999, "New One", "", "Strength Training", {});
    EXPECT_NE(fresh, 99999);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts WHERE workout_name = 'New One'"), 1);

    // Letters of any script fold too.
    const qint64 back = addTemplate("Rücken", "Strength Training");
    // SQLite's built-in case folding covers ASCII letters only, so a plain NOCASE comparison would
    // not match the umlaut here.
    EXPECT_EQ(TemplateIdByName("rÜCKEN"), back);
    EXPECT_EQ(SaveTemplate(std::nullopt, "RÜCKEN", "", "Strength Training", {}), back);
    // The match ignores case, but the name is stored in the spelling of the latest save.
    EXPECT_EQ(programValue("SELECT workout_name FROM workouts WHERE workout_id = ?", {back}), "RÜCKEN");
}

TEST_F(WorkoutRowsTest, DayLogWritesTheRowThroughTheWriterAndItsLinesWithoutRepTime)
{
    const auto heard = listen();
    WorkoutLine longGoal = line("Fly", "", "12", "");
    longGoal.goal = QString(120, 'g');
    // An unticked line is still logged, with Exdone 0.
    longGoal.done = false;
    const QList<WorkoutLine> lines = {line("Press", "1", "10", "135"), line("", "", "", ""), longGoal, line("", "", "", "")};
    // The 300-character name is stored with 254 characters, as checked below.
    const int key = LogWorkoutDay(user, "2026-01-20", header(QString(300, 'n')), lines);
    // Comparing the whole list checks both the key and that the row is announced exactly once.
    EXPECT_EQ(heard->added, QList<int>{key});

    QSqlQuery c = Exec(UserDb(), "SELECT \"Date\", activity, Name, category, starttime, endtime, comment, rating, intensity, "
                                 "cals_burned, Complete, sendtodevice FROM calendar WHERE \"key\" = ?", {key});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "2026-01-20");
    EXPECT_EQ(c.value(1).toString(), "Strength");
    EXPECT_EQ(c.value(2).toString().size(), 254);
    EXPECT_EQ(c.value(3).toString(), "Strength Training");
    EXPECT_EQ(c.value(4).toString(), "09:00 AM");
    EXPECT_EQ(c.value(8).toString(), "3 Hard");
    EXPECT_EQ(c.value(9).toDouble(), 250);
    EXPECT_EQ(c.value(10).toInt(), 1);
    // A newly logged workout starts with sendtodevice at 0.
    EXPECT_EQ(c.value(11).toInt(), 0);

    QSqlQuery d = Exec(UserDb(), "SELECT WORDER, Exdone, Sets, reps, weight, goal, Comments, reptime, \"Date\" FROM Daily_Weights "
                                 "WHERE \"key\" = ? ORDER BY WORDER", {key});
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toInt(), 1);
    EXPECT_EQ(d.value(1).toInt(), 1);
    EXPECT_TRUE(d.value(7).isNull());   // no rep time on a day's first log
    EXPECT_EQ(d.value(8).toString(), "2026-01-20");
    ASSERT_TRUE(d.next());
    // The line keeps its position 3 from the list, although the blank line before it is not
    // stored.
    EXPECT_EQ(d.value(0).toInt(), 3);
    EXPECT_EQ(d.value(1).toInt(), 0);
    EXPECT_EQ(d.value(2).toDouble(), 1);
    EXPECT_EQ(d.value(4).toDouble(), 0);   // an empty weight is 0
    // A logged goal may hold 100 characters, twice as many as in a template.
    EXPECT_EQ(d.value(5).toString().size(), 100);
    EXPECT_FALSE(d.next());
}

TEST_F(WorkoutRowsTest, ADayLandsWholeOrNotAtAll)
{
    // The second day's lines fail: that day keeps no row, line or announcement.
    Exec(UserDb(), "CREATE TRIGGER fail_second BEFORE INSERT ON Daily_Weights WHEN NEW.\"Date\" = '2026-01-21' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger above refuses only lines dated the 21st, so the first day goes through and shows
    // that the set-up itself works.
    const auto heard = listen();
    const QList<WorkoutLine> lines = {line("Press", "1", "10", "135")};
    LogWorkoutDay(user, "2026-01-20", header(), lines);
    EXPECT_THROW(LogWorkoutDay(user, "2026-01-21", header(), lines), Failure);
    // Only the successful day is announced. Announcing a day before its lines are stored would
    // tell listeners about a row that is then rolled back.
    EXPECT_EQ(heard->added.size(), 1);
    // The calendar row must go in before its lines, which need its key, so this row existed for a
    // moment and had to be undone along with the failed line.
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar WHERE \"Date\" = '2026-01-21'"), 0);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar WHERE \"Date\" = '2026-01-20'"), 1);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 1);

    // The same rule for templates: a refused line must also undo the new template row, or an empty
    // template would stay in the list.
    Exec(ProgramDb(), "CREATE TRIGGER fail_template BEFORE INSERT ON workout_exercises BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SaveTemplate(std::nullopt, "Broken", "", "Strength Training", lines), Failure);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts WHERE workout_name = 'Broken'"), 0);
}

TEST_F(WorkoutRowsTest, RewriteKeepsTheRowsDayStoresRepTimesAndBlankMiddleLines)
{
    // The empty category lets the test see it filled from the header; the old line must be gone
    // after the rewrite.
    const int key = addLogged("2026-01-10", {{"Name", "Old"}, {"category", ""}});
    addLoggedLine(key, 1, "Old line");
    CurrentDate = "2026-01-15";   // the day in front is not the workout's day
    const auto heard = listen();
    WorkoutLine blank = line("", "", "", "");
    const QList<WorkoutLine> lines = {line("Press", "1", "10", "135"), blank, line("Press", "2", "8", "135"), blank};
    ASSERT_TRUE(RewriteLoggedWorkout(user, key, header(), lines));
    EXPECT_EQ(heard->changed, QList<int>{key});
    // The row's own day is kept and is also given to the new lines, although CurrentDate says the
    // 15th.
    EXPECT_EQ(userValue("SELECT \"Date\" FROM calendar WHERE \"key\" = ?", {key}), "2026-01-10");
    EXPECT_EQ(userValue("SELECT Name FROM calendar WHERE \"key\" = ?", {key}), "Push Day");
    EXPECT_EQ(userValue("SELECT category FROM calendar WHERE \"key\" = ?", {key}), "Strength Training");
    EXPECT_EQ(userValue("SELECT intensity FROM calendar WHERE \"key\" = ?", {key}), "3 Hard");
    QSqlQuery d = Exec(UserDb(), "SELECT WORDER, Sets, reptime, duration, \"Date\" FROM Daily_Weights WHERE \"key\" = ? ORDER BY WORDER", {key});
    QList<int> orders;
    while (d.next()) {
        orders << d.value(0).toInt();
        EXPECT_EQ(d.value(4).toString(), "2026-01-10");
        EXPECT_TRUE(d.value(3).isNull());
        // Unlike a day's first log, a rewrite stores the rep time.
        if (d.value(0).toInt() == 1) {
            EXPECT_EQ(d.value(2).toString(), "4");
        }
        if (d.value(0).toInt() == 2) {
            EXPECT_EQ(d.value(1).toDouble(), 1);   // the blank middle line, set 1
        }
    }
    // Blank lines are treated differently from the first log: one in the middle is stored as a
    // row, only those at the end are dropped. The old line also had order 1, so a leftover would
    // show as a second 1.
    EXPECT_EQ(orders, (QList<int>{1, 2, 3}));   // the blank last line is not stored

    // A row that has a category keeps it.
    WorkoutHeader other = header();
    // The row got its category from the first rewrite, so this one must not replace it.
    other.category = "Powerlifting";
    RewriteLoggedWorkout(user, key, other, lines);
    EXPECT_EQ(userValue("SELECT category FROM calendar WHERE \"key\" = ?", {key}), "Strength Training");

    // No such strength row of this user: nothing is written.
    const qint64 someone = AddUser("Sam");
    // Three refusals follow: a workout of another user, a calendar row with another activity, and
    // a key that does not exist. Each must return false and leave no lines behind.
    const int foreign = addLogged("2026-01-10", {{"Name", "Theirs"}}, someone);
    const int cardio = addLogged("2026-01-10", {{"Name", "Run"}}, 0, "Exercise");
    for (int k : {foreign, cardio, 99999}) EXPECT_FALSE(RewriteLoggedWorkout(user, k, header(), lines));
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" <> ?", {key}), 0);
    EXPECT_EQ(userValue("SELECT Name FROM calendar WHERE \"key\" = ?", {foreign}), "Theirs");
}

TEST_F(WorkoutRowsTest, GoalsTakeTheBestSetOfEveryExercise)
{
    const int key = addLogged("2026-01-10");
    // Adds one set as its own line under the shared workout; the order number is the same for all
    // of them because it plays no part here.
    const auto set = [&](const QString& exercise, double reps, double weight) {
        addLoggedLine(key, 1, exercise, {{"reps", reps}, {"weight", weight}});
    };
    set("Bench", 10, 100);
    set("Bench", 5, 150);
    set("Bench", 0, 400);
    set("Squat", 5, 150);
    set("Row", 8, 80);
    set("Curl", 12, 60);
    set("Big", 100, 9999);
    // Goals start at 1 so that any update is visible. Untouched has no logged set and must keep
    // its values.
    addGoal("Bench", 1, 1, 1);
    addGoal("Squat", 1, 1, 1);
    addGoal("Untouched", 3, 30, 40);
    addGoal("Big", 1, 1, 1);

    EXPECT_EQ(GoalStep(user), 5);   // the profile's default minweight
    // For each exercise with a goal, the set with the largest repetitions x weight wins. For Bench
    // that is 10 x 100 = 1000 against 5 x 150 = 750, while 0 x 400 counts as 0.
    UpdateGoalsFromBestSets(user, 5);
    const auto goal = [&](const QString& exercise) {
        QSqlQuery q = Exec(UserDb(), "SELECT reps, weight, RM FROM strength_goals WHERE exercise = ?", {exercise});
        q.next();
        return QList<double>{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    };
    // These maxima fit weight x (1 + 0.033 x repetitions), rounded to the nearest step, a
    // different formula from EstimatedOneRepMax. Bench gives 133, so 135; Squat gives 174.75, so
    // 175.
    EXPECT_EQ(goal("Bench"), (QList<double>{10, 100, 135}));   // reps x weight decides, not the estimate
    EXPECT_EQ(goal("Squat"), (QList<double>{5, 150, 175}));
    EXPECT_EQ(goal("Untouched"), (QList<double>{3, 30, 40}));
    EXPECT_EQ(goal("Big"), (QList<double>{100, 9999, 42995}));   // no 16-bit limit

    addGoal("Row", 1, 1, 1);
    addGoal("Curl", 1, 1, 1);
    // With step 2, Row's 80 x 1.264 = 101.12 becomes 102.
    UpdateGoalsFromBestSets(user, 2);
    EXPECT_EQ(goal("Row")[2], 102);
    // A step of 0 cannot be used for rounding and falls back to 5: Curl's 83.76 becomes 85, where
    // the previous update with step 2 gives 84.
    UpdateGoalsFromBestSets(user, 0);
    EXPECT_EQ(goal("Curl")[2], 85);

    // The profile value is rounded to a whole number, halves to the even one, so 2.5 gives 2 and
    // 7.5 gives 8. Whatever ends up as 0, such as 0.3, and a NULL give the default 5.
    const struct {
        QVariant minweight;
        int step;
    } steps[] = {{2.5, 2}, {7.5, 8}, {0.3, 5}, {0, 5}, {QVariant(), 5}};
    for (const auto& s : steps) {
        Exec(UserDb(), "UPDATE User_Info SET minweight = ? WHERE User_ID = ?", {s.minweight, user});
        EXPECT_EQ(GoalStep(user), s.step) << s.minweight.toString().toStdString();
    }
    Exec(UserDb(), "DELETE FROM User_Info");
    // Set to a value other than the default 5, so the result shows where the step was read from.
    Settings::setMinWeight(10);
    EXPECT_EQ(GoalStep(user), 10);   // without a profile row, qv.ini's
}

TEST_F(WorkoutRowsTest, DeletesTakeTheirLinesAndOnlyTheirOwn)
{
    const int key = addLogged("2026-01-10");
    addLoggedLine(key, 1, "Press");
    const qint64 someone = AddUser("Sam");
    const int foreign = addLogged("2026-01-10", {}, someone);
    addLoggedLine(foreign, 1, "Press", {}, someone);
    // The key exists but belongs to another user, so nothing is deleted and the call reports
    // false.
    EXPECT_FALSE(DeleteLoggedWorkout(user, foreign));
    EXPECT_TRUE(DeleteLoggedWorkout(user, key));
    // The remaining row and line are the other user's: deleting a workout takes its lines with it
    // but no one else's.
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar"), 1);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 1);

    const qint64 a = addTemplate("Joe's Legs", "Strength Training");
    // Two templates share a name on purpose. A lookup by name returns the first one, so deleting
    // has to go by key to reach the second.
    const qint64 b = addTemplate("Joe's Legs", "Strength Training");
    addTemplateLine(a, 1, "Squat");
    addTemplateLine(b, 1, "Lunge");
    EXPECT_EQ(TemplateIdByName("joe's legs"), a);
    DeleteTemplate(b);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts"), 1);
    // The surviving line belongs to the first template, so the delete did not go by the shared
    // name.
    EXPECT_EQ(programValue("SELECT exercise FROM workout_exercises"), "Squat");
}

} // namespace
