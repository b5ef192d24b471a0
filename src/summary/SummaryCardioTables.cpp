/*
 * Turns cardio entries into the text cells of the Cardio tables, and those cells back into totals
 * and chart points. AllCardioRows and ExerciseCardioRows both start a row with DataRow and append
 * columns 8 to 16 themselves, which keeps the two tables aligned. CardioTotals and
 * BuildCardioGraph work from such cell rows, so their figures come from the shown, rounded texts
 * and not from the entries. Column numbers are written out in several places: moving a column
 * means changing the headers, the row builders, the totals and CardioItemColumn together.
 */
#include "summary/SummaryCardioTables.h"

#include "core/DurationText.h"
#include "core/MediumDateWriter.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "platform/Failure.h"
#include "records/StoredNumber.h"
#include "summary/ProgressTables.h"

#include <algorithm>
#include <cmath>

namespace qv::summary {

namespace {

// A row may be shorter than the column asked for, as an empty row is; the missing cell reads as
// empty text.
QString Cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }

bool IsSpeed(const QString& pace) { return pace == QLatin1String("kph") || pace == QLatin1String("mph"); }

// Seconds of a duration or zone cell; a text that is no time counts 0.
qint64 CellSeconds(const QString& text)
{
    // "hh:mm:ss", as FormatDuration writes a day's time, read at once: the
    // fields' digits by position, as the general reader takes them.
    if (text.size() == 8 && text[2] == QLatin1Char(':') && text[5] == QLatin1Char(':')) {
        // "01:02:03" gives the fields 1, 2 and 3, so 3600 + 120 + 3 = 3723 seconds.
        qint64 fields[3] = {};
        bool digits = true;
        for (int f = 0; f < 3 && digits; ++f)
            for (int i = 3 * f; i < 3 * f + 2 && digits; ++i) {
                const char16_t c = text[i].unicode();
                digits = c >= u'0' && c <= u'9';
                // A character that is no digit spoils the field, but it also ends both loops, and
                // the fields are then not used.
                fields[f] = fields[f] * 10 + (c - u'0');
            }
        if (digits) return fields[0] * 3600 + fields[1] * 60 + fields[2];
    }
    try {
        return DurationToSeconds(text);
    } catch (const Failure&) {
        return 0;
    }
}

// A pace cell as PaceCell writes it, its text shared with the range's equal
// ones.
QString SharedPaceCell(SharedNumberTexts& texts, double distance, qint64 seconds, const QString& pace)
{
    // Without a time or a distance there is no pace, and the divisions below would have a zero
    // divisor.
    if (seconds <= 0 || distance <= 0) return QString();
    if (IsSpeed(pace)) return texts.number(RoundHalfEven(distance / (double(seconds) / 3600), 2));
    // 5 km in 1650 seconds: 27.5 minutes / 5 = 5.5 minutes per km, then 330 seconds, "00:05:30".
    // The rounding to 2 decimals comes before the change to seconds, so it affects the seconds
    // shown.
    const double minutes = RoundHalfEven((double(seconds) / 60) / distance, 2);
    return texts.duration(ToInt32(minutes * 60));
}

// The cells a data row shares in both tables: columns 1 and 3 to 7.
QStringList DataRow(MediumDateWriter& mediumDate, SharedNumberTexts& texts, const QString& day, const QString& name,
                    double distance, qint64 seconds, const QString& pace, const QString& distanceUnit)
{
    QStringList row;
    row.reserve(CardioColumns + 1);
    // The order of these texts is the column order, from the hidden day in 0 to the pace unit in
    // 7. The callers append column 8 next.
    row << day << mediumDate.fromStored(day) << name << texts.number(RoundDecimalHalfEven(distance, 2)) << distanceUnit
        << texts.duration(CheckInt32(seconds)) << SharedPaceCell(texts, distance, seconds, pace) << pace;
    return row;
}

} // namespace

QStringList CardioHeaders(bool allCardio)
{
    QStringList headers{QStringLiteral("Date"), QStringLiteral("Exercise/Sport"), QStringLiteral("Distance"),
                        QStringLiteral("Unit"), QStringLiteral("Duration"), QStringLiteral("Pace"),
                        QStringLiteral("Unit")};
    // Column 8 starts here, since the list's index 0 is column 1.
    headers << (allCardio ? QStringLiteral("Avg Intensity") : QStringLiteral("Intensity"))
            << (allCardio ? QStringLiteral("Calories Burned") : QStringLiteral("Cals Burned"))
            << QStringLiteral("Avg HR") << QStringLiteral("Max HR");
    for (int z = 1; z <= 5; ++z) headers << QStringLiteral("Zone %1").arg(z);
    return headers;
}

