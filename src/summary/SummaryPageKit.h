// What the progress window's pages share between their grids and charts:
// reading a grid's rows back, and drawing a graph that the progress tables
// computed, in one batch.
#pragma once

#include "platform/SpreadGrid.h"
#include "summary/ProgressTables.h"

#include <initializer_list>

class QComboBox;
class QListWidget;
class QWidget;

namespace qv {
class Chart2D;
}

namespace qv::summary {

// Puts `graph` into `chart`: `seriesCount` series of `pointCount` points each
// (earlier data dropped), the title, the labels, the values the graph holds,
// X to its xMax and Y to its yMax, each series in the graph's colour; the
// chart repaints once.
void DrawGraph(Chart2D& chart, const SummaryGraph& graph, int seriesCount, int pointCount);

// The entries of a graph's item list: their texts and ticks.
struct GraphItems {
    QStringList texts;
    QList<bool> ticked;
};
GraphItems ListedItems(const QListWidget& list);

// The grid's rows 1 to row count, each the texts of columns 0 to the column count.
QList<QStringList> GridRows(const SpreadGrid& grid);
// The same rows with only the texts of `columns` read; the other columns'
// texts are empty.
QList<QStringList> GridRows(const SpreadGrid& grid, std::initializer_list<int> columns);

// Lays a page's grid out: the columns with their header texts and widths in
// twips (0 keeps the grid's own width), the hidden column 0 that keeps a
// row's day, and every cell static (the page shows; nothing typed is kept).
void LayoutGrid(SpreadGrid& grid, const QStringList& headers, const QList<int>& widths);

// A page's grid at (60, top) twips: read-only cells (the page shows; nothing
// typed is kept) and the hidden column 0 that holds each row's day.
SpreadGrid* MakePageGrid(QWidget* page, const char* name, int top, int height, int columns);

// Puts `rows` (each the texts of columns 0 to n) into the grid as its only
// data rows, with its redraw held.
void FillGrid(SpreadGrid& grid, const QList<QStringList>& rows);
// The same from `cells` row after row, `columns` a row (columns 0 to
// columns - 1), the texts taken over by the grid.
void FillGrid(SpreadGrid& grid, QList<QString> cells, int columns);

// Puts one data row into the grid for each of `rows`, with its redraw held:
// write(row, put) gives each cell of its grid row to put(column, text), every
// column from 0 to the column count (the grid's rows are kept, their cells
// written anew).
template <class Row, class Write>
void FillGrid(SpreadGrid& grid, const QList<Row>& rows, Write&& write)
{
    grid.setRedraw(false);
    grid.setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        write(rows[r - 1], [&grid, r](int col, const QString& text) { grid.setCellText(col, r, text); });
    grid.setRedraw(true);
}

// Selects the entry of `list` spelled exactly as `text`, else the first equal
// to it ignoring letter case (SelectListItem), as a person's choice does;
// with none the selection stays.
void SelectItem(QComboBox* list, const QString& text);

} // namespace qv::summary
