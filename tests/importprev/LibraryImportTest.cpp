// The library steps on the previous program database: workouts and strength
// exercises, cardio exercises with their fields, and training plans.
#include "ImportFixture.h"

#include "importprev/LibraryImport.h"

using namespace qv;
using qv::test::ImportTest;
using qv::test::OldSql;
using qv::test::OnFile;

namespace {

// Each test fills an old program database with oldProgramRow, runs one library step on session(),
// and reads what arrived through ProgramDb(). A step answers in two ways, and both are checked:
// the returned StepResult holds the counts, warnings, notes and failure, while lines collects the
// progress texts. Old keys do not survive the import, so the tests look up new keys by name before
// they check dependent rows. Several tests run the same step twice, since a name that is already
// present must not be added again.
class LibraryImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Id 7 is the old user whose records count; ExerciseRecordsCounted depends on it.
        makeUserDb({{"Old Ann", 7}});
        makeProgramDb();
        makeLibraryTables();
    }
    // Counts in the current program database, not the old file; the values bind to the ? marks in
    // order.
    int rows(const QString& sql, const QVariantList& values = {}) { return count(ProgramDb(), sql, values); }
    // Writes one old workout with usable defaults, so a test names only what differs. The three
    // level flags are "Yes", "yes" and Null on purpose: only the first is read as set.
    void workout(int id, const QString& name, const QVariantMap& more = {})
    {
        QVariantMap v{{"workout_id", id}, {"workout_name", name}, {"Workout_Desc", "desc"}, {"category", "Strength"},
                      {"muscle_Group", "Chest"}, {"Beginner", "Yes"}, {"Intermediate", "yes"}, {"Advanced", QVariant()}};
        // The map compares keys by exact case, so an override must spell the column as the
        // defaults do; "beginner" would add a second entry beside "Beginner".
        for (auto i = more.begin(); i != more.end(); ++i) v[i.key()] = i.value();
        oldProgramRow("workouts", v);
    }
    // Writes one exercise line of an old workout. Sets and weight are text here, to show that they
    // arrive as numbers, and goal is Null, to show that it arrives as an empty text.
    void line(int workout, const QString& exercise, const QVariant& order, const QVariant& sets = "3 sets")
    {
        oldProgramRow("workout_exercises", {{"workout_id", workout}, {"muscle_Group", "Chest"}, {"exercise", exercise},
                                            {"Sets", sets}, {"reps", 10}, {"weight", "135.5"}, {"goal", QVariant()},
                                            {"Comments", "c"}, {"intensity", 7}, {"WORDER", order}});
    }
    // The plan tables as the plans area lays them out.
    void makeCurrentPlanTables()
    {
        // NOCASE on Name makes 'marathon' and 'Marathon' equal in comparisons. The generated key
        // starts at 1 in a new table, which TrainingPlans uses when it writes details for Plan_ID
        // 1.
        Exec(ProgramDb(), "CREATE TABLE IF NOT EXISTS Training_Plans (Plan_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "Name TEXT COLLATE NOCASE, \"Desc\" TEXT, category TEXT, numweeks INTEGER DEFAULT 1)");
        // Type is text, yet for a planned strength workout it holds the key of a tp_workouts row,
        // so it has to follow that row's new key.
        Exec(ProgramDb(), "CREATE TABLE IF NOT EXISTS training_plan_detail (Plan_ID INTEGER, \"Type\" TEXT, week INTEGER, "
                          "day INTEGER, Name TEXT, Comments TEXT, distance REAL, WORDER INTEGER)");
        Exec(ProgramDb(), "CREATE TABLE IF NOT EXISTS tp_workouts (workout_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "workout_name TEXT, Workout_Desc TEXT, Training_Plan_ID INTEGER, week INTEGER, day INTEGER, WType TEXT)");
        Exec(ProgramDb(), "CREATE TABLE IF NOT EXISTS tp_workout_exercises (workout_id INTEGER, WORDER INTEGER, "
                          "\"Group\" TEXT, exercise TEXT, Sets REAL, reps REAL, weight REAL, rest TEXT, goal TEXT, "
                          "Comments TEXT, Tempo TEXT)");
    }
};

