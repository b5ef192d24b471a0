// The Watches / Tests and Wellness pages' rules as pure functions: the grid
// rows of the range's tracked values and wellness lines, and the chart of one
// item drawn from the grid's rows.
#pragma once

#include "summary/ProgressTables.h"
#include "summary/SummaryWellnessRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::summary {

// The grids' headers (columns 1 to n) and widths in twips (0: the grid's own).
const QStringList& WatchHeaders();
const QList<int>& WatchWidths();
const QStringList& WellnessHeaders();
const QList<int>& WellnessWidths();

// A tracked value's grid row: [0] the day "YYYY-MM-DD" (the hidden column
// 0), [1] the medium date, [2] the name, [3] the value as stored.
QStringList WatchCells(const WatchRow& row);

// A wellness line's grid row: [0] the day, [1] the medium date, [2] the item,
// [3] the time in the medium form ("08:05 PM"; a text that is no time as it
// is), [4] and [5] the amounts as stored, [6] the measure.
QStringList WellnessCells(const MedRow& row);

// The grid rows of a range's tracked values and wellness lines, each as
// WatchCells and WellnessCells give it; a day's medium date and a time text's
// shown form are made once for the whole range.
QList<QStringList> WatchTable(const QList<WatchRow>& rows);
QList<QStringList> WellnessTable(const QList<MedRow>& rows);

// The chart of one tracked value from the grid's rows (each indexed by
// column): a point per row whose column 2 is `name` exactly, labelled with
// column 1, valued by column 3's leading number whatever its sign; Y up to
// 1.1 times the largest value (at least 0); X to the number of points.
SummaryGraph WatchGraph(const QList<QStringList>& rows, const QString& name);

// The chart of one wellness item: a point per row whose column 2 is `name`
// exactly; series 1 the Amount (column 4), series 2 the Amount 2 (column 5),
// each only when above 0.
SummaryGraph WellnessGraph(const QList<QStringList>& rows, const QString& name);

} // namespace qv::summary
