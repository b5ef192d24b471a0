// The rules of the progress window's Cardio page as pure functions: cardio
// entries in, the cells of the all-cardio table (one row a day) or of one
// exercise's table (one row an entry), their Totals row and the chart's points
// out. The window writes the cells into SSCardioTotals and draws Graph2 from
// the cells it reads back.
//
// A row is a list indexed by column: [0] the day "YYYY-MM-DD" (the grid's
// hidden column 0), then columns 1 to 16. Numbers are written with the point
// and read back by their leading number, whatever the locale.
#pragma once

#include "summary/SummaryCardioRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv::summary {

inline constexpr int CardioColumns = 16;

// The headers of columns 1 to 16: the all-cardio table's, or one exercise's
// (its columns 8 and 9 read "Intensity" and "Cals Burned").
QStringList CardioHeaders(bool allCardio);

// The pace list's units, in order: "kph", "mph", "min/km", "min/mile".
QStringList PaceUnits();

// The distance unit of a pace unit: "km" for "kph" and "min/km", "miles" for
// "mph" and "min/mile", any other text unchanged.
QString PaceDistanceUnit(const QString& pace);

// The "Pace" cell of `distance` (in the pace unit's distance unit) over
// `seconds`: for "kph" and "mph" the speed to 2 decimals; for any other unit
// the minutes per distance unit to 2 decimals, shown as a duration of whole
// seconds ("00:05:30"). Empty unless both are above 0.
QString PaceCell(double distance, qint64 seconds, const QString& pace);

// Converts a distance from a unit into the distance unit of a pace unit
// (DistanceTable::convert's rules).
using DistanceConverter = std::function<double(double distance, const QString& unit, const QString& pace)>;

// The all-cardio table: one row for each day with entries (`entries` in day
// order), the day's converted distances, durations, calories and zone times
// summed, the average effort (1 decimal, "0" without one) and heart rate (a
// whole number, empty without one) over all the day's entries, and the
// highest maximum heart rate ("0" without one). Null values count 0.
QList<QStringList> AllCardioRows(const QList<CardioEntryValues>& entries, const QString& pace,
                                 const DistanceConverter& convert);

// One exercise's table: one row an entry, its effort, calories, heart rates
// and zone times as stored (Null empty).
QList<QStringList> ExerciseCardioRows(const QList<CardioEntryValues>& entries, const QString& pace,
                                      const DistanceConverter& convert);

// The Totals row (17 texts, indexed by column) over `rows`, the data rows (an
// empty row adds nothing): "Totals", the sum of
// the shown distances to 2 decimals, row 1's unit, the summed durations and
// zone times, the summed calories; the other columns empty.
QStringList CardioTotals(const QList<QStringList>& rows);

// --- the chart ------------------------------------------------------------------------

// The chart items of cboEndGraph, in order; item k charts column
// CardioItemColumn(k).
QStringList CardioGraphItems();
int CardioItemColumn(int item);

// The value that item `item` takes from `cell`: minutes for a duration or zone
// time and for a pace given as time, else the leading number. A time that
// cannot be read counts 0.
double CardioChartValue(int item, const QString& cell);

// Whether day row r (1-based) of a grid of `rowCount` rows carries its date
// as point label: all up to 25 rows, then every 5th, every 10th from 100,
// every 20th from 300.
bool CardioLabelShown(int rowCount, int r);

// The spacing of the Y axis's numbers for its maximum: 500 above 1000, 50
// above 100, 10 above 10, else 1.
double CardioYSpacing(double yMax);

struct CardioGraph {
    QString title;          // "<item> for <sport>"
    QStringList labels;     // one per data row, "" for none
    QList<double> values;   // one per data row
    double yMax = 0;        // 1.1 times the largest value (at least 0)
    double ySpacing = 1;
};

// The chart of item `item` over `rows`, the grid's rows 1 to row count (data
// rows, the empty row and the Totals row), each indexed by column.
CardioGraph BuildCardioGraph(const QList<QStringList>& rows, int item, const QString& sport);

} // namespace qv::summary
