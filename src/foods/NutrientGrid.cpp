#include "foods/NutrientGrid.h"

#include "records/NutrientMath.h"
#include "core/Numbers.h"
#include "foods/FoodInput.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"

namespace qv {

QColor NutrientBand(int row)
{
    struct Band {
        int last;
        QColor color;
    };
    static const Band bands[] = {
        {1, QColor(192, 255, 255)},  {4, QColor(192, 255, 192)},  {6, QColor(255, 192, 192)},
        {7, QColor(192, 255, 192)},  {8, QColor(255, 128, 128)},  {10, QColor(255, 192, 255)},
        {31, QColor(255, 224, 192)}, {43, QColor(192, 255, 192)}, {86, QColor(255, 255, 192)},
        {87, QColor(192, 255, 255)},
    };
    if (row < 1) return {};
    for (const Band& b : bands)
        if (row <= b.last) return b.color;
    return {};
}

ShownSplit ShowSplit(const EnergySplit& split)
{
    ShownSplit out;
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
    for (int s = 1; s <= 3; ++s) chart->setPointCount(s, 1);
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
    return {chart->value(1, 1).value_or(0), chart->value(2, 1).value_or(0), chart->value(3, 1).value_or(0)};
}

QStringList ChartLabels(const Chart2D* chart)
{
    return {chart->seriesLabel(1), chart->seriesLabel(2), chart->seriesLabel(3)};
}

QString StoredNumberText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::QString) return value.toString();
    return NumberText(value.toDouble());
}

void FormatNutrientGrid(SpreadGrid* grid, const QList<NutrientInfo>& nutrients)
{
    using namespace NutrientGridColumn;
    grid->setRedraw(false);
    grid->setMaxRows(0);
    grid->setMaxCols(4);
    grid->setColWidthTwips(0, 0);
    grid->setRowHeightTwips(0, 375);
    const struct {
        int col;
        const char* heading;
        int width;
    } columns[] = {{Name, "Nutrient", 2100}, {Value, "Value", 1000}, {Percent, "% of DV", 1000}, {DV, "% Daily Value", 1500}};
    for (const auto& c : columns) {
        grid->setCellText(c.col, 0, QString::fromLatin1(c.heading));
        grid->setColWidthTwips(c.col, c.width);
    }
    grid->setPosition(Name, 0);
    grid->setTypeHAlign(SpreadGrid::AlignLeft);

    grid->setMaxRows(int(nutrients.size()));
    for (int r = 1; r <= nutrients.size(); ++r) {
        const NutrientInfo& n = nutrients[r - 1];
        grid->setPosition(Name, r);
        grid->setCellType(SpreadGrid::CellStatic);
        grid->setLock(true);
        grid->setTypeHAlign(SpreadGrid::AlignRight);
        grid->setBackColor(NutrientBand(r));
        grid->setText(n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));

        grid->setPosition(Value, r);
        grid->setCellType(SpreadGrid::CellEdit);
        grid->setTypeHAlign(SpreadGrid::AlignRight);

        grid->setPosition(Percent, r);
        grid->setCellType(SpreadGrid::CellNumber);
        grid->setTypeDecimals(2);
        grid->setTypeHAlign(SpreadGrid::AlignRight);

        grid->setPosition(DV, r);
        grid->setCellType(SpreadGrid::CellStatic);
        grid->setLock(true);
        grid->setTypeHAlign(SpreadGrid::AlignRight);
        grid->setBackColor(QColor(192, 192, 192));
        grid->setText(NumberText(DailyValue(n.name, n.rda)));
    }
    grid->setRedraw(true);
}

void ShowNutrientValues(SpreadGrid* grid, const QVariantList& values)
{
    for (int r = 1; r <= grid->maxRows(); ++r) {
        QString text = r <= values.size() ? StoredNumberText(values[r - 1]) : QString();
        if (text == QLatin1String("0")) text.clear();
        grid->setCellText(NutrientGridColumn::Value, r, text);
    }
}

void ClearNutrientValues(SpreadGrid* grid)
{
    for (int r = 1; r <= grid->maxRows(); ++r) {
        grid->setCellText(NutrientGridColumn::Value, r, QString());
        grid->setCellText(NutrientGridColumn::Percent, r, QString());
    }
}

void CalcDV(SpreadGrid* grid)
{
    using namespace NutrientGridColumn;
    for (int r = 1; r <= grid->maxRows(); ++r) {
        const double dv = LenientNumberOrZero(grid->cellText(DV, r));
        const double value = LenientNumberOrZero(grid->cellText(Value, r));
        const auto percent = PercentOfDailyValue(value, dv);
        grid->setCellText(Percent, r, percent ? NumberText(*percent) : QString());
    }
}

} // namespace qv
