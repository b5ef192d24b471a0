// The training plan statements without a window.
#include "PlanFixture.h"

#include "plans/PlanRows.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using PlanRowsTest = PlanTest;

// Checks the functions that read, save, copy and delete plans by calling them directly and then
// querying the program database. The recurring rule is who owns a placed workout: it belongs to
// the plan in its Training_Plan_ID, yet rows of other plans can name it after a copy, so removal
// has to look at both the owner and the rows still naming it. The failure tests plant a trigger
// that aborts an insert halfway and expect the old rows back. Expected counts depend on the order
// of the calls within a test, as later steps build on the rows that earlier ones left.
TEST_F(PlanRowsTest, TablesKeepTheirColumnOrderAndTheTypesAreSeeded)
{
    // The previous version's import copies plans by column position.
    const QList<std::pair<QString, QStringList>> tables = {
        {"Training_Plans", {"Plan_ID", "Name", "Desc", "category", "numweeks"}},
        {"training_categories", {"category", "training_categories_id"}},
        {"training_plan_detail",
         {"Plan_ID", "Type", "week", "day", "Name", "Comments", "starttime", "endtime", "distance", "distanceunit",
          "duration", "pace", "speed", "SpeedUnit", "intensity", "Equipment", "Icon", "WORDER", "PlannedDistance",
          "PlannedDuration", "plannedPace", "calories", "training_plan_detail_id"}},
        {"tp_workouts", {"workout_id", "workout_name", "Workout_Desc", "Training_Plan_ID", "week", "day", "WType"}},
        {"tp_workout_exercises",
         {"workout_id", "WORDER", "Group", "exercise", "Sets", "reps", "weight", "rest", "goal", "Comments", "Tempo",
          "tp_workout_exercises_id"}},
        {"Training_Phases", {"PlanID", "Phase", "weeks", "Desc", "Training_Phases_id"}},
        {"Training_Phase_Detail", {"planid", "exercise_type", "distanceunit", "Training_Phase_Detail_id"}}};
    for (const auto& [table, columns] : tables) EXPECT_EQ(TableColumns(ProgramDb(), table), columns) << table.toStdString();
    EXPECT_EQ(PlanTypes(), (QStringList{"Strength Training", "Training", "Workouts"}));
}

TEST_F(PlanRowsTest, PreparingTheTypesAddsNoneTwiceAndGivesPlansWithoutOneTraining)
{
    // An empty category and a NULL one both count as having no type; plan C shows that a type
    // already set is kept.
    const qint64 empty = addPlan("A", "");
    const qint64 null = addPlan("B", QVariant());
    const qint64 typed = addPlan("C", "Workouts");
    // One seeded type is taken away, so the first call has to put it back. The second call then
    // finds nothing to add and the count stays at 3.
    Exec(ProgramDb(), "DELETE FROM training_categories WHERE category = 'Workouts'");
    EXPECT_EQ(PreparePlanTypes(), (QStringList{"Strength Training", "Training", "Workouts"}));
    EXPECT_EQ(PreparePlanTypes().size(), 3);
    EXPECT_EQ(ReadPlanHeader(empty)->category, "Training");
    EXPECT_EQ(ReadPlanHeader(null)->category, "Training");
    EXPECT_EQ(ReadPlanHeader(typed)->category, "Workouts");
}

TEST_F(PlanRowsTest, PlacedWorkoutIdsArePositiveWholeNumbersOnly)
{
    // The whole text has to be a number once the spaces around it are gone. Reading just the
    // leading digits would turn "4 OR 1=1" into 4 and "1.5" into 1, and a row would point at
    // somebody else's workout.
    const std::pair<QVariant, std::optional<qint64>> cases[] = {
        {QVariant("12"), 12}, {QVariant(" 7 "), 7}, {QVariant(qint64(3)), 3}, {QVariant(""), std::nullopt},
        {QVariant(), std::nullopt}, {QVariant("0"), std::nullopt}, {QVariant("-3"), std::nullopt},
        {QVariant("1.5"), std::nullopt}, {QVariant("4 OR 1=1"), std::nullopt}, {QVariant("abc"), std::nullopt}};
    for (const auto& [type, id] : cases) EXPECT_EQ(PlacedWorkoutId(type), id) << type.toString().toStdString();
}

