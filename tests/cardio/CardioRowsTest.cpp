// The cardio window's statements, without the window.
#include "CardioFixture.h"

#include "cardio/CardioCalc.h"
#include "cardio/CardioRows.h"
#include "records/BodyWeight.h"
#include "core/CalendarWriter.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Runs the cardio statements against the test databases, then the pure calculations without one.
// The database tests save, change or delete entries through the production functions and read the
// tables back by key, so they check the stored rows and not just the return values. The summary
// and total tests go the other way: they insert rows by hand and compare the computed figures.
// Tests of announcements must call countAnnouncements before the write they count.
class CardioRowsTest : public CardioTest {
protected:
    // An entry with its usual boxes filled, so a test changes just what it is about. The duration
    // of 25:30 differs from the 30 minutes between start and end, which shows that the stored
    // duration is the typed one.
    CardioEntry entry(const QString& name = QStringLiteral("Run"))
    {
        CardioEntry e;
        e.name = name;
        e.startTime = QStringLiteral("07:30 AM");
        e.endTime = QStringLiteral("08:00 AM");
        e.intensity = 5;
        e.calories = 300;
        e.complete = true;
        e.distance = 5;
        e.distanceUnit = QStringLiteral("km");
        e.duration = QStringLiteral("00:25:30");
        e.speedUnit = QStringLiteral("min/km");
        return e;
    }

    // Counts the writer's announcements.
    void countAnnouncements()
    {
        // receiver is the context object of both connections, so Qt drops them when the test
        // object is destroyed. Without it a later signal would run a lambda that points at a dead
        // fixture.
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, &receiver, [this] { ++added; });
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowChanged, &receiver, [this] { ++changed; });
    }
    QObject receiver;
    int added = 0;
    int changed = 0;
};

TEST_F(CardioRowsTest, AddingAnEntryWritesItsRowsUnderOneKeyThenAnnouncesIt)
{
    countAnnouncements();
    const int key = AddCardioEntry(user, "2014-03-12", entry(), {{"Shoe", "Pegasus", "Distance/Time"}, {"Laps", "", "=B1*2"}});
    EXPECT_EQ(value("calendar", "activity", key), "Exercise");
    EXPECT_EQ(value("calendar", "Date", key), "2014-03-12");
    EXPECT_EQ(value("calendar", "intensity", key).toDouble(), 5);
    EXPECT_EQ(value("calendar", "sendtodevice", key).toInt(), 0);
    EXPECT_EQ(value("daily_exercise", "Date", key), "2014-03-12");
    EXPECT_EQ(value("daily_exercise", "duration", key), "00:25:30");
    // WORDER follows the order of the list passed in, and a formula is stored as typed, whether it
    // is a word or starts with an equals sign.
    EXPECT_EQ(column(UserDb(), "SELECT field_Formula FROM daily_templates WHERE \"key\" = ? ORDER BY WORDER", {key}),
              (QVariantList{"Distance/Time", "=B1*2"}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_templates WHERE \"key\" = ? AND \"Date\" = '2014-03-12'", {key}), 2);
    // Four rows were written (one calendar, one detail, two fields), yet there is a single
    // announcement for the entry.
    EXPECT_EQ(added, 1);
}

TEST_F(CardioRowsTest, AFailedExtraFieldLeavesNoRowAndNoAnnouncement)
{
    // The trigger refuses any template row, so the save fails on its extra field. The empty
    // calendar and daily_exercise tables then show that an entry is stored whole or not at all.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_templates BEGIN SELECT RAISE(ABORT, 'no'); END");
    countAnnouncements();
    EXPECT_THROW(AddCardioEntry(user, "2014-03-12", entry(), {{"Shoe", "Pegasus", ""}}), Failure);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_exercise"), 0);
    EXPECT_EQ(added, 0);
}

