// The heart-rate statements without a window.
#include "HeartRateFixture.h"

#include "heartrate/HeartRateRows.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Stores heart-rate data for calendar entries and checks the result without opening a window. The
// tests share the fixture's user and its two entries, `workout` and `cardio`. They save through
// SaveHeartRate, then read back both with the fetch functions and with plain SQL, so a fault
// common to saving and fetching would still show. Samples go to daily_hrm; the summary goes to
// daily_exercise, and for a cardio entry only. The last test leaves saving aside and reads the
// user's zones and training range.
class HeartRateRowsTest : public HeartRateTest {
protected:
    HeartRateData data(const QString& hrm, const QString& interval = "5")
    {
        HeartRateData d{interval, hrm, {}};
        // By position: 0 is the target range, 1 the average, 2 the maximum, 3 to 7 the five zones,
        // and 8 to 10 the recovery after one, two and five minutes. Padding, "abc", "99 bpm" and
        // the empty text are there for the conversion to numbers.
        d.summary = {" 115 - 140 bpm ", "150.4", "abc", "00:01:00", "00:02:00", "00:03:00",
                     "00:04:00",        "00:05:00", "99 bpm", "", "80"};
        return d;
    }
};

TEST_F(HeartRateRowsTest, SaveReplacesTheEntrysSamplesWithOneRowOfItsDayAndName)
{
    // The row's exercise has to come from the calendar entry ("Leg Day"), not from whatever
    // DialogText still holds.
    DialogText = "left over";
    // The old row carries another day than the entry, so a save that looked for rows to replace by
    // day would leave it behind and the count below would be 2.
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", hrm) VALUES (?, '2026-01-01', ?, 'old\t')",
         {user, workout});
    ASSERT_TRUE(SaveHeartRate(user, workout, data("1\t")));
    ASSERT_TRUE(SaveHeartRate(user, workout, data("120\t125\t130\t", "4.5")));
    EXPECT_EQ(hrmRows(workout), 1);
    QSqlQuery q = Exec(UserDb(), "SELECT \"Date\", Length_Interval, exercise, hrm FROM daily_hrm WHERE \"key\" = ?", {workout});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2026-01-15");
    EXPECT_EQ(q.value(1).toString(), "4.5");
    EXPECT_EQ(q.value(2).toString(), "Leg Day");
    EXPECT_EQ(q.value(3).toString(), "120\t125\t130\t");
    EXPECT_EQ(FetchStoredSamples(user, workout)->hrm, "120\t125\t130\t");
    // A workout has no cardio row: nothing else is written.
    EXPECT_FALSE(FetchHeartRateSummary(user, workout));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_exercise"), 1);
}

TEST_F(HeartRateRowsTest, SaveWritesTheCardioEntrysSummary)
{
    ASSERT_TRUE(SaveHeartRate(user, cardio, data("150\t")));
    QSqlQuery q = Exec(UserDb(),
                       "SELECT targetHR, avghr, maxhr, zone1, zone5, \"1MinRecovery\", \"2MinRecovery\", "
                       "\"5MinRecovery\" FROM daily_exercise WHERE \"key\" = ?",
                       {cardio});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "115 - 140 bpm");
    EXPECT_EQ(q.value(1).toDouble(), 150.4);
    // Figures are stored as numbers: "abc" and the empty text become 0, and "99 bpm" keeps its
    // leading 99.
    EXPECT_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toString(), "00:01:00");
    EXPECT_EQ(q.value(4).toString(), "00:05:00");
    EXPECT_EQ(q.value(5).toDouble(), 99);
    EXPECT_EQ(q.value(6).toDouble(), 0);
    EXPECT_EQ(q.value(7).toDouble(), 80);
    const HeartRateSummary s = *FetchHeartRateSummary(user, cardio);
    EXPECT_EQ(s[0], "115 - 140 bpm");
    EXPECT_EQ(s[1], "150.4");
    EXPECT_EQ(s[2], "0");
    EXPECT_EQ(s[9], "0");
    EXPECT_EQ(FetchStoredSamples(user, cardio)->interval, "5");
}

TEST_F(HeartRateRowsTest, AMovedEntryIsFoundByItsKeyAndAGoneOneStoresNothing)
{
    // The save is given only the key, so the row must take the day the calendar holds now.
    ASSERT_TRUE(MoveCalendarRow(user, int(cardio), "2026-02-01", {}, {}));
    ASSERT_TRUE(SaveHeartRate(user, cardio, data("150\t")));
    EXPECT_EQ(stored("SELECT \"Date\" FROM daily_hrm WHERE \"key\" = ?", {cardio}).toString(), "2026-02-01");
    EXPECT_TRUE(FetchStoredSamples(user, cardio));

    Exec(UserDb(), "DELETE FROM calendar WHERE \"key\" = ?", {workout});
    EXPECT_FALSE(SaveHeartRate(user, workout, data("150\t")));
    EXPECT_EQ(hrmRows(workout), 0);
    // Another user's key is not this user's entry.
    EXPECT_FALSE(SaveHeartRate(user + 1, cardio, data("150\t")));
}

TEST_F(HeartRateRowsTest, OnlyAWorkoutOrACardioEntryTakesHeartRateData)
{
    EXPECT_EQ(FetchHeartRateEntry(user, workout)->name, "Leg Day");
    EXPECT_EQ(FetchHeartRateEntry(user, cardio)->name, "Running");
    for (const QString& activity : {Activity::Appointment, Activity::Nutrition, Activity::WeighIn, Activity::Journal,
                                    Activity::Wellness, QStringLiteral("strength")}) {
        SCOPED_TRACE(activity.toStdString());
        const qint64 key = AddCalendarRow(user, {.date = QStringLiteral("2026-01-15"), .activity = activity,
                                                 .name = QStringLiteral("Dentist")});
        EXPECT_FALSE(FetchHeartRateEntry(user, key));
        EXPECT_FALSE(SaveHeartRate(user, key, data("150\t")));
        EXPECT_EQ(hrmRows(key), 0);
    }
}

TEST_F(HeartRateRowsTest, AFailedSaveKeepsTheStoredRows)
{
    ASSERT_TRUE(SaveHeartRate(user, cardio, data("120\t")));
    // The trigger refuses only samples containing 999, so the first save stands and the second
    // fails at its insert. The old row and the old average of 150.4 must both survive that.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_hrm WHEN NEW.hrm LIKE '%999%' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    HeartRateData d = data("999\t");
    d.summary[1] = "160";
    EXPECT_THROW(SaveHeartRate(user, cardio, d), Failure);
    EXPECT_EQ(FetchStoredSamples(user, cardio)->hrm, "120\t");
    EXPECT_EQ(hrmRows(cardio), 1);
    EXPECT_EQ((*FetchHeartRateSummary(user, cardio))[1], "150.4");
}

TEST_F(HeartRateRowsTest, UserZonesAndTrainingRange)
{
    EXPECT_FALSE(FetchUserHeartRate(user));
    addDefaultZones();
    const UserHeartRate h = *FetchUserHeartRate(user);
    // The arrays count from 0: lower[1] is where the second zone starts, upper[4] where the fifth
    // ends.
    EXPECT_EQ(h.zones.lower[1], 141);
    EXPECT_EQ(h.zones.upper[4], 190);
    EXPECT_EQ(h.trainingLower, 115);
    EXPECT_EQ(h.trainingUpper, 140);
}

} // namespace
} // namespace qv::test