TEST_F(PlanRowsTest, RowsComeByWeekDayAndOrderWithUnnumberedRowsFirst)
{
    const qint64 plan = addPlan("Base");
    // The rows go in almost backwards, so neither insertion order nor the row ids could give the
    // expected list.
    addCardio(plan, 2, 1, 1, "w2d1");
    addCardio(plan, 1, 2, 1, "w1d2");
    addCardio(plan, 1, 1, 2, "w1d1-2");
    addCardio(plan, 1, 1, QVariant(), "w1d1-null");
    QStringList names;
    for (const PlanRow& r : ReadPlanRows(plan)) names << r.name;
    EXPECT_EQ(names, (QStringList{"w1d1-null", "w1d1-2", "w1d2", "w2d1"}));
}

TEST_F(PlanRowsTest, SaveReplacesTheRowsInGridOrderAndLeavesWorkoutsAlone)
{
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1);
    const qint64 legs = addStrength(plan, 1, 2);
    PlanRow cardio;
    cardio.week = 2;
    cardio.day = 3;
    cardio.name = "  Hills ";
    cardio.startTime = "06:00 AM";
    cardio.endTime = QVariant();
    cardio.distance = 5;
    cardio.distanceUnit = "km";
    cardio.duration = "00:30:00";
    cardio.pace = 6;
    cardio.speedUnit = "min/km";
    cardio.intensity = 7;
    cardio.equipment = "Trail shoes";
    PlanRow strength;
    strength.type = QString::number(legs);
    strength.week = 1;
    strength.day = 2;
    strength.name = "Legs";
    strength.distance = 9;   // a strength row writes no cardio columns
    const QString longName = QString(120, QLatin1Char('x'));
    // The second pass saves over the rows of the first. Were they added instead of replaced, the
    // query would give 1, 1, 2, 2. The strength row comes first in the list and so gets WORDER 1,
    // whatever its week and day.
    for (int pass = 0; pass < 2; ++pass) {
        SavePlan(plan, {longName, " notes ", "Workouts"}, {strength, cardio});
        EXPECT_EQ(column(ProgramDb(), "SELECT WORDER FROM training_plan_detail WHERE Plan_ID = ? ORDER BY WORDER", {plan}),
                  (QVariantList{1, 2}));
    }
    EXPECT_EQ(ReadPlanHeader(plan)->name, QString(100, QLatin1Char('x')));
    EXPECT_EQ(ReadPlanHeader(plan)->description, "notes");
    // WORDER 2 is the cardio row, second in the saved list. Its name was given with spaces around
    // it, and its end time as a null value that has to arrive as NULL and not as an empty text.
    QSqlQuery q = Exec(ProgramDb(), "SELECT Name, starttime, endtime, distance, SpeedUnit, intensity, Equipment, Icon "
                                    "FROM training_plan_detail WHERE Plan_ID = ? AND WORDER = 2", {plan});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Hills");
    EXPECT_EQ(q.value(1).toString(), "06:00 AM");
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toDouble(), 5);
    EXPECT_EQ(q.value(4).toString(), "min/km");
    EXPECT_EQ(q.value(5).toInt(), 7);
    EXPECT_EQ(q.value(6).toString(), "Trail shoes");
    EXPECT_EQ(q.value(7).toDouble(), 0);
    EXPECT_TRUE(Scalar(ProgramDb(), "SELECT distance FROM training_plan_detail WHERE Plan_ID = ? AND WORDER = 1", {plan})
                    .isNull());
    // The save deletes and rewrites the plan's rows but was given no removed workouts, so Legs and
    // its two lines must survive.
    EXPECT_EQ(workoutCount(legs), 1);
    EXPECT_EQ(lineCount(legs), 2);

    // An empty list is a valid save: it clears the rows and keeps the plan itself.
    SavePlan(plan, {"Base", "", "Training"}, {});
    EXPECT_EQ(rowsOf(plan), 0);
    EXPECT_TRUE(ReadPlanHeader(plan).has_value());
}

