// The Nutrition page's rules as pure functions: the day rows with their
// water, the Totals row and the nutrient graph, from what
// SummaryNutritionRows read. Numbers go into cells with the point and come
// back through the leading-number rule.
#pragma once

#include "summary/ProgressTables.h"
#include "records/Water.h"
#include "summary/SummaryNutritionRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::summary {

// The Nutrition grid's column count and header texts (columns 1 to 12).
inline constexpr int NutritionColumns = 12;
const QStringList& NutritionHeaders();

// The water unit named by the setting's text (the day panel's list): "0"
// "fluid ounce(s)", "1" "cup(s)", "2" "liter(s)"; a text that is no whole
// number counts as 0; any other number names no unit ("").
QString ProgressWaterUnit(const QString& setting);

// The day's logged water in `unit`: a row kept in another unit is converted
// (to 2 places); a row without a unit, or already in `unit`, counts as stored.
// An empty `unit` (no unit chosen) takes every row as stored.
double LoggedWaterIn(const LoggedWater& logged, const QString& unit, UnitSizes& size);

// The water column's text of a day: the logged water in `unit` plus the
// foods' water (in base units, shown in `unit`, to 2 places), a blank and
// the unit name ("18.46 fluid ounce(s)"; "250 " without a unit name).
QString DayWaterText(double logged, double foodWater, const QString& unit, UnitSizes& size);

// The day rows for the range: one per day with counted food, in date order,
// each holding 13 texts: [0] the day "YYYY-MM-DD" (the hidden column 0),
// [1] the medium date, [2..11] the sums, [12] the water.
QList<QStringList> NutritionDayRows(const NutritionSources& sources, const QString& unit, UnitSizes& size);

// The Totals row's texts for columns 2 to 12, summed over `rows` (grid rows
// 1 to row count - 1, each indexed by column) by their leading numbers,
// unrounded; the water total carries no unit.
QStringList NutritionTotals(const QList<QStringList>& rows);

// The nutrient graph of the grid: `rows` are grid rows 1 to row count (the
// day rows, the empty row and the Totals row), entry k (from 0) plots
// column k + 2. The X axis ends at the row count.
SummaryGraph BuildNutritionGraph(const QList<QStringList>& rows, const QStringList& items, const QList<bool>& ticked);

} // namespace qv::summary
