// The workout-log step: which old calendar items come over, their times,
// durations and details under the new keys, a second run, a failure halfway
// and an old file of an older layout.
#include "ImportFixture.h"

#include "core/Numbers.h"
#include "importprev/WorkoutLogImport.h"

using namespace qv;
using qv::test::ImportTest;

namespace {

// Writes old calendar items with their sets, exercise details and template fields, then runs
// ImportStrength and reads the current user database. The step picks items by user and kind, gives
// each a new calendar key, and stores the details under that key. One old user, id 7, is imported
// into the new user Ann, so the tests can tell whose rows came over. Reruns and failures are
// judged by row counts over the calendar and its detail tables.
class WorkoutLogImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The imported rows carry the current user's id, so a user has to exist and be selected
        // before a step runs.
        SetCurrentUser(AddUser("Ann"));
        makeUserDb({{"Old Ann", 7}});
    }
    int calendarRows() { return userRows("SELECT COUNT(*) FROM calendar WHERE User_ID = ?", {user()}); }
    // Adds up the three detail tables without a user filter, so a leftover row under any user
    // shows.
    int detailRows()
    {
        return userRows("SELECT (SELECT COUNT(*) FROM Daily_Weights) + (SELECT COUNT(*) FROM daily_exercise) "
                        "+ (SELECT COUNT(*) FROM daily_templates)");
    }
    // Writes an old calendar item with values that need converting: a start time behind the zero
    // date 1899-12-30, a duration in hours, a Complete of -1 and a comment with outer spaces.
    void item(int key, const QVariant& kind, const QVariant& name, const QString& date = "2014-03-12 00:00:00",
              const QVariantMap& more = {})
    {
        QVariantMap v{{"key", key}, {"User_ID", 7}, {"Date", date}, {"Name", name}, {"workouttype", kind},
                      {"starttime", "1899-12-30 07:15:00"}, {"duration", "01:30:00"}, {"intensity", "3 Hard"},
                      {"Complete", -1}, {"calories_burned", 250.5}, {"comment", "  good  "}};
        for (auto i = more.begin(); i != more.end(); ++i) v[i.key()] = i.value();
        oldRow("calendar", v);
    }
    // Writes one old set for the calendar item with this key. Name and Comments have outer spaces
    // that the import must remove.
    void set(int key, int order, const QString& exercise = "Bench Press")
    {
        oldRow("daily_weights", {{"key", key}, {"Date", "2014-03-12 00:00:00"}, {"Name", " Chest Day "}, {"Exdone", true},
                                 {"muscle_Group", "Chest"}, {"exercise", exercise}, {"Sets", 1}, {"reps", 10},
                                 {"weight", 135.5}, {"rest", "01:00"}, {"goal", "10"}, {"intensity", 7},
                                 {"Comments", " easy "}, {"Tempo", "2-1-2"}, {"duration", ""}, {"WORDER", order}});
    }
};

