// The progress window's grids read back: every page's totals, chart, export
// and report take their figures from the cells.
#pragma once

#include "core/FormKit.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"

#include <QList>
#include <QStringList>

namespace qv::summary {

// Rows 1 to the row count of a grid, each a list of its cells indexed by
// column (0, the hidden day, to the column count).
inline QList<QStringList> GridRows(const SpreadGrid& grid)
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

// A page's grid at (60, top) twips: read-only cells (the page shows; nothing
// typed is kept) and the hidden column 0 that holds each row's day.
inline SpreadGrid* MakePageGrid(QWidget* page, const char* name, int top, int height, int columns)
{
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
