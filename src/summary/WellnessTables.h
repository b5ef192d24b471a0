// The Watches / Tests and Wellness pages' rules: the grid cells of the range's
// tracked values and wellness lines, and the chart of one item, built from
// the rows as they are written or from the grid's rows.
#pragma once

#include "core/MediumDateWriter.h"
#include "summary/ProgressTables.h"
#include "summary/SummaryWellnessRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::summary {

// The grids' headers (columns 1 to n) and widths in twips (0: the grid's own).
const QStringList& WatchHeaders();
const QList<int>& WatchWidths();
const QStringList& WellnessHeaders();
const QList<int>& WellnessWidths();

// The shown forms of the stored days, times and amounts of one range: a
// day's medium date (days come in order, so the last one is kept), each
// distinct time text's medium time ("08:05 PM"; a text that is no time as it
// is, trimmed) and each number's text (StoredValueText), each made once.
class RangeTexts {
public:
    const QString& date(const QString& day);
    const QString& time(const QString& stored);
    QString amount(const QVariant& value) { return numbers_.stored(value); }

private:
    MediumDateWriter dates_;
    QString day_;
    QString date_;
    bool dayRead_ = false;
    QHash<QString, QString> times_;
    SharedNumberTexts numbers_;
};

// A tracked value's grid row, each cell given to put(column, text): 0 the day
// "YYYY-MM-DD" (the hidden column), 1 the medium date, 2 the name, 3 the value
// as stored.
template <class Put>
void WatchCells(const WatchRow& row, RangeTexts& shown, Put&& put)
{
    put(0, row.day);
    put(1, shown.date(row.day));
    put(2, row.watch);
    put(3, row.value);
}

// A wellness line's grid row, each cell given to put(column, text): 0 the
// day, 1 the medium date, 2 the item, 3 the time in the medium form, 4 and 5
// the amounts as stored, 6 the measure.
template <class Put>
void WellnessCells(const MedRow& row, RangeTexts& shown, Put&& put)
{
    put(0, row.day);
    put(1, shown.date(row.day));
    put(2, row.med);
    put(3, shown.time(row.time));
    put(4, shown.amount(row.amount));
    put(5, shown.amount(row.amount2));
    put(6, row.measure);
}

// The chart of one item, built a row at a time: a point per row of the item
// (its name spelled exactly), labelled with the row's medium date; Y up to
// 1.1 times the largest value (at least 0); X to the number of points.
class ItemGraph {
public:
    ItemGraph(const QString& name, int seriesCount);
    const QString& name() const { return g_.title; }
    // A tracked value: its text's leading number, whatever its sign.
    void addValue(const QString& label, const QString& value);
    // A wellness line: series 1 the Amount, series 2 the Amount 2, each
    // only when above 0.
    void addAmounts(const QString& label, const QString& amount, const QString& amount2);
    // The rows' points, as WatchCells and WellnessCells show them.
    void add(const WatchRow& row, RangeTexts& shown);
    void add(const MedRow& row, RangeTexts& shown);
    SummaryGraph take();

private:
    SummaryGraph g_;
    double largest_ = 0;
};

// The chart of one tracked value from the grid's rows (each indexed by
// column): the rows whose column 2 is `name`, labelled with column 1, valued
// by column 3 (ItemGraph::addValue).
SummaryGraph WatchGraph(const QList<QStringList>& rows, const QString& name);

// The chart of one wellness item from the grid's rows: the rows whose
// column 2 is `name`, with the amounts of columns 4 and 5
// (ItemGraph::addAmounts).
SummaryGraph WellnessGraph(const QList<QStringList>& rows, const QString& name);

} // namespace qv::summary
