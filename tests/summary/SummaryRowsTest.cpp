// The progress window's statements, without a window.
#include "SummaryFixture.h"
#include "summary/SummaryRows.h"

using namespace qv;
using namespace qv::summary;
using qv::test::SummaryTest;

namespace {

class SummaryRowsTest : public SummaryTest {};

// The weigh-ins read for a range, as "day/weight".
QStringList WeighInDays(const SummarySources& s)
{
    QStringList d;
    for (const WeighInValues& w : s.weighIns) d << w.day + "/" + QString::number(w.weight);
    return d;
}

TEST_F(SummaryRowsTest, SummarySourcesAreTheUsersRowsOfTheRangeByDay)
{
    logEvidenceDay();
    const qint64 other = AddUser(QStringLiteral("Bob"));
    addCalendar("2014-03-03", "Exercise", 999, QVariant(), other);
    addFood("2014-03-03", 999, other);
    addWeighIn("2014-03-02", 1, 1, 1, other);
    addCalendar("2014-03-04", "Appointment");          // no calories: the day counts, with 0
    addCalendar("2014-02-28", "Exercise", 50);         // before the range
    addFood("2014-03-05", 400);                        // food without a calendar row
    addFood("2014-03-06", 0.2);                        // the day's sum is 12.55, not the
    addFood("2014-03-06", 12.35);                      // binary 12.549999999999999

    const SummarySources s = ReadSummarySources(user, "2014-03-01", "2014-03-31");
    EXPECT_EQ(s.unit, "lbs");
    EXPECT_EQ(s.goalWeight, 150);
    EXPECT_EQ(s.goalBodyFat, 18);
    ASSERT_EQ(s.weighIns.size(), 1);
    EXPECT_EQ(s.weighIns[0].day, "2014-03-01");
    EXPECT_DOUBLE_EQ(s.weighIns[0].bodyFat, 20.456);
    EXPECT_EQ(s.burnedByDay, (QMap<QString, double>{{"2014-03-03", 500}, {"2014-03-04", 0}}));
    EXPECT_EQ(s.eatenByDay.value("2014-03-03"), 1800);
    EXPECT_EQ(s.eatenByDay.value("2014-03-05"), 400);
    EXPECT_EQ(s.eatenByDay.value("2014-03-06"), 12.55);
}

TEST_F(SummaryRowsTest, NullsReadZeroAndTheBodyUnitIsTheProfiles)
{
    addWeighIn("2014-03-01", QVariant(), QVariant(), QVariant());
    setGoals(QVariant(), QVariant());
    setBodyUnit("kg");
    const SummarySources s = ReadSummarySources(user, "2014-03-01", "2014-03-31");
    EXPECT_EQ(s.unit, "kg");
    EXPECT_EQ(s.goalWeight, 0);
    ASSERT_EQ(s.weighIns.size(), 1);
    EXPECT_EQ(s.weighIns[0].bmr, 0);
    EXPECT_EQ(s.weighIns[0].weight, 0);
}

// A day takes the last weigh-in on or before it, else the user's latest: the
// read keeps the last before the range, those of the range and, when none is
// before it, the latest of all, in date order.
TEST_F(SummaryRowsTest, WeighInsAreTheLastBeforeTheRangeAndThoseOfTheRange)
{
    const auto days = WeighInDays;
    addWeighIn("2014-04-20", 1700, 170, 20);
    addWeighIn("2014-04-25", 1700, 175, 20);
    EXPECT_EQ(days(ReadSummarySources(user, "2014-03-01", "2014-03-31")), QStringList({"2014-04-25/175"}))
        << "none before nor in the range: the latest of all";
    EXPECT_EQ(days(ReadSummarySources(user, "2014-04-01", "2014-04-30")), QStringList({"2014-04-20/170", "2014-04-25/175"}));
    addWeighIn("2014-02-10", 1700, 150, 20);
    addWeighIn("2014-02-20 08:30:00", 1700, 160, 20);
    addWeighIn("2014-03-05", 1700, 165, 20);
    addWeighIn("2014-03-31 21:00:00", 1700, 166, 20);
    EXPECT_EQ(days(ReadSummarySources(user, "2014-03-01", "2014-03-31")),
              QStringList({"2014-02-20/160", "2014-03-05/165", "2014-03-31/166"}));
    EXPECT_EQ(days(ReadSummarySources(user, "2014-02-21", "2014-02-28")), QStringList({"2014-02-20/160"}));
}

// A weigh-in without a day sorts before every dated one: it serves a range
// only when no dated weigh-in comes before the range.
TEST_F(SummaryRowsTest, AnUndatedWeighInServesOnlyWhenNoDatedOneIsBefore)
{
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, NULL, 140)", {user});
    addWeighIn("2014-04-20", 1700, 170, 20);
    EXPECT_EQ(WeighInDays(ReadSummarySources(user, "2014-03-01", "2014-03-31")), QStringList({"/140"}));
    EXPECT_EQ(WeighInDays(ReadSummarySources(user, "2014-04-01", "2014-04-30")), QStringList({"/140", "2014-04-20/170"}));
    addWeighIn("2014-02-10", 1700, 150, 20);
    EXPECT_EQ(WeighInDays(ReadSummarySources(user, "2014-03-01", "2014-03-31")), QStringList({"2014-02-10/150"}));
}

TEST_F(SummaryRowsTest, JournalEntriesOfTheRangeByDayThenKey)
{
    const qint64 second = addCalendar("2014-03-09", "Journal", QVariant(), "second");
    const qint64 first = addCalendar("2014-03-01", "Journal", QVariant(), "first");
    const qint64 last = addCalendar("2014-03-31", "Journal", QVariant(), QVariant());
    const qint64 sameDay = addCalendar("2014-03-09", "Journal", QVariant(), "third");
    addCalendar("2014-04-01", "Journal", QVariant(), "after");
    addCalendar("2014-03-05", "Appointment", QVariant(), "not a journal");
    addCalendar("2014-03-05", "Journal", QVariant(), "Bob's", AddUser(QStringLiteral("Bob")));

    const QList<JournalEntry> entries = JournalEntries(user, "2014-03-01", "2014-03-31");
    QList<qint64> keys;
    QStringList days;
    for (const JournalEntry& e : entries) {
        keys << e.key;
        days << e.day;
    }
    EXPECT_EQ(keys, QList<qint64>({first, second, sameDay, last}));
    EXPECT_EQ(days, QStringList({"2014-03-01", "2014-03-09", "2014-03-09", "2014-03-31"}));

    EXPECT_EQ(JournalComment(user, sameDay), std::optional<QString>("third"));
    EXPECT_EQ(JournalComment(user, last), std::nullopt);
    EXPECT_EQ(JournalComment(user + 1, first), std::nullopt);   // another user's key gives nothing
}

} // namespace
