// A fetched day written into the user's log: what it replaces, what it adds,
// what it keeps, and that it lands whole or not at all.
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "online/DayFetch.h"
#include "online/DayFetchRows.h"
#include "platform/Failure.h"
#include "online/OnlineTestSupport.h"
#include "support/Fixture.h"

#include <QDir>
#include <algorithm>

using namespace qv;
using namespace qv::test;

namespace {

// items() compares this text with the stored Date, so a row seeded with another spelling of the
// same day would not be found.
const QString Day = "2026-03-05";

// A strength line: the workout's name, its own values (fields 1-6) and the
// exercise `exercise`.
QStringList Line(const QString& name, const QString& exercise, const QString& start = "06:15 PM")
{
    // These are 17 fields, the fewest with which CutFetchedDay keeps a strength line. Field 8 is
    // the group and field 9 the exercise. Several values are not in stored form, so the tests see
    // them converted: "6" becomes 6.0, "True" becomes 1 and "350.5 kcal" becomes 350.5.
    return {name, start, "00:45:00", "felt good", "6", "True", "350.5 kcal", "1", "Legs", exercise,
            "3", "10", "100", "60", "goal", "note", "2-0-2"};
}

// A cardio record of 35 fields: field k holds "f<k>" but for the given ones.
QStringList Cardio(const QString& name, const QMap<int, QString>& fields = {})
{
    QStringList f{name};
    // The loop starts at 1 because the name is already field 0. The numbered fillers show which
    // field reached which column: a duration of "f12" can have come from field 12 alone.
    for (int k = 1; k < CardioFields; ++k) f << fields.value(k, QStringLiteral("f%1").arg(k));
    return f;
}

QStringList WeighIn(const QMap<int, QString>& fields)
{
    QStringList f;
    // Field 0 can be set through the map too, unlike in Cardio. A field that is not given reads as
    // the number 0, not as text.
    for (int k = 0; k < WeighInFields; ++k) f << fields.value(k, "0");
    return f;
}

// Each helper goes by the member `user`, so assigning another id to it redirects later seeding,
// writes and item queries together, as the weigh-in test does for its second user.
class DayFetchRowsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser("Alice");
        SetCurrentUser(user);
    }
    int addItem(const QString& activity, const QString& name)
    {
        // The returned calendar key is what the tests put into Daily_Weights or daily_exercise to
        // tie a detail row to this item.
        return AddCalendarRow(user, {.date = Day, .activity = activity, .name = name});
    }
    qint64 addMeal(const QString& name)
    {
        Exec(UserDb(), "INSERT INTO user_meals (user_id, meal) VALUES (?, ?)", {user, name});
        // The id is read back as the highest one, which is right as long as the meal just inserted
        // received the largest meal_id.
        return Scalar(UserDb(), "SELECT max(meal_id) FROM user_meals").toLongLong();
    }
    QVariantList items(const QString& what = "activity || ':' || Name")
    {
        // `what` becomes part of the SQL, so it must be an expression written in the test; values
        // are bound instead. In SQLite one NULL operand makes a whole || chain NULL, so callers
        // wrap nullable columns in ifnull. Ordering by key puts a replaced item behind the items
        // that stayed.
        return column(UserDb(), "SELECT " + what + " FROM calendar WHERE User_ID = ? AND Date = ? ORDER BY key",
                      {user, Day});
    }
    FetchedDayResult write(const FetchedDay& day) { return WriteFetchedDay(user, Day, day); }

    qint64 user = 0;
};