TEST_F(PlanRowsTest, AFailedSaveWritesNothing)
{
    const qint64 plan = addPlan("Base");
    for (int i = 1; i <= 3; ++i) addCardio(plan, 1, i, i);
    const QList<PlanRow> rows = ReadPlanRows(plan);
    // Two of the three new rows get in before the third fails. By then the old rows are deleted
    // and the header is renamed, so the checks below hold only if header, delete and inserts share
    // one transaction.
    failInsert("training_plan_detail", 3);
    EXPECT_THROW(SavePlan(plan, {"Renamed", "", "Training"}, rows), Failure);
    EXPECT_EQ(rowsOf(plan), 3);
    EXPECT_EQ(ReadPlanHeader(plan)->name, "Base");
}

TEST_F(PlanRowsTest, RemovedWorkoutsGoOnlyWhenTheyAreThePlansAndNamedByNoRow)
{
    const qint64 a = addPlan("A");
    const qint64 b = addPlan("B");
    const qint64 own = addStrength(a, 1, 1, "Legs");
    const qint64 shared = addStrength(a, 1, 2, "Back");
    const qint64 other = addStrength(b, 1, 1, "Arms");
    // The copy appends, so B now holds Arms, Legs and Back, the last two naming workouts that A
    // owns.
    CopyPlanRows(a, b, false);   // B's copy of the Back row names A's workout
    // With B's Legs row gone, A's own row is the last to name that workout, and saving A with no
    // rows frees it.
    Exec(ProgramDb(), "DELETE FROM training_plan_detail WHERE Plan_ID = ? AND Name = 'Legs'", {b});
    // Three workouts are offered for removal and one qualifies: Legs is A's and unnamed, Back is
    // A's but still named by B, and Arms is owned by B.
    SavePlan(a, {"A", "", "Training"}, {}, {own, shared, other});
    EXPECT_EQ(workoutCount(own), 0);
    EXPECT_EQ(lineCount(own), 0);
    EXPECT_EQ(workoutCount(shared), 1);
    EXPECT_EQ(workoutCount(other), 1);   // another plan's workout
}

TEST_F(PlanRowsTest, DeletingAPlanTakesItsRowsAndOnlyItsOwnWorkouts)
{
    const qint64 a = addPlan("Dana's \"plan\"");
    const qint64 b = addPlan("B");
    const qint64 legs = addStrength(a, 1, 1, "Legs", 3);
    const qint64 back = addStrength(a, 2, 1, "Back", 2);
    addCardio(a, 1, 3, 1);
    const qint64 arms = addStrength(b, 1, 1, "Arms", 2);
    // A row of A that names B's workout, which no row of B names any more.
    const qint64 lent = addStrength(b, 3, 1, "Core", 1);
    // Gives A rows that name Arms and Core, both owned by B.
    CopyPlanRows(b, a, false);
    // From here a row of A is the only one naming Core. Deleting A leaves it unnamed, and it must
    // stay because its Training_Plan_ID is B.
    Exec(ProgramDb(), "DELETE FROM training_plan_detail WHERE Plan_ID = ? AND \"Type\" = ?", {b, QString::number(lent)});
    DeletePlan(a);
    EXPECT_EQ(rowsOf(a), 0);
    EXPECT_FALSE(ReadPlanHeader(a).has_value());
    for (const qint64 id : {legs, back}) {
        EXPECT_EQ(workoutCount(id), 0);
        EXPECT_EQ(lineCount(id), 0);
    }
    EXPECT_EQ(workoutCount(arms), 1);
    EXPECT_EQ(lineCount(arms), 2);
    EXPECT_EQ(workoutCount(lent), 1) << "another plan's workout stays";
    EXPECT_EQ(lineCount(lent), 1);
    // B started with Arms and Core; the Core row was deleted above, not by DeletePlan.
    EXPECT_EQ(rowsOf(b), 1);
}