TEST_F(CardioRowsTest, AnOpenEntryIsRewrittenOnItsOwnDate)
{
    const int key = AddCardioEntry(user, "2014-03-16", entry(), {{"Old", "x", ""}});
    // The current date is moved away from the entry's day, so a save that took its date from
    // CurrentDate would show up in the template rows below.
    CurrentDate = "2014-03-12";
    countAnnouncements();
    CardioEntry e = entry("Long Run");
    e.intensity = 5;
    const QList<ExtraField> fields{{"A", "1", ""}, {"B", "2", ""}, {"C", "3", ""}};
    EXPECT_EQ(SaveOpenCardioEntry(user, key, e, fields), OpenEntrySave::Saved);
    // The second, identical save proves that the fields are replaced: appending would leave six
    // rows, and the field "Old" would still be there.
    EXPECT_EQ(SaveOpenCardioEntry(user, key, e, fields), OpenEntrySave::Saved);
    EXPECT_EQ(value("calendar", "Name", key), "Long Run");
    EXPECT_EQ(value("calendar", "category", key), "Cardio");
    EXPECT_EQ(value("calendar", "intensity", key).toDouble(), 5);
    // Date and WORDER are joined into one text, so 2014-03-161 is field 1 of 2014-03-16. One
    // comparison covers the count, the date and the order.
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" || WORDER FROM daily_templates WHERE \"key\" = ? ORDER BY WORDER", {key}),
              (QVariantList{"2014-03-161", "2014-03-162", "2014-03-163"}));
    EXPECT_EQ(changed, 2);
}

TEST_F(CardioRowsTest, AnOpenEntryWithoutItsDetailRowGetsOneAndAGoneEntryWritesNothing)
{
    const int key = AddCardioEntry(user, "2014-03-16", entry(), {});
    // The calendar row alone is enough for the entry to exist. The save rebuilds the detail row
    // and dates it from the entry, as no date is passed in.
    Exec(UserDb(), "DELETE FROM daily_exercise");
    EXPECT_EQ(SaveOpenCardioEntry(user, key, entry(), {}), OpenEntrySave::DetailAdded);
    EXPECT_EQ(value("daily_exercise", "Date", key), "2014-03-16");
    EXPECT_EQ(value("daily_exercise", "Name", key), "Run");

    // This is the reverse case: the detail row is still there but the calendar row is not. The
    // save must report EntryGone before touching anything, so the name stays "Run" and the field
    // "A" is not stored.
    Exec(UserDb(), "DELETE FROM calendar");
    EXPECT_EQ(SaveOpenCardioEntry(user, key, entry("Other"), {{"A", "1", ""}}), OpenEntrySave::EntryGone);
    EXPECT_EQ(value("daily_exercise", "Name", key), "Run");
    EXPECT_EQ(rows("daily_templates", key), 0);
    // Another user's key is gone for this user too.
    const qint64 bob = AddUser("Bob");
    const int bobs = AddCardioEntry(bob, "2014-03-16", entry(), {});
    EXPECT_EQ(SaveOpenCardioEntry(user, bobs, entry("Mine"), {}), OpenEntrySave::EntryGone);
    EXPECT_EQ(value("calendar", "Name", bobs), "Run");
}

TEST_F(CardioRowsTest, DeleteTakesEveryRowOfTheUsersEntryOnly)
{
    const int key = AddCardioEntry(user, "2014-03-16", entry(), {{"A", "1", ""}});
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"key\") VALUES (?, ?)", {user, key});
    const qint64 bob = AddUser("Bob");
    // Bob's row deliberately has the same key as the deleted entry. It survives only if the delete
    // matches the user as well as the key.
    Exec(UserDb(), "INSERT INTO daily_templates (User_ID, \"key\") VALUES (?, ?)", {bob, key});
    DeleteCardioEntry(user, key);
    for (const char* table : {"calendar", "daily_exercise", "daily_hrm"}) EXPECT_EQ(rows(table, key), 0) << table;
    EXPECT_EQ(rows("daily_templates", key), 1);   // Bob's
}

