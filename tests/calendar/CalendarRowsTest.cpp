/*
 * Checks how stored calendar rows become events and what a move to another day does to the rows
 * behind an item. The tests fill the user database through addRow or direct inserts, call the
 * calendar functions and read the tables back. A move is judged by its outcome and by the dates
 * then found in the tables. The inserts name user 1, so the user added by the fixture's SetUp must
 * have that id. Order matters within a test, since an accepted move changes the day from which the
 * next one starts.
 */
#include "calendar/CalendarRows.h"
#include "CalendarFixture.h"

using namespace qv;
using qv::test::CalendarTest;

namespace {

class CalendarRowsTest : public CalendarTest {
protected:
    // The key must belong to a row of the current user, because the fetched row is dereferenced
    // without a check.
    CalendarEvent eventOf(int key) { return CalendarEventFromRow(*FetchCalendarRow(key)); }
    int rows(const QString& table, const QString& day)
    {
        // The table name goes into the text, since a placeholder can stand for a value but not for
        // a name. The day is bound as a value.
        return count(UserDb(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE user_id = 1 AND \"Date\" = ?").arg(table), {day});
    }
};

} // namespace

TEST_F(CalendarRowsTest, RowsBecomeEventsByTheirRules)
{
    const QString sentence = "Left knee sore after the long run";
    // The blanks around the comment must be gone in the subject expected below.
    const int note = addRow({"2026-01-15", "Appointment", "Note", "", "08:00 AM", "08:30 AM", "  " + sentence + "  "});
    // The blank after the name must not keep the row from being recognised: it still gets the
    // injury label 10 and a trimmed subject.
    const int injury = addRow({"2026-01-15", "Appointment", "Injury ", "", "08:00 AM", "08:30 AM", sentence});
    const int longNote = addRow({"2026-01-15", "Appointment", "Note", "", "", "", QString(150, 'x')});
    const int empty = addRow({"2026-01-15", "Appointment", "Note", "", "", "", ""});
    const int cardio = addRow({"2026-01-15", "Exercise", " Run ", "", "", "", "", true});
    const int bad = addRow({"2026-01-15", "Strength", "Legs", "", "later", "", ""});

    CalendarEvent e = eventOf(note);
    EXPECT_EQ(e.subject, "Note - " + sentence);
    // Both this row and the injury row have the activity Appointment, so it is the name that leads
    // to label 6 here and 10 there.
    EXPECT_EQ(e.label, 6);
    EXPECT_EQ(e.body, "Appointment");
    EXPECT_EQ(e.start, QDateTime(QDate(2026, 1, 15), QTime(8, 0)));
    e = eventOf(injury);
    EXPECT_EQ(e.subject, "Injury - " + sentence);
    EXPECT_EQ(e.label, 10);
    // The comment of 150 characters is cut to 100, not counting the "Note - " in front.
    EXPECT_EQ(eventOf(longNote).subject, "Note - " + QString(100, 'x'));
    EXPECT_EQ(eventOf(empty).subject, "Note - ");

    e = eventOf(cardio);
    EXPECT_EQ(e.subject, "Run");
    EXPECT_EQ(e.label, 2);
    EXPECT_EQ(e.customIcons, QList<int>({DoneIconId}));
    EXPECT_EQ(e.start, QDateTime(QDate(2026, 1, 15), QTime(9, 0))) << "empty times give 09:00-09:30";
    EXPECT_EQ(e.end, QDateTime(QDate(2026, 1, 15), QTime(9, 30)));
    EXPECT_EQ(eventOf(bad).start.time(), QTime(9, 0)) << "an unreadable time counts as empty";
    const int evening = addRow({"2026-01-15", "Nutrition", "Dinner", "3", "06:00 PM", "", ""});
    EXPECT_EQ(eventOf(evening).end, QDateTime(QDate(2026, 1, 15), QTime(18, 30))) << "a start alone lasts 30 minutes";
    // 23:45 plus 30 minutes is 00:15 of the next day, so the end has to be reckoned on date and
    // time together. Adding to the time alone would put the end before the start.
    const int late = addRow({"2026-01-15", "Nutrition", "Snack", "4", "11:45 PM", "", ""});
    EXPECT_EQ(eventOf(late).end, QDateTime(QDate(2026, 1, 16), QTime(0, 15)));
    EXPECT_TRUE(eventOf(injury).customIcons.isEmpty());

    // The activity is compared with regard to case: "weighin" has label 5, while "WeighIn" falls
    // to 0 like the unknown "mark".
    const struct {
        const char* activity;
        int label;
    } labels[] = {{"Wellness", 1}, {"Exercise", 2}, {"Strength", 3}, {"Journal", 4}, {"weighin", 5}, {"Nutrition", 8},
                  {"WeighIn", 0}, {"mark", 0}};
    for (const auto& l : labels) EXPECT_EQ(CalendarLabel(QString::fromLatin1(l.activity), "x"), l.label) << l.activity;
}

