// The Workouts and Workout Exercises pages' rules, without a window or a
// database.
#include "summary/SummaryStrengthTables.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::summary;

namespace {

// Dumbbell exercises count twice.
double Factor(const QString& exercise) { return exercise.startsWith(QLatin1String("Dumbbell")) ? 2 : 1; }

StrengthSet Set(qint64 key, const char* day, const char* exercise, const QVariant& set, const QVariant& reps,
                const QVariant& weight, const char* group = "Chest")
{
    StrengthSet s;
    s.key = key;
    s.day = QString::fromLatin1(day);
    s.workout = QStringLiteral("Workout %1").arg(key);
    s.start = QStringLiteral("09:00 AM");
    s.end = QStringLiteral("09:30 AM");
    s.hasSet = true;
    s.exercise = QString::fromLatin1(exercise);
    s.group = QString::fromLatin1(group);
    s.sets = set;
    s.reps = reps;
    s.weight = weight;
    return s;
}

StrengthSet Entry(qint64 key, const char* day, const char* start, const char* end)
{
    StrengthSet s;
    s.key = key;
    s.day = QString::fromLatin1(day);
    s.workout = QStringLiteral("Workout %1").arg(key);
    s.start = QString::fromLatin1(start);
    s.end = QString::fromLatin1(end);
    return s;
}

QList<QStringList> WithEmptyRow(QList<QStringList> rows, int cols)
{
    rows << QStringList(cols + 1);
    return rows;
}

} // namespace

TEST(SummaryStrengthTablesTest, WorkoutTimeRunsPastMidnightAndSkipsBadTimes)
{
    struct Case { const char* start; const char* end; qint64 minutes; };
    for (const Case c : {Case{"09:00 AM", "10:15 AM", 75}, Case{"11:30 PM", "12:15 AM", 45}, Case{"", "10:00 AM", 0},
                         Case{"25:99", "10:00 AM", 0}, Case{"09:00 AM", "09:00 AM", 0}})
        EXPECT_EQ(WorkoutMinutes(c.start, c.end), c.minutes) << c.start << " " << c.end;
}

TEST(SummaryStrengthTablesTest, TheSummaryCoversEveryEntryOfTheDay)
{
    QList<StrengthSet> sets{Set(1, "2014-03-05", "Bench Press", 1, 10, 10), Set(1, "2014-03-05", "Bench Press", 2, 10, 15),
                            Set(2, "2014-03-05", "Bench Press", 1, 10, 20)};
    sets[2].start = QStringLiteral("06:00 PM");
    sets[2].end = QStringLiteral("06:45 PM");
    const QList<QStringList> rows = AnalysisRows(Analysis::Summary, sets, Factor);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QStringList({"2014-03-05", "Mar 05, 2014", "All Workouts", "3", "30", "450", "200", "100", "150",
                                    "01:15:00"}));
    // By workout: each entry with its own time.
    const QList<QStringList> byWorkout = AnalysisRows(Analysis::ByWorkout, sets, Factor);
    ASSERT_EQ(byWorkout.size(), 2);
    EXPECT_EQ(byWorkout[0].mid(2), QStringList({"Workout 1", "2", "20", "250", "150", "100", "125", "00:30:00"}));
    EXPECT_EQ(byWorkout[1].mid(2), QStringList({"Workout 2", "1", "10", "200", "200", "200", "200", "00:45:00"}));
    // By exercise: one row for both workouts' Bench Press.
    const QList<QStringList> byExercise = AnalysisRows(Analysis::ByExercise, sets, Factor);
    ASSERT_EQ(byExercise.size(), 1);
    EXPECT_EQ(byExercise[0].mid(2), QStringList({"Bench Press", "3", "30", "450", "200", "100", "150", "10 x 20"}));
}