TEST_F(CardioRowsTest, TheLibraryKeepsAnExercisesNameCategoryAndNotesAndTakesItsLastValues)
{
    SaveLibraryExercise("Runner's loop", " My Exercises", {"Easy", 5, "km", "00:4_:__"});
    // The same name in other letters finds the existing row. Name, category and Comments stay from
    // the first save, while the last-used columns take the values of the second.
    SaveLibraryExercise("runner's LOOP", "Training", {"Hard", 8, "miles", "01:00:00"});
    QSqlQuery q = Exec(ProgramDb(), "SELECT Name, category, Comments, lastinstruction, lastDistance, lastdistanceunit, lasttime "
                                    "FROM exercises WHERE Name = 'Runner''s loop'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), "Runner's loop");
    EXPECT_EQ(q.value(1), " My Exercises");
    // The first save put its instruction into Comments as well. The second, "Hard", reaches
    // lastinstruction alone.
    EXPECT_EQ(q.value(2), "Easy");
    EXPECT_EQ(q.value(3), "Hard");
    EXPECT_EQ(q.value(4).toDouble(), 8);
    EXPECT_EQ(q.value(6), "01:00:00");
    EXPECT_FALSE(q.next());
    // The table itself refuses a second spelling of the name, so code that inserts directly must
    // expect a Failure.
    EXPECT_THROW(Exec(ProgramDb(), "INSERT INTO exercises (Name) VALUES ('RUNNER''S LOOP')"), Failure);
}

TEST_F(CardioRowsTest, CategoriesListEveryExerciseButDefault)
{
    // The apostrophe in the category would end an SQL literal early if the name were pasted into
    // the statement unescaped.
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category) VALUES ('Hill Reps', 'Runner''s club')");
    const auto names = [](const QList<CardioLibraryExercise>& list) {
        QStringList n;
        for (const CardioLibraryExercise& e : list) n << e.name;
        return n;
    };
    EXPECT_EQ(names(ExercisesOfCategory("Runner's club")), QStringList{"Hill Reps"});
    const QStringList all = names(ExercisesOfCategory("All"));
    // "All" is a request for the whole library, not a stored category: it returns exercises of
    // differing categories, with "Default" left out.
    EXPECT_TRUE(all.contains("Hill Reps"));
    EXPECT_TRUE(all.contains("Running"));
    EXPECT_FALSE(all.contains("Default"));
    EXPECT_TRUE(CardioCategories().contains("Training"));
}

// The periods are indexed 0 day, 1 week, 2 month, 3 year. 2014-01-01 is a Wednesday, so its week
// runs from Sunday 2013-12-29 to Saturday 2014-01-04 and crosses into the former year, while the
// month and year do not.
TEST_F(CardioRowsTest, SummaryCountsCompletedEntriesOfEachPeriodInOneUnit)
{
    const auto add = [&](const QString& date, double distance, const QString& unit, const QString& duration,
                         const QVariant& complete = 1, const QString& name = "Run") {
        addEntry(date, name, distance, unit, duration, complete);
    };
    add("2014-01-01", 5, "miles", "00:40:00");              // the day
    add("2013-12-29", 8, "km", "00:50:00");                 // the week's Sunday, last year
    add("2014-01-04", 1, "miles", "00:10:00");              // the week's Saturday, later in the month
    add("2014-01-20", 2, "miles", "00:20:00");              // the month
    add("2014-06-01", 3, "leagues", "01:00:00");            // the year, a unit no row names
    add("2014-01-01", 9, "miles", "01:00:00", 0);           // not done
    add("2014-01-01", 9, "miles", "01:00:00", QVariant());  // not marked
    add("2014-01-01", 9, "miles", "01:00:00", 1, "Swim");   // another exercise
    // SQLite lets text sit in a numeric column, so a stored distance may not be a number at all.
    Exec(UserDb(), "UPDATE daily_exercise SET distance = 'far' WHERE \"Date\" = '2014-01-20'");

    const auto p = CardioSummary(user, "Run", QDate(2014, 1, 1), "mph");
    EXPECT_NEAR(p[0].distance, 5, 1e-9);
    EXPECT_EQ(p[0].seconds, 2400);
    // The 8 km are converted because "mph" asks for miles: 5 + 4.971 + 1 = 10.971, shown as 10.97.
    EXPECT_NEAR(p[1].distance, 5 + 8 * 0.621371192237334 + 1, 1e-9);
    EXPECT_EQ(p[1].seconds, 2400 + 3000 + 600);
    EXPECT_NEAR(p[2].distance, 6, 1e-9);   // "far" adds 0, its time counts
    EXPECT_EQ(p[2].seconds, 2400 + 600 + 1200);
    // The year adds the entry in leagues, whose unit cannot be converted: its distance counts as
    // 0, but its 3600 seconds are included.
    EXPECT_NEAR(p[3].distance, 6, 1e-9);
    EXPECT_EQ(p[3].seconds, 2400 + 600 + 1200 + 3600);
    EXPECT_EQ(SummaryDistance(p[1].distance), "10.97");

    // February of a leap year runs to the 29th.
    add("2012-02-29", 4, "miles", "00:30:00");
    EXPECT_NEAR(CardioSummary(user, "Run", QDate(2012, 2, 10), "mph")[2].distance, 4, 1e-9);
}

