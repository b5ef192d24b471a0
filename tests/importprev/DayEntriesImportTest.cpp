// The weigh-in, appointment, log book and wellness steps: what lands, what
// this version's rows keep, and a second run.
#include "ImportFixture.h"

using namespace qv;
using qv::test::ImportTest;
using qv::test::OldSql;
using qv::test::OnFile;

namespace {

// Runs the weigh-in, appointment, log book and wellness import steps against an old database
// filled row by row, then checks the rows in the user database, the progress lines and the step
// results. Each test writes old rows for user 7 with oldRow(), calls one step on session(), and in
// most cases calls it again to show that a repeat adds nothing. Rows already in the user database
// are put in before the step, because the rules for merging depend on them. Old rows of user 8
// must stay out.
class DayEntriesImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        startLogImport();
    }
    QVariant weighIn(const QString& day, const QString& column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text in quotes; the
        // user and the day are bound.
        return userValue("SELECT \"" + column + "\" FROM WeighIn WHERE user_id = ? AND \"Date\" = ?", {user(), day});
    }
    void oldWeighIn(const QString& date, double weight, const QVariantMap& more = {})
    {
        // The defaults carry values that need converting: a padded frame size, a null diet and a
        // number followed by a unit. Each old weigh-in therefore exercises the conversions as
        // well.
        QVariantMap v{{"User_ID", 7}, {"Date", date}, {"weight", weight}, {"goalweight", 150}, {"waist", 34},
                      {"ExerciseLoss", 0.5}, {"framesize", " M "}, {"diet", QVariant()}, {"WeightMeasure", "lbs"},
                      {"BMI", 24.5}, {"targetcals", "1800 cal"}};
        // Entries in more replace a default of the same name or add a new column, as {"User_ID",
        // 8} does to give the row to another user.
        for (auto i = more.begin(); i != more.end(); ++i) v[i.key()] = i.value();
        oldRow("weighin", v);
    }
};

