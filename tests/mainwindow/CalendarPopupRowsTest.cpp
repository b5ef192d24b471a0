// The calendar pop-up's statements without a window: paste with the detail
// rows of each kind, delete, the one-per-day rule, the marked day, the
// workout types and the vCalendar export.
#include "calendar/CalendarFixture.h"
#include "core/CalendarWriter.h"
#include "mainwindow/CalendarPopupRows.h"
#include "support/TableRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>

using namespace qv;
using qv::test::AllRows;
using qv::test::CalendarTest;

namespace {

// The keys the calendar-row writer announces as added while it lives.
struct AddedKeys {
    // Keys in the order they were announced. Comparing the whole list catches a missing, a
    // repeated and a wrong announcement alike.
    QList<int> keys;
    QMetaObject::Connection connection;
    // The lambda keeps a bare pointer to this object, so the object has to stay where it was
    // built; a copy would not receive keys of its own.
    AddedKeys()
    {
        connection = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded,
                                      [this](int key) { keys << key; });
    }
    // The connection has no receiver object that Qt could watch, so it is cut by hand here.
    // Otherwise a later rowAdded would append to a list that no longer exists.
    ~AddedKeys() { QObject::disconnect(connection); }
};

// Adds to the fixture short ways to write detail rows and to read results back as plain lists, so
// one comparison checks the values, the number of rows and their order.
class CalendarPopupRowsTest : public CalendarTest {
protected:
    // Runs a statement on the user database and returns one list per row, with the values in the
    // order of the selected columns. No rows give an empty list. Where a test expects several
    // rows, its statement needs an ORDER BY.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        QList<QVariantList> out;
        QSqlQuery q = Exec(UserDb(), sql, values);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
            out << row;
        }
        return out;
    }
    // Reads a single value as an integer. Besides row counts, the tests use it for MAX and MIN of
    // an id and for one column of one row, such as rating1 or User_ID.
    int count(const QString& sql, const QVariantList& values = {}) { return Scalar(UserDb(), sql, values).toInt(); }
    // A set belongs to its calendar row through the key, and `order` goes into WORDER, so a test
    // can insert sets in another order than the one they are done in. Reps and weight are fixed at
    // 10 and 50.
    void addSet(int key, const QString& day, int order, const QString& exercise, int user = 1)
    {
        Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, exercise, reps, weight)"
                       " VALUES (?, ?, ?, ?, ?, 10, 50)",
             {key, user, day, order, exercise});
    }
    // A food row holds no calendar key: it belongs to a meal through user, day and meal id
    // together. The meal tests therefore have to keep these three in step with the calendar row.
    void addFood(const QString& day, int meal, const QString& name, int user = 1)
    {
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, \"Calories\")"
                       " VALUES (?, ?, ?, ?, 1, 100)",
             {user, day, meal, name});
    }
    // Writes the figure for user 1 without a calendar row. Tests add the matching row themselves,
    // or leave it out on purpose.
    void addWeighIn(const QString& day, double weight)
    {
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (1, ?, ?)", {day, weight});
    }
};

} // namespace