TEST_F(WorkoutLogImportTest, KindsTimesValuesAndDetails)
{
    makeLogTables();
    item(1, "Strength", "Chest Day");
    // Has no start time and a one-digit hour in its duration.
    item(2, "Exercise", "Morning Run", "2014-03-11 00:00:00", {{"starttime", QVariant()}, {"duration", "1:30:00"}});
    // The index k - 3 gives keys 3, 4 and 5 one kind each, none of which this step takes.
    for (int k = 3; k <= 5; ++k) item(k, QStringList{"Appointment", "Endurance", "Nutrition"}[k - 3], "Other");
    // Starts late enough for its end time to pass midnight, and its duration cannot be read.
    item(6, "strength", "Lower case", "2014-03-13 00:00:00", {{"starttime", "1899-12-30 23:30:00"}, {"duration", "abc"}});
    item(7, QVariant(), "No kind");
    item(8, "Strength", QVariant());   // no name
    item(9, "Strength", "No duration", "2014-03-14 00:00:00", {{"duration", QVariant()}});
    item(13, "Strength", "");   // read as Null: the reader cannot tell an empty text from Null
    item(10, "Strength", "Bad date", "someday");
    // Belongs to old user 8 and must not come over.
    oldRow("calendar", {{"key", 12}, {"User_ID", 8}, {"Date", "2014-03-12"}, {"Name", "Theirs"}, {"workouttype", "Strength"}});
    set(1, 1);
    set(1, 2, "Fly");
    set(6, 1);   // a kind other than "Strength" takes no details
    // Leaves out columns such as cadence and maxhr, to show what is stored in their place.
    oldRow("daily_exercise", {{"key", 2}, {"Date", "2014-03-11 00:00:00"}, {"Name", " Run "}, {"Type", " Easy "},
                              {"starttime", QVariant()}, {"Comments", " fine "}, {"distance", 5.5},
                              {"distanceunit", "Miles"}, {"duration", "00:45:00"}, {"avghr", 140}, {"zone1", "00:10:00"},
                              {"intensity", 4}, {"SubPhase", " Base "}});
    for (int i = 1; i <= 3; ++i)
        oldRow("daily_templates", {{"key", 2}, {"Date", "2014-03-11 00:00:00"}, {"Field_Name", "Field " + QString::number(i)},
                                   {"field_Value", i}, {"field_Formula", ""}, {"WORDER", i}});

    const StepResult r = ImportStrength(session());
    ASSERT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    // Old keys 1, 2, 6 and 9.
    EXPECT_EQ(r.added, 4);

    // Strength, Exercise and "strength", by date.
    const QVariantList names = column(UserDb(), "SELECT Name FROM calendar WHERE User_ID = ? ORDER BY \"key\"", {user()});
    // New keys follow the date and not the old key: Morning Run of 11 March comes before Chest Day
    // of 12 March, though its old key is higher.
    EXPECT_EQ(names, (QVariantList{"Morning Run", "Chest Day", "Lower case", "No duration"}));
    EXPECT_EQ(lines.first(), "Adding Workout :Morning Run date : 11-Mar-14");
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(r.warnings.size(), 2);   // the unreadable date and duration
    EXPECT_TRUE(r.warnings.join("\n").contains("cannot be read (key): 10.")) << r.warnings.join("\n").toStdString();
    EXPECT_TRUE(r.warnings.join("\n").contains("Lower case on 2014-03-13"));

    const auto cal = [&](const QString& name, const QString& column) {
        return userValue("SELECT \"" + column + "\" FROM calendar WHERE Name = ? AND User_ID = ?", {name, user()});
    };
    EXPECT_EQ(cal("Chest Day", "activity"), "Strength");
    EXPECT_EQ(cal("Chest Day", "category"), "Strength");
    EXPECT_EQ(cal("Chest Day", "Date"), "2014-03-12");
    EXPECT_EQ(cal("Chest Day", "starttime"), "07:15 AM");
    // The end is 45 minutes after the start and does not use the duration, which is 90 minutes
    // here.
    EXPECT_EQ(cal("Chest Day", "endtime"), "08:00 AM");
    // Stored as minutes in text: 01:30:00 is 60 + 30 = 90.
    EXPECT_EQ(cal("Chest Day", "duration"), "90");
    // Only the leading number of "3 Hard" is kept.
    EXPECT_EQ(cal("Chest Day", "intensity").toDouble(), 3);
    // The old -1 becomes 1.
    EXPECT_EQ(cal("Chest Day", "Complete").toInt(), 1);
    EXPECT_EQ(cal("Chest Day", "cals_burned").toDouble(), 250.5);
    EXPECT_EQ(cal("Chest Day", "comment"), "good");
    EXPECT_EQ(cal("Chest Day", "sendtodevice").toInt(), 0);
    EXPECT_EQ(cal("Morning Run", "starttime"), "09:30 AM");   // no old start: the clock's
    EXPECT_EQ(cal("Morning Run", "endtime"), "10:15 AM");
    EXPECT_EQ(cal("Morning Run", "duration"), "90");
    EXPECT_EQ(cal("Lower case", "activity"), "strength");
    EXPECT_EQ(cal("Lower case", "starttime"), "11:30 PM");
    // 11:30 PM plus 45 minutes wraps to 12:15 AM, while the Date stays that of the start.
    EXPECT_EQ(cal("Lower case", "endtime"), "12:15 AM");
    EXPECT_EQ(cal("Lower case", "Date"), "2014-03-13");
    // An unreadable duration gives 0 and a warning; a missing one, as in "No duration", gives 0
    // without a warning.
    EXPECT_EQ(cal("Lower case", "duration"), "0");
    EXPECT_EQ(cal("No duration", "duration"), "0");

    // Details under the new keys.
    const qint64 chest = cal("Chest Day", "key").toLongLong(), run = cal("Morning Run", "key").toLongLong();
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM Daily_Weights"), 2);
    // Both sets must match on all of these values, which covers the trimmed texts, the true Exdone
    // stored as 1, and muscle_Group stored in "Group".
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ? AND User_ID = ? AND \"Date\" = '2014-03-12' "
                       "AND Name = 'Chest Day' AND Exdone = 1 AND \"Group\" = 'Chest' AND Sets = 1 AND reps = 10 "
                       "AND weight = 135.5 AND rest = '01:00' AND Comments = 'easy' AND Tempo = '2-1-2' AND intensity = 7",
                       {chest, user()}),
              2);
    EXPECT_EQ(column(UserDb(), "SELECT exercise FROM Daily_Weights ORDER BY WORDER"), (QVariantList{"Bench Press", "Fly"}));
    const auto ex = [&](const QString& column) {
        return userValue("SELECT \"" + column + "\" FROM daily_exercise WHERE \"key\" = ?", {run});
    };
    EXPECT_EQ(ex("Name"), "Run");
    EXPECT_EQ(ex("Date"), "2014-03-11");
    EXPECT_EQ(ex("starttime"), "09:30 AM");
    // The old Type is used twice: unchanged in Type, and trimmed in Phase.
    EXPECT_EQ(ex("Type"), " Easy ");
    EXPECT_EQ(ex("Phase"), "Easy");
    EXPECT_EQ(ex("SubPhase"), "Base");
    EXPECT_EQ(ex("Comments"), "fine");
    EXPECT_EQ(ex("distance").toDouble(), 5.5);
    // The detail keeps its duration as clock text, while the calendar row has minutes.
    EXPECT_EQ(ex("duration"), "00:45:00");
    // Texts without an old value read as empty, and numbers as 0.
    EXPECT_EQ(ex("cadence"), "");
    EXPECT_EQ(ex("targetHR"), "");
    EXPECT_EQ(ex("maxhr").toDouble(), 0);
    EXPECT_EQ(ex("1MinRecovery").toDouble(), 0);
    EXPECT_EQ(ex("WORDER").toInt(), 0);
    EXPECT_EQ(ex("avghr").toDouble(), 140);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM daily_templates WHERE \"key\" = ? AND User_ID = ? AND \"Date\" = '2014-03-11'",
                       {run, user()}),
              3);
}