TEST_F(DayFetchRowsTest, AWorkoutReplacesTheDaysWorkoutOfItsNameWithItsLinesOnly)
{
    const int old = addItem(Activity::Strength, "Legs");
    // The detail row carries the old item's key. It has to go with that item, or it would remain
    // without a calendar row.
    Exec(UserDb(), "INSERT INTO Daily_Weights (key, User_ID, Date, Name, exercise) VALUES (?, ?, ?, 'Legs', 'Old')",
         {old, user, Day});
    // These two rows each match the fetched workout in one respect, the name or the activity. Both
    // must match for a row to be replaced, so both of these stay.
    addItem(Activity::Journal, "Legs");
    addItem(Activity::Strength, "Arms");

    FetchedDay day;
    // Two lines in one inner list form one workout: one calendar row with two Daily_Weights rows.
    day.workouts = {{Line("Legs", "Squat"), Line("Legs", "Lunge")}};
    write(day);

    // Strength:Legs was seeded first but is listed last, because its replacement was inserted with
    // a higher key.
    EXPECT_EQ(items(), QVariantList({"Journal:Legs", "Strength:Arms", "Strength:Legs"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Daily_Weights WHERE exercise = 'Old'"), 0);
    const int key = Scalar(UserDb(), "SELECT key FROM calendar WHERE activity = 'Strength' AND Name = 'Legs'").toInt();
    EXPECT_GT(key, old) << "the key comes from the insert";
    // The real columns show a decimal point when SQLite joins them as text, hence 6.0 for the
    // field "6". A change of column type would alter these strings.
    EXPECT_EQ(column(UserDb(), "SELECT starttime || '|' || duration || '|' || comment || '|' || intensity || '|' || "
                               "Complete || '|' || cals_burned || '|' || Image FROM calendar WHERE key = ?",
                     {key}),
              QVariantList({"06:15 PM|00:45:00|felt good|6.0|1|350.5|2"}));
    // WORDER numbers the lines of a workout from 1 in the order fetched. "Group" needs its quotes
    // because it is an SQL keyword.
    EXPECT_EQ(column(UserDb(), "SELECT WORDER || ':' || exercise || ':' || Sets || ':' || Tempo || ':' || \"Group\" "
                               "FROM Daily_Weights WHERE key = ? AND User_ID = ? AND Date = ? ORDER BY WORDER",
                     {key, user, Day}),
              QVariantList({"1:Squat:3.0:2-0-2:Legs", "2:Lunge:3.0:2-0-2:Legs"}));
}

TEST_F(DayFetchRowsTest, TwoWorkoutsOfOneNameLeaveTheSecondAndQuotesAreTextEverywhere)
{
    FetchedDay day;
    // Both workouts are in the same fetch, so the second replaces a row that this very write has
    // added. Its start of three blanks is stored as 09:00 AM, which also tells the two apart.
    day.workouts = {{Line("Mom's <Legs> & 100%", "First")}, {Line("Mom's <Legs> & 100%", "Second", "   ")}};
    write(day);
    EXPECT_EQ(items("Name || '|' || starttime"), QVariantList({"Mom's <Legs> & 100%|09:00 AM"}));
    // The first workout's exercise lines are removed along with its calendar row.
    EXPECT_EQ(column(UserDb(), "SELECT exercise FROM Daily_Weights"), QVariantList({"Second"}));
}

TEST_F(DayFetchRowsTest, FoodsJoinTheirMealByPositionAndAMissingMealIsNamedOnce)
{
    const qint64 lunch = addMeal("Mom's Lunch");
    // Fields 0-10: the meal, seven unread, then food_id (position 5), Name
    // (position 6) and the unread last field.
    const QStringList food{"Mom's Lunch", "1", "2", "3", "4", "5", "6", "7", "42", "Soup <hot> & 50%", "unread"};
    QStringList brunch = food;
    brunch[0] = "Brunch";
    // A longer record reaches the numbers: Type, amount (a leading number).
    QStringList longer = food;
    // The two insertions push "unread" from position 10 to 12. Type is then field 10 and amount
    // field 11, and the last field is still left out.
    longer.insert(10, "Snack");
    longer.insert(11, "1.5 cups");
    FetchedDay day;
    // The unknown meal comes before, between and after the good records: its foods are passed over
    // without stopping the others, and three occurrences give one name in missingMeals.
    day.foods = {brunch, food, brunch, longer, brunch};
    const FetchedDayResult result = write(day);
    EXPECT_EQ(result.missingMeals, QStringList({"Brunch"}));
    // The short record ends before Type and amount, so Type falls back to "Foods" and amount stays
    // NULL. Ordering by auto_id shows that the foods were added in fetched order.
    EXPECT_EQ(column(UserDb(), "SELECT meal_id || '|' || food_id || '|' || Name || '|' || Type || '|' || "
                               "ifnull(amount, 'null') || '|' || Date FROM daily_nutrition WHERE user_id = ? "
                               "ORDER BY auto_id",
                     {user}),
              QVariantList({QString("%1|42|Soup <hot> & 50%|Foods|null|%2").arg(lunch).arg(Day),
                            QString("%1|42|Soup <hot> & 50%|Snack|1.5|%2").arg(lunch).arg(Day)}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar"), 0) << "no calendar row for a meal";
}

TEST_F(DayFetchRowsTest, ACardioEntryReplacesTheDaysEntryOfItsNameAndFillsItsColumns)
{
    const int old = addItem(Activity::Exercise, "Run");
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, key, Date, Name) VALUES (?, ?, ?, 'Run')", {user, old, Day});
    addItem(Activity::Appointment, "Run");
    FetchedDay day;
    // "14:30" becomes 02:30 PM, "yes" becomes 1, and icon "0" becomes 1. Swim's calories are the
    // filler "f6", which has no leading number and so gives 0.0.
    day.cardio = {Cardio("Run", {{1, "14:30"}, {5, "yes"}, {6, "412"}, {7, "0"}, {9, "1.5"}, {32, "20 bpm"}}),
                  Cardio("Swim", {{1, "   "}, {5, "no"}, {7, "3"}})};
    write(day);
    // The calendar comment of a cardio entry is an empty string, not NULL, since ifnull would have
    // shown "-". The fetched comment, field 8, goes to daily_exercise.Comments instead. The
    // appointment's dashes are its untouched NULLs.
    EXPECT_EQ(items("activity || ':' || Name || '|' || ifnull(starttime, '-') || '|' || Complete || '|' || "
                    "ifnull(Image, '-') || '|' || ifnull(cals_burned, '-') || '|' || ifnull(duration, '-') || '|' || "
                    "ifnull(comment, '-') || '|' || ifnull(intensity, '-')"),
              QVariantList({"Appointment:Run|-|0|-|-|-|-|-", "Exercise:Run|02:30 PM|1|1|412.0|f12||f21",
                            "Exercise:Swim|09:00 AM|0|3|0.0|f12||f21"}))
        << "only the day's cardio entry of that name is replaced";
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_exercise WHERE key = ?", {old}), 0);
    // Joining on key proves that the detail row belongs to the new calendar row. "20 bpm" is cut
    // to 20.0, and 5MinRecovery, which no given field supplies, gets filler text and stores 0.0.
    // Column names that begin with a digit must be quoted.
    EXPECT_EQ(column(UserDb(), "SELECT d.starttime || '|' || d.calories || '|' || d.Comments || '|' || d.distance || "
                               "'|' || d.Phase || '|' || d.Equipment || '|' || d.zone5 || '|' || d.\"1MinRecovery\" "
                               "|| '|' || d.\"5MinRecovery\" FROM daily_exercise d JOIN calendar c ON c.key = d.key "
                               "WHERE c.Name = 'Run' AND d.User_ID = ? AND d.Date = ?",
                     {user, Day}),
              QVariantList({"02:30 PM|412.0|f8|1.5|f20|f22|f31|20.0|0.0"}));
}

TEST_F(DayFetchRowsTest, AWeighInSetsItsColumnsInPlaceAndKeepsTheRest)
{
    // The weight is there to be overwritten; notes, neck and image1 have no counterpart in the
    // fetched values and must survive, which deleting and inserting the row again would not
    // achieve.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, Date, weight, notes, neck, image1) VALUES (?, ?, 80, 'kept', 40, 'a.jpg')",
         {user, Day});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight, goaldate, neck) "
                   "VALUES (?, '2026-01-01', 70, '2026-12-31', 38)",
         {user});
    // This second goals row was inserted later and has an earlier StartDate. It must come through
    // unchanged.
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight) VALUES (?, '2025-01-01', 60)", {user});
    FetchedDay day;
    // Related fields get different numbers so that a mix-up shows: 72 is the weigh-in's weightgoal
    // and 71 the goals' goalweight, 21 the measured Bodyfat and 18 the one aimed at. The diet goes
    // to both tables.
    day.weighIns = {WeighIn({{1, "78.5"}, {2, "1700"}, {4, "72"}, {9, "0.5"}, {10, "Low carb"}, {11, "0.25 lb"},
                             {18, "21"}, {19, "18"}, {34, "71"}})};
    write(day);
    // bodyfatmeasure was NULL before and stays so: the default given to a new row is not applied
    // to an existing one.
    EXPECT_EQ(column(UserDb(), "SELECT weight || '|' || BMR || '|' || weightgoal || '|' || diet || '|' || Bodyfat || "
                               "'|' || notes || '|' || neck || '|' || image1 || '|' || ifnull(bodyfatmeasure, '') "
                               "FROM WeighIn WHERE user_id = ?",
                     {user}),
              QVariantList({"78.5|1700.0|72.0|Low carb|21.0|kept|40.0|a.jpg|"}));
    // StartDate moves to the fetched day, while goaldate and neck keep their seeded values.
    EXPECT_EQ(column(UserDb(), "SELECT StartDate || '|' || goalweight || '|' || ifnull(weeklyloss, '-') || '|' || "
                               "ifnull(thrudiet, '-') || '|' || ifnull(thruexercise, '-') || '|' || ifnull(Bodyfat, '-') "
                               "|| '|' || ifnull(goaldate, '-') || '|' || ifnull(neck, '-') FROM WeighIn_Goals "
                               "WHERE user_id = ? ORDER BY WeighIn_Goals_id",
                     {user}),
              QVariantList({Day + "|71.0|0.5|Low carb|0.25|18.0|2026-12-31|38.0", "2025-01-01|60.0|-|-|-|-|-|-"}))
        << "the first goals take the fetched values, the others stay";

    // Another user without either gets both, measured by lean body mass.
    user = AddUser("Bob");
    // SetCurrentUser is not called for the new user, so the rows must land under the id passed to
    // WriteFetchedDay.
    write(day);
    EXPECT_EQ(column(UserDb(), "SELECT weight || '|' || bodyfatmeasure FROM WeighIn WHERE user_id = ?", {user}),
              QVariantList({"78.5|Use Lean Body Mass"}));
    EXPECT_EQ(column(UserDb(), "SELECT StartDate || '|' || goalweight FROM WeighIn_Goals WHERE user_id = ?", {user}),
              QVariantList({Day + "|71.0"}));
}