TEST_F(CardioRowsTest, ValueTotalsCountEveryFieldHoldingTheValue)
{
    for (int i = 0; i < 3; ++i) {
        const int key = addEntry("2014-01-0" + QString::number(i + 1), "Run", 5, "miles", "00:40:00");
        addField(key, "Shoe", "Pegasus", "Distance/Time", 1);
        // The first entry holds the value in two fields and so is counted twice: 4 x 5 = 20 miles
        // and 4 x 2400 seconds from three entries. The formula of a field plays no part in the
        // match.
        if (i == 0) addField(key, "Spare", "Pegasus", "", 2);
    }
    const int other = addEntry("2014-01-05", "Run", 7, "miles", "");
    addField(other, "Shoe", "Vomero", "", 1);
    const DistanceTime t = ValueTotals(user, "Pegasus", "mph");
    EXPECT_NEAR(t.distance, 20, 1e-9);
    EXPECT_EQ(t.seconds, 4 * 2400);
    EXPECT_EQ(TotalsRemark("Distance/Time", 15, 7200, "mph"), "15 miles 02:00:00 hh:mm:ss");
}

TEST_F(CardioRowsTest, EquipmentDistanceAndBodyWeight)
{
    addEntry("2014-01-01", "Run", 2, "miles", "", 0, "Pegasus");
    addEntry("2013-05-01", "Walk", 3, "miles", "", 1, "Pegasus");
    addEntry("2013-05-01", "Walk", 3, "miles", "", 1, "Vomero");
    // Equipment distance covers entries of any exercise and date, completed or not: 2 + 3 = 5. The
    // leading space belongs to the text.
    EXPECT_EQ(EquipmentTotalText(EquipmentDistance(user, "Pegasus", "miles"), "miles"), " 5 miles");
    // The distances add up as written: 0.105 shows 0.1 (the half to the even
    // place), where the binary sum 0.10500000000000001 would show 0.11.
    addEntry("2014-01-02", "Run", 0.1, "miles", "", 0, "Ghost");
    addEntry("2014-01-03", "Run", 0.005, "miles", "", 0, "Ghost");
    EXPECT_EQ(EquipmentTotalText(EquipmentDistance(user, "Ghost", "miles"), "miles"), " 0.1 miles");

    EXPECT_FALSE(BodyWeightForDay(user, "2014-01-01"));
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, '2014-02-01', 150)", {user});
    EXPECT_EQ(BodyWeightForDay(user, "2014-01-01"), 150);   // only a later weigh-in: it is used
    // Once a weigh-in on or before the day exists, it wins over the later one.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, '2013-12-01', 140)", {user});
    EXPECT_EQ(BodyWeightForDay(user, "2014-01-01"), 140);
}

TEST_F(CardioRowsTest, TheDayListsItsCardioEntriesByName)
{
    // Swim is stored before Bike, so the expected order can come only from sorting by name. Aqua
    // would sort first but belongs to the next day.
    addEntry("2014-01-01", "Swim");
    const int bike = addEntry("2014-01-01", "Bike");
    addEntry("2014-01-02", "Aqua");
    const QList<DayEntry> day = CardioEntriesOfDay(user, "2014-01-01");
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day[0].name, "Bike");
    EXPECT_EQ(day[0].key, bike);
}

// --- the rules without a database -------------------------------------------------------

TEST(CardioCalc, PaceAndSpeed)
{
    struct Case {
        const char* time;
        double distance;
        const char* unit;
        const char* expected;   // nullptr: nothing computed
    };
    // Pace is minutes and seconds per unit: 25.5 min / 5 = 5.1 min, which is 5 min 6 s, written
    // 05.06. Speed is distance per hour: 10 km in 50 min gives 12. A zero or unfilled time, or a
    // zero distance, gives no result instead of a division by zero. A half-typed 00:4_:__ counts
    // as 40 minutes, so 4 miles give 6.
    const Case cases[] = {
        {"00:25:30", 5, "min/km", "05.06"},  {"00:50:00", 10, "kph", "12"},      {"01:00:00", 6.2, "min/mile", "09.41"},
        {"00:00:00", 5, "kph", nullptr},     {"__:__:__", 5, "kph", nullptr},    {"01:00:00", 0, "mph", nullptr},
        {"00:4_:__", 4, "mph", "6"},
    };
    for (const Case& c : cases) {
        const auto text = PaceText(c.time, c.distance, c.unit);
        if (c.expected) EXPECT_EQ(text.value_or("none"), c.expected) << c.time;
        else EXPECT_FALSE(text) << c.time;
    }
}