TEST_F(CalendarRowsTest, RowsAreReadByKeyWithTheCurrentUser)
{
    const int mine = addRow("2026-01-15", "Journal");
    // The user is the last field of Row, so the fields before it have to be written out to reach
    // it.
    const int theirs = addRow({"2026-01-15", "Journal", "Journal", "", "", "", "", false, 2});
    EXPECT_TRUE(FetchCalendarRow(mine));
    EXPECT_FALSE(FetchCalendarRow(theirs));
    const MoveResult r = MoveCalendarItem(theirs, QDateTime(QDate(2026, 1, 16), QTime(9, 0)), {});
    // NoRow is kept apart from Refused: the row was not found for this user, so no rule about the
    // target day was broken.
    EXPECT_EQ(r.outcome, MoveResult::NoRow);
    EXPECT_EQ(dateOf(theirs), "2026-01-15") << "another user's row is never rewritten";
}

TEST_F(CalendarRowsTest, RowsOfMonthsAreReadByDateRangeAndMonth)
{
    // The date text doubles as the row's name, so the lists below show directly which dates were
    // read. The last two texts lie near January dates but are not valid ones, and must not slip in
    // through a comparison of texts.
    for (const char* day : {"2025-12-31", "2026-01-01", "2026-01-31 23:00", "2026-02-01", "2026-03-05", "2026-01-15x",
                            "2026/01/20"})
        addRow(QString::fromLatin1(day), "Journal", QString::fromLatin1(day));
    addRow({"2026-01-10", "Journal", "theirs", "", "", "", "", false, 2});
    const auto names = [](const QList<CalendarRow>& rows) {
        QStringList out;
        for (const CalendarRow& r : rows) out << r.name;
        return out;
    };
    // As text, "2026-01-31 23:00" sorts after "2026-01-31", so a plain upper bound on the last day
    // would lose the row with a time.
    const QDate jan1(2026, 1, 1), jan31(2026, 1, 31);
    EXPECT_EQ(names(CalendarRowsInMonths(jan1, jan31, {12, 1, 2})), QStringList({"2026-01-01", "2026-01-31 23:00"}))
        << "both ends of the range, a time after the day; no other user, nothing that is no date";
    // 2026-03-05 lies inside this range, so it is the month list that keeps it out.
    EXPECT_EQ(names(CalendarRowsInMonths(QDate(2025, 12, 1), QDate(2026, 3, 31), {12, 1, 2})),
              QStringList({"2025-12-31", "2026-01-01", "2026-01-31 23:00", "2026-02-01"}))
        << "a month outside the three stays out";
    // A range whose end precedes its start gives an empty list.
    EXPECT_TRUE(CalendarRowsInMonths(jan31, jan1, {1}).isEmpty());
    // The months wrap around the year and carry no year themselves, so 12 alone would fit December
    // of any year. The date range passed along with them settles which one is meant.
    EXPECT_EQ(MonthsAround(QDate(2026, 1, 15)), QList<int>({12, 1, 2}));
    EXPECT_EQ(MonthsAround(QDate(2025, 12, 1)), QList<int>({11, 12, 1}));
}

TEST_F(CalendarRowsTest, MovingAWorkoutTakesItsRowsDayAlong)
{
    // Both workouts share day and activity, so their lines can be told apart by the calendar key
    // alone.
    const int workout = addRow("2026-01-15", "Strength", "Legs");
    const int other = addRow("2026-01-15", "Strength", "Arms");
    // The first workout gets two lines and the other one, which lets the counts below show that
    // the whole workout moved and nothing else.
    for (int key : {workout, workout, other})
        Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, exercise) VALUES (?, 1, '2026-01-15', 1, 'Squat')", {key});
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", hrm) VALUES (1, '2026-01-15', ?, '120\t')", {workout});

    const MoveResult r = MoveCalendarItem(workout, QDateTime(QDate(2026, 1, 16), QTime(18, 30)),
                                          QDateTime(QDate(2026, 1, 16), QTime(19, 45)));
    EXPECT_EQ(r.outcome, MoveResult::Moved);
    EXPECT_EQ(dateOf(workout), "2026-01-16");
    // Times are stored as twelve-hour text: 18:30 becomes "06:30 PM" and 19:45 becomes "07:45 PM".
    EXPECT_EQ(Scalar(UserDb(), "SELECT starttime || '|' || endtime FROM calendar WHERE \"key\" = ?", {workout}).toString(),
              "06:30 PM|07:45 PM");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ? AND \"Date\" = '2026-01-16'", {workout}), 2);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_hrm WHERE \"key\" = ? AND \"Date\" = '2026-01-16'", {workout}), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ? AND \"Date\" = '2026-01-15'", {other}), 1);
}

