// The library's rows without windows: the seed, saving and deleting
// exercises, groups and workout types.
#include "LibraryFixture.h"

#include "strength/library/ExerciseGroupRows.h"
#include "strength/library/StrengthExerciseRows.h"
#include "strength/library/WorkoutTypeRows.h"

using namespace qv;
using qv::test::LibraryTest;

namespace {

class LibraryRowsTest : public LibraryTest {};

TEST_F(LibraryRowsTest, SeedNamesOnlyKnownGroupsAndEquipmentAndRunsTwiceWithoutAdding)
{
    // startWithTypes is not called here, because it would empty the seeded library under test. The
    // lower bound leaves room for the seed to grow.
    EXPECT_GE(programCount("SELECT COUNT(*) FROM strength_exercises WHERE category = 'Strength Training'"), 60);
    // Counts exercises whose group is not listed under their own type. An exercise with a NULL
    // group would be counted too, since NULL equals nothing.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises s WHERE NOT EXISTS (SELECT 1 FROM \"groups\" g "
                           "WHERE g.category = s.category AND g.\"Group\" = s.\"Group\")"),
              0);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises s WHERE NOT EXISTS "
                           "(SELECT 1 FROM strength_equipment e WHERE e.Equipment = s.Equipment)"),
              0);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM \"groups\" WHERE \"Group\" = 'Supersets'"), 1);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_equipment WHERE Equipment = 'Dumbbell'"), 1);
    // Every type of the seed is one of the editor's types; lifts are the editor's lifts.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises WHERE Type NOT IN ('Aerobic', 'Free Weights', "
                           "'Functional', 'Sport Specific', 'Machine', 'Isometric', 'Kettlebells', 'Pilates', "
                           "'Plyometrics', 'Physio', 'Resistance', 'Stretch', 'Swiss Ball', 'Yoga')"),
              0);
    // A lift is optional, but one that is set needs both a known name and a percentage.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises WHERE Lift IS NOT NULL AND "
                           "(Lift NOT IN ('Squat', 'Bench Press', 'Deadlift') OR Perc_Lift IS NULL)"),
              0);
    EXPECT_GE(programCount("SELECT COUNT(*) FROM strength_exercises WHERE Type = 'Stretch'"), 3);

    const auto counts = [this] {
        return QList<int>{programCount("SELECT COUNT(*) FROM strength_exercises"),
                          programCount("SELECT COUNT(*) FROM \"groups\""),
                          programCount("SELECT COUNT(*) FROM strength_equipment")};
    };
    const QList<int> before = counts();
    // Runs the library's seed steps a second time on the filled tables. Each script is split
    // first, because Qt's SQLite driver executes one statement per call.
    for (const SchemaStep& step : SchemaSteps(DbKind::Program)) {
        if (!step.name.contains("strength_library")) continue;
        for (const QString& statement : SplitSqlStatements(step.sql)) Exec(ProgramDb(), statement);
    }
    EXPECT_EQ(counts(), before);
}

TEST_F(LibraryRowsTest, EquipmentIsTrimmedBeforeItsLookUpAndKeptWhole)
{
    startWithTypes({"Strength Training"});
    // startWithTypes leaves the equipment table alone, so the checks below count from the number
    // already there.
    const int equipment = programCount("SELECT COUNT(*) FROM strength_equipment");
    StrengthExercise e;
    e.exercise = " Step Up ";
    e.category = "Strength Training";
    e.equipment = " Plyo Box";
    // With no id given the exercise is new; the returned id lets the later saves change this same
    // row.
    const SaveResult first = SaveExercise(e, std::nullopt);
    EXPECT_TRUE(first.equipmentAdded);
    // Differs from the stored "Plyo Box" only in letter case, so no second entry is added.
    e.equipment = "plyo box";
    EXPECT_FALSE(SaveExercise(e, first.id).equipmentAdded);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_equipment"), equipment + 1);
    // Letter case counts in no script.
    e.equipment = "Übungsband";
    EXPECT_TRUE(SaveExercise(e, first.id).equipmentAdded);
    // The last spelling writes the first letter as U followed by a combining diaeresis. It matches
    // only if composed and decomposed forms are treated as equal, which folding the case alone
    // does not do.
    for (const QString& same : {QString("ÜBUNGSBAND"), QString("übungsband "), QString("U\u0308bungsband")}) {
        e.equipment = same;
        EXPECT_FALSE(SaveExercise(e, first.id).equipmentAdded) << same.toStdString();
    }
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_equipment"), equipment + 2);
    EXPECT_EQ(exerciseValue(first.id, "exercise").toString(), "Step Up");

    // The name has 55 + 5 = 60 characters. The equipment table keeps all of them, while the
    // exercise row keeps the first 50, which are all "x".
    const QString sixty = QString(55, 'x') + "Rack!";
    e.equipment = sixty;
    SaveExercise(e, first.id);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_equipment WHERE Equipment = ?", {sixty}), 1);
    EXPECT_EQ(exerciseValue(first.id, "Equipment").toString(), sixty.left(50));
}