TEST_F(DayFetchRowsTest, FetchingTwiceReplacesItemsWithNewKeysAndAddsTheFoodsAgain)
{
    addMeal("Lunch");
    FetchedDay day;
    day.workouts = {{Line("Legs", "Squat"), Line("Legs", "Lunge")}};
    day.cardio = {Cardio("Run")};
    day.foods = {{"Lunch", "", "", "", "", "", "", "", "0", "Soup", ""}};
    Announcements added(&CalendarRowNotifier::rowAdded);
    write(day);
    // One workout and one cardio entry make two announcements; the workout's second line and the
    // food add none.
    EXPECT_EQ(added.count, 2) << "an open calendar is told of the new items";
    const QVariantList first = items("key");
    write(day);
    const QVariantList second = items("key");
    EXPECT_EQ(items(), QVariantList({"Strength:Legs", "Exercise:Run"}));
    ASSERT_EQ(second.size(), 2);
    // Comparing the lowest new key with the highest old one shows that no key of the first write
    // is used again.
    EXPECT_GT(second[0].toInt(), first[1].toInt());
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Daily_Weights"), 2);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_exercise"), 1);
    // The detail counts above equal those of a single write because their items were replaced.
    // Foods have no calendar item to replace, so each write adds one: 1 + 1 = 2.
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_nutrition"), 2);
}