// Two workouts may share a name and a day, so a rerun has to compare how many there are and not
// just whether one exists.
TEST_F(WorkoutLogImportTest, SecondRunAddsOnlyWhatIsNew)
{
    makeLogTables();
    item(1, "Strength", "Chest Day");
    item(2, "Strength", "Chest Day");   // two workouts of one name on one day
    item(3, "Exercise", "Run's & Café");
    set(1, 1);
    set(2, 1);
    ASSERT_TRUE(ImportStrength(session()).ok());
    EXPECT_EQ(calendarRows(), 3);
    const int details = detailRows();

    StepResult again = ImportStrength(session());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.added, 0);
    // All three old items are recognised, including both Chest Days.
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(calendarRows(), 3);
    EXPECT_EQ(detailRows(), details);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE Name = ?", {"Run's & Café"}), 1);

    // The old file now has three Chest Days and the current one two, so one is added, and its set
    // makes three sets in all.
    item(4, "Strength", "Chest Day");   // a third one: exactly it comes over
    set(4, 1);
    again = ImportStrength(session());
    EXPECT_EQ(again.added, 1);
    EXPECT_EQ(calendarRows(), 4);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM Daily_Weights"), 3);
}

// Breaks the step after many complete workouts and checks that none of them stays.
TEST_F(WorkoutLogImportTest, AFailureLeavesNothing)
{
    makeLogTables();
    for (int k = 1; k <= 40; ++k) {
        // k % 28 + 1 keeps the day between 1 and 28, padded to two digits: k = 1 gives "02", k =
        // 28 gives "01" and k = 40 gives "13".
        item(k, "Strength", "Workout " + QString::number(k), QString("2014-03-%1").arg(k % 28 + 1, 2, 10, QChar('0')));
        for (int s = 1; s <= 3; ++s) set(k, s);
    }
    // Refuses the 100th set of 120. By then 33 workouts with three sets each are complete, and
    // ABORT itself undoes only the refused insert, so the rest must go by a rollback.
    Exec(UserDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.Daily_Weights "
                   "WHEN (SELECT COUNT(*) FROM main.Daily_Weights) = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const StepResult r = ImportStrength(session());
    Exec(UserDb(), "DROP TRIGGER temp.refuse");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.failure.startsWith("Error Importing Workouts : qvu.mdb, table daily_weights, row ")) << r.failure.toStdString();
    // The count must not report the workouts that were rolled back.
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_EQ(detailRows(), 0);
}

