// The Cardio page's rules, without a window or a database.
#include "summary/SummaryCardioTables.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::summary;

namespace {

// Distances stored in the pace unit's own distance unit pass unchanged; the
// conversions through `units` are the window test's.
double Unchanged(double distance, const QString&, const QString&) { return distance; }

CardioEntryValues Entry(const char* day, double distance, const char* duration, const QVariant& intensity = 0,
                        const QVariant& calories = 0, const QVariant& avgHr = 0, const QVariant& maxHr = 0)
{
    CardioEntryValues e;
    e.day = QString::fromLatin1(day);
    // The blanks around the name are deliberate: the rows of one exercise must show it trimmed.
    e.name = QStringLiteral(" Running ");
    e.distance = distance;
    e.distanceUnit = QStringLiteral("km");
    // Zone times are not set here; a test that needs them fills e.zones itself.
    e.duration = QString::fromLatin1(duration);
    e.intensity = intensity;
    e.calories = calories;
    e.avgHr = avgHr;
    e.maxHr = maxHr;
    return e;
}

// The grid rows 1 to row count - 1 that the Totals read: the data rows and the empty row.
QList<QStringList> WithEmptyRow(QList<QStringList> rows)
{
    // The row has one blank cell per column plus the ISO day in cell 0, so the Totals can index it
    // like a data row.
    rows << QStringList(CardioColumns + 1);
    return rows;
}

} // namespace

TEST(SummaryCardioTablesTest, PaceIsASpeedOrTheTimePerDistanceUnit)
{
    struct Case { double distance; qint64 seconds; const char* pace; const char* cell; };
    // A speed is distance per hour: 5 / (1650 / 3600) = 10.91. A time is seconds per unit: 1650 /
    // 5 = 330, or 5:30. 1000 / 3 = 333.3 comes out as 5:34, so a part of a second counts up. An
    // empty pace unit gives a time, and a distance or duration of 0 gives an empty cell instead of
    // a division by zero.
    for (const Case c : {Case{5, 1650, "min/km", "00:05:30"}, Case{3, 1000, "min/km", "00:05:34"},
                         Case{5, 1650, "kph", "10.91"},       Case{8, 2400, "kph", "12"},
                         Case{8, 2400, "min/km", "00:05:00"}, Case{8, 2400, "mph", "12"},
                         Case{8, 2400, "min/mile", "00:05:00"}, Case{5, 1650, "", "00:05:30"},
                         Case{0, 1650, "kph", ""},            Case{5, 0, "min/km", ""}}) {
        EXPECT_EQ(PaceCell(c.distance, c.seconds, QString::fromLatin1(c.pace)), c.cell) << c.distance << c.pace;
    }
    struct Unit { const char* pace; const char* unit; };
    // The two metric paces map to km and the two others to miles; a text that is none of these
    // comes back as it is.
    for (const Unit u : {Unit{"kph", "km"}, Unit{"min/km", "km"}, Unit{"mph", "miles"}, Unit{"min/mile", "miles"},
                         Unit{"", ""}, Unit{"furlongs", "furlongs"}})
        EXPECT_EQ(PaceDistanceUnit(QString::fromLatin1(u.pace)), u.unit);
}

