// The progress window's grids read back: every page's totals, chart, export
// and report take their figures from the cells.
#pragma once

#include "platform/SpreadGrid.h"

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

} // namespace qv::summary
