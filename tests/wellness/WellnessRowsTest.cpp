// The wellness statements without the window: the day's lines and their
// calendar row, the saved lists and the template dialog's entries.
#include "WellnessFixture.h"
#include "platform/Failure.h"
#include "wellness/WellnessRows.h"

using namespace qv;
using namespace qv::wellness;
using qv::test::WellnessTest;

namespace {

// The same day the fixture's SetUp puts in CurrentDate.
const QString Day = QStringLiteral("2026-01-15");

// Builds a line as the grid hands it over, with time and amount still as typed text. Tests set
// measure and amount2 on the result where they matter.
LineToSave Line(const QString& med, const QString& time = "09:00 AM", const QString& amount = "1", int row = 1)
{
    LineToSave l;
    l.med = med;
    l.time = time;
    l.amount = amount;
    l.row = row;
    return l;
}

class WellnessRowsTest : public WellnessTest {};

TEST_F(WellnessRowsTest, LinesLoadInTimeOfDayOrderThenTheirPlace)
{
    // The lines go in out of order. Sorted as text, "01:30 PM" would come before "09:00 AM". A1
    // and A2 share a time and are told apart by their places 2 and 3, and "soon" goes last in
    // spite of its place 0 because it is no time.
    addLine(Day, "01:30 PM", "C", 1, 1);
    addLine(Day, "09:00 AM", "A2", 1, 3);
    addLine(Day, "10:15 AM", "B", 1, 2);
    addLine(Day, "09:00 AM", "A1", 1, 2);
    addLine(Day, "soon", "Z", 1, 0);
    QStringList order;
    for (const DayLine& l : ReadDayLines(user, Day)) order << l.med;
    EXPECT_EQ(order, QStringList({"A1", "A2", "B", "C", "Z"}));
}

TEST_F(WellnessRowsTest, StoredTimes)
{
    // A blank time becomes 09:00 AM and a readable one takes the twelve-hour form with two digits,
    // so 00:15 becomes 12:15 AM. Text that is no time is kept as it is.
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {{"", "09:00 AM"},        {"  ", "09:00 AM"},   {"21:30", "09:30 PM"},
                 {"9:30 pm", "09:30 PM"}, {"00:15", "12:15 AM"}, {"later", "later"}};
    for (const auto& c : cases) EXPECT_EQ(StoredLineTime(c.shown), c.stored) << c.shown;
}

TEST_F(WellnessRowsTest, SavingADayStoresItsLinesAndOneCalendarRow)
{
    // The blank line stands between two stored ones, which shows that the returned keys match the
    // lines passed in by index, with 0 for the one left out.
    LineToSave blank = Line("  ", "", "", 2);
    QList<LineToSave> day{Line("Aspirin", "09:30", "81", 1), blank, Line("Vitamin D", "", " 2,5 ", 3)};
    day[0].measure = "mg";
    day[2].amount2 = "abc";
    const QList<qint64> keys = SaveDayLines(user, Day, day);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_GT(keys[0], 0);
    EXPECT_EQ(keys[1], 0) << "a blank item is not stored";
    // The blank line's place is not closed up: Vitamin D keeps 3. Its amount " 2,5 " is read as
    // 2.5, the second amount "abc" as 0, and its empty time becomes 09:00 AM.
    EXPECT_EQ(column(UserDb(),
                     "SELECT \"time\" || '|' || med || '|' || amount || '|' || amount2 || '|' || Measure || '|' || WORDER "
                     "FROM daily_meds ORDER BY WORDER"),
              QVariantList({"09:30 AM|Aspirin|81.0|0.0|mg|1", "09:00 AM|Vitamin D|2.5|0.0||3"}));
    EXPECT_EQ(wellnessRows(Day), 1);
    // In SQLite joining text with NULL gives NULL, so ifnull keeps the row readable when the
    // calendar row has no start or end time.
    EXPECT_EQ(column(UserDb(), "SELECT Name || '|' || ifnull(starttime, '') || '|' || ifnull(endtime, '') FROM calendar"),
              QVariantList({"Wellness||"}));

    // Saving replaces the whole day: the two lines stored before give way to this one.
    SaveDayLines(user, Day, {Line("Aspirin")});
    EXPECT_EQ(wellnessRows(Day), 1) << "a second save adds no second row";
    EXPECT_EQ(lines(Day), 1);
}

TEST_F(WellnessRowsTest, ASaveStoringNothingAddsNoCalendarRowAndTakesAnEmptiedDaysRow)
{
    SaveDayLines(user, "2026-01-16", {Line(" ")});
    EXPECT_EQ(wellnessRows("2026-01-16"), 0);
    SaveDayLines(user, Day, {Line("Aspirin")});
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (?, ?, 7)", {user, Day});
    // An empty list is a valid save. It clears the day's lines and takes the calendar row along,
    // but does not reach into daily_wellness.
    SaveDayLines(user, Day, {});
    EXPECT_EQ(wellnessRows(Day), 0);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 1) << "the day's ratings stay";
}