TEST(SummaryCardioTablesTest, ADayRowSumsItsEntriesAndAveragesOverAllOfThem)
{
    // Two entries share the first day, so four entries must give three rows. The later days test
    // Null values and an effort stored as text.
    const QList<CardioEntryValues> entries{
        Entry("2014-03-03", 5, "00:30:00", 5, 300, 150, 170),
        Entry("2014-03-03", 3, "00:20:00", 6, 200.4, 0, 0),
        Entry("2014-03-05", 1.004, "00:06:00", QVariant(), QVariant(), QVariant(), QVariant()),
        Entry("2014-03-06", 1.004, "00:06:00", QStringLiteral("5 Hard"), 100, 0, 0),
    };
    const QList<QStringList> rows = AllCardioRows(entries, QStringLiteral("kph"), Unchanged);
    ASSERT_EQ(rows.size(), 3);
    // 5 + 3 km in 50 minutes is 9.6 kph. Effort averages to (5 + 6) / 2 = 5.5 and calories 500.4
    // show as 500. The average heart rate divides by both entries, though one has 0: 150 / 2 = 75.
    // The maximum is the larger value, not a mean.
    EXPECT_EQ(rows[0], QStringList({"2014-03-03", "03-Mar-14", "All Cardio", "8", "km", "00:50:00", "9.6", "kph", "5.5",
                                    "500", "75", "170", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    // No effort, no heart rate, Null everywhere: "0", empty, "0".
    EXPECT_EQ(rows[1].mid(3), QStringList({"1", "km", "00:06:00", "10.04", "kph", "0", "0", "", "0", "00:00:00",
                                           "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(rows[2][8], "5");   // an effort stored as text reads its number

    // The Totals add the shown (rounded) distances: 8 + 1 + 1.
    const QStringList totals = CardioTotals(WithEmptyRow(rows));
    // Distance, duration, calories and zones add up: 50 + 6 + 6 minutes is 01:02:00, and 500 + 0 +
    // 100 is 600. Pace, effort and heart rates have no meaningful sum and stay empty.
    EXPECT_EQ(totals, QStringList({"", "Totals", "", "10", "km", "01:02:00", "", "", "", "600", "", "", "00:00:00",
                                   "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
}

// A day's distance and the Totals are rounded in the decimal they add up to,
// halves to even: 1 + 0.015 is 1.02 and 75 + 0.885 is 75.88.
TEST(SummaryCardioTablesTest, DistanceSumsRoundTheirDecimal)
{
    const QList<CardioEntryValues> entries{Entry("2014-03-03", 1, "00:10:00"), Entry("2014-03-03", 0.015, "00:01:00"),
                                           Entry("2014-03-04", 75, "05:00:00"), Entry("2014-03-04", 0.885, "00:05:00")};
    // As doubles, 1.015 lies just below the half and 75.885 just above it, so rounding the binary
    // sums would give 1.01 and 75.89. The expected cells hold only if the sum is rounded as a
    // decimal.
    const QList<QStringList> days = AllCardioRows(entries, QStringLiteral("kph"), Unchanged);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0][3], "1.02");
    EXPECT_EQ(days[1][3], "75.88");

    // The same sums again, this time from the text of the grid cells that the Totals read.
    for (const auto& [cells, total] : {std::pair{QStringList{"1", "0.015"}, "1.02"}, std::pair{QStringList{"75", "0.885"}, "75.88"}}) {
        QList<QStringList> rows;
        for (const QString& cell : cells) {
            QStringList row(CardioColumns + 1);
            // Only the distance is filled; the Totals must cope with blank cells in every other
            // column.
            row[3] = cell;
            rows << row;
        }
        EXPECT_EQ(CardioTotals(WithEmptyRow(rows))[3], total);
    }
}

// The day's average heart rate is a whole number, halves to even: 144 and 145
// average 144.5 (shown 144), 145 and 146 average 145.5 (146), and 140, 141
// and 141 average 140.67 (141).
TEST(SummaryCardioTablesTest, TheDaysAverageHeartRateIsAWholeNumberHalvesToEven)
{
    const QList<CardioEntryValues> entries{
        Entry("2014-03-03", 5, "00:30:00", 5, 300, 144, 170), Entry("2014-03-03", 5, "00:30:00", 5, 300, 145, 170),
        Entry("2014-03-04", 5, "00:30:00", 5, 300, 145, 170), Entry("2014-03-04", 5, "00:30:00", 5, 300, 146, 170),
        Entry("2014-03-05", 5, "00:30:00", 5, 300, 140, 170), Entry("2014-03-05", 5, "00:30:00", 5, 300, 141, 170),
        Entry("2014-03-05", 5, "00:30:00", 5, 300, 141, 170),
    };
    const QList<QStringList> rows = AllCardioRows(entries, QStringLiteral("kph"), Unchanged);
    ASSERT_EQ(rows.size(), 3);
    // Rounding halves up would give 145 here; the 145.5 of the next day gives 146 under either
    // rule.
    EXPECT_EQ(rows[0][10], "144");
    EXPECT_EQ(rows[1][10], "146");
    EXPECT_EQ(rows[2][10], "141");
}

TEST(SummaryCardioTablesTest, ZoneTimesAndDurationsAddUpPastADay)
{
    CardioEntryValues e = Entry("2014-03-03", 100, "23:00:00");
    // One of each kind: a full time, Null, an empty text and a short "1:30". Null and empty add
    // nothing, and "1:30" counts as one hour, as the last zone cell below shows.
    e.zones = {QStringLiteral("01:00:00"), QVariant(), QStringLiteral("00:10:30"), QString(), QStringLiteral("1:30")};
    CardioEntryValues f = Entry("2014-03-03", 100, "03:00:00");
    f.zones = {QStringLiteral("00:30:00"), QVariant(), QVariant(), QVariant(), QVariant()};
    const QList<QStringList> day = AllCardioRows({e, f}, QStringLiteral("min/km"), Unchanged);
    ASSERT_EQ(day.size(), 1);
    // From 24 hours on, a day part is put in front: 1 day and 2 hours.
    EXPECT_EQ(day[0][5], "01:02:00:00");   // 26 hours
    // 93600 seconds over 200 km is 468 seconds, or 7:48.
    EXPECT_EQ(day[0][6], "00:07:48");
    // Cells 12 to 16 are the five zones. The first adds across entries: 1:00 + 0:30 hours.
    EXPECT_EQ(day[0].mid(12), QStringList({"01:30:00", "00:00:00", "00:10:30", "00:00:00", "01:00:00"}));

    // A day row of 26 hours is read back whole.
    const QList<QStringList> twoDays{day[0], AllCardioRows({Entry("2014-03-04", 1, "02:00:00")}, "kph", Unchanged)[0]};
    // 26 + 2 = 28 hours. The Totals must understand the four-part form that the day row wrote;
    // read as hours, minutes and seconds it would give a wrong sum.
    EXPECT_EQ(CardioTotals(WithEmptyRow(twoDays))[5], "01:04:00:00");
}

TEST(SummaryCardioTablesTest, OneExercisesRowsShowTheStoredValues)
{
    CardioEntryValues e = Entry("2014-03-03", 8, "00:40:00", QStringLiteral("5 Hard"), 412.5, 151, 176);
    e.zones = {QStringLiteral("00:10:00"), QStringLiteral("1:30"), QVariant(), QVariant(), QVariant()};
    // An entry with as little as possible: the distance is made Null below, the duration is empty
    // and the rest is Null.
    CardioEntryValues bare = Entry("2014-03-04", 0, "", QVariant(), QVariant(), QVariant(), QVariant());
    bare.distance = QVariant();
    const QList<QStringList> rows = ExerciseCardioRows({e, bare}, QStringLiteral("min/km"), Unchanged);
    ASSERT_EQ(rows.size(), 2);
    // One row per entry here, without summing: effort keeps its text, calories their decimal and
    // "1:30" its typed form. Unset zones stay empty, where the day rows show 00:00:00.
    EXPECT_EQ(rows[0], QStringList({"2014-03-03", "03-Mar-14", "Running", "8", "km", "00:40:00", "00:05:00", "min/km",
                                    "5 Hard", "412.5", "151", "176", "00:10:00", "1:30", "", "", ""}));
    // Only distance and duration fall back to a zero; the pace is empty because there is nothing
    // to divide, and the maximum heart rate is empty too, unlike the "0" of a day row.
    EXPECT_EQ(rows[1].mid(3), QStringList({"0", "km", "00:00:00", "", "min/km", "", "", "", "", "", "", "", "", ""}));

    // Calories are summed as shown, unrounded; zones typed by hand read by position.
    const QStringList totals = CardioTotals(WithEmptyRow(rows));
    EXPECT_EQ(totals[9], "412.5");
    EXPECT_EQ(totals[12], "00:10:00");
    // "1:30" adds one hour, the same reading as in the day rows.
    EXPECT_EQ(totals[13], "01:00:00");
}

TEST(SummaryCardioTablesTest, AnEmptyTableTotalsZero)
{
    const QStringList totals = CardioTotals(WithEmptyRow({}));
    // With no data row to take it from, the distance unit is empty.
    EXPECT_EQ(totals, QStringList({"", "Totals", "", "0", "", "00:00:00", "", "", "", "0", "", "", "00:00:00",
                                   "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    // Just the blank row and the Totals, both of which the graph leaves out, so no value remains.
    const CardioGraph g = BuildCardioGraph({QStringList(17), totals}, 0, QStringLiteral("All Cardio"));
    EXPECT_EQ(g.title, "Distance for All Cardio");
    EXPECT_TRUE(g.values.isEmpty());
    EXPECT_EQ(g.yMax, 0);
}

TEST(SummaryCardioTablesTest, ChartValuesAreLeadingNumbersOrMinutes)
{
    const QStringList items = CardioGraphItems();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[2], "Duration(minutes)");
    EXPECT_EQ(items[11], "Time in Zone 5");
    struct Case { int item; const char* cell; double value; };
    // Durations and zones turn into minutes: 26 hours is 1560 and 45:30 is 45.5. A pace is either
    // a plain number or a time, so item 1 has both forms. Text with no leading number gives 0, and
    // so does the short "1:30", although the Totals count it as an hour.
    for (const Case c : {Case{0, "12.5", 12.5},          Case{1, "10.91", 10.91},      Case{1, "00:05:30", 5.5},
                         Case{2, "01:02:00:00", 1560},   Case{2, "00:45:30", 45.5},    Case{3, "5 Hard", 5},
                         Case{4, "", 0},                 Case{7, "1:30", 0},           Case{8, "abc", 0},
                         Case{11, "00:10:00", 10},       Case{6, "176", 176}}) {
        EXPECT_DOUBLE_EQ(CardioChartValue(c.item, QString::fromLatin1(c.cell)), c.value) << c.item << c.cell;
    }
}

TEST(SummaryCardioTablesTest, TheChartThinsItsLabelsAndScalesItsAxis)
{
    // 23 entries (25 grid rows) label every point; 24 (26 rows) every 5th.
    const auto labelled = [](int entries) {
        // Label and distance both hold the entry's number, so a label that is kept tells which
        // point it belongs to.
        QList<QStringList> rows;
        for (int r = 1; r <= entries; ++r) {
            QStringList row(CardioColumns + 1);
            row[1] = QString::number(r);
            row[3] = QString::number(r);
            rows << row;
        }
        // Stand in for the blank and Totals rows that the graph skips; without them the last two
        // entries would be lost.
        rows << QStringList(CardioColumns + 1) << QStringList(CardioColumns + 1);
        QStringList shown;
        for (const QString& label : BuildCardioGraph(rows, 0, QStringLiteral("Running")).labels)
            if (!label.isEmpty()) shown << label;
        return shown;
    };
    EXPECT_EQ(labelled(23).size(), 23);
    EXPECT_EQ(labelled(24), QStringList({"5", "10", "15", "20"}));
    EXPECT_EQ(labelled(98).size(), 9);      // 100 rows: every 10th
    EXPECT_EQ(labelled(97).size(), 19);     // 99 rows: every 5th
    EXPECT_EQ(labelled(297).last(), "290"); // 299 rows: every 10th
    EXPECT_EQ(labelled(300).size(), 15);    // 302 rows: every 20th

    struct Case { double largest; double yMax; double spacing; };
    // The axis ends a tenth above the largest value, and the spacing goes with that raised end:
    // 9.5 becomes 10.45 and takes 10, while 9 becomes 9.9 and takes 1. An axis of height 0 still
    // gets a spacing of 1.
    for (const Case c : {Case{95, 104.5, 50}, Case{9.5, 10.45, 10}, Case{9, 9.9, 1}, Case{1000, 1100, 500},
                         Case{0, 0, 1}}) {
        QStringList row(CardioColumns + 1);
        row[3] = QString::number(c.largest);
        const CardioGraph g = BuildCardioGraph({row, QStringList(17), QStringList(17)}, 0, QStringLiteral("Running"));
        EXPECT_DOUBLE_EQ(g.yMax, c.yMax) << c.largest;
        EXPECT_EQ(g.ySpacing, c.spacing) << c.largest;
    }

    // A zone time that cannot be read counts 0; the other points are drawn.
    QList<QStringList> zones(4, QStringList(CardioColumns + 1));
    zones[0][12] = QStringLiteral("1:30");
    zones[1][12] = QStringLiteral("00:20:00");
    const CardioGraph g = BuildCardioGraph(zones, 7, QStringLiteral("Running"));
    EXPECT_EQ(g.title, "Time in Zone 1 for Running");
    EXPECT_EQ(g.values, QList<double>({0, 20}));
    // The unreadable time does not disturb the scale: 20 * 1.1 = 22.
    EXPECT_DOUBLE_EQ(g.yMax, 22);
}
