// A fetched day's lists cut into records and fields, and the readings of the
// fields, without a database.
#include "online/DayFetch.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The first field of each line of each workout.
QList<QStringList> WorkoutNames(const QString& text)
{
    QList<QStringList> names;
    for (const QStringList& workout : CutWorkouts(text)) names.append(workout);
    return names;
}

TEST(DayFetchTest, AWorkoutEndsWithAnEmptyPieceAndTheTextAfterTheLastBarIsNotRead)
{
    // An empty piece closes the workout, and further empty pieces add no empty workout. "A|B||C"
    // cuts into A, B, an empty piece and C; C has no bar after it and is dropped. "A|" has its bar
    // but no empty piece, so its workout is not closed and does not count.
    const std::pair<QString, QList<QStringList>> cases[] = {
        {"A|", {}},
        {"A||", {{"A"}}},
        {"A|B|||", {{"A", "B"}}},
        {"A|B|||C|||", {{"A", "B"}, {"C"}}},
        {"A|B||", {{"A", "B"}}},
        {"A|B||C", {{"A", "B"}}},
        {"||A||", {{"A"}}},
        {"", {}},
        {"A", {}},
    };
    for (const auto& [text, workouts] : cases) EXPECT_EQ(WorkoutNames(text), workouts) << text.toStdString();
}

TEST(DayFetchTest, RecordsEndWithABarAndFieldsAreCutAtEachTilde)
{
    EXPECT_EQ(CutRecords("a~1|b~2|"), QStringList({"a~1", "b~2"}));
    EXPECT_EQ(CutRecords("a~1|b~2"), QStringList({"a~1"})) << "the second lacks its bar";
    EXPECT_EQ(CutRecords("a|"), QStringList({"a"}));
    EXPECT_TRUE(CutRecords("").isEmpty());
    EXPECT_TRUE(CutRecords("no bar").isEmpty());
    // Fields keep the piece after the last separator, which records drop, so "b~" ends in an empty
    // field.
    EXPECT_EQ(CutFields("a~~b~"), QStringList({"a", "", "b", ""}));
}

QString Fields(int count, const QString& first = "x")
{
    QStringList f{first};
    // The first field counts towards `count`, so the loop adds count - 1 more.
    for (int i = 1; i < count; ++i) f << QString::number(i);
    return f.join('~');
}

TEST(DayFetchTest, ShortRecordsAndFoodsLongerThanTheTableAreSkippedAndCounted)
{
    // The first workout mixes a full line with a short one; the second has a short line only.
    const QString strength = Fields(17, "Legs") + "|" + Fields(16, "Legs") + "||" + Fields(16, "Arms") + "||";
    // Eight leading fields and the last one are not values: 10 fields give 1 value and 14 give 5,
    // one more than the 4 columns passed below.
    const QString foods = Fields(10, "Lunch") + "|" + Fields(9, "Lunch") + "|" + Fields(14, "Lunch") + "|";
    const QString cardio = Fields(35, "Run") + "|" + Fields(34, "Bike") + "|";
    const QString weighIns = Fields(34) + "|" + Fields(40) + "|";
    const FetchedDay day = CutFetchedDay(strength, foods, cardio, weighIns, 4);
    ASSERT_EQ(day.workouts.size(), 1) << "a workout of short lines only is none";
    // A short line is dropped by itself; the rest of its workout stays.
    EXPECT_EQ(day.workouts[0].size(), 1);
    ASSERT_EQ(day.foods.size(), 1) << "9 fields are too few; 14 give 5 values for 4 columns";
    EXPECT_EQ(day.foods[0].size(), 10);
    ASSERT_EQ(day.cardio.size(), 1);
    EXPECT_EQ(day.cardio[0][0], "Run");
    ASSERT_EQ(day.weighIns.size(), 1);
    EXPECT_EQ(day.weighIns[0].size(), 40);
    // The terms are strength lines, foods, cardio records and weigh-ins, in that order.
    EXPECT_EQ(day.skipped, 2 + 2 + 1 + 1);
}

TEST(DayFetchTest, FieldsAreReadAsTheLogStoresThem)
{
    // A blank or unreadable time becomes 09:00 AM, and a 24-hour time is rewritten with AM or PM.
    const std::pair<QString, QString> times[] = {
        {"   ", "09:00 AM"}, {"", "09:00 AM"}, {"soon", "09:00 AM"}, {"14:30", "02:30 PM"},
        {"7:05 am", "07:05 AM"}, {"09:00 AM", "09:00 AM"},
    };
    for (const auto& [field, stored] : times) EXPECT_EQ(FetchedStartTime(field), stored) << field.toStdString();

    // Case and surrounding blanks do not matter, but the words are a fixed list: "y", "on" and "2"
    // below count as no.
    for (const char* yes : {"True", "yes", "-1", "1", " TRUE "}) EXPECT_TRUE(FetchedYes(yes)) << yes;
    for (const char* no : {"False", "0", "", "2", "y", "on"}) EXPECT_FALSE(FetchedYes(no)) << no;

    // Icon 1 is the fallback for zero, for text and for 1e99, which no int can hold.
    const std::pair<QString, int> icons[] = {{"0", 1}, {"", 1}, {"x", 1}, {"3", 3}, {"4.0", 4}, {"1e99", 1}};
    for (const auto& [field, icon] : icons) EXPECT_EQ(FetchedIcon(field), icon) << field.toStdString();

    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number.
    EXPECT_EQ(FetchedNumber(" 12.5 kcal"), 12.5);
    EXPECT_EQ(FetchedNumber("abc"), 0);
    EXPECT_EQ(FetchedNumber("1,5"), 1) << "a point is the decimal separator whatever the locale";
}

} // namespace