QStringList PaceUnits()
{
    return {QStringLiteral("kph"), QStringLiteral("mph"), QStringLiteral("min/km"), QStringLiteral("min/mile")};
}

QString PaceDistanceUnit(const QString& pace)
{
    if (pace == QLatin1String("kph") || pace == QLatin1String("min/km")) return QStringLiteral("km");
    if (pace == QLatin1String("mph") || pace == QLatin1String("min/mile")) return QStringLiteral("miles");
    return pace;
}

QString PaceCell(double distance, qint64 seconds, const QString& pace)
{
    // SharedPaceCell repeats these conditions and formulas; a change to one has to be made in the
    // other, or the tables' cells differ from this function's.
    if (seconds <= 0 || distance <= 0) return QString();
    if (IsSpeed(pace)) return PlainNumber(RoundHalfEven(distance / (double(seconds) / 3600), 2));
    const double minutes = RoundHalfEven((double(seconds) / 60) / distance, 2);
    return FormatDuration(ToInt32(minutes * 60));
}

QList<QStringList> AllCardioRows(const QList<CardioEntryValues>& entries, const QString& pace,
                                 const DistanceConverter& convert)
{
    QList<QStringList> rows;
    MediumDateWriter mediumDate;
    SharedNumberTexts texts;
    const QString allCardio = QStringLiteral("All Cardio");
    const QString distanceUnit = PaceDistanceUnit(pace);
    // The inner loop moves i on. It takes at least the entry that gave the day, so the outer loop
    // always ends. Entries of one day that were not adjacent would give two rows.
    for (qsizetype i = 0; i < entries.size();) {
        const QString& day = entries[i].day;
        qint64 count = 0;
        double distance = 0;
        qint64 seconds = 0;
        double calories = 0;
        double intensity = 0;
        double heartRate = 0;
        double maxHeartRate = 0;
        qint64 zones[5] = {};
        for (; i < entries.size() && entries[i].day == day; ++i) {
            const CardioEntryValues& e = entries[i];
            ++count;
            // Converted entry by entry, because entries of one day may be logged in different
            // units.
            distance += convert(StoredNumber(e.distance), e.distanceUnit, pace);
            seconds += CellSeconds(e.duration);
            // These sums are rounded to a whole number after every addition, not once at the end:
            // two entries of 100.5 calories go 100, then 200.5 to 200, where a single rounding
            // would give 201.
            calories = RoundHalfEven(calories + StoredNumber(e.calories));
            intensity = RoundHalfEven(intensity + StoredNumber(e.intensity));
            heartRate = RoundHalfEven(heartRate + StoredNumber(e.avgHr));
            for (int z = 0; z < 5; ++z) zones[z] += CellSeconds(e.zones[size_t(z)].toString());
            maxHeartRate = std::max(maxHeartRate, RoundHalfEven(StoredNumber(e.maxHr)));
        }
        // The day's distances added in binary, taken back to their decimal total.
        distance = DecimalTotal(distance, count);
        QStringList row = DataRow(mediumDate, texts, day, allCardio, distance, seconds, pace, distanceUnit);
        // The divisor counts the entries without an intensity too: 7 and Null average 7 / 2 = 3.5.
        row << texts.number(intensity > 0 ? RoundHalfEven(intensity / double(count), 1) : 0.0);
        row << texts.number(calories);
        // Halves go to the even number: 141 over two entries is 70.5 and shows as 70.
        row << (heartRate > 0 ? texts.number(RoundHalfEven(heartRate / double(count))) : QString());
        row << texts.number(maxHeartRate);
        for (const qint64 z : zones) row << texts.duration(CheckInt32(z));
        rows.append(row);
    }
    return rows;
}

QList<QStringList> ExerciseCardioRows(const QList<CardioEntryValues>& entries, const QString& pace,
                                      const DistanceConverter& convert)
{
    QList<QStringList> rows;
    rows.reserve(entries.size());
    MediumDateWriter mediumDate;
    SharedNumberTexts texts;
    const QString distanceUnit = PaceDistanceUnit(pace);
    for (const CardioEntryValues& e : entries) {
        const double distance = convert(StoredNumber(e.distance), e.distanceUnit, pace);
        QStringList row =
            DataRow(mediumDate, texts, e.day, e.name.trimmed(), distance, CellSeconds(e.duration), pace, distanceUnit);
        // Stored values go in unsummed and unrounded here, so Null stays an empty cell where the
        // all-cardio table would count it as 0.
        row << texts.stored(e.intensity) << texts.stored(e.calories) << texts.stored(e.avgHr) << texts.stored(e.maxHr);
        for (const QVariant& zone : e.zones) row << texts.stored(zone);
        rows.append(row);
    }
    return rows;
}

