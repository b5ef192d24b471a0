/*
 * Holds the steps the summary pages share: making and laying out a grid, filling it, reading it
 * back, drawing a graph and choosing a list item. Grid rows are lists indexed by column, with the
 * hidden day at 0, and list index r - 1 is grid row r. FillGrid and GridRows both keep to this, so
 * what one writes the other reads at the same place.
 */
#include "summary/SummaryPageKit.h"

#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"

#include "core/FormKit.h"
#include "core/Shared.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QListWidget>

namespace qv::summary {

void DrawGraph(Chart2D& chart, const SummaryGraph& g, int seriesCount, int pointCount)
{
    chart.setRedraw(false);
    chart.clearPointLabels();
    chart.setSeriesCount(0);
    chart.setSeriesCount(seriesCount);
    chart.setTitle(g.title);
    for (int s = 1; s <= seriesCount; ++s) {
        chart.setPointCount(s, pointCount);
        // value() gives a default colour instead of failing when there are fewer colours than
        // series.
        chart.setSeriesColor(s, g.colors.value(s - 1));
    }
    for (const QString& label : g.labels) chart.appendPointLabel(label);
    // Points without a value are skipped. The loops follow g.values, not the two counts, so the
    // caller's counts must cover it.
    for (int k = 0; k < g.values.size(); ++k)
        for (int p = 0; p < g.values[k].size(); ++p)
            if (g.values[k][p]) chart.setValue(k + 1, p + 1, *g.values[k][p]);
    chart.setAxisMax(Chart2D::AxisX, g.xMax);
    chart.setAxisMax(Chart2D::AxisY, g.yMax);
    chart.setRedraw(true);
}

GraphItems ListedItems(const QListWidget& list)
{
    GraphItems items;
    for (int i = 0; i < list.count(); ++i) {
        // Texts and ticks are parallel lists: the same index means the same item.
        items.texts << list.item(i)->text();
        items.ticked << (list.item(i)->checkState() == Qt::Checked);
    }
    return items;
}

QList<QStringList> GridRows(const SpreadGrid& grid)
{
    QList<QStringList> rows;
    const int cols = grid.maxCols();
    rows.reserve(grid.maxRows());
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList row;
        row.reserve(cols + 1);
        for (int c = 0; c <= cols; ++c) row << grid.cellText(c, r);
        rows << row;
    }
    return rows;
}

QList<QStringList> GridRows(const SpreadGrid& grid, std::initializer_list<int> columns)
{
    QList<QStringList> rows;
    const int cols = grid.maxCols();
    // Columns not asked for stay empty but keep their place, so callers index these rows like full
    // ones.
    const QStringList empty(cols + 1);
    rows.reserve(grid.maxRows());
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList row = empty;
        for (int c : columns)
            if (c >= 0 && c <= cols) row[c] = grid.cellText(c, r);
        rows << row;
    }
    return rows;
}

void LayoutGrid(SpreadGrid& grid, const QStringList& headers, const QList<int>& widths)
{
    grid.setMaxCols(int(headers.size()));
    grid.setColWidthTwips(0, 0);
    // Row 0 is the header row; headers[0] belongs to column 1. A missing or zero width leaves that
    // column's width alone.
    for (int c = 1; c <= headers.size(); ++c) {
        grid.setCellText(c, 0, headers[c - 1]);
        if (c <= widths.size() && widths[c - 1] > 0) grid.setColWidthTwips(c, widths[c - 1]);
    }
    grid.setRow(-1);
    grid.setCol(-1);
    grid.setCellType(SpreadGrid::CellStatic);
}

void FillGrid(SpreadGrid& grid, const QList<QStringList>& rows)
{
    // The grid's rows are kept and every cell of them written anew: all its
    // cells are alike (LayoutGrid), so only the count changes.
    grid.setRedraw(false);
    grid.setMaxRows(int(rows.size()));
    const int cols = grid.maxCols();
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList& row = rows[r - 1];
        // A short row is filled up with empty texts, which also clears what an earlier fill left
        // there.
        for (int c = 0; c <= cols; ++c) grid.setCellText(c, r, c < row.size() ? row[c] : QString());
    }
    grid.setRedraw(true);
}

void FillGrid(SpreadGrid& grid, QList<QString> cells, int columns)
{
    // `columns` counts the hidden column 0: 34 texts at 17 columns make 2 rows. Texts beyond the
    // last full row are dropped.
    const int rowCount = columns > 0 ? int(cells.size() / columns) : 0;
    grid.setRedraw(false);
    grid.setMaxRows(rowCount);
    const int cols = grid.maxCols();
    // `cells` is this function's own copy and data() detaches it, so moving texts out leaves the
    // caller's list whole.
    QString* text = cells.data();
    for (int r = 1; r <= rowCount; ++r, text += columns)
        for (int c = 0; c <= cols; ++c) grid.setCellText(c, r, c < columns ? std::move(text[c]) : QString());
    grid.setRedraw(true);
}

void SelectItem(QComboBox* list, const QString& text)
{
    const int exact = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact < 0) {
        SelectListItem(list, text);
        return;
    }
    list->setCurrentIndex(exact);
    // Setting the index in code does not emit activated, so it is sent here for the handlers of a
    // user's choice.
    emit list->activated(exact);
}

SpreadGrid* MakePageGrid(QWidget* page, const char* name, int top, int height, int columns)
{
    // The page is the grid's parent and so deletes it.
    auto* grid = Named(new SpreadGrid(page), name);
    SetControlKind(grid, ControlKind::Spread);
    PlaceTwips(grid, 60, top, 13610, height);
    grid->setMaxCols(columns);
    grid->setMaxRows(0);
    grid->setColWidthTwips(0, 0);
    grid->setRow(-1);
    grid->setCol(-1);
    grid->setCellType(SpreadGrid::CellStatic);
    return grid;
}

} // namespace qv::summary