TEST_F(DayEntriesImportTest, WeighInsKeepWhatThisVersionLogged)
{
    // This version's weigh-in of the day, with its calendar row.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, notes, mood, rhr, image1) "
                   "VALUES (?, '2014-03-12', 200, 'felt good', 'Happy', 60, 'me.jpg')",
         {user()});
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, comment) "
                   "VALUES (?, '2014-03-12', 'weighin', 'Weigh', '07:00 AM', 'x')",
         {user()});
    // The key is read before the second weigh-in row goes in, while the query can match just one
    // row. Swapping the two would leave it open which key comes back.
    const int key = userValue("SELECT \"key\" FROM calendar WHERE activity = 'weighin'").toInt();
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2014-03-12', 'weighin', 'Second')",
         {user()});
    // The neck value of 1 is there to be overwritten. Goal weight, weekly loss and target calories
    // do not appear in the old goals row, so they must keep these values.
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, goalweight, weeklyloss, targetcals, neck) VALUES (?, 150, 2, 1700, 1)",
         {user()});
    // The same day as the row above: the old weight of 190 replaces 200, while the notes, mood,
    // resting rate and image, which the old row does not have, stay.
    oldWeighIn("2014-03-12 00:00:00", 190);
    oldWeighIn("2014-03-19 00:00:00", 188);
    oldWeighIn("2014-03-19 00:00:00", 187);   // two of one day: the later wins
    oldWeighIn("2014-03-26 00:00:00", 186, {{"User_ID", 8}});
    oldRow("WeighIn_Goals", {{"user_id", 7}, {"neck", 15}, {"waist", 32}, {"StartDate", "2014-01-01 00:00:00"},
                             {"goaldate", "2014-06-01 00:00:00"}, {"startweight", 210}, {"Bodyfat", 20}});
    // A second goals row for the same user; its 99 must not turn up, since the first row is the
    // one used.
    oldRow("WeighIn_Goals", {{"user_id", 7}, {"neck", 99}});

    const StepResult r = ImportWeighIn(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(r.warnings, QStringList());
    EXPECT_EQ(lines.first(), "Adding Weigh In Entry for: date : 12-Mar-14");

    // One row for 12 March and one for 19 March; the day of user 8 is not among them.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn WHERE user_id = ?", {user()}), 2);
    EXPECT_EQ(weighIn("2014-03-12", "weight").toDouble(), 190);
    // Two columns change their names on the way: goalweight arrives as weightgoal, and
    // ExerciseLoss as targetburn.
    EXPECT_EQ(weighIn("2014-03-12", "weightgoal").toDouble(), 150);
    EXPECT_EQ(weighIn("2014-03-12", "waist").toDouble(), 34);
    EXPECT_EQ(weighIn("2014-03-12", "notes"), "felt good");
    EXPECT_EQ(weighIn("2014-03-12", "mood"), "Happy");
    EXPECT_EQ(weighIn("2014-03-12", "rhr").toDouble(), 60);
    EXPECT_EQ(weighIn("2014-03-12", "image1"), "me.jpg");
    EXPECT_EQ(weighIn("2014-03-19", "weight").toDouble(), 187);
    EXPECT_EQ(weighIn("2014-03-19", "image1"), "");
    EXPECT_EQ(weighIn("2014-03-19", "targetburn").toDouble(), 0.5);
    EXPECT_EQ(weighIn("2014-03-19", "framesize"), "M");
    // The null diet arrives as an empty text. The comparison with '' would not match a null, so
    // the count also shows that.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn WHERE \"Date\" = '2014-03-19' AND diet = ''"), 1);
    EXPECT_EQ(weighIn("2014-03-19", "WeightMeasure"), "lbs");
    EXPECT_EQ(weighIn("2014-03-19", "targetcals").toDouble(), 1800);   // the leading number of a text

    // The day's calendar row is reused, its twin left alone; one new row.
    EXPECT_EQ(userValue("SELECT Name || '|' || starttime || '|' || endtime || '|' || comment FROM calendar WHERE \"key\" = ?", {key}),
              "WeighIn|09:00 AM|09:30 AM|");
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE Name = 'Second'"), 1);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE activity = 'weighin' AND \"Date\" = '2014-03-19' AND Name = 'WeighIn'"), 1);

    // Goals: the first old row onto the one current row; the rest kept.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn_Goals WHERE user_id = ?", {user()}), 1);
    const auto goal = [&](const QString& c) {
        return userValue("SELECT \"" + c + "\" FROM WeighIn_Goals WHERE user_id = ?", {user()});
    };
    EXPECT_EQ(goal("neck").toDouble(), 15);
    EXPECT_EQ(goal("waist").toDouble(), 32);
    // The old value carries a midnight time, which is cut off so that the date has the same form
    // as the others.
    EXPECT_EQ(goal("StartDate"), "2014-01-01");
    EXPECT_EQ(goal("goaldate"), "2014-06-01");
    EXPECT_EQ(goal("startweight").toDouble(), 210);
    EXPECT_EQ(goal("goalweight").toDouble(), 150);
    EXPECT_EQ(goal("weeklyloss").toDouble(), 2);
    EXPECT_EQ(goal("targetcals").toDouble(), 1700);

    // Stable: a second run changes nothing.
    ASSERT_TRUE(ImportWeighIn(session()).ok());
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn WHERE user_id = ?", {user()}), 2);
    // Three in all: the reused row, its twin and the new one for 19 March.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE activity = 'weighin'"), 3);
    EXPECT_EQ(weighIn("2014-03-12", "notes"), "felt good");
}

TEST_F(DayEntriesImportTest, GoalsWithoutWeighIns)
{
    oldRow("WeighIn_Goals", {{"user_id", 7}, {"neck", 15}});
    ASSERT_TRUE(ImportWeighIn(session()).ok());
    // With no current goals row to update, the step has to add one, and it must do so even when
    // there are no old weigh-ins.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn_Goals WHERE user_id = ? AND neck = 15", {user()}), 1);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM WeighIn"), 0);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar"), 0);
}