TEST_F(WorkoutLogImportTest, OlderLayouts)
{
    // A column the step reads: the version message, nothing added.
    makeLogTables({"calendar.calories_burned"});
    // Written without item(), because that helper fills calories_burned, which this layout lacks.
    oldRow("calendar", {{"key", 1}, {"User_ID", 7}, {"Date", "2014-03-12"}, {"Name", "Chest Day"}, {"workouttype", "Strength"}});
    const StepResult r = ImportStrength(session());
    EXPECT_EQ(r.failure, WorkoutVersionText());
    EXPECT_EQ(calendarRows(), 0);
}

// Without the column that tells the kinds apart nothing can be selected, so the step fails; a
// missing detail table costs only those details.
TEST_F(WorkoutLogImportTest, MissingSelectionColumnOrDetailTable)
{
    makeLogTables({"calendar.workouttype"});
    StepResult r = ImportStrength(session());
    EXPECT_TRUE(r.failure.contains("no column workouttype")) << r.failure.toStdString();

    // The file is built anew for the second case, with its user, because it still has the first
    // layout.
    QFile::remove(userDb());
    makeUserDb({{"Old Ann", 7}});
    // A name without a dot leaves out the whole table.
    makeLogTables({"daily_weights"});
    item(1, "Strength", "Chest Day");
    r = ImportStrength(session());
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(calendarRows(), 1);
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains("no table daily_weights"));
}

TEST_F(WorkoutLogImportTest, OldValues)
{
    // An empty optional means unreadable, which differs from 0 for Null or empty text. Two parts
    // are hours and minutes, so "1:30" is 90. Hours may pass 24: "100:00:30" is 100 * 60 + 30 / 60
    // = 6000.5.
    const struct {
        QVariant text;
        std::optional<double> minutes;
    } durations[] = {{"01:30:00", 90}, {"1:30:00", 90}, {"1:30", 90}, {"100:00:30", 6000.5}, {QVariant(), 0}, {"", 0},
                     {"1899-12-30 01:30:00", 90}, {"abc", std::nullopt}, {"1:3x", std::nullopt}, {"1:30:00:00", std::nullopt}};
    for (const auto& d : durations) EXPECT_EQ(OldDurationMinutes(d.text), d.minutes) << d.text.toString().toStdString();
    // Only the time counts; the date in front of it is dropped.
    EXPECT_EQ(OldTimeOfDay("1899-12-30 15:07:00"), QTime(15, 7));
    EXPECT_EQ(OldTimeOfDay("11:30 PM"), QTime(23, 30));
    // No time is not the same as midnight: the step uses the clock when this is empty.
    EXPECT_FALSE(OldTimeOfDay(QVariant()).has_value());
    EXPECT_EQ(OldDay("2014-03-12 00:00:00"), QDate(2014, 3, 12));
    // Text after the date makes the whole value invalid.
    EXPECT_FALSE(OldDay("12/03/2014x").isValid());
    EXPECT_EQ(LeadingNumber("3 Hard"), 3);
    EXPECT_EQ(LeadingNumber(QVariant()), 0);
    EXPECT_EQ(StoredOldValue(true), 1);
    // A time behind the zero date is stored as the time alone.
    EXPECT_EQ(StoredOldValue("1899-12-30 00:45:00"), "00:45:00");
}

} // namespace