TEST_F(LibraryImportTest, WorkoutsAndStrengthExercises)
{
    // Seeded before the run, so that old workout 2, "Legs", meets a name already taken.
    Exec(ProgramDb(), "INSERT INTO workouts (workout_name, category) VALUES ('LEGS', 'Cardio')");
    workout(1, "Push Day");
    workout(2, "Legs");                                     // exists in another case and category
    workout(3, "Push Day", {{"category", "strength "}});    // second of one name: skipped
    // Lower case and a trailing space: this category is not the exact word "Strength", so it must
    // come over unchanged.
    workout(4, "Ann's Arms", {{"category", "strength "}, {"Beginner", ""}});
    line(1, "Fly", 2);
    line(1, "Bench", QVariant(), QVariant());   // no WORDER: its place; no Sets: 0
    line(1, "Dips", 5);
    line(2, "Squat", 1);
    line(4, "Curl", 1);
    // The category "Other" is there to be replaced: an imported strength exercise gets "Strength
    // Training" whatever it had before.
    oldProgramRow("strength_exercises", {{"exercise", "Bench Press"}, {"muscle_Group", "Chest"}, {"category", "Other"},
                                         {"Beginner", "Yes"}, {"Intermediate", "no"}, {"Advanced", 0}, {"Perc_Lift", 80},
                                         {"image1", "bench.jpg"}});
    // SQLite's own case folding covers ASCII letters only, so matching this name with 'übung'
    // needs a comparison that folds Ü as well.
    oldProgramRow("strength_exercises", {{"exercise", "ÜBUNG"}});
    Exec(ProgramDb(), "INSERT INTO strength_exercises (exercise, category) VALUES ('übung', 'Cardio')");
    // Counted after the seed rows and before the step, so the checks below measure only what the
    // step adds.
    const int workoutsBefore = rows("SELECT COUNT(*) FROM workouts");
    const int exercisesBefore = rows("SELECT COUNT(*) FROM strength_exercises");

    const StepResult r = Importexercises(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join("\n").toStdString();
    // The two are Push Day and Ann's Arms; Legs and the second Push Day are skipped.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM workouts"), workoutsBefore + 2);
    // Only Bench Press is new, because ÜBUNG matches the seeded übung.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM strength_exercises"), exercisesBefore + 1);
    EXPECT_TRUE(lines.contains("Adding Workout : Push Day"));
    EXPECT_TRUE(lines.contains("Adding Strength Exercise : Bench Press"));

    const qint64 push = Scalar(ProgramDb(), "SELECT workout_id FROM workouts WHERE workout_name = 'Push Day'").toLongLong();
    // The flags "Yes", "yes" and Null give 1, 0 and 0, hence "100". Joining with || yields Null if
    // one part is Null, so this also proves that the missing flag was stored as a number.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category || '|' || \"Group\" || '|' || Beginner || Intermediate || Advanced "
                                  "FROM workouts WHERE workout_id = ?", {push}),
              "Strength Training|Chest|100");
    // The name is bound rather than written into the SQL because of its apostrophe.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM workouts WHERE workout_name = ?", {"Ann's Arms"}), "strength ");
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Beginner FROM workouts WHERE workout_name = ?", {"Ann's Arms"}).toInt(), 0);
    // Lines in WORDER, exercise, Sets order, on the new key.
    EXPECT_EQ(column(ProgramDb(), "SELECT exercise || ':' || WORDER || ':' || Sets FROM workout_exercises WHERE workout_id = ? "
                                  "ORDER BY rowid", {push}),
              (QVariantList{"Bench:1:0.0", "Fly:2:3.0", "Dips:5:3.0"}));
    // All three lines must match: the missing rest, Tempo and goal are empty texts rather than
    // Null, and each line carries the name of its workout.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM workout_exercises WHERE workout_id = ? AND workout_name = 'Push Day' AND rest = '' "
                   "AND Tempo = '' AND goal = '' AND weight = 135.5 AND intensity = '7'", {push}),
              3);
    // Squat belonged to the skipped Legs; a skipped workout must not leave lines behind or add
    // them to the existing one.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM workout_exercises WHERE exercise = 'Squat'"), 0);

    const auto ex = [&](const QString& c) {
        return Scalar(ProgramDb(), "SELECT \"" + c + "\" FROM strength_exercises WHERE exercise = 'Bench Press'");
    };
    EXPECT_EQ(ex("category"), "Strength Training");
    EXPECT_EQ(ex("Beginner").toInt(), 1);
    EXPECT_EQ(ex("Intermediate").toInt(), 0);
    EXPECT_EQ(ex("Perc_Lift").toDouble(), 80);
    EXPECT_EQ(ex("image1"), "bench.jpg");
    // Only the file name of the picture is taken over; the step does not create the picture
    // itself.
    EXPECT_FALSE(QFile::exists(folder() + "/images/bench.jpg"));

    // A second run adds nothing.
    const StepResult again = Importexercises(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM workouts"), workoutsBefore + 2);
}