TEST_F(CalendarPopupRowsTest, AStrengthPasteCopiesTheRowAndItsSetsInOrderUnderTheNewKey)
{
    const int legs = addRow({"2026-01-10", "Strength", "Legs", "Strength Training", "07:00 AM", "", "heavy", true});
    // A workout stores its intensity entry's text; the copy keeps it as stored.
    Exec(UserDb(), "UPDATE calendar SET intensity = '6 Focused effort with some strain', cals_burned = 320, rating = '4'"
                   " WHERE \"key\" = ?",
         {legs});
    // A second row with a set of its own. It makes the highest key differ from the copied one, and
    // its set "Other" would turn up in the copy if sets were not picked by key.
    const int later = addRow("2026-01-11", "Appointment", "Note");
    // Inserted as 2, 1, 3, so that insertion order and WORDER differ. The copy has to come out as
    // 1, 2, 3.
    addSet(legs, "2026-01-10", 2, "Squat");
    addSet(legs, "2026-01-10", 1, "Lunge");
    addSet(legs, "2026-01-10", 3, "Calf Raise");
    addSet(later, "2026-01-11", 1, "Other");
    // Connected after the set-up, so that the list holds just what the paste announces.
    AddedKeys added;

    // The arguments are the copied key, the user it was copied from, the user it is pasted for and
    // the target day.
    const PasteResult r = PasteCalendarEntry(legs, 1, 1, "2026-01-12");
    ASSERT_EQ(r.outcome, PasteResult::Added);
    EXPECT_GT(r.key, later);
    EXPECT_EQ(rows("SELECT User_ID, \"Date\", Name, category, activity, starttime, endtime, comment, Complete, intensity,"
                   " cals_burned, rating FROM calendar WHERE \"key\" = ?",
                   {r.key}),
              (QList<QVariantList>{{1, "2026-01-12", "Legs", "Strength Training", "Strength", "07:00 AM", "07:00 AM", "heavy", 1,
                                    "6 Focused effort with some strain", 320.0, "4"}}))
        << "an empty end time takes the start";
    // Sorted by the table's own id and not by WORDER, so this shows the order in which the copies
    // were written: Lunge, Squat, Calf Raise.
    EXPECT_EQ(rows("SELECT exercise, WORDER, \"Date\", User_ID FROM Daily_Weights WHERE \"key\" = ? ORDER BY Daily_Weights_id",
                   {r.key}),
              (QList<QVariantList>{{"Lunge", 1, "2026-01-12", 1}, {"Squat", 2, "2026-01-12", 1}, {"Calf Raise", 3, "2026-01-12", 1}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ?", {legs}), 3) << "the original keeps its sets";
    EXPECT_EQ(added.keys, QList<int>{r.key});
}

TEST_F(CalendarPopupRowsTest, ACardioPasteCopiesTheEntryOnlyAndDeleteTakesAllThreeTables)
{
    // The run gets a row in three detail tables under one key. A paste takes over the
    // daily_exercise row alone, while a delete has to clear the three of them.
    const int run = addRow("2026-01-10", "Exercise", "Run");
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance) VALUES (1, ?, '2026-01-10', 'Run', 5)", {run});
    Exec(UserDb(), "INSERT INTO daily_templates (User_ID, \"Date\", \"key\", Field_Name) VALUES (1, '2026-01-10', ?, 'Shoes')", {run});
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", hrm) VALUES (1, '2026-01-10', ?, '120')", {run});

    const PasteResult r = PasteCalendarEntry(run, 1, 1, "2026-01-12");
    ASSERT_EQ(r.outcome, PasteResult::Added);
    EXPECT_EQ(rows("SELECT Name, distance, \"Date\" FROM daily_exercise WHERE \"key\" = ?", {r.key}),
              (QList<QVariantList>{{"Run", 5.0, "2026-01-12"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_templates WHERE \"key\" = ?", {r.key}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_hrm WHERE \"key\" = ?", {r.key}), 0);

    // The copy has its own key, so deleting the original by user and key must leave the pasted
    // daily_exercise row in place.
    EXPECT_TRUE(DeleteCalendarEntry(1, run));
    for (const char* table : {"daily_exercise", "daily_templates", "daily_hrm"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"key\" = ?").arg(table), {run}), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_exercise WHERE \"key\" = ?", {r.key}), 1) << "the copy stays";
}

TEST_F(CalendarPopupRowsTest, AMealPastesTheFoodsOfItsOwnDayAndJoinsTheSameMealOfTheTargetDay)
{
    // The meal id is stored with blanks around it. It still has to match meal_id 2 of the foods,
    // and the "2" of the lunch that is already on 14 January.
    const int lunch = addRow({"2026-01-10", "Nutrition", "Lunch", " 2 ", "12:00 PM", "12:30 PM", ""});
    addFood("2026-01-10", 2, "Soup");
    addFood("2026-01-10", 2, "Bread");
    addFood("2026-01-10", 1, "Oats");                  // breakfast of that day
    addFood("2026-01-12", 2, "Apple");                 // the day the copy was made on
    const int held = addRow({"2026-01-14", "Nutrition", "Lunch", "2", "12:00 PM", "12:30 PM", ""});
    addFood("2026-01-14", 2, "Salad");
    // The highest food id before the paste. Greater ids on the target day prove that the foods are
    // new rows and not the old ones moved.
    const int lastFood = count("SELECT MAX(auto_id) FROM daily_nutrition");

    const PasteResult fresh = PasteCalendarEntry(lunch, 1, 1, "2026-01-15");
    ASSERT_EQ(fresh.outcome, PasteResult::Added);
    // Oats is missing because it belongs to meal 1, Apple because it belongs to another day.
    EXPECT_EQ(rows("SELECT Name, meal_id FROM daily_nutrition WHERE \"Date\" = '2026-01-15' ORDER BY auto_id"),
              (QList<QVariantList>{{"Soup", 2}, {"Bread", 2}}));
    EXPECT_GT(count("SELECT MIN(auto_id) FROM daily_nutrition WHERE \"Date\" = '2026-01-15'"), lastFood);

    // Connected after the first paste, whose new row would otherwise be in the list.
    AddedKeys added;
    // The 14th already holds meal 2, so the foods join it: Salad plus Soup and Bread gives three.
    // The result carries the key of the existing row, and as no calendar row is added, nothing is
    // announced.
    const PasteResult joined = PasteCalendarEntry(lunch, 1, 1, "2026-01-14");
    EXPECT_EQ(joined.outcome, PasteResult::AddedToMeal);
    EXPECT_EQ(joined.key, held);
    EXPECT_EQ(count("SELECT COUNT(*) FROM calendar WHERE \"Date\" = '2026-01-14'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-14' AND meal_id = 2"), 3);
    EXPECT_TRUE(added.keys.isEmpty());

    // Deleting the 10 January meal takes that day's lunch only.
    EXPECT_TRUE(DeleteCalendarEntry(1, lunch));
    // Foods are deleted by day and meal together. Oats shares the day but not the meal, and Apple
    // shares the meal but not the day, so both stay.
    EXPECT_EQ(rows("SELECT \"Date\", Name FROM daily_nutrition WHERE \"Date\" IN ('2026-01-10', '2026-01-12') ORDER BY auto_id"),
              (QList<QVariantList>{{"2026-01-10", "Oats"}, {"2026-01-12", "Apple"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-15'"), 2);
}

TEST_F(CalendarPopupRowsTest, OneWeighInWellnessRecordAndJournalEntryPerDay)
{
    const int weigh = addRow("2026-01-10", "weighin", "WeighIn");
    addWeighIn("2026-01-10", 80);
    addRow("2026-01-11", "weighin", "WeighIn");
    addWeighIn("2026-01-11", 81);
    // The refusal for this day can come from the WeighIn table alone, as the calendar has no entry
    // there.
    addWeighIn("2026-01-13", 79);   // a weigh-in without its calendar row
    const int well = addRow("2026-01-10", "Wellness", "Wellness");
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", med) VALUES (1, '2026-01-10', 'Aspirin')");
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (1, '2026-01-10', 7)");
    // The 11th has ratings but no Wellness row in the calendar, so the refusal has to look at
    // daily_wellness itself.
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (1, '2026-01-11', 3)");
    const int journal = addRow("2026-01-10", "Journal", "Journal");
    addRow("2026-01-11", "Journal", "Journal");

    struct Case {
        int key;
        const char* day;
        const char* reason;
    };
    // The cases cover a day taken by another entry, a day where just the detail row exists, and
    // the item's own day.
    const Case refused[] = {{weigh, "2026-01-11", "That day already has a weigh-in."},
                            {weigh, "2026-01-13", "That day already has a weigh-in."},
                            {weigh, "2026-01-10", "That day already has a weigh-in."},
                            {well, "2026-01-11", "That day already has a wellness record."},
                            {journal, "2026-01-11", "That day already has a journal entry."},
                            {journal, "2026-01-10", "That day already has a journal entry."}};
    // Taken once before the loop, so a stray write by any of the refused pastes shows up in the
    // comparison after it.
    const auto before = AllRows(UserDb());
    for (const Case& c : refused) {
        const PasteResult r = PasteCalendarEntry(c.key, 1, 1, c.day);
        EXPECT_EQ(r.outcome, PasteResult::Refused) << c.key << " on " << c.day;
        EXPECT_EQ(r.reason, c.reason);
    }
    EXPECT_EQ(AllRows(UserDb()), before) << "a refusal writes nothing";

    // The 12th holds neither a weigh-in nor a wellness record, so the items refused above are
    // accepted here. This shows that the day was the reason, not the item.
    const PasteResult w = PasteCalendarEntry(weigh, 1, 1, "2026-01-12");
    ASSERT_EQ(w.outcome, PasteResult::Added);
    EXPECT_EQ(rows("SELECT weight FROM WeighIn WHERE \"Date\" = '2026-01-12'"), (QList<QVariantList>{{80.0}}));
    // A wellness record has two detail tables, and the paste has to bring over the medicine as
    // well as the ratings.
    const PasteResult m = PasteCalendarEntry(well, 1, 1, "2026-01-12");
    ASSERT_EQ(m.outcome, PasteResult::Added);
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_meds WHERE \"Date\" = '2026-01-12' AND med = 'Aspirin'"), 1);
    EXPECT_EQ(count("SELECT rating1 FROM daily_wellness WHERE \"Date\" = '2026-01-12'"), 7);
}

TEST_F(CalendarPopupRowsTest, DeletingAWeighInKeepsTheGoalsAndAWellnessItemKeepsItsRatings)
{
    const int weigh = addRow("2026-01-10", "weighin", "WeighIn");
    addWeighIn("2026-01-10", 80);
    addWeighIn("2026-01-11", 81);
    // Goals belong to the user and not to a day, so deleting a weigh-in must not reach them.
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id) VALUES (1)");
    const int well = addRow("2026-01-10", "Wellness", "Wellness");
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", med) VALUES (1, '2026-01-10', 'Aspirin')");
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (1, '2026-01-10', 7)");
    const int note = addRow("2026-01-10", "Appointment", "Note");

    EXPECT_TRUE(DeleteCalendarEntry(1, weigh));
    EXPECT_EQ(rows("SELECT \"Date\" FROM WeighIn"), (QList<QVariantList>{{"2026-01-11"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM WeighIn_Goals"), 1);
    EXPECT_TRUE(DeleteCalendarEntry(1, well));
    // Deleting the wellness item clears that day's medicine but leaves its row in daily_wellness.
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_meds"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM daily_wellness"), 1);
    // The user is part of the condition. The call reports false and the row stays, which is why
    // the same key can still be deleted for user 1 on the next line.
    EXPECT_FALSE(DeleteCalendarEntry(2, note)) << "another user's key deletes nothing";
    EXPECT_TRUE(DeleteCalendarEntry(1, note));
    EXPECT_EQ(count("SELECT COUNT(*) FROM calendar"), 0);
}

TEST_F(CalendarPopupRowsTest, AFailingDetailCopyLeavesNothingAndAnnouncesNothing)
{
    const int legs = addRow("2026-01-10", "Strength", "Legs");
    addSet(legs, "2026-01-10", 1, "Squat");
    // Created after addSet, whose insert it would stop too. From here on a new set aborts, so the
    // paste fails at its detail rows.
    Exec(UserDb(), "CREATE TRIGGER no_sets BEFORE INSERT ON Daily_Weights BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto before = AllRows(UserDb());
    AddedKeys added;

    // A database error comes out as a Failure and not as an outcome. The snapshot below then shows
    // that no calendar row is left without its sets.
    EXPECT_THROW(PasteCalendarEntry(legs, 1, 1, "2026-01-12"), Failure);
    EXPECT_EQ(AllRows(UserDb()), before);
    // A key may be announced only once the whole paste has held; otherwise listeners would show a
    // row that does not exist.
    EXPECT_TRUE(added.keys.isEmpty());
}

TEST_F(CalendarPopupRowsTest, AnItemCopiedFromOneUserIsPastedIntoAnother)
{
    const qint64 bob = AddUser("Bob");
    const int legs = addRow("2026-01-10", "Strength", "Legs");
    addSet(legs, "2026-01-10", 1, "Squat");

    EXPECT_EQ(PasteCalendarEntry(legs, bob, bob, "2026-01-12").outcome, PasteResult::NoEntry)
        << "the copied row is read by its key and the user it was copied from";
    const PasteResult r = PasteCalendarEntry(legs, 1, bob, "2026-01-12");
    ASSERT_EQ(r.outcome, PasteResult::Added);
    // The new owner has to be written both to the calendar row and to its sets.
    EXPECT_EQ(count("SELECT User_ID FROM calendar WHERE \"key\" = ?", {r.key}), bob);
    EXPECT_EQ(rows("SELECT User_ID, exercise FROM Daily_Weights WHERE \"key\" = ?", {r.key}),
              (QList<QVariantList>{{bob, "Squat"}}));

    // The paste reads the row at the time it runs, so an item deleted after it was copied gives
    // NoEntry and not an old copy.
    EXPECT_TRUE(DeleteCalendarEntry(1, legs));
    EXPECT_EQ(PasteCalendarEntry(legs, 1, 1, "2026-01-13").outcome, PasteResult::NoEntry) << "deleted since the copy";
}

// A figure that carries a unit keeps its meaning in another user's log: it
// is pasted in the unit of the user it lands on.
TEST_F(CalendarPopupRowsTest, APastedFigureTakesTheUnitOfTheUserItLandsOn)
{
    // The two users differ in both unit settings, so the weigh-in below goes from kg to lbs and
    // the sets after it go from lbs to kg.
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', WorkoutIn = 'kg' WHERE User_ID = 1");
    const qint64 ben = AddUser("Ben", {{"personal_measurements", "lbs"}, {"WorkoutIn", "lbs"}});
    const int weigh = addRow("2026-01-10", "weighin", "WeighIn");
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, LossPerWeek, waist, height, sf1, BMR, diet)"
                   " VALUES (1, '2026-01-10', 62, 58, 0.5, 80, 170, 12, 1912, 'Macrobiotics (TM)')");
    ASSERT_EQ(PasteCalendarEntry(weigh, 1, ben, "2026-01-12").outcome, PasteResult::Added);
    // 62 kg times 2.2046 is 136.69, stored as 136.7, and 58 kg becomes 127.9. The lengths are
    // divided by 2.54: 80 gives 31.5 and 170 gives 66.9. LossPerWeek goes from 0.5 to 1.0, not to
    // 1.1. Columns without a unit, sf1, BMR and diet, stay as they are.
    EXPECT_EQ(rows("SELECT weight, weightgoal, LossPerWeek, waist, height, sf1, BMR, diet FROM WeighIn WHERE user_id = ?",
                   {ben}),
              (QList<QVariantList>{{136.7, 127.9, 1.0, 31.5, 66.9, 12.0, 1912.0, "Macrobiotics (TM)"}}));

    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2026-01-10', 'Strength', 'Legs')",
         {ben});
    // Keys rise, so the highest one is the row just inserted for Ben.
    const int legs = count("SELECT max(\"key\") FROM calendar");
    addSet(legs, "2026-01-10", 1, "Squat", int(ben));
    // addSet stores 50; with 100 the sum is easy to follow. 100 lbs times 0.45359 gives 45.36 kg
    // at two decimals, while the 10 reps stay 10.
    Exec(UserDb(), "UPDATE Daily_Weights SET weight = 100 WHERE \"key\" = ?", {legs});
    const PasteResult r = PasteCalendarEntry(legs, ben, 1, "2026-01-12");
    ASSERT_EQ(r.outcome, PasteResult::Added);
    EXPECT_EQ(rows("SELECT reps, weight FROM Daily_Weights WHERE \"key\" = ?", {r.key}),
              (QList<QVariantList>{{10.0, 45.36}}));

    // Between users of one unit nothing changes.
    const PasteResult same = PasteCalendarEntry(legs, ben, ben, "2026-01-13");
    // Exactly 100 shows that the figure did not go through the other unit and back, which could
    // lose decimals.
    EXPECT_EQ(rows("SELECT weight FROM Daily_Weights WHERE \"key\" = ?", {same.key}), (QList<QVariantList>{{100.0}}));
}