TEST_F(WellnessRowsTest, AFailedSaveKeepsTheDayAsItWas)
{
    addLine(Day, "08:00 AM", "Old");
    // The trigger lets "Good" in and refuses "Bad", so the save fails partway. RAISE(ABORT) undoes
    // just the refused statement, so "Old" alone being left shows that the save takes back its
    // earlier steps itself.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_meds WHEN NEW.med = 'Bad' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SaveDayLines(user, Day, {Line("Good"), Line("Bad")}), Failure);
    EXPECT_EQ(column(UserDb(), "SELECT med FROM daily_meds"), QVariantList({"Old"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar"), 0);
}

TEST_F(WellnessRowsTest, DeletingALineTakesThatLineOnlyAndTheRowWithTheLast)
{
    // Both lines have the same item and differ in time, so a delete by item name would take both.
    SaveDayLines(user, Day, {Line("Ibuprofen", "08:00 AM"), Line("Ibuprofen", "08:00 PM")});
    // This row shares the user, the day and the name with the wellness row but has another
    // activity, so a delete that looked at the name alone would take it.
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, ?, 'Appointment', 'Wellness')",
         {user, Day});
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (?, ?, 7)", {user, Day});
    const QList<DayLine> stored = ReadDayLines(user, Day);
    ASSERT_EQ(stored.size(), 2);

    EXPECT_FALSE(DeleteDayLine(user, "2026-01-16", stored[0].id)) << "another day's key deletes nothing";
    // 0 is the key SaveDayLines gives a line it did not store, so deleting by it must find
    // nothing.
    EXPECT_FALSE(DeleteDayLine(user, Day, 0));
    EXPECT_TRUE(DeleteDayLine(user, Day, stored[0].id));
    EXPECT_EQ(lines(Day), 1) << "the other line of the item stays";
    EXPECT_EQ(wellnessRows(Day), 1);
    EXPECT_TRUE(DeleteDayLine(user, Day, stored[1].id));
    EXPECT_EQ(wellnessRows(Day), 0);
    EXPECT_EQ(column(UserDb(), "SELECT activity FROM calendar"), QVariantList({"Appointment"})) << "a note named Wellness stays";
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 1);
}

TEST_F(WellnessRowsTest, LastSavedDay)
{
    // The search looks back from the given day: with no lines there is no result, and then the
    // 12th is found while the 20th, which lies after it, is passed over.
    EXPECT_FALSE(LastSavedDay(user, Day));
    addLine("2026-01-12", "08:00 AM", "A");
    addLine("2026-01-20", "08:00 AM", "Later");
    EXPECT_EQ(LastSavedDay(user, Day), "2026-01-12");
}

TEST_F(WellnessRowsTest, SavedListsBelongToTheirUserAndAreReplacedWhole)
{
    const qint64 other = AddUser("Bob");
    // The apostrophe in the list name would end a quoted SQL string, so the name has to reach the
    // statements as a bound value.
    SaveTemplate(user, "Mum's list", {{"09:00 PM", "Aspirin", 81, 0, "mg"}, {"", "Zinc", 1.5, 0, ""}});
    SaveTemplate(other, "Mum's list", {{"", "Other", 1, 0, ""}});
    SaveTemplate(user, "Mum's list", {{"08:00 AM", "Tylenol", 2, 0, "tablet(s)"}});
    EXPECT_EQ(TemplateNames(user), QStringList({"Mum's list"}));
    // The second save under this name left one line where there had been two. Reading finds the
    // list although the case of the name differs.
    ASSERT_EQ(ReadTemplate(user, "mum's list").size(), 1);
    EXPECT_EQ(ReadTemplate(user, "Mum's list")[0].item, "Tylenol");
    // The result is 1 here and 0 for an unknown name. The delete is bound to the user, so Bob's
    // list of the same name stays.
    EXPECT_EQ(DeleteTemplate(user, "Mum's list"), 1);
    EXPECT_EQ(ReadTemplate(other, "Mum's list").size(), 1);
    EXPECT_EQ(DeleteTemplate(user, "Unknown"), 0);
}