TEST(SummaryStrengthTablesTest, FiguresTakeTheMidpointTheBestSetAndTheFactor)
{
    struct Case { QList<double> loads; const char* average; };
    for (const Case& c : {Case{{100, 150, 200}, "150"}, Case{{100, 100, 400}, "250"}}) {
        QList<StrengthSet> sets;
        for (double l : c.loads) sets << Set(1, "2014-03-05", "Squat", 1, 1, l);
        EXPECT_EQ(AnalysisRows(Analysis::Summary, sets, Factor)[0][8], c.average);
    }
    const auto best = [](const QList<StrengthSet>& sets) { return AnalysisRows(Analysis::ByExercise, sets, Factor)[0][9]; };
    EXPECT_EQ(best({Set(1, "2014-03-05", "Squat", 1, 10, 100), Set(1, "2014-03-05", "Squat", 2, 8, 150),
                    Set(1, "2014-03-05", "Squat", 3, 5, 200)}),
              "8 x 150");
    EXPECT_EQ(best({Set(1, "2014-03-05", "Squat", 1, 10, 100), Set(1, "2014-03-05", "Squat", 2, 8, 125)}), "10 x 100");
    EXPECT_EQ(best({Set(1, "2014-03-05", "Squat", 1, 0, 100)}), "0 x 0");

    // 3 x 10 x 20 with dumbbells: 1200 in all four analyses.
    QList<StrengthSet> dumbbell;
    for (int s = 1; s <= 3; ++s) dumbbell << Set(1, "2014-03-05", "Dumbbell Press", s, 10, 20);
    for (const Analysis kind : {Analysis::Summary, Analysis::ByWorkout, Analysis::ByMuscleGroup, Analysis::ByExercise})
        EXPECT_EQ(AnalysisRows(kind, dumbbell, Factor)[0][5], "1200") << int(kind);
}

TEST(SummaryStrengthTablesTest, ZeroAndEmptySetsCountWhereTheQueryCountsThem)
{
    const QList<StrengthSet> sets{Set(1, "2014-03-05", "Curl", 1, 10, 20, "Arms"), Set(1, "2014-03-05", "Curl", 2, 0, 20, "Arms"),
                                  Set(1, "2014-03-05", "Curl", QVariant(), QVariant(), 20, "Arms")};
    // Summary: the 0-rep set counts and makes Min Load 0; the empty one adds nothing.
    EXPECT_EQ(AnalysisRows(Analysis::Summary, sets, Factor)[0].mid(3, 6),
              QStringList({"2", "10", "200", "200", "0", "100"}));
    // By muscle group: only sets with reps and weight above 0.
    EXPECT_EQ(AnalysisRows(Analysis::ByMuscleGroup, sets, Factor)[0].mid(2),
              QStringList({"Arms", "1", "10", "200", "200", "200", "200"}));
    // An entry without sets: a by-workout row with 0 sets and its time only.
    const QList<StrengthSet> bare{Entry(7, "2014-03-06", "09:00 AM", "10:15 AM")};
    EXPECT_TRUE(AnalysisRows(Analysis::Summary, bare, Factor).isEmpty());
    EXPECT_TRUE(AnalysisRows(Analysis::ByExercise, bare, Factor).isEmpty());
    EXPECT_EQ(AnalysisRows(Analysis::ByWorkout, bare, Factor)[0].mid(2),
              QStringList({"Workout 7", "0", "", "0", "", "", "", "01:15:00"}));
}

TEST(SummaryStrengthTablesTest, TotalsSumEveryColumnButTheAverage)
{
    QStringList a(10), b(10);
    a[3] = "3"; a[5] = "450.5"; a[6] = "200"; a[7] = "100"; a[8] = "150"; a[9] = "23:00:00";
    b[3] = "2"; b[5] = "100"; b[6] = "50"; b[7] = "50"; b[8] = "50"; b[9] = "02:00:00";
    const QStringList totals = AnalysisTotals(Analysis::Summary, WithEmptyRow({a, b}, 9), 9);
    EXPECT_EQ(totals.mid(1), QStringList({"Totals", "", "5", "0", "550.5", "250", "150", "", "01:01:00:00"}));

    QStringList x(10), y(10);
    x[9] = "8 x 60";
    y[9] = "10 x 50";
    EXPECT_EQ(AnalysisTotals(Analysis::ByExercise, WithEmptyRow({x, y}, 9), 9)[9], "18");
    EXPECT_EQ(AnalysisTotals(Analysis::ByWorkout, WithEmptyRow({}, 9), 9).mid(3),
              QStringList({"0", "0", "0", "0", "0", "", "00:00:00"}));
    EXPECT_EQ(AnalysisTotals(Analysis::ByMuscleGroup, WithEmptyRow({}, 8), 8).size(), 9);

    // Ten years of decimal loads total without binary drift (a plain sum
    // shows 340499.999999989).
    QStringList day(10);
    day[5] = "68.1";
    EXPECT_EQ(AnalysisTotals(Analysis::Summary, WithEmptyRow(QList<QStringList>(5000, day), 9), 9)[5], "340500");
}