TEST_F(CalendarPopupRowsTest, MarkingADayTwiceLeavesOneMark)
{
    // The result tells whether a mark was added. The second call finds the first one's row and
    // returns false.
    EXPECT_TRUE(MarkCalendarDay(1, "2026-01-15"));
    EXPECT_FALSE(MarkCalendarDay(1, "2026-01-15"));
    EXPECT_EQ(rows("SELECT Name, activity FROM calendar"), (QList<QVariantList>{{"12648447", "mark"}}));
}

// --- export ---------------------------------------------------------------------------

TEST(CalendarExportText, QuotedPrintableOnOneLine)
{
    // The equals sign is the escape character and so has to be encoded itself. Other text is
    // encoded by its UTF-8 bytes, which gives é two codes. CR and LF are encoded so that a value
    // cannot end its line, and a blank at the end is encoded because it could get lost there,
    // while the one in "Leg Day" stays.
    const std::pair<QString, QByteArray> cases[] = {
        {"Leg Day", "Leg Day"}, {"a=b", "a=3Db"}, {QStringLiteral("Café"), "Caf=C3=A9"},
        {"two\r\nlines", "two=0D=0Alines"}, {"ends ", "ends=20"}, {"", ""}};
    for (const auto& [text, encoded] : cases) EXPECT_EQ(QuotedPrintable(text), encoded) << text.toStdString();
    // Quoted-printable normally breaks lines at 76 characters, so 200 are enough to show that this
    // encoder does not.
    EXPECT_FALSE(QuotedPrintable(QString(200, QLatin1Char('x'))).contains('\n')) << "no soft line breaks";
}