TEST_F(DayEntriesImportTest, Appointments)
{
    const auto appt = [&](const QString& date, const QVariant& name, const QVariant& start, const QString& comment = " see ") {
        // The counter is static so that each call gets a key of its own; the keys run from 1 to 4,
        // clear of the 9 given to the exercise row.
        static int key = 0;
        oldRow("calendar", {{"key", ++key}, {"User_ID", 7}, {"Date", date}, {"Name", name}, {"workouttype", "Appointment"},
                            {"starttime", start}, {"comment", comment}});
    };
    // A time without a day comes with the date 1899-12-30, the zero day of OLE dates, so just the
    // time part is used and the day comes from the Date column.
    appt("2014-03-12 00:00:00", "Dentist", "1899-12-30 10:00:00");
    // Two identical appointments in the old data are both wanted. The second run must still
    // recognise both, so a match cannot simply mean that an equal row exists while the step is
    // adding.
    appt("2014-03-12 00:00:00", "Dentist", "1899-12-30 10:00:00");
    appt("2014-03-11 00:00:00", "Late call", "1899-12-30 23:30:00");
    appt("2014-03-13 00:00:00", "Café & d'Arc", QVariant());
    // An exercise row in the same table. The step takes appointments, so four of the five rows are
    // added.
    oldRow("calendar", {{"key", 9}, {"User_ID", 7}, {"Date", "2014-03-12"}, {"Name", "Run"}, {"workouttype", "Exercise"}});

    const StepResult r = ImportAppointments(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(r.added, 4);
    EXPECT_EQ(lines.first(), "Adding Appointment :Café & d'Arc date : 13-Mar-14");
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE activity = 'Appointment' AND Name = 'Dentist' "
                       "AND starttime = '10:00 AM' AND endtime = '10:45 AM' AND comment = 'see' AND \"Date\" = '2014-03-12'"),
              2);
    // An appointment is given 45 minutes: 11:30 PM runs to 12:15 AM. The end passes midnight, but
    // the entry stays on the day it started.
    EXPECT_EQ(userValue("SELECT starttime || '-' || endtime FROM calendar WHERE Name = 'Late call'"), "11:30 PM-12:15 AM");
    EXPECT_EQ(userValue("SELECT \"Date\" FROM calendar WHERE Name = 'Late call'"), "2014-03-11");
    // Without a start time there is nothing to add 45 minutes to, so both times stay null.
    EXPECT_TRUE(userValue("SELECT starttime FROM calendar WHERE Name = ?", {"Café & d'Arc"}).isNull());
    EXPECT_TRUE(userValue("SELECT endtime FROM calendar WHERE Name = ?", {"Café & d'Arc"}).isNull());

    const StepResult again = ImportAppointments(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 4);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar"), 4);
}

TEST_F(DayEntriesImportTest, LogBook)
{
    // This version's entries: one differing, one equal.
    for (const auto& [day, text] : {std::pair{"2014-03-12", "mine"}, std::pair{"2014-03-13", "{\\rtf1 same & \"quoted\"}"}})
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, comment) VALUES (?, ?, 'Journal', 'Journal', ?)",
             {user(), day, text});
    oldRow("daily_goals", {{"User_ID", 7}, {"Date", "2014-03-12 00:00:00"}, {"Log", "old"}});
    oldRow("daily_goals", {{"User_ID", 7}, {"Date", "2014-03-13 00:00:00"}, {"Log", "{\\rtf1 same & \"quoted\"}"}});
    oldRow("daily_goals", {{"User_ID", 7}, {"Date", "2014-03-14 00:00:00"}, {"Log", "first"}});
    // Two old entries for one day: the later text is kept, and the day counts as one added entry.
    oldRow("daily_goals", {{"User_ID", 7}, {"Date", "2014-03-14 00:00:00"}, {"Log", "later"}});

    const StepResult r = ImportLog(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(r.added, 1);
    // The 13th is not in the notes, since equal texts leave nothing to tell.
    EXPECT_EQ(r.notes, QStringList{"kept this version's journal entry of 12-Mar-14"});
    const auto entry = [&](const QString& day) {
        return column(UserDb(), "SELECT comment FROM calendar WHERE activity = 'Journal' AND \"Date\" = ?", {day});
    };
    EXPECT_EQ(entry("2014-03-12"), QVariantList{"mine"});
    EXPECT_EQ(entry("2014-03-13"), QVariantList{"{\\rtf1 same & \"quoted\"}"});
    EXPECT_EQ(entry("2014-03-14"), QVariantList{"later"});
    EXPECT_EQ(userValue("SELECT Name || '|' || starttime || '|' || endtime FROM calendar WHERE \"Date\" = '2014-03-14'"),
              "Journal|09:00 AM|09:30 AM");

    // Stable, and the end summary names the kept day without a box.
    ImportOutcome outcome;
    // This is the second run. The entry of the 14th now equals the old text, so the message again
    // names the 12th alone.
    outcome.results.append({ImportStepId::Log, ImportLog(session())});
    EXPECT_EQ(entry("2014-03-14"), QVariantList{"later"});
    EXPECT_EQ(outcome.endMessage(),
              "Import Complete. Please Restart Quorvane.\n\nLog book: kept this version's journal entry of 12-Mar-14");
}

