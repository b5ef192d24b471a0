// The progress window's page rules as pure functions: rows in, cell texts,
// totals and chart points out. The windows write what these return into their
// grids and charts; nothing here reads a database or a control.
//
// Numbers go into cells with the point (PlainNumber) and come back out through
// LenientNumber, so the system locale never changes a total or a chart value.
#pragma once

#include "summary/SummaryRows.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QVariant;

namespace qv::summary {

// The texts of one range's numbers and durations: each distinct value's text
// is made once and shared by every cell that shows it.
class SharedNumberTexts {
public:
    const QString& number(double value);            // PlainNumber's
    QString stored(const QVariant& value);          // StoredValueText's
    const QString& duration(qint32 seconds);        // FormatDuration's

private:
    QHash<quint64, QString> numbers_;   // by the number's bits: 0 and -0 apart
    QHash<qint32, QString> durations_;
};

// --- Summary page -------------------------------------------------------------------------

// The Summary grid's columns 1 to 11 (header text and width in twips).
inline constexpr int SummaryColumns = 11;
struct ColumnLayout {
    const char* header;
    int width;
};
const QList<ColumnLayout>& SummaryLayout();

// The weight change that a day's net calories stand for, as column 7 shows it:
// net / 3500 (calories to the pound), further / 2.2 for "kg", to 2 decimals;
// "0.14 lbs gained" for a gain, "0.29 lbs lost" otherwise ("0 lbs lost").
QString WeightChangeText(double net, const QString& unit);

// The day rows of the Summary grid for the range `first` to `last`: one row
// for each day with a calendar row, in date order. Each row holds 12 texts:
// [0] the day "YYYY-MM-DD" (the hidden column 0), then columns 1 to 11. The
// weigh-in of a day is the latest on or before it, else the user's latest.
QList<QStringList> SummaryDayRows(const SummarySources& sources, const QDate& first, const QDate& last);

// The Totals row's texts for columns 2 to `columnCount` - 4 (2 to 7), summed
// over `rows` (grid rows 1 to row count - 1, each a list indexed by column):
// a cell holding "gain" is taken off, any other added; unrounded.
QStringList SummaryTotals(const QList<QStringList>& rows, int columnCount = SummaryColumns);

// --- Summary graph ------------------------------------------------------------------------

// Whether day row r (1-based) of a grid of `rowCount` rows (the day rows, the
// empty row and the Totals row) carries its date as point label: every row up
// to 25 rows, every 5th below 100, every 10th from 100.
bool SummaryLabelShown(int rowCount, int r);

// The chart's title from the ticked items' texts: each trimmed, without "-",
// "+" and "=", joined by " - ", trimmed ("BMR -  Exercise -  Calories Burned").
QString SummaryGraphTitle(const QStringList& items, const QList<bool>& ticked);

struct SummaryGraph {
    QString title;
    QStringList labels;                             // one per day row, "" for none
    QList<QList<std::optional<double>>> values;     // per item, per day row; none for unticked items
    int xMax = 0;                                   // the number of day rows
    double yMax = 0;                                // 1.1 times the largest value (at least 0)
    QList<QColor> colors;                           // per item; none (or invalid): the chart's palette
};

// The graph of the Summary grid: `rows` are grid rows 1 to row count (the day
// rows, the empty row and the Totals row), each indexed by column; item k
// (from 0) plots column k + 2.
SummaryGraph BuildSummaryGraph(const QList<QStringList>& rows, const QStringList& items, const QList<bool>& ticked);

} // namespace qv::summary
