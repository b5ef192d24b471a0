// The progress window's statements, without a window.
#include "SummaryFixture.h"
#include "summary/SummaryRows.h"

using namespace qv;
using namespace qv::summary;
using qv::test::SummaryTest;

namespace {

class SummaryRowsTest : public SummaryTest {};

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