TEST_F(DayEntriesImportTest, NoLogBookIsASummaryLine)
{
    // The table is dropped from the old file before the step opens it. An old database without a
    // log book is normal, so the step succeeds with one note and no warning.
    OnFile(userDb(), [](QSqlDatabase& db) { OldSql(db, "DROP TABLE daily_goals"); });
    const StepResult r = ImportLog(session());
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.isEmpty());
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].contains("daily_goals"));
}

TEST_F(DayEntriesImportTest, Wellness)
{
    // Three records of one day and one list. The first is marked done with -1, which is how the
    // old data writes true; it has to arrive as 1.
    for (int i = 1; i <= 3; ++i)
        oldRow("daily_meds", {{"User_ID", 7}, {"Date", "2014-03-12 00:00:00"}, {"MedList", "Morning"}, {"Done", i == 1 ? -1 : 0},
                              {"time", "1899-12-30 15:07:00"}, {"med", "Med " + QString::number(i)}, {"amount", 5},
                              {"amount2", QVariant()}, {"Measure", "mg"}, {"WORDER", i}});
    oldRow("daily_meds", {{"User_ID", 8}, {"Date", "2014-03-12 00:00:00"}, {"med", "Theirs"}});

    const StepResult r = ImportWellness(session());
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(lines.first(), "Adding Wellness Record : Med 3");
    // One query checks the conversions together: 15:07 becomes 03:07 PM, the date loses its time,
    // and the null amount2 stays null instead of turning into 0.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM daily_meds WHERE user_id = ? AND \"Date\" = '2014-03-12' AND \"time\" = '03:07 PM' "
                       "AND MedList = 'Morning' AND amount = 5 AND amount2 IS NULL AND Measure = 'mg'",
                       {user()}),
              3);
    EXPECT_EQ(userValue("SELECT Done FROM daily_meds WHERE med = 'Med 1'").toInt(), 1);
    EXPECT_EQ(userValue("SELECT Done FROM daily_meds WHERE med = 'Med 2'").toInt(), 0);
    // The calendar gets one entry for the day, however many records the day has.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE User_ID = ? AND \"Date\" = '2014-03-12' AND Name = 'Wellness' "
                       "AND activity = 'Wellness' AND category = 'Wellness' AND starttime = '09:00 AM' AND endtime = '09:30 AM'",
                       {user()}),
              1);

    const StepResult again = ImportWellness(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM daily_meds"), 3);
    // The repeat has to find the day's calendar entry as well as the records, or the count would
    // grow with each run.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar"), 1);
}

TEST_F(DayEntriesImportTest, AFailureRollsTheStepBack)
{
    for (int i = 1; i <= 3; ++i)
        oldRow("daily_meds", {{"User_ID", 7}, {"Date", QString("2014-03-1%1").arg(i)}, {"med", "Med " + QString::number(i)}});
    // The trigger refuses just the record named Med 3, so the failure can be tied to one row of
    // the old table. It is created after the old rows, which go to the other database.
    Exec(UserDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.daily_meds WHEN NEW.med = 'Med 3' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const StepResult r = ImportWellness(session());
    // The trigger is dropped as soon as the step has returned and before the checks, so it cannot
    // affect later statements on this connection.
    Exec(UserDb(), "DROP TRIGGER temp.refuse");
    // The message names the file, the table, the row number and the record, which is enough to
    // find the row in the old data.
    EXPECT_TRUE(r.failure.startsWith("Error Importing Wellness : qvu.mdb, table daily_meds, row 3 (\"Med 3\"): "))
        << r.failure.toStdString();
    // Med 1 and Med 2 raise no error of their own, yet they must not remain, nor may any calendar
    // entry: the step is kept whole or not at all.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM daily_meds"), 0);
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar"), 0);
}

} // namespace
