// The nutrient grid of the food editor, the food details and the recipe book:
// one row per nutrient of the nutrient list with its name and unit (in the
// row's band colour), a value, the percent of the daily value and the daily
// value itself.
#pragma once

#include "records/NutrientLayout.h"

#include <QColor>
#include <QList>
#include <QString>

namespace qv {

class SpreadGrid;

namespace NutrientGridColumn {
inline constexpr int Name = 1;
inline constexpr int Value = 2;
inline constexpr int Percent = 3;
inline constexpr int DV = 4;
} // namespace NutrientGridColumn

// The back colour of a row's name cell; invalid (the grid's own) from row 88 on.
QColor NutrientBand(int row);

// How a window shows the grid: the heading of the daily-value column, and
// whether the values can be typed into (the food editor) or only shown (the
// recipe book, whose totals follow its ingredient lines).
struct NutrientGridStyle {
    QString dailyValueHeading = QStringLiteral("% Daily Value");
    bool valuesEditable = true;
};

// Lays the grid out afresh: four columns with their headings and widths, the
// row-header column hidden, then one row per nutrient with its name cell
// (band colour) and its daily value. Values and percents stay empty.
void FormatNutrientGrid(SpreadGrid* grid, const QList<NutrientInfo>& nutrients, const NutrientGridStyle& style = {});

// Empties columns 2 and 3 of every row.
void ClearNutrientValues(SpreadGrid* grid);

// Column 3 of every row: the percent of the daily value of column 2 (both
// read by their leading number), empty where there is none.
void CalcDV(SpreadGrid* grid);

} // namespace qv