TEST(SummaryStrengthTablesTest, ChartsReadSetsTimesAndNumbers)
{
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
    const QList<QStringList> small{row("Mar 05, 2014", "Bench Press", "5"), row("Mar 05, 2014", "Squat", "900"),
                                   row("Mar 06, 2014", "Bench Press", "15"), QStringList(10), QStringList(10)};
    const StrengthChart g = BuildExerciseHistory(small, "Bench Press", 5, "Total Load");
    EXPECT_EQ(g.title, "Total Load - Bench Press");
    EXPECT_EQ(g.values, QList<double>({5, 15}));
    EXPECT_EQ(g.labels, QStringList({"Mar 05, 2014", "Mar 06, 2014"}));
    EXPECT_DOUBLE_EQ(g.yMax, 22);
    EXPECT_EQ(g.ySpacing, 10);
    const StrengthChart big = BuildExerciseHistory({row("Mar 05, 2014", "Squat", "1000"), QStringList(10), QStringList(10)},
                                                   "Squat", 5, "Total Load");
    EXPECT_DOUBLE_EQ(big.yMax, 1100);
    EXPECT_EQ(big.ySpacing, 500);

    const StrengthChart empty = BuildStrengthChart({QStringList(10), QStringList(10)}, 3, "Total Sets");
    EXPECT_TRUE(empty.values.isEmpty());
    EXPECT_EQ(empty.yMax, 0);
}

TEST(SummaryStrengthTablesTest, OneExercisesSetsCarryTheirEstimate)
{
    const QList<ExerciseSet> sets{{"2014-03-05", " Push Day ", " Bench Press ", 1, 10, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 2, 0, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 3, 37, 100},
                                  {"2014-03-05", "Push Day", "Bench Press", 4, QVariant(), QVariant()}};
    const QList<QStringList> rows = ExerciseSetRows(sets);
    EXPECT_EQ(rows[0], QStringList({"2014-03-05", "05-Mar-14", "Push Day", "Bench Press", "1", "10", "100", "133", "1000"}));
    EXPECT_EQ(rows[1][7], "0");
    EXPECT_EQ(rows[2][7], "0");
    EXPECT_EQ(rows[3].mid(4), QStringList({"4", "", "", "0", ""}));

    // The chart: ticked measures, thinned labels "Mar-05 set 2".
    const QStringList measures{"Set", "Reps", "Weight", "1 Rep Max", "Load"};
    ExerciseGraph g = BuildExerciseGraph(rows, measures, {false, true, true, false, false});
    EXPECT_EQ(g.title, "Exercise Analysis - Reps - Weight");
    EXPECT_EQ(g.labels[1], "Mar-05 set 2");
    EXPECT_FALSE(g.values[0].size());
    EXPECT_EQ(g.values[1][0], 10);
    g = BuildExerciseGraph(rows, measures, {false, false, false, false, false});
    EXPECT_EQ(g.title, "Exercise Analysis");

    const auto loads = [&](int count) {
        QList<QStringList> many;
        for (int r = 1; r <= count; ++r)
            many << QStringList({"2014-03-05", "", "", "", QString::number(r), "", "", "", r % 2 ? "500" : "480"});
        return BuildExerciseGraph(many, measures, {false, false, false, false, true});
    };
    EXPECT_DOUBLE_EQ(loads(2).yMax, 550);
    const auto labelled = [&](int count) {
        QStringList shown;
        for (const QString& l : loads(count).labels)
            if (!l.isEmpty()) shown << l.section(' ', 2);
        return shown;
    };
    EXPECT_EQ(labelled(25).size(), 25);
    EXPECT_EQ(labelled(30), QStringList({"5", "10", "15", "20", "25", "30"}));
    EXPECT_EQ(labelled(120).size(), 12);
}