TEST_F(LibraryRowsTest, SaveFindsTheRowByKeyElseByNameAndType)
{
    startWithTypes({"Strength Training", "Home"});
    const qint64 gym = addExercise("Curl", "Strength Training");
    const qint64 home = addExercise("Curl", "Home");

    StrengthExercise e;
    e.exercise = "Curl";
    e.category = "Home";
    e.reptime = 2.5;
    // Without an id the row is found by name and type together, so the "Curl" of "Home" is taken
    // and the one of "Strength Training" is left alone.
    EXPECT_EQ(SaveExercise(e, std::nullopt).id, home);   // a new exercise of an existing name and type
    const qint64 press = addExercise("Überzug", "Home");
    e.exercise = "üBERZUG";
    EXPECT_EQ(SaveExercise(e, std::nullopt).id, press) << "letters of any script fold";
    e.exercise = "Curl";
    e.exercise = "Cable Curl";
    // With an id the name plays no part in finding the row: this one is renamed, and it also moves
    // to "Home" with the saved category.
    EXPECT_EQ(SaveExercise(e, gym).id, gym);             // the listed row, whatever its name
    e.exercise = "Rope Curl";
    EXPECT_EQ(SaveExercise(e, gym).id, gym);
    // The three rows are the two first curls and the press; none of the saves so far has added
    // one.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), 3);
    EXPECT_EQ(exerciseValue(gym, "category").toString(), "Home");
    EXPECT_EQ(exerciseValue(home, "exercise").toString(), "Curl");
    EXPECT_DOUBLE_EQ(exerciseValue(home, "reptime").toDouble(), 2.5);

    // A row deleted meanwhile is written again as a new row.
    Exec(ProgramDb(), "DELETE FROM strength_exercises WHERE exercise_id = ?", {gym});
    // The id no longer exists and no row is named "Rope Curl", so a row is inserted. Its id must
    // lie above that of the other curl, which shows that no existing curl was overwritten.
    EXPECT_GT(SaveExercise(e, gym).id, home);
}

TEST_F(LibraryRowsTest, DeleteRemovesOneRowAndTheSecondaryGroupsOfAnUnusedName)
{
    startWithTypes({"Strength Training", "Home"});
    const qint64 gym = addExercise("Curl", "Strength Training");
    const qint64 home = addExercise("Curl", "Home");
    // Secondary groups hang on the exercise's name and not on its id, so both curls share this one
    // row.
    Exec(ProgramDb(), "INSERT INTO muscle_associations (exercise, \"Group\") VALUES ('Curl', 'Forearms')");

    // The name is still used by the other curl, so its secondary group has to stay.
    DeleteExercise(gym);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises WHERE exercise_id = ?", {home}), 1);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM muscle_associations"), 1);
    DeleteExercise(home);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), 0);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM muscle_associations"), 0);
}

TEST_F(LibraryRowsTest, DuplicateNamesFoldTheCaseOfEveryLetter)
{
    // One type bears the same name as a group of the other type, which shows that types and groups
    // are looked up apart.
    startWithTypes({"Übung", "Home"});
    addGroup("Home", "Biceps");
    addGroup("Home", "Übung");
    for (const char* name : {"biceps", "BICEPS", "übung", "ÜBUNG"}) {
        EXPECT_TRUE(GroupExists("Home", QString::fromUtf8(name))) << name;
        // The same names must not be found under the other type, because a group is looked up
        // within its type.
        EXPECT_FALSE(GroupExists("Übung", QString::fromUtf8(name))) << name;
    }
    EXPECT_TRUE(WorkoutTypeExists(QString::fromUtf8("übung")));
    EXPECT_TRUE(WorkoutTypeExists("HOME"));
    // The whole name has to match; a beginning is not enough.
    EXPECT_FALSE(WorkoutTypeExists("Hom"));
}

TEST_F(LibraryRowsTest, WorkoutTypeStoresEveryFieldByName)
{
    startWithTypes({"Split"});
    WorkoutType t;
    t.category = "Split";
    // Each caption is different, so two swapped columns would show.
    for (int k = 0; k < 12; ++k) t.captions[k] = QString("C%1").arg(k + 1);
    // Positions count from 0, so these are the flags of fields 1, 11 and 12. The four kinds below
    // belong to fields 9 to 12.
    t.shows[0] = t.shows[10] = t.shows[11] = true;
    t.kinds = {"Number", "Text", "Text", "Number"};
    ASSERT_TRUE(SaveWorkoutType(t));
    // Reads as "C12", then 1 and 1 for fields 11 and 12, 0 for field 2, and "Number" as the kind
    // of field 12.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT caption12 || show11 || show12 || show2 || type12 FROM workout_categories")
                  .toString(),
              "C12110Number");
    const std::optional<WorkoutType> back = FetchWorkoutType("split");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->captions, t.captions);
    EXPECT_EQ(back->shows, t.shows);
    EXPECT_EQ(back->kinds, t.kinds);
    // A yes/no value of an imported file (-1) reads as set.
    Exec(ProgramDb(), "UPDATE workout_categories SET show3 = -1");
    EXPECT_TRUE(FetchWorkoutType("Split")->shows[2]);
    // A save only updates a type that exists; for an unknown name it returns false.
    t.category = "Nothing";
    EXPECT_FALSE(SaveWorkoutType(t));
}

} // namespace
