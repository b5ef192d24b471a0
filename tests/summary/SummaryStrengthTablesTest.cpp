// The Workouts and Workout Exercises pages' rules: the analyses over set
// rows grouped by their statement, the totals, charts and one exercise's
// sets without a window.
#include "SummaryFixture.h"
#include "summary/SummaryStrengthTables.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::summary;
using qv::test::SummaryTest;

namespace {

// Set rows put straight into the user database, analysed as the Workouts
// page analyses them; "Dumbbell Press" counts twice.
class StrengthAnalysisTest : public SummaryTest {
protected:
    // The row goes in with an empty name and is renamed once its key is known, giving names such
    // as "Workout 7". Tests use the returned key to attach sets and to build the name they expect.
    // The default times make 30 minutes.
    qint64 entry(const char* day, const char* start = "09:00 AM", const char* end = "09:30 AM")
    {
        const qint64 key = Exec(UserDb(),
                                "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime) "
                                "VALUES (?, ?, 'Strength', '', ?, ?)",
                                {user, day, start, end})
                               .lastInsertId()
                               .toLongLong();
        Exec(UserDb(), "UPDATE calendar SET Name = ? WHERE \"key\" = ?", {QStringLiteral("Workout %1").arg(key), key});
        return key;
    }
    // Sets, reps and weight are variants so that a test can store NULL or text such as "10 reps".
    // The key ties the set to its calendar entry; nothing here checks that the two days agree, so
    // callers pass the same day to both.
    void set(qint64 key, const char* day, const char* exercise, const QVariant& sets, const QVariant& reps,
             const QVariant& weight, const char* group = "Chest")
    {
        Exec(UserDb(),
             "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", exercise, \"Group\", Sets, reps, weight) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, user, day, exercise, group, sets, reps, weight});
    }
    // The same kind must pick the grouping of the statement and the layout of the rows. The
    // dumbbell name is given in lower case while the tests log "DUMBBELL PRESS" and "Dumbbell
    // Press", so the match has to ignore letter case.
    QList<QStringList> analyse(Analysis kind)
    {
        return AnalysisRows(kind, StrengthGroups(AnalysisGrouping(kind), user, "2014-03-01", "2014-03-31",
                                                 {QStringLiteral("dumbbell press")}));
    }
};

// Appends the blank row that stands below the data; without data it is the sole row. It has cols +
// 1 cells because visible columns count from 1 and cell 0 holds the sortable day.
QList<QStringList> WithEmptyRow(QList<QStringList> rows, int cols)
{
    rows << QStringList(cols + 1);
    return rows;
}

} // namespace

TEST(SummaryStrengthTablesTest, WorkoutTimeRunsPastMidnightAndSkipsBadTimes)
{
    // 11:30 PM to 12:15 AM is 30 minutes before midnight plus 15 after it. An end equal to the
    // start means 0 minutes, not a full day.
    struct Case { const char* start; const char* end; qint64 minutes; };
    for (const Case c : {Case{"09:00 AM", "10:15 AM", 75}, Case{"11:30 PM", "12:15 AM", 45}, Case{"", "10:00 AM", 0},
                         Case{"25:99", "10:00 AM", 0}, Case{"09:00 AM", "09:00 AM", 0}})
        EXPECT_EQ(WorkoutMinutes(c.start, c.end), c.minutes) << c.start << " " << c.end;
}

TEST_F(StrengthAnalysisTest, TheSummaryCoversEveryEntryOfTheDay)
{
    const qint64 first = entry("2014-03-05");
    set(first, "2014-03-05", "Bench Press", 1, 10, 10);
    set(first, "2014-03-05", "Bench Press", 2, 10, 15);
    const qint64 second = entry("2014-03-05", "06:00 PM", "06:45 PM");
    set(second, "2014-03-05", "bench press", 1, 10, 20);
    entry("2014-04-01");   // after the range
    const QList<QStringList> rows = analyse(Analysis::Summary);
    ASSERT_EQ(rows.size(), 1);
    // After the name come sets, reps, total, largest, smallest and middle load, then the time. The
    // loads 10 x 10, 10 x 15 and 10 x 20 sum to 450 and run from 100 to 200. Sets is 3 because
    // rows are counted; adding the stored set numbers 1, 2 and 1 would give 4. The time joins both
    // entries, 30 + 45 minutes.
    EXPECT_EQ(rows[0], QStringList({"2014-03-05", "Mar 05, 2014", "All Workouts", "3", "30", "450", "200", "100", "150",
                                    "01:15:00"}));
    // By workout: each entry with its own time.
    const QList<QStringList> byWorkout = analyse(Analysis::ByWorkout);
    ASSERT_EQ(byWorkout.size(), 2);
    EXPECT_EQ(byWorkout[0].mid(2), QStringList({QStringLiteral("Workout %1").arg(first), "2", "20", "250", "150", "100",
                                                "125", "00:30:00"}));
    EXPECT_EQ(byWorkout[1].mid(2), QStringList({QStringLiteral("Workout %1").arg(second), "1", "10", "200", "200",
                                                "200", "200", "00:45:00"}));
    // By exercise: one row for both workouts' Bench Press, under its first spelling.
    const QList<QStringList> byExercise = analyse(Analysis::ByExercise);
    ASSERT_EQ(byExercise.size(), 1);
    // The last cell of this analysis is the best set instead of a time. 10 x 20 has the largest
    // load, 200, although it was logged as "bench press".
    EXPECT_EQ(byExercise[0].mid(2), QStringList({"Bench Press", "3", "30", "450", "200", "100", "150", "10 x 20"}));
}

TEST_F(StrengthAnalysisTest, FiguresTakeTheMidpointTheBestSetAndTheFactor)
{
    const char* days[] = {"2014-03-01", "2014-03-02"};
    // The first day cannot tell a mean from a midpoint, since both are 150. The second can: its
    // mean is 200, but the expected figure is (100 + 400) / 2 = 250.
    const QList<QList<double>> loads{{100, 150, 200}, {100, 100, 400}};
    for (int d = 0; d < 2; ++d) {
        const qint64 key = entry(days[d]);
        for (double l : loads[d]) set(key, days[d], "Squat", 1, 1, l);
    }
    const QList<QStringList> summary = analyse(Analysis::Summary);
    EXPECT_EQ(summary[0][8], "150");
    EXPECT_EQ(summary[1][8], "250");

    // The best set: the first of the largest loads; none above 0 gives "0 x 0".
    qint64 key = entry("2014-03-10");
    set(key, "2014-03-10", "Squat", 1, 10, 100);
    set(key, "2014-03-10", "Squat", 2, 8, 150);
    set(key, "2014-03-10", "Squat", 3, 5, 200);
    key = entry("2014-03-11");
    set(key, "2014-03-11", "Squat", 1, 10, 100);
    set(key, "2014-03-11", "Squat", 2, 8, 125);
    key = entry("2014-03-12");
    set(key, "2014-03-12", "Squat", 1, 0, 100);
    const QList<QStringList> byExercise = analyse(Analysis::ByExercise);
    ASSERT_EQ(byExercise.size(), 5);
    // Rows 0 and 1 are the squats of 1 and 2 March. The loads of 10 March are 1000, 1200 and 1000,
    // so 8 x 150 is best although 200 was the heaviest weight.
    EXPECT_EQ(byExercise[2][9], "8 x 150");
    // 10 x 100 and 8 x 125 both make 1000, and the earlier set wins the tie.
    EXPECT_EQ(byExercise[3][9], "10 x 100");
    EXPECT_EQ(byExercise[4][9], "0 x 0");
}

TEST_F(StrengthAnalysisTest, DumbbellsCountTwiceInEveryAnalysis)
{
    // 3 x 10 x 20 with dumbbells (the name in any letter case): 1200.
    const qint64 key = entry("2014-03-05");
    for (int s = 1; s <= 3; ++s) set(key, "2014-03-05", "DUMBBELL PRESS", s, 10, 20);
    for (const Analysis kind : {Analysis::Summary, Analysis::ByWorkout, Analysis::ByMuscleGroup, Analysis::ByExercise})
        EXPECT_EQ(analyse(kind)[0][5], "1200") << int(kind);
    const qint64 barbell = entry("2014-03-06");
    for (int s = 1; s <= 3; ++s) set(barbell, "2014-03-06", "Bench Press", s, 10, 20);
    // The same figures under a name outside the dumbbell list stay at 3 x 10 x 20 = 600.
    EXPECT_EQ(analyse(Analysis::Summary)[1][5], "600");
}

TEST_F(StrengthAnalysisTest, NamesComeBackWholeAndNoDumbbellNamesCountOnce)
{
    // Names beyond ASCII, in every analysis that shows them.
    const qint64 key = entry("2014-03-05");
    const QString workout = QStringLiteral("Rücken – Öl ✓");
    Exec(UserDb(), "UPDATE calendar SET Name = ? WHERE \"key\" = ?", {workout, key});
    set(key, "2014-03-05", "Schulterdrücken", 1, 10, 20, "Schultern ä");
    set(key, "2014-03-05", "Dumbbell Press", 2, 10, 20, "Schultern ä");
    EXPECT_EQ(analyse(Analysis::ByWorkout)[0][2], workout);
    // This set was logged first but stands at index 1, after "Dumbbell Press", so the rows of a
    // day do not follow the order of logging.
    EXPECT_EQ(analyse(Analysis::ByExercise)[1][2], QStringLiteral("Schulterdrücken"));
    EXPECT_EQ(analyse(Analysis::ByMuscleGroup)[0][2], QStringLiteral("Schultern ä"));
    // Without dumbbell names every load counts once: 200 + 200.
    for (const Analysis kind : {Analysis::ByWorkout, Analysis::ByMuscleGroup})
        EXPECT_EQ(AnalysisRows(kind, StrengthGroups(AnalysisGrouping(kind), user, "2014-03-01", "2014-03-31", {}))[0][5],
                  "400")
            << int(kind);
}

TEST_F(StrengthAnalysisTest, ZeroAndEmptySetsCountWhereTheQueryCountsThem)
{
    // The loads are 200, then 0 through the reps, then two sets without reps, one of them also
    // without a weight. The last one spells its group "arms", which must not bring up a second
    // group row.
    const qint64 key = entry("2014-03-05");
    set(key, "2014-03-05", "Curl", 1, 10, 20, "Arms");
    set(key, "2014-03-05", "Curl", 2, 0, 20, "Arms");
    set(key, "2014-03-05", "Curl", QVariant(), QVariant(), 20, "Arms");
    set(key, "2014-03-05", "Curl", QVariant(), QVariant(), QVariant(), "arms");
    // Summary: the 0-rep set counts and makes Min Load 0; the empty ones add nothing.
    EXPECT_EQ(analyse(Analysis::Summary)[0].mid(3, 6), QStringList({"2", "10", "200", "200", "0", "100"}));
    // By muscle group: only sets with reps and weight above 0, every
    // spelling of the group under its first; a group without one left out.
    const QList<QStringList> groups = analyse(Analysis::ByMuscleGroup);
    ASSERT_EQ(groups.size(), 1);
    // The 0-rep set drops out here, so the smallest and middle loads are 200, not 0 and 100 as in
    // the Summary.
    EXPECT_EQ(groups[0].mid(2), QStringList({"Arms", "1", "10", "200", "200", "200", "200"}));
    // A number stored as text counts by its leading number.
    const qint64 text = entry("2014-03-07");
    set(text, "2014-03-07", "Curl", "1", "10 reps", "12.5kg", "Arms");
    // "10 reps" reads as 10 and "12.5kg" as 12.5, which makes a load of 125.
    EXPECT_EQ(analyse(Analysis::Summary)[1].mid(3, 3), QStringList({"1", "10", "125"}));
    EXPECT_EQ(analyse(Analysis::ByExercise)[1][9], "10 x 12.5");
    const qint64 legs = entry("2014-03-08");
    set(legs, "2014-03-08", "Squat", 1, 0, 100, "Legs");
    // With 0 reps "Legs" has no set that counts, so the groups stay at Arms on 5 and 7 March,
    // while the Summary gains a row for 8 March.
    EXPECT_EQ(analyse(Analysis::ByMuscleGroup).size(), 2);
    EXPECT_EQ(analyse(Analysis::Summary).size(), 3);

    // An entry without sets: a by-workout row with 0 sets and its time only.
    const qint64 bare = entry("2014-03-06", "09:00 AM", "10:15 AM");
    // The bare entry changes neither of these counts. By workout it stands at index 1, because 6
    // March falls between the two days of curls.
    EXPECT_EQ(analyse(Analysis::Summary).size(), 3);
    EXPECT_EQ(analyse(Analysis::ByExercise).size(), 3);
    EXPECT_EQ(analyse(Analysis::ByWorkout)[1].mid(2),
              QStringList({QStringLiteral("Workout %1").arg(bare), "0", "", "0", "", "", "", "01:15:00"}));
}

TEST(SummaryStrengthTablesTest, TotalsSumEveryColumnButTheAverage)
{
    QStringList a(10), b(10);
    a[3] = "3"; a[5] = "450.5"; a[6] = "200"; a[7] = "100"; a[8] = "150"; a[9] = "23:00:00";
    b[3] = "2"; b[5] = "100"; b[6] = "50"; b[7] = "50"; b[8] = "50"; b[9] = "02:00:00";
    const QStringList totals = AnalysisTotals(Analysis::Summary, WithEmptyRow({a, b}, 9), 9);
    // 23 and 2 hours make 25, written as one day and one hour. Reps were left blank in both rows
    // and total "0". The largest and smallest loads are summed like the other columns, 200 + 50
    // and 100 + 50.
    EXPECT_EQ(totals.mid(1), QStringList({"Totals", "", "5", "0", "550.5", "250", "150", "", "01:01:00:00"}));

    QStringList x(10), y(10);
    x[9] = "8 x 60";
    y[9] = "10 x 50";
    // Best sets total by their reps, 8 + 10; their loads would have given 480 + 500 = 980.
    EXPECT_EQ(AnalysisTotals(Analysis::ByExercise, WithEmptyRow({x, y}, 9), 9)[9], "18");
    EXPECT_EQ(AnalysisTotals(Analysis::ByWorkout, WithEmptyRow({}, 9), 9).mid(3),
              QStringList({"0", "0", "0", "0", "0", "", "00:00:00"}));
    // This analysis has 8 visible columns, without a time or best set, so its totals end at cell
    // 8.
    EXPECT_EQ(AnalysisTotals(Analysis::ByMuscleGroup, WithEmptyRow({}, 8), 8).size(), 9);

    // Ten years of decimal loads total without binary drift (a plain sum
    // shows 340499.999999989).
    QStringList day(10);
    day[5] = "68.1";
    EXPECT_EQ(AnalysisTotals(Analysis::Summary, WithEmptyRow(QList<QStringList>(5000, day), 9), 9)[5], "340500");
}

TEST(SummaryStrengthTablesTest, ChartsReadSetsTimesAndNumbers)
{
    // The form of the text decides the value: "reps x weight" gives the product and a clock time
    // gives minutes. The four-part 01:01:00:00 is a day and an hour, 25 x 60 = 1500.
    EXPECT_EQ(StrengthChartValue("10 x 100"), 1000);
    EXPECT_EQ(StrengthChartValue("01:30:00"), 90);
    EXPECT_EQ(StrengthChartValue("01:01:00:00"), 1500);
    EXPECT_EQ(StrengthChartValue("8 x 60"), 480);
    EXPECT_EQ(StrengthChartValue("abc"), 0);
    EXPECT_EQ(StrengthChartValue("12.5"), 12.5);

    // The history of one exercise: its rows only, at least 20, the step rule.
    const auto row = [](const char* date, const char* name, const char* load) {
        QStringList r(10);
        r[1] = date;
        r[2] = name;
        r[5] = load;
        return r;
    };
    // The two blank rows take the place of the spacer and totals that close the table. The 900 of
    // "Squat" would stretch the axis if the name did not keep it out.
    const QList<QStringList> small{row("Mar 05, 2014", "Bench Press", "5"), row("Mar 05, 2014", "Squat", "900"),
                                   row("Mar 06, 2014", "Bench Press", "15"), QStringList(10), QStringList(10)};
    const StrengthChart g = BuildExerciseHistory(small, "Bench Press", 5, "Total Load");
    EXPECT_EQ(g.title, "Total Load - Bench Press");
    EXPECT_EQ(g.values, QList<double>({5, 15}));
    EXPECT_EQ(g.labels, QStringList({"Mar 05, 2014", "Mar 06, 2014"}));
    // The largest value, 15, is raised to 20 and then given 10 percent of headroom, which makes
    // 22. Further down 1000 becomes 1100 and the step grows from 10 to 500.
    EXPECT_DOUBLE_EQ(g.yMax, 22);
    EXPECT_EQ(g.ySpacing, 10);
    const StrengthChart big = BuildExerciseHistory({row("Mar 05, 2014", "Squat", "1000"), QStringList(10), QStringList(10)},
                                                   "Squat", 5, "Total Load");
    EXPECT_DOUBLE_EQ(big.yMax, 1100);
    EXPECT_EQ(big.ySpacing, 500);

    // With just the spacer and totals rows there are no points, and the axis stays at 0 instead of
    // being raised to 20.
    const StrengthChart empty = BuildStrengthChart({QStringList(10), QStringList(10)}, 3, "Total Sets");
    EXPECT_TRUE(empty.values.isEmpty());
    EXPECT_EQ(empty.yMax, 0);
}

TEST(SummaryStrengthTablesTest, OneExercisesSetsCarryTheirEstimate)
{
    const QList<ExerciseSet> sets{{"2014-03-05", " Push Day ", " Bench Press ", 1, 10, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 2, 0, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 3, 37, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 4, QVariant(), QVariant()},
                                  {"2014-03-06", "Push Day", "Bench Press", 5, 3, 62.75},
                                  {"2014-03-06", "Push Day", "Bench Press", "6", "8", " 20 lb"}};
    const ExerciseSetTable table = ExerciseSetCells(sets);
    QList<QStringList> rows;
    // The table keeps its cells in one flat list, so row r starts at r * Columns. Cutting it up
    // gives the form that the other BuildExerciseGraph overload takes.
    for (int r = 0; r < table.rowCount(); ++r)
        rows << table.cells.mid(r * ExerciseSetTable::Columns, ExerciseSetTable::Columns);
    ASSERT_EQ(table.cells.size(), sets.size() * ExerciseSetTable::Columns);
    EXPECT_EQ(rows[0], QStringList({"2014-03-05", "05-Mar-14", "Push Day", "Bench Press", "1", "10", "100", "133", "1000"}));
    EXPECT_EQ(rows[1][7], "0");
    // 37 reps give an estimate of 0, as 0 reps do, although reps and weight are both above 0.
    EXPECT_EQ(rows[2][7], "0");
    EXPECT_EQ(rows[3].mid(4), QStringList({"4", "", "", "0", ""}));

    // The chart: ticked measures, thinned labels "Mar-05 set 2".
    const QStringList measures{"Set", "Reps", "Weight", "1 Rep Max", "Load"};
    ExerciseGraph g = BuildExerciseGraph(rows, measures, {false, true, true, false, false});
    EXPECT_EQ(g.title, "Exercise Analysis - Reps - Weight");
    EXPECT_EQ(g.labels[1], "Mar-05 set 2");
    // The values keep one list per measure in the order of the measures. An unticked measure has
    // an empty list, so Reps is still found at index 1.
    EXPECT_FALSE(g.values[0].size());
    EXPECT_EQ(g.values[1][0], 10);
    g = BuildExerciseGraph(rows, measures, {false, false, false, false, false});
    EXPECT_EQ(g.title, "Exercise Analysis");
    // The chart drawn from the table as the grid is filled is the chart read
    // back from the grid's texts.
    for (const QList<bool>& ticked : {QList<bool>{true, true, true, true, true}, QList<bool>{false, false, true}}) {
        // The second list of ticks is shorter than the measures, so the overloads must also agree
        // on measures that have no tick. NULLs and " 20 lb" are among the sets, where values taken
        // from the table could differ from values parsed out of its texts.
        const ExerciseGraph fromTable = BuildExerciseGraph(table, measures, ticked);
        const ExerciseGraph fromRows = BuildExerciseGraph(rows, measures, ticked);
        EXPECT_EQ(fromTable.title, fromRows.title);
        EXPECT_EQ(fromTable.labels, fromRows.labels);
        EXPECT_EQ(fromTable.values, fromRows.values);
        EXPECT_EQ(fromTable.yMax, fromRows.yMax);
    }

    // Builds rows numbered from 1 whose loads alternate between 500 and 480, with Load alone
    // ticked. The axis then ends at 500 plus 10 percent, 550.
    const auto loads = [&](int count) {
        QList<QStringList> many;
        for (int r = 1; r <= count; ++r)
            many << QStringList({"2014-03-05", "", "", "", QString::number(r), "", "", "", r % 2 ? "500" : "480"});
        return BuildExerciseGraph(many, measures, {false, false, false, false, true});
    };
    EXPECT_DOUBLE_EQ(loads(2).yMax, 550);
    const auto labelled = [&](int count) {
        QStringList shown;
        // "Mar-05 set 5" has three parts between its spaces, and part 2 is the set number. A
        // thinned label is an empty string that keeps its place.
        for (const QString& l : loads(count).labels)
            if (!l.isEmpty()) shown << l.section(' ', 2);
        return shown;
    };
    // 25 rows keep all their labels, 30 show every fifth and 120 show 12, so the step widens as
    // rows are added.
    EXPECT_EQ(labelled(25).size(), 25);
    EXPECT_EQ(labelled(30), QStringList({"5", "10", "15", "20", "25", "30"}));
    EXPECT_EQ(labelled(120).size(), 12);
}
