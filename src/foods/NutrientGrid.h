// What the food editor and the food details dialog show beside the nutrient
// grid (records/NutrientGrid.h): a food's values in it and its energy split.
#pragma once

#include "records/NutrientGrid.h"
#include "records/NutrientLayout.h"
#include "records/NutrientMath.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>

class QWidget;

namespace qv {

class Chart2D;
class SpreadGrid;

// Column 2 of each row from the food's values (position k at index k - 1):
// empty for a null value or one whose text is "0".
void ShowNutrientValues(SpreadGrid* grid, const QVariantList& values);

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