QStringList CardioTotals(const QList<QStringList>& rows)
{
    DecimalSum distance;
    DecimalSum calories;
    // Indexed by column like the rows; only 5 and 12 to 16 are used.
    qint64 durations[CardioColumns + 1] = {};
    for (const QStringList& row : rows) {
        // Adds the distances as shown, already rounded to 2 decimals, so the total agrees with the
        // column above it.
        distance.add(Cell(row, 3));
        calories.add(Cell(row, 9));
        durations[5] += CellSeconds(Cell(row, 5));
        for (int c = 12; c <= 16; ++c) durations[c] += CellSeconds(Cell(row, c));
    }
    QStringList totals(CardioColumns + 1);
    totals[1] = QStringLiteral("Totals");
    totals[3] = PlainNumber(distance.rounded(2));
    // DataRow gives all rows of a table the same distance unit, so the first row's stands for the
    // sum.
    totals[4] = rows.isEmpty() ? QString() : Cell(rows.first(), 4);
    totals[5] = FormatDuration(CheckInt32(durations[5]));
    totals[9] = calories.text();
    for (int c = 12; c <= 16; ++c) totals[c] = FormatDuration(CheckInt32(durations[c]));
    return totals;
}

QStringList CardioGraphItems()
{
    QStringList items{QStringLiteral("Distance"),          QStringLiteral("Pace"),
                      QStringLiteral("Duration(minutes)"), QStringLiteral("Average Intensity"),
                      QStringLiteral("Calories Burned"),   QStringLiteral("Average Heart Rate"),
                      QStringLiteral("Maximum Heart Rate")};
    for (int z = 1; z <= 5; ++z) items << QStringLiteral("Time in Zone %1").arg(z);
    return items;
}

int CardioItemColumn(int item)
{
    // Follows the order of CardioGraphItems, not of the grid: item 1, Pace, is column 6 and item
    // 2, the duration, is column 5. An unknown item gets column 0, the hidden day.
    static const int columns[] = {3, 6, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return item >= 0 && item < 12 ? columns[item] : 0;
}

double CardioChartValue(int item, const QString& cell)
{
    const int column = CardioItemColumn(item);
    // The pace column holds either kind of value: "00:05:30" is a time and charts as 5.5 minutes,
    // "12.5" is a speed and charts as the number.
    const bool time = column == 5 || column >= 12 || (column == 6 && cell.contains(QLatin1Char(':')));
    if (!time) return LenientNumberOrZero(cell);
    try {
        return DurationToMinutes(cell);
    } catch (const Failure&) {
        return 0;   // "1:30", "abc": no time the reader knows
    }
}

bool CardioLabelShown(int rowCount, int r)
{
    if (rowCount <= 25) return true;
    // With 60 rows the labels fall on rows 5, 10, 15 and so on; row 1 has none.
    if (rowCount < 100) return r % 5 == 0;
    if (rowCount < 300) return r % 10 == 0;
    return r % 20 == 0;
}

double CardioYSpacing(double yMax)
{
    // The limits themselves belong to the smaller step: exactly 1000 gives 50, exactly 10 gives 1.
    if (yMax > 1000) return 500;
    if (yMax > 100) return 50;
    if (yMax > 10) return 10;
    return 1;
}

CardioGraph BuildCardioGraph(const QList<QStringList>& rows, int item, const QString& sport)
{
    CardioGraph g;
    const QStringList items = CardioGraphItems();
    g.title = (item >= 0 && item < items.size() ? items[item] : QString()) + QStringLiteral(" for ") + sport;
    const int rowCount = int(rows.size());
    // Leaves out the last two rows, the empty one and the Totals row: 32 grid rows give 30 points.
    // A grid with fewer rows gives none.
    const int points = std::max(0, rowCount - 2);
    const int column = CardioItemColumn(item);
    double largest = 0;
    for (int r = 1; r <= points; ++r) {
        const QStringList& row = rows[r - 1];
        // The label rule takes the grid's row count, not the number of points, so 25 days in a
        // 27-row grid already get only every fifth label.
        g.labels << (CardioLabelShown(rowCount, r) ? Cell(row, 1) : QString());
        const double v = CardioChartValue(item, Cell(row, column));
        g.values << v;
        largest = std::max(largest, v);
    }
    // A largest value of 100 gives about 110 and so a spacing of 50. With no points, or only
    // zeros, the maximum is 0 and the spacing 1.
    g.yMax = 1.1 * largest;
    g.ySpacing = CardioYSpacing(g.yMax);
    return g;
}

} // namespace qv::summary