// Makes the fifth exercise line fail after the workout and four lines went in, then checks that
// neither library table has grown.
TEST_F(LibraryImportTest, WorkoutFailureRollsBack)
{
    workout(1, "Push Day");
    for (int i = 1; i <= 6; ++i) line(1, "Ex " + QString::number(i), i);
    oldProgramRow("strength_exercises", {{"exercise", "Bench Press"}});
    // ABORT undoes just the refused statement and leaves earlier ones in place, so the workout can
    // disappear only if the step rolls back its own transaction. A temp trigger belongs to this
    // connection and leaves the schema of the main database alone.
    Exec(ProgramDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.workout_exercises WHEN NEW.exercise = 'Ex 5' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int workoutsBefore = rows("SELECT COUNT(*) FROM workouts"), exercisesBefore = rows("SELECT COUNT(*) FROM strength_exercises");
    const StepResult r = Importexercises(session());
    // Dropped before the checks, so it goes away even if one of them fails.
    Exec(ProgramDb(), "DROP TRIGGER temp.refuse");
    // The message must lead the user to the record: the old file, the table, the row and the
    // workout. Row 5 is "Ex 5", fifth both as written and by WORDER.
    EXPECT_TRUE(r.failure.startsWith("Error Importing Workout Library : qv.mdb, table workout_exercises, row 5 (\"Push Day\")"))
        << r.failure.toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM workouts"), workoutsBefore);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM strength_exercises"), exercisesBefore);
}