TEST_F(CalendarRowsTest, MovingAWeighInTakesItsRowAndRefusesASecondOne)
{
    const int weighin = addRow("2026-01-15", "weighin", "WeighIn");
    // The 20th has a calendar row without a WeighIn row, and the 18th below is the reverse. Either
    // one must be enough to refuse the move.
    addRow("2026-01-20", "weighin", "WeighIn");
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (1, '2026-01-15', 80)");
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (1, '2026-01-18', 81)");   // no calendar row

    MoveResult r = MoveCalendarItem(weighin, QDateTime(QDate(2026, 1, 20), QTime(9, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Refused);
    EXPECT_FALSE(r.reason.isEmpty());
    r = MoveCalendarItem(weighin, QDateTime(QDate(2026, 1, 18), QTime(9, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Refused) << "a weigh-in row of the day counts too";
    EXPECT_EQ(dateOf(weighin), "2026-01-15");

    // The 16th is free in both tables. The two refusals left the item on the 15th, so this move
    // still starts there.
    r = MoveCalendarItem(weighin, QDateTime(QDate(2026, 1, 16), QTime(7, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Moved);
    EXPECT_EQ(dateOf(weighin), "2026-01-16");
    EXPECT_EQ(rows("WeighIn", "2026-01-16"), 1);
    EXPECT_EQ(rows("WeighIn", "2026-01-15"), 0) << "no weigh-in is left behind";
    // Two rows went in and two remain, one on the 16th and one on the 18th: the weigh-in was
    // moved, not copied.
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 2);
}

TEST_F(CalendarRowsTest, MovingAMealTakesItsFoodsAndRefusesAMealTheDayHas)
{
    // The category holds the meal number as text and is what ties the calendar row to the meal_id
    // of its foods.
    const int breakfast = addRow({"2026-01-15", "Nutrition", "Breakfast", "1", "", "", ""});
    const int lunch = addRow({"2026-01-15", "Nutrition", "Lunch", "2", "", "", ""});
    addRow({"2026-01-17", "Nutrition", "Breakfast", "1", "", "", ""});
    for (int meal : {1, 1, 2})
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, Calories) VALUES (1, '2026-01-15', ?, 'Egg', 70)", {meal});

    // The 17th already has a row of meal 1. Its foods were never added, so the calendar row alone
    // causes the refusal.
    MoveResult r = MoveCalendarItem(breakfast, QDateTime(QDate(2026, 1, 17), QTime(8, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Refused);
    EXPECT_EQ(dateOf(breakfast), "2026-01-15");
    EXPECT_EQ(rows("daily_nutrition", "2026-01-15"), 3) << "a refused move changes nothing";

    r = MoveCalendarItem(breakfast, QDateTime(QDate(2026, 1, 16), QTime(8, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Moved);
    // Both foods of meal 1 must arrive, while the one of meal 2 keeps its day.
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-16' AND meal_id = 1"), 2);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-15' AND meal_id = 2"), 1)
        << "the day's other meals stay";
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-15' AND meal_id = 1"), 0);
    EXPECT_EQ(dateOf(lunch), "2026-01-15");
}

// A meal row whose category is empty is found by its own name, never taken
// for another meal.
TEST_F(CalendarRowsTest, AMealWithoutCategoryMovesOnlyItsOwnFoods)
{
    // This row owns meal 1. Were a missing category simply read as meal 1, moving the snack would
    // carry off this breakfast's food.
    addRow({"2026-01-15", "Nutrition", "Breakfast", "1", "", "", ""});
    const int snack = addRow({"2026-01-15", "Nutrition", "Snack", "", "", "", ""});
    const int brunch = addRow({"2026-01-15", "Nutrition", "Brunch", "", "", "", ""});
    // Snack leads to one meal number, 5, while Brunch leads to both 6 and 7, which leaves its
    // number undecided.
    for (const auto& [meal, name] : {std::pair{1, "Breakfast"}, std::pair{5, "Snack"}, std::pair{6, "Brunch"}, std::pair{7, "Brunch"}})
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, meal_name, Name) VALUES (1, '2026-01-15', ?, ?, 'Egg')",
             {meal, name});

    EXPECT_EQ(MoveCalendarItem(snack, QDateTime(QDate(2026, 1, 16), QTime(8, 0)), {}).outcome, MoveResult::Moved);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-16' AND meal_id = 5"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-15' AND meal_id = 1"), 1)
        << "Breakfast's food stays";

    const MoveResult r = MoveCalendarItem(brunch, QDateTime(QDate(2026, 1, 16), QTime(8, 0)), {});
    EXPECT_EQ(r.outcome, MoveResult::Refused) << "its foods belong to two meals";
    EXPECT_FALSE(r.reason.isEmpty());
    // Of the four foods only the snack's has left: those of meals 1, 6 and 7 remain.
    EXPECT_EQ(rows("daily_nutrition", "2026-01-15"), 3);
    // No food carries the name: meal 1's, unless a row of the day is meal 1's.
    const int dinner = addRow({"2026-01-15", "Nutrition", "Dinner", "", "", "", ""});
    // The name finds no food, and meal 1 belongs to the Breakfast row of this day, so no number is
    // left for Dinner. The 19th itself is empty and is not the cause.
    EXPECT_EQ(MoveCalendarItem(dinner, QDateTime(QDate(2026, 1, 19), QTime(8, 0)), {}).outcome, MoveResult::Refused);
    // On the 20th no other row claims meal 1, so the same fallback is allowed here.
    const int supper = addRow({"2026-01-20", "Nutrition", "Supper", "", "", "", ""});
    Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name) VALUES (1, '2026-01-20', 1, 'Soup')");
    EXPECT_EQ(MealNumberOf(1, "2026-01-20", *FetchCalendarRow(supper)).value_or("none"), "1");
}

TEST_F(CalendarRowsTest, MovingTheWellnessRecordTakesMedsAndRatings)
{
    const int wellness = addRow({"2026-01-15", "Wellness", "Wellness", "Wellness", "", "", ""});
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med) VALUES (1, '2026-01-15', '08:00 AM', 'Aspirin')");
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med) VALUES (1, '2026-01-15', '09:00 PM', 'Iron')");
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (1, '2026-01-15', 7)");
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (1, '2026-01-19', 4)");

    // The 19th has ratings but no calendar row, so the check has to look into the wellness tables
    // as well.
    EXPECT_EQ(MoveCalendarItem(wellness, QDateTime(QDate(2026, 1, 19), QTime(9, 0)), {}).outcome, MoveResult::Refused)
        << "the target day has its own ratings";
    EXPECT_EQ(MoveCalendarItem(wellness, QDateTime(QDate(2026, 1, 16), QTime(9, 0)), {}).outcome, MoveResult::Moved);
    EXPECT_EQ(rows("daily_meds", "2026-01-16"), 2);
    EXPECT_EQ(rows("daily_wellness", "2026-01-16"), 1);
    // Counts cannot be negative, so a sum of 0 means that both tables are empty for the old day.
    EXPECT_EQ(rows("daily_meds", "2026-01-15") + rows("daily_wellness", "2026-01-15"), 0);

    // A move within the day only changes the times.
    EXPECT_EQ(MoveCalendarItem(wellness, QDateTime(QDate(2026, 1, 16), QTime(13, 0)), {}).outcome, MoveResult::Moved);
    // The 16th holds this record's own medications and ratings. Had they counted as a conflict,
    // the move within the day would have been refused.
    EXPECT_EQ(rows("daily_meds", "2026-01-16"), 2);

    // A day with medications alone has lines of its own too.
    Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med) VALUES (1, '2026-01-21', '08:00 AM', 'Zinc')");
    EXPECT_EQ(MoveCalendarItem(wellness, QDateTime(QDate(2026, 1, 21), QTime(9, 0)), {}).outcome, MoveResult::Refused);
    // After the refusal the two days stay unmixed: one medication on the 21st and two on the 16th.
    EXPECT_EQ(rows("daily_meds", "2026-01-21"), 1);
    EXPECT_EQ(rows("daily_meds", "2026-01-16"), 2);
}

TEST_F(CalendarRowsTest, AJournalEntryIsNotMovedOntoADayWithOne)
{
    const int entry = addRow("2026-01-15", "Journal", "Journal");
    addRow("2026-01-16", "Journal", "Journal");
    // The other journal row alone blocks the day; no further table is involved in this test.
    EXPECT_EQ(MoveCalendarItem(entry, QDateTime(QDate(2026, 1, 16), QTime(9, 0)), {}).outcome, MoveResult::Refused);
    EXPECT_EQ(MoveCalendarItem(entry, QDateTime(QDate(2026, 1, 17), QTime(9, 0)), {}).outcome, MoveResult::Moved);
    EXPECT_EQ(dateOf(entry), "2026-01-17");
}