TEST_F(PlanRowsTest, ACopiedPlansWorkoutOutlivesTheDeleteOfItsSource)
{
    const qint64 a = addPlan("A");
    const qint64 b = addPlan("B");
    const qint64 legs = addStrength(a, 1, 1);
    // The copied row carries the same Type, so both plans now share one workout instead of having
    // one each. DeletePlan must therefore check for rows of other plans before it removes a
    // workout that A owns.
    CopyPlanRows(a, b, true);
    DeletePlan(a);
    EXPECT_EQ(workoutCount(legs), 1);
    EXPECT_EQ(lineCount(legs), 2);
}

TEST_F(PlanRowsTest, CopyReplacesOrAppendsAndFailsWhole)
{
    const qint64 source = addPlan("Source");
    const qint64 target = addPlan("Target");
    // These extra columns are ones that addCardio leaves unset, and speed holds a text, so a copy
    // that dropped or converted them would show.
    addCardio(source, 1, 1, 1, "Run", {{"PlannedDistance", 4}, {"calories", 300}, {"speed", "fast"}});
    addCardio(source, 1, 2, 2, "Swim");
    addCardio(target, 3, 1, 1, "Own");

    // Appending gives 1 + 2 = 3 rows. The replacing copy that follows clears those three, the
    // earlier copies included, and leaves 2.
    CopyPlanRows(source, target, false);
    EXPECT_EQ(rowsOf(target), 3);
    CopyPlanRows(source, target, true);
    EXPECT_EQ(rowsOf(target), 2);
    EXPECT_EQ(rowsOf(source), 2);
    QSqlQuery q = Exec(ProgramDb(), "SELECT Name, week, \"day\", WORDER, PlannedDistance, calories, speed "
                                    "FROM training_plan_detail WHERE Plan_ID = ? ORDER BY WORDER", {target});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Run");
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toDouble(), 4);
    EXPECT_EQ(q.value(5).toDouble(), 300);
    EXPECT_EQ(q.value(6).toString(), "fast");

    // The first copied row gets in and the second fails, after the target's old rows were cleared.
    // Finding 2 rows again means that the delete was rolled back too.
    failInsert("training_plan_detail", 2);
    EXPECT_THROW(CopyPlanRows(source, target, true), Failure);
    EXPECT_EQ(rowsOf(target), 2);
}

TEST_F(PlanRowsTest, NamesCompareWithoutCaseInAnyScriptAndCreateCutsTo100)
{
    addPlan("Base");
    addPlan("Élan");
    // SQLite's own case folding covers ASCII letters only, so "élan" would not match "Élan"
    // through NOCASE or LIKE.
    EXPECT_TRUE(PlanNameExists("base"));
    EXPECT_TRUE(PlanNameExists(" BASE "));
    EXPECT_TRUE(PlanNameExists("élan"));
    // The percent sign and underscore are LIKE wildcards; here they must count as plain
    // characters, or both names would match Base.
    EXPECT_FALSE(PlanNameExists("Base%"));
    EXPECT_FALSE(PlanNameExists("Bas_"));
    // The spaces go before the cut: 2 spaces and 110 letters become 110 letters, then 100. Cutting
    // first would leave 98.
    const qint64 id = CreatePlan("  " + QString(110, QLatin1Char('n')), " d ", "Training");
    EXPECT_EQ(ReadPlanHeader(id)->name, QString(100, QLatin1Char('n')));
    EXPECT_EQ(ReadPlanHeader(id)->description, "d");
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT numweeks FROM Training_Plans WHERE Plan_ID = ?", {id}).toInt(), 1);
    EXPECT_EQ(PlanList().size(), 3);
    // A plan is no target for its own copy, so one of the three drops out.
    EXPECT_EQ(CopyTargets(id).size(), 2);
}

} // namespace
} // namespace qv::test