// Existing exercises keep their own values and gain only the fields they lack; new ones come over
// with their category translated.
TEST_F(LibraryImportTest, CardioExercisesAndTheirFields)
{
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category) VALUES ('Ergo Row', 'Other')");
    // Fields A and B are marked 'mine', so an overwrite by the old values would show.
    Exec(ProgramDb(), "INSERT INTO exercise_templates (Name, Field_Name, \"Value\", WORDER) VALUES "
                      "('Ergo Row', 'A', 'mine', 1), ('Ergo Row', 'B', 'mine', 2)");
    // Differs from 'Ergo Row' only in case, so it counts as present and its category must not
    // replace 'Other'.
    oldProgramRow("exercises", {{"Name", "ergo row"}, {"category", "Fitness"}});
    oldProgramRow("exercises", {{"Name", "Spin"}, {"category", "Fitness"}, {"Comments", QVariant()}});
    oldProgramRow("exercises", {{"Name", "Hike"}, {"category", "fitness"}});
    oldProgramRow("exercises", {{"Name", "Swim's"}, {"category", QVariant()}});
    // Three fields for an exercise that has two of them: only C is missing.
    for (const char* f : {"A", "B", "C"})
        oldProgramRow("exercise_templates", {{"Name", "Ergo Row"}, {"Field_Name", f}, {"Value", "old"}, {"Formula", "x*2"},
                                             {"units", "m"}, {"WORDER", 3}});
    // Fields without an exercise of that name must not be imported.
    oldProgramRow("exercise_templates", {{"Name", "Ghost"}, {"Field_Name", "A"}});

    const StepResult r = importcardioexercises(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(lines, QStringList{"Adding Exercises..."});
    // Spin, Hike and Swim's. Field C, added to the existing Ergo Row, is not part of this count.
    EXPECT_EQ(r.added, 3);
    // Only the exact word "Fitness" becomes "Training"; "fitness" on Hike stays as it is.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM exercises WHERE Name = 'Spin'"), "Training");
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Comments FROM exercises WHERE Name = 'Spin'"), "");
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM exercises WHERE Name = 'Hike'"), "fitness");
    // A missing category stays Null, unlike missing Comments, which become an empty text.
    EXPECT_TRUE(Scalar(ProgramDb(), "SELECT category FROM exercises WHERE Name = ?", {"Swim's"}).isNull());
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM exercises WHERE Name = 'Ergo Row'"), "Other");
    // IFNULL keeps the joined text from turning Null where the seeded fields have no formula or
    // units. A and B show their own values with both parts empty; C shows the old ones.
    EXPECT_EQ(column(ProgramDb(), "SELECT Field_Name || ':' || \"Value\" || ':' || IFNULL(Formula, '') || ':' || "
                                  "IFNULL(units, '') || ':' || WORDER FROM exercise_templates WHERE Name = 'Ergo Row' ORDER BY Field_Name"),
              (QVariantList{"A:mine:::1", "B:mine:::2", "C:old:x*2:m:3"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM exercise_templates WHERE Name = 'Ghost'"), 0);

    const StepResult again = importcardioexercises(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM exercise_templates WHERE Name = 'Ergo Row'"), 3);
}

// An old file without the units column costs only that value: the fields still arrive.
TEST_F(LibraryImportTest, CardioFieldsWithoutUnits)
{
    // SetUp already built this file with the units column, so it is removed and built again.
    QFile::remove(programDb());
    makeProgramDb();
    // "table.column" names a column to leave out of the old layout.
    makeLibraryTables({"exercise_templates.units"});
    oldProgramRow("exercises", {{"Name", "Spin"}});
    for (const char* f : {"A", "B"}) oldProgramRow("exercise_templates", {{"Name", "Spin"}, {"Field_Name", f}});
    const StepResult r = importcardioexercises(session());
    EXPECT_TRUE(r.ok());
    // Two fields lack the column but there is one warning, so it is given for the column and not
    // for each row.
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].startsWith("Error Importing exercise : the table exercise_templates has no column units"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM exercise_templates WHERE Name = 'Spin' AND units IS NULL"), 2);
}

// Follows a plan through its three levels: the plan, its detail rows, and the strength workouts
// that detail rows point to by Type.
TEST_F(LibraryImportTest, TrainingPlans)
{
    makeCurrentPlanTables();
    Exec(ProgramDb(), "INSERT INTO Training_Plans (Name, \"Desc\") VALUES ('marathon', 'mine')");
    Exec(ProgramDb(), "INSERT INTO training_plan_detail (Plan_ID, Name) VALUES (1, 'kept')");
    // The name has to lose its outer spaces, and OldOnly has no counterpart in the current table,
    // which must not stop the plan.
    oldProgramRow("Training_Plans", {{"Plan_ID", 10}, {"Name", "  Base Plan  "}, {"category", "Running"}, {"Desc", "d"},
                                     {"numweeks", 4}, {"OldOnly", "x"}});
    // Matches the seeded 'marathon' without regard to case, so neither this plan nor its detail
    // row may come over.
    oldProgramRow("Training_Plans", {{"Plan_ID", 11}, {"Name", "Marathon"}, {"Desc", "old"}});
    // An empty Type marks an ordinary entry, which needs no planned workout.
    oldProgramRow("training_plan_detail", {{"Plan_ID", 10}, {"Type", ""}, {"week", 1}, {"day", 2}, {"Name", "Run"}, {"distance", 5}});
    // Points to tp_workouts row 55 below, which exists, so it comes over with a new Type.
    oldProgramRow("training_plan_detail", {{"Plan_ID", 10}, {"Type", "55"}, {"week", 1}, {"day", 3}, {"Name", "Legs"}});
    // No tp_workouts row 99 exists. Keeping the entry would leave it pointing at nothing, so it is
    // left out and counted in a note.
    oldProgramRow("training_plan_detail", {{"Plan_ID", 10}, {"Type", "99"}, {"week", 2}, {"day", 3}, {"Name", "Gone"}});
    oldProgramRow("training_plan_detail", {{"Plan_ID", 11}, {"week", 1}, {"day", 1}, {"Name", "Not mine"}});
    oldProgramRow("tp_workouts", {{"workout_id", 55}, {"workout_name", "Legs"}, {"Training_Plan_ID", 10}, {"week", 1}, {"day", 3},
                                  {"WType", "strength"}});
    oldProgramRow("tp_workout_exercises", {{"workout_id", 55}, {"WORDER", 1}, {"exercise", "Squat"}, {"Sets", 3}});

    const StepResult r = ImportTP(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(lines, QStringList{"Adding Training Plans..."});
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.skipped, 1);
    ASSERT_EQ(r.notes.size(), 2);
    EXPECT_EQ(r.notes[0], "the plan \"Marathon\" exists; it was not imported again.");
    EXPECT_TRUE(r.notes[1].startsWith("1 planned strength workouts were left out"));

    const qint64 plan = Scalar(ProgramDb(), "SELECT Plan_ID FROM Training_Plans WHERE Name = 'Base Plan'").toLongLong();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category || '|' || \"Desc\" || '|' || numweeks FROM Training_Plans WHERE Plan_ID = ?", {plan}),
              "Running|d|4");
    // "Gone" is absent, and "Not mine" stayed behind with its plan.
    EXPECT_EQ(column(ProgramDb(), "SELECT Name FROM training_plan_detail WHERE Plan_ID = ? ORDER BY week, day", {plan}),
              (QVariantList{"Run", "Legs"}));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT distance FROM training_plan_detail WHERE Name = 'Run'").toDouble(), 5);
    // Type must hold the key that the copied workout got in the current table; the old 55 could
    // belong to another workout there.
    const QString type = Scalar(ProgramDb(), "SELECT \"Type\" FROM training_plan_detail WHERE Name = 'Legs'").toString();
    const qint64 placed = Scalar(ProgramDb(), "SELECT workout_id FROM tp_workouts WHERE Training_Plan_ID = ?", {plan}).toLongLong();
    EXPECT_EQ(type, QString::number(placed));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tp_workout_exercises WHERE workout_id = ? AND exercise = 'Squat'", {placed}), 1);
    // The existing plan keeps exactly its own detail, with nothing merged from the old Marathon.
    EXPECT_EQ(column(ProgramDb(), "SELECT Name FROM training_plan_detail WHERE Plan_ID = 1"), QVariantList{"kept"});

    const StepResult again = ImportTP(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Training_Plans"), 2);
    // One kept row plus Run and Legs; the second run must not repeat the details either.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM training_plan_detail"), 3);
}

// Without tp_workouts no Type can be resolved, so entries that carry one are left out while the
// rest of the plan still arrives.
TEST_F(LibraryImportTest, PlannedWorkoutsWithoutTheirTablesAreLeftOut)
{
    makeCurrentPlanTables();
    OnFile(programDb(), [](QSqlDatabase& db) { OldSql(db, "DROP TABLE tp_workouts"); });
    oldProgramRow("Training_Plans", {{"Plan_ID", 10}, {"Name", "P"}});
    oldProgramRow("training_plan_detail", {{"Plan_ID", 10}, {"Type", "55"}, {"Name", "Legs"}});
    // Null means the same as an empty Type: an ordinary entry.
    oldProgramRow("training_plan_detail", {{"Plan_ID", 10}, {"Type", QVariant()}, {"Name", "Run"}});
    const StepResult r = ImportTP(session());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(column(ProgramDb(), "SELECT Name FROM training_plan_detail"), QVariantList{"Run"});
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].startsWith("1 planned strength workouts were left out"));
}

// The three steps treat a missing file differently: the first two fail, each with its own text,
// while the plan step succeeds quietly.
TEST_F(LibraryImportTest, MissingProgramDatabase)
{
    QFile::remove(programDb());
    EXPECT_EQ(Importexercises(session()).failure, MissingWorkoutLibraryText());
    EXPECT_EQ(importcardioexercises(session()).failure, MissingProgramDbText());
    const StepResult plans = ImportTP(session());
    EXPECT_TRUE(plans.ok());
    // No step may announce its work before it knows that the file is there.
    EXPECT_TRUE(lines.isEmpty());
}

// The two flag readers differ on purpose here: WorkoutFlag wants the exact word "Yes" or a true
// value, while ExerciseFlag ignores case and also takes nonzero numbers such as -1.
TEST_F(LibraryImportTest, FlagsAndNumbers)
{
    EXPECT_TRUE(WorkoutFlag("Yes"));
    EXPECT_TRUE(WorkoutFlag(true));
    // Lower-case "yes" is not set here, which is why Push Day ends up with Intermediate 0.
    for (const QVariant& v : {QVariant("yes"), QVariant(""), QVariant(), QVariant(false)}) EXPECT_FALSE(WorkoutFlag(v));
    for (const QVariant& v : {QVariant("Yes"), QVariant("TRUE"), QVariant(true), QVariant(-1), QVariant(2.0)}) EXPECT_EQ(ExerciseFlag(v), 1);
    for (const QVariant& v : {QVariant("No"), QVariant(""), QVariant(), QVariant(0)}) EXPECT_EQ(ExerciseFlag(v), 0);
    // The number at the start counts and the text after it is dropped; Null gives 0.
    EXPECT_EQ(OldLibraryNumber("3 sets"), 3);
    EXPECT_EQ(OldLibraryNumber(QVariant()), 0);
}

TEST_F(LibraryImportTest, ExerciseRecordsCounted)
{
    makeLogTables();
    // Rows 1 and 2 belong to old user 7 and row 3 to user 8, so two records are found.
    for (int k = 1; k <= 3; ++k)
        oldRow("calendar", {{"key", k}, {"User_ID", k == 3 ? 8 : 7}, {"Date", "2014-03-12"}, {"Name", "Run"}, {"workouttype", "Exercise"}});
    EXPECT_TRUE(importExercise(session()).ok());
    EXPECT_EQ(lines, QStringList{"2 Exercise Records Found."});
}

} // namespace