TEST(CardioCalc, UnfilledPlacesOfATimeBox)
{
    // A lone digit is read by what follows it. With digits typed in a later group it is a whole
    // number, so 1_:30:00 becomes 01:30:00. With nothing typed after it, the blank is filled with
    // 0, so 00:4_:__ becomes 00:40:00 and 7_:__ becomes 70:00.
    const std::pair<const char*, const char*> cases[] = {
        {"1_:30:00", "01:30:00"}, {"1_:3_:__", "01:30:00"}, {"_1:30:00", "01:30:00"}, {"__:45:00", "00:45:00"},
        {"00:4_:__", "00:40:00"}, {"__:__:__", "00:00:00"}, {"7_:30", "07:30"},        {"7_:__", "70:00"},
        {"01:02:03", "01:02:03"}, {"1_:0_:00:00", "01:00:00:00"}};
    for (const auto& [shown, filled] : cases) EXPECT_EQ(FilledTime(shown), filled) << shown;
}

TEST(CardioCalc, Calories)
{
    // Hours x weight x rate: 1.5 x 150 x 0.045 = 10.125, rounded to 10.
    EXPECT_EQ(CaloriesBurned("01:30:00", 150, 0.045), 10);
    EXPECT_EQ(CaloriesBurned("01:00:00", 21, 0.5), 10);   // 10.5: halves to even
    EXPECT_EQ(CaloriesBurned("01:00:00", 23, 0.5), 12);   // 11.5
    EXPECT_EQ(CaloriesBurned("__:__:__", 23, 0.5), 0);
}

TEST(CardioCalc, TotalsAndSummaryTexts)
{
    // A quantity of zero is left out of the remark, but the space that would separate the two
    // parts remains.
    EXPECT_EQ(TotalsRemark("Distance/Time", 0, 4500, "kph"), " 01:15:00 hh:mm:ss");
    EXPECT_EQ(TotalsRemark("Distance", 17.5, 0, "min/km"), "17.5 km");
    EXPECT_EQ(TotalsRemark("Distance", 0, 100, "mph"), "");
    EXPECT_EQ(TotalsRemark("Time", 3, 0, "mph"), "");
    // A formula text that names neither distance nor time yields an empty remark.
    EXPECT_EQ(TotalsRemark("bpm", 3, 60, "mph"), "");
    // The unit decides which way the average divides: 3700 s / 10 km is 370 s, or 00:06:10, per
    // km, while 10 miles in 3600 s is 10 mph. With no time the speed is "0".
    EXPECT_EQ(SummaryAverage(10, 3700, "min/km"), "00:06:10");
    EXPECT_EQ(SummaryAverage(10, 3600, "mph"), "10");
    EXPECT_EQ(SummaryAverage(10, 0, "mph"), "0");
    // Past 24 hours a days group is put in front: 26 hours are 1 day and 2 hours.
    EXPECT_EQ(SummaryDuration(26 * 3600), "01:02:00:00");
    EXPECT_EQ(StarWidthTwips("Poor"), 300);
    EXPECT_EQ(StarWidthTwips(""), 15);
}

TEST(CardioCalc, EquipmentKind)
{
    // The kind comes from words found inside the name, and Shoe is preferred when both fit, as in
    // "Bike and Run". The match is on letters, not whole words: "Brunch" contains "run" and so
    // gives Shoe. A name that fits neither gives an empty kind.
    const std::pair<const char*, const char*> cases[] = {
        {"Recumbent Bike", "Bike"}, {"Indoor Cycling", "Bike"}, {"Treadmill", "Shoe"}, {"Power Walk", "Shoe"},
        {"Bike and Run", "Shoe"},   {"Brunch Ride", "Shoe"},    {"Rowing", ""},        {"elliptical", ""}};
    for (const auto& [name, kind] : cases) EXPECT_EQ(EquipmentKind(name), kind) << name;
}

} // namespace
} // namespace qv::test
