// The nutrient grid of the food editor and the food details dialog: one row
// per nutrient of the nutrient list with its name and unit, the food's value,
// the percent of the daily value and the daily value.
#pragma once

#include "records/NutrientLayout.h"
#include "records/NutrientMath.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>

class QWidget;

namespace qv {

class Chart2D;
class SpreadGrid;

namespace NutrientGridColumn {
inline constexpr int Name = 1;
inline constexpr int Value = 2;
inline constexpr int Percent = 3;
inline constexpr int DV = 4;
} // namespace NutrientGridColumn

// The back colour of a row's name cell; invalid (the grid's own) from row 88 on.
QColor NutrientBand(int row);

// Lays the grid out afresh: four columns with their headings and widths, the
// row-header column hidden, then one row per nutrient with its name cell
// (band colour) and its daily value. Values and percents stay empty.
void FormatNutrientGrid(SpreadGrid* grid, const QList<NutrientInfo>& nutrients);

// Column 2 of each row from the food's values (position k at index k - 1):
// empty for a null value or one whose text is "0".
void ShowNutrientValues(SpreadGrid* grid, const QVariantList& values);

// Empties columns 2 and 3 of every row.
void ClearNutrientValues(SpreadGrid* grid);

// Column 3 of every row: the percent of the daily value of column 2 (both
// read by their leading number), empty where there is none.
void CalcDV(SpreadGrid* grid);

// The energy split as the charts show it: each share to a whole number, and
// the labels "<share>% Protein", "<share>% Fat", "<share>% Carbs".
struct ShownSplit {
    EnergySplit shares;
    QStringList labels;
};
ShownSplit ShowSplit(const EnergySplit& split);
// A food's split from its nutrient values by position.
ShownSplit ShowSplitOf(const QVariantList& values);
// What the charts show before a food: shares 0, labels without a number.
ShownSplit EmptySplit();

// A pie chart of an energy split: three series of one point each (protein,
// fat, carbohydrate), with a legend; the caller places it.
Chart2D* MakeSplitChart(QWidget* parent, const QString& title);
// Puts the shares and labels on the chart.
void ShowSplitOn(Chart2D* chart, const ShownSplit& split);
// What the chart shows.
EnergySplit ChartShares(const Chart2D* chart);
QStringList ChartLabels(const Chart2D* chart);

// The text a stored number is shown and edited as: point as decimal
// separator, no exponent for ordinary values, empty for null.
QString StoredNumberText(const QVariant& value);

} // namespace qv