TEST_F(WellnessRowsTest, LayingAListOntoDays)
{
    SaveTemplate(user, "Morning", {{"21:30", "Aspirin", 81, 0, "mg"}, {"", "Zinc", 0, 0, ""}});
    SaveDayLines(user, "2026-01-16", {Line("Kept")});
    // The result counts the lines of the list, not the rows written: 2, though three days received
    // two lines each. The 16th then holds its own line plus these two.
    EXPECT_EQ(LayTemplate(user, "Morning", {"2026-01-16", "2026-01-17", "2026-01-18"}), 2);
    for (const char* day : {"2026-01-16", "2026-01-17", "2026-01-18"}) EXPECT_EQ(wellnessRows(day), 1) << day;
    EXPECT_EQ(lines("2026-01-16"), 3) << "the day's own lines stay";
    // Ordering by key shows the lines in the order of the list. Laying applies the same time rules
    // as saving, so 21:30 becomes 09:30 PM and a blank time 09:00 AM, and the lines start as not
    // done.
    EXPECT_EQ(column(UserDb(), "SELECT \"time\" || '|' || Done FROM daily_meds WHERE \"Date\" = '2026-01-17' ORDER BY daily_meds_id"),
              QVariantList({"09:30 PM|0", "09:00 AM|0"}));

    EXPECT_EQ(LayTemplate(user, "Nothing", {"2026-01-20"}), 0);
    EXPECT_EQ(wellnessRows("2026-01-20"), 0) << "a list without lines writes nothing";
}

TEST_F(WellnessRowsTest, TemplateDialogEntriesActOnTheirKey)
{
    MedEntry e{0, "Medications", "Aspirin", "81", "mg", "09:00 AM", 1};
    // A key of 0 means no entry was picked. StoreMed then looks for an entry with the same list,
    // name and time and changes that one, or adds a new one.
    const qint64 first = StoreMed(user, 0, e);
    e.amount = "100";
    EXPECT_EQ(StoreMed(user, 0, e), first) << "the same list, name and time changes the entry";
    e.list = "Readings";
    const qint64 second = StoreMed(user, 0, e);
    EXPECT_NE(second, first);
    // The change is made on a copy, so e still says Aspirin when it is stored again further down.
    MedEntry changed = e;
    changed.med = "Aspirin Extra";
    EXPECT_EQ(StoreMed(user, second, changed), second) << "a picked entry is rewritten by its key";
    EXPECT_EQ(column(UserDb(), "SELECT med FROM Meds ORDER BY Meds_id"), QVariantList({"Aspirin", "Aspirin Extra"}));

    // The keys are passed in the order wanted, and ReadMeds returns the entries in that order
    // afterwards.
    RenumberMeds(user, {second, first});
    QStringList order;
    for (const MedEntry& m : ReadMeds(user)) order << m.med;
    EXPECT_EQ(order, QStringList({"Aspirin Extra", "Aspirin"}));
    // List names are told apart by case, so this adds a third entry under a list of its own.
    // Deleting "Readings" at the end must therefore leave "readings".
    e.list = "readings";
    StoreMed(user, 0, e);
    EXPECT_EQ(MedListNames(user), QStringList({"Medications", "Readings", "readings"}));
    DeleteMed(user, first);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Meds WHERE med = 'Aspirin'"), 1) << "only the picked key goes";
    DeleteMedList(user, "Readings");
    EXPECT_EQ(column(UserDb(), "SELECT MedList FROM Meds"), QVariantList({"readings"}));
}

TEST_F(WellnessRowsTest, SupplementsComeFromFoodGroup145)
{
    // Two rows share a name and the third belongs to another group. The names keep the duplicate,
    // while the defaults come from the first row, with the blanks around the measure removed.
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount, Measure) VALUES (145, 'Fish Oil', 1000, ' mg '), "
                      "(145, 'Fish Oil', 5, 'g'), (12, 'Bread', 1, 'slice')");
    EXPECT_EQ(SupplementNames(), QStringList({"Fish Oil", "Fish Oil"}));
    const auto d = SupplementDefaults("fish oil");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, "1000");
    EXPECT_EQ(d->second, "mg");
    EXPECT_FALSE(SupplementDefaults("Bread"));
}

TEST_F(WellnessRowsTest, PickListsAreSeeded)
{
    // The counts are those of the seeded program database. The template dialog's test expects the
    // same 35 medications, so a change to the seed touches both.
    EXPECT_EQ(PickListItems("Medications").size(), 35);
    EXPECT_EQ(PickListItems("Readings").size(), 20);
    // Aspirin is already seeded without a value, so this row is the second of its name and its 81
    // must not be returned.
    Exec(ProgramDb(), "INSERT INTO lists (list, item, Value, measure) VALUES ('Medications', 'Aspirin', '81', 'mg')");
    const auto d = PickListDefaults("aspirin");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->value.isEmpty()) << "the first row of the item is used";
    EXPECT_FALSE(PickListDefaults("Nothing"));
}

} // namespace
