/*
 * Turns a food's nutrient values into grid texts and into a protein, fat and carbohydrate split on
 * a pie chart. ShowSplitOf works the split out, ShowSplitOn draws it, and ChartShares and
 * ChartLabels read it back. They all rely on one order: series 1 is protein, 2 is fat and 3 is
 * carbohydrate.
 */
#include "foods/NutrientGrid.h"

#include "records/NutrientColors.h"
#include "records/NutrientMath.h"
#include "core/Numbers.h"
#include "foods/FoodInput.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"

namespace qv {

ShownSplit ShowSplit(const EnergySplit& split)
{
    ShownSplit out;
    // Each share is rounded by itself, so the sum need not be 100: three shares of 33.3 show as 33
    // each.
    out.shares = {RoundHalfEven(split.protein), RoundHalfEven(split.fat), RoundHalfEven(split.carbs)};
    out.labels = {NumberText(out.shares.protein) + QStringLiteral("% Protein"),
                  NumberText(out.shares.fat) + QStringLiteral("% Fat"),
                  NumberText(out.shares.carbs) + QStringLiteral("% Carbs")};
    return out;
}

ShownSplit ShowSplitOf(const QVariantList& values)
{
    using namespace NutrientPosition;
    return ShowSplit(EnergyShares(NutrientAt(values, Protein), NutrientAt(values, Fat), NutrientAt(values, Carbs)));
}

ShownSplit EmptySplit() { return {{}, {QStringLiteral("% Protein"), QStringLiteral("% Fat"), QStringLiteral("% Carbs")}}; }

Chart2D* MakeSplitChart(QWidget* parent, const QString& title)
{
    auto* chart = new Chart2D(parent);
    chart->setChartType(Chart2D::Pie);
    chart->setTitle(title);
    chart->setLegendVisible(true);
    chart->setSeriesCount(3);
    // The names select the colours, so their order must follow the series.
    const char* nutrients[] = {"Protein", "Fat", "Carbs"};
    for (int s = 1; s <= 3; ++s) {
        chart->setPointCount(s, 1);
        chart->setSeriesColor(s, NutrientColor(QLatin1String(nutrients[s - 1])));
    }
    return chart;
}

void ShowSplitOn(Chart2D* chart, const ShownSplit& split)
{
    chart->setValue(1, 1, split.shares.protein);
    chart->setValue(2, 1, split.shares.fat);
    chart->setValue(3, 1, split.shares.carbs);
    for (int s = 1; s <= 3; ++s) chart->setSeriesLabel(s, split.labels.value(s - 1));
}

EnergySplit ChartShares(const Chart2D* chart)
{
    // A point without a value reads as 0.
    return {chart->value(1, 1).value_or(0), chart->value(2, 1).value_or(0), chart->value(3, 1).value_or(0)};
}

QStringList ChartLabels(const Chart2D* chart)
{
    return {chart->seriesLabel(1), chart->seriesLabel(2), chart->seriesLabel(3)};
}

QString StoredNumberText(const QVariant& value)
{
    return BoxValueText(value);
}

void ShowNutrientValues(SpreadGrid* grid, const QVariantList& values)
{
    // Rows beyond the food's values are emptied too, so nothing of the food shown before stays
    // behind.
    for (int r = 1; r <= grid->maxRows(); ++r) {
        QString text = r <= values.size() ? StoredNumberText(values[r - 1]) : QString();
        if (text == QLatin1String("0")) text.clear();
        grid->setCellText(NutrientGridColumn::Value, r, text);
    }
}

} // namespace qv