TEST_F(DayFetchRowsTest, ARowThatCannotBeWrittenLeavesTheDayAsItWas)
{
    addItem(Activity::Strength, "Legs");
    // The key is part of the comparison, since an item deleted and inserted again would look the
    // same by activity and name.
    const QVariantList before = items("key || activity || Name");
    // The refusal comes at the workout's second line. RAISE(ABORT) undoes only the statement that
    // failed, so getting the old item back takes a rollback of the whole write. A TEMP trigger
    // exists on its own connection alone, so the write must go through UserDb() for it to fire.
    Exec(UserDb(), "CREATE TEMP TRIGGER third BEFORE INSERT ON Daily_Weights WHEN new.WORDER = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    FetchedDay day;
    day.workouts = {{Line("Legs", "Squat"), Line("Legs", "Lunge")}};
    Announcements added(&CalendarRowNotifier::rowAdded);
    Announcements removed(&CalendarRowNotifier::rowRemoved);
    EXPECT_THROW(write(day), Failure);
    EXPECT_EQ(items("key || activity || Name"), before);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Daily_Weights"), 0);
    // Rows are removed and added before the failure, so announcements have to wait until the
    // change is committed.
    EXPECT_EQ(added.count + removed.count, 0) << "nothing is announced for a change that did not land";
}

TEST_F(DayFetchRowsTest, ADatabaseOfThePreviousBuildGainsAnEmptyIconOnEveryRow)
{
    const QString file = QDir(ProgramFolder()).filePath("previous.mdb");
    QList<SchemaStep> steps = SchemaSteps(DbKind::User);
    // The step is found by its number, not by its place in the list, so steps added later do not
    // disturb the search.
    const auto image = std::find_if(steps.begin(), steps.end(), [](const SchemaStep& s) { return s.number == 15; });
    // Without this stop, erasing from end to end would remove nothing, and the test would go on
    // with a database that already has the column.
    ASSERT_NE(image, steps.end());
    // Everything from step 15 on is dropped, so the file ends up at the schema just before it.
    steps.erase(image, steps.end());
    {
        // The handle lives in its own block because Qt requires that no QSqlDatabase object still
        // refers to a connection when removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "previous");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, steps);
        Exec(db, "INSERT INTO calendar (User_ID, Date, activity, Name) VALUES (1, ?, 'Strength', 'Legs'), "
                 "(1, ?, 'Journal', 'Note')",
             {Day, Day});
        db.close();
    }
    QSqlDatabase::removeDatabase("previous");
    {
        // Opening the file has to run the steps it lacks.
        QSqlDatabase db = OpenDatabaseFile(file, DbKind::User, "upgraded", false);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM calendar").toInt(), 2);
        // If the column had not been added, this query would fail; both old rows count as NULL
        // because the upgrade gives them no icon.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM calendar WHERE Image IS NULL").toInt(), 2);
        db.close();
    }
    QSqlDatabase::removeDatabase("upgraded");
}

} // namespace