TEST(CalendarExportText, NoEventsGiveTheThreeLines)
{
    EXPECT_EQ(VCalendarText({}), QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nEND:VCALENDAR\r\n"));
}

TEST_F(CalendarPopupRowsTest, ExportedEventsRunNewestDayFirstWithLocalTimes)
{
    // Added before the 6 PM entry of the same day. It gets the lower key and so comes first in the
    // export, although it starts later.
    const int late = addRow({"2026-01-10", "Appointment", "Late", "", "11:30 PM", "12:30 AM", ""});
    addRow({"2026-01-12", "Strength", "a=b", "", "09:00 AM", "", ""});
    const int timed = addRow({"2026-01-10", "Exercise", QStringLiteral("Café"), "", "06:00 PM", "06:10 PM", ""});
    // The stored duration wins over the stored end of 06:10 PM: 6 PM plus 1:30:00 is 19:30.
    Exec(UserDb(), "UPDATE calendar SET duration = '1:30:00' WHERE \"key\" = ?", {timed});
    MarkCalendarDay(1, "2026-01-11");
    addRow({"2026-01-09", "Journal", "Ann's", "", "", "", "", false, 2});   // another user's

    const QList<ExportEvent> events = ExportEvents(1);
    // Five rows were added; the journal entry of user 2 is left out, while the marked day counts
    // as an event.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].name, "a=b");
    EXPECT_EQ(events[0].end, events[0].start) << "no end time: the start";
    EXPECT_EQ(events[1].name, "12648447");
    EXPECT_EQ(events[2].name, "Late") << "rows of a day by key";
    EXPECT_EQ(events[2].end, QDateTime(QDate(2026, 1, 11), QTime(0, 30))) << "an end before the start is on the next day";
    EXPECT_EQ(events[3].end, QDateTime(QDate(2026, 1, 10), QTime(19, 30))) << "start plus duration";
    Q_UNUSED(late)

    const QByteArray text = VCalendarText(events);
    // Compared as one run of bytes, so the order of the properties and the CRLF line ends are
    // checked along with the values.
    EXPECT_TRUE(text.contains("BEGIN:VEVENT\r\nDTSTART:20260110T233000\r\nDTEND:20260111T003000\r\n"
                              "LOCATION;ENCODING=QUOTED-PRINTABLE:location\r\n"
                              "DESCRIPTION;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Late\r\n"
                              "SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Late\r\nPRIORITY:3\r\nEND:VEVENT\r\n"));
    EXPECT_TRUE(text.contains("SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Caf=C3=A9\r\n"));
    // A Z after a time would mean UTC. The times are written as local ones, without a zone.
    EXPECT_FALSE(text.contains("Z\r\n"));
}

TEST_F(CalendarPopupRowsTest, AnotherCalendarProgramReadsTheExportedFile)
{
    // Debian's python3 carries the vobject module (scripts/install-deps.sh).
    QString python = QStringLiteral("/usr/bin/python3");
    // The fixed path goes first, so a different python3 on the PATH is just a fallback.
    if (!QFile::exists(python)) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";

    // The three rows cover an end past midnight, text with é and an equals sign, and text with a
    // comma, a semicolon and a backslash but no end time.
    addRow({"2026-01-10", "Appointment", "Late", "", "11:30 PM", "12:30 AM", ""});
    addRow({"2026-01-12", "Exercise", QStringLiteral("Café a=b"), "", "09:00 AM", "10:15 AM", ""});
    addRow({"2026-01-13", "Exercise", "Run, easy; then stretch \\o/", "", "07:00 AM", "", ""});
    const QString file = path("calendar.vcs");
    ExportCalendar(1, file);

    QProcess p;
    // The file name goes in as an argument. newline='' keeps Python from changing the CRLF ends
    // before vobject sees them, and json.dumps writes é as an ASCII escape, so the answer does not
    // depend on the output's encoding.
    p.start(python, {"-c",
                     "import json, sys, vobject\n"
                     "c = vobject.readOne(open(sys.argv[1], encoding='utf-8', newline='').read())\n"
                     "print(json.dumps([[e.summary.value, e.description.value, e.dtstart.value.isoformat(),"
                     " e.dtend.value.isoformat()] for e in c.vevent_list]))\n",
                     file});
    // Also false when the program could not be started or runs longer than 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray events = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(events.size(), 3);
    // The events come back in file order, newest day first. This one has no end time, so both
    // times are 07:00.
    EXPECT_EQ(events[0].toArray().toVariantList(),
              (QVariantList{"Run, easy; then stretch \\o/", "Run, easy; then stretch \\o/", "2026-01-13T07:00:00",
                            "2026-01-13T07:00:00"}));
    EXPECT_EQ(events[1].toArray().toVariantList(),
              (QVariantList{QStringLiteral("Café a=b"), QStringLiteral("Café a=b"), "2026-01-12T09:00:00", "2026-01-12T10:15:00"}));
    EXPECT_EQ(events[2].toArray().toVariantList(),
              (QVariantList{"Late", "Late", "2026-01-10T23:30:00", "2026-01-11T00:30:00"}));
}

TEST_F(CalendarPopupRowsTest, AnExportThatCannotBeWrittenNamesTheFile)
{
    const QString file = path("missing/folder/calendar.vcs");
    // Caught by hand and not with EXPECT_THROW, because the text of the failure is checked too.
    try {
        ExportCalendar(1, file);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains(file)) << f.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}
