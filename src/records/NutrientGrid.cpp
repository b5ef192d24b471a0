/*
 * Builds the nutrient grid and works out its percentages. FormatNutrientGrid must run first,
 * because it creates one row per nutrient and writes the daily values into the DV column. CalcDV
 * then takes its input from the cells, not from the nutrient list, so it has to run again after
 * values change. ClearNutrientValues leaves names and daily values in place, and the grid can be
 * filled again without a new layout.
 */
#include "records/NutrientGrid.h"

#include "core/Numbers.h"
#include "platform/SpreadGrid.h"
#include "records/NutrientMath.h"

namespace qv {

QColor NutrientBand(int row)
{
    struct Band {
        int last;
        QColor color;
    };
    // Each entry holds the last row of its band, so the entries must stay in ascending order: the
    // first one that reaches the row wins. Row 5 passes 1 and 4 and stops at 6.
    static const Band bands[] = {
        {1, QColor(192, 255, 255)},  {4, QColor(192, 255, 192)},  {6, QColor(255, 192, 192)},
        {7, QColor(192, 255, 192)},  {8, QColor(255, 128, 128)},  {10, QColor(255, 192, 255)},
        {31, QColor(255, 224, 192)}, {43, QColor(192, 255, 192)}, {86, QColor(255, 255, 192)},
        {87, QColor(192, 255, 255)},
    };
    // Without this test the heading row 0 would take the colour of the first band.
    if (row < 1) return {};
    for (const Band& b : bands)
        if (row <= b.last) return b.color;
    return {};
}

void FormatNutrientGrid(SpreadGrid* grid, const QList<NutrientInfo>& nutrients, const NutrientGridStyle& style)
{
    using namespace NutrientGridColumn;
    // Redrawing stays off until the last line of this function, which has to turn it on again.
    grid->setRedraw(false);
    grid->setMaxRows(0);
    grid->setMaxCols(4);
    grid->setColWidthTwips(0, 0);
    grid->setRowHeightTwips(0, 375);
    const struct {
        int col;
        QString heading;
        int width;
    } columns[] = {{Name, QStringLiteral("Nutrient"), 2100},
                   {Value, QStringLiteral("Value"), 1000},
                   {Percent, QStringLiteral("% of DV"), 1000},
                   {DV, style.dailyValueHeading, 1500}};
    for (const auto& c : columns) {
        grid->setCellText(c.col, 0, c.heading);
        grid->setColWidthTwips(c.col, c.width);
    }
    grid->setPosition(Name, 0);
    grid->setTypeHAlign(SpreadGrid::AlignLeft);

    grid->setMaxRows(int(nutrients.size()));
    for (int r = 1; r <= nutrients.size(); ++r) {
        // Grid rows count from 1 because row 0 holds the headings; the list counts from 0.
        const NutrientInfo& n = nutrients[r - 1];
        grid->setPosition(Name, r);
        grid->setCellType(SpreadGrid::CellStatic);
        grid->setLock(true);
        grid->setTypeHAlign(SpreadGrid::AlignRight);
        grid->setBackColor(NutrientBand(r));
        grid->setText(n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));

        grid->setPosition(Value, r);
        grid->setCellType(style.valuesEditable ? SpreadGrid::CellEdit : SpreadGrid::CellStatic);
        grid->setLock(!style.valuesEditable);
        grid->setTypeHAlign(SpreadGrid::AlignRight);

        grid->setPosition(Percent, r);
        grid->setCellType(SpreadGrid::CellNumber);
        grid->setTypeDecimals(2);
        grid->setLock(!style.valuesEditable);
        grid->setTypeHAlign(SpreadGrid::AlignRight);

        grid->setPosition(DV, r);
        grid->setCellType(SpreadGrid::CellStatic);
        grid->setLock(true);
        grid->setTypeHAlign(SpreadGrid::AlignRight);
        grid->setBackColor(QColor(192, 192, 192));
        // A nutrient without a daily value gets 0 here, which CalcDV turns into an empty percent
        // cell.
        grid->setNumber(DailyValue(n.name, n.rda));
    }
    grid->setRedraw(true);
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
        // The value as the person typed it; a text that is no number has no
        // percentage (the save names its nutrient).
        const QString typed = grid->cellText(Value, r).trimmed();
        // An empty cell counts as 0 and so ends without a percentage, like text that is no number.
        // A typed 30 against a daily value of 60 gives 50.
        const std::optional<double> value = typed.isEmpty() ? 0.0 : TypedNumber(typed);
        const auto percent = value ? PercentOfDailyValue(*value, dv) : std::nullopt;
        grid->setCellText(Percent, r, percent ? PlainNumber(*percent) : QString());
    }
}

} // namespace qv
