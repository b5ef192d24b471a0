/*
 * Copies a strength workout's texts and its whole grid into a plain struct that no longer depends
 * on the grid.
 */
#include "records/WorkoutShare.h"

#include "platform/SpreadGrid.h"

namespace qv {

WorkoutShare TakeWorkoutShare(const QString& category, const QString& name, const QString& comments,
                              const SpreadGrid& grid)
{
    WorkoutShare share;
    share.category = category;
    share.name = name;
    share.comments = comments;
    share.columns = grid.maxCols();
    // The bound is inclusive: a maxCols() of 5 gives six cells, columns 0 to 5.
    for (int col = 0; col <= share.columns; ++col) share.headers << grid.cellText(col, 0);
    for (int row = 1; row <= grid.maxRows(); ++row) {
        QStringList cells;
        for (int col = 0; col <= share.columns; ++col) cells << grid.cellText(col, row);
        share.lines << cells;
    }
    return share;
}

} // namespace qv
