// The weigh-in history graph as data: which columns an item of the graph
// list reads, its title and series labels, the points of the rows read, and
// the axis ranges, apart from the chart that shows them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv::weighin {

// The graph list: ten fixed items, then the fourteen measurement columns.
QStringList FixedGraphItems();
inline constexpr int GraphItemCount = 24;

// The rating of a word: scale A (sleep quality, mood: "Poor" 1 ... "Excellent"
// 5) or scale B (motivation: "Low" 1 ...); 0 for any other word.
int RatingA(const QString& word);
int RatingB(const QString& word);

// The numbered-tick interval of a y axis reaching `yMax`.
double YInterval(double yMax);

// One row read for a graph: the day and one or two value columns.
struct GraphRow {
    QDate day;
    QVariant first;
    QVariant second;
};

struct GraphInput {
    int item = 0;               // 0 to 23
    QString caption;            // the item's text in the list
    QString weightUnit;         // lblWeight(1): "lbs" or "kg"
    QString measureUnit;        // lblMeasure(0): "in." or "cm"
    double goalWeight = 0;
    double goalBodyFat = 0;
};

struct Graph {
    QString title;
    QStringList seriesLabels;           // one per series (1 or 2)
    QList<QList<double>> values;        // values[s][k]: series s+1, point k+1
    QList<QDate> days;                  // one per point
    // The axis ranges the points set; none when no row qualified (the chart
    // keeps its ranges).
    std::optional<double> xMax;
    std::optional<double> yMin;
    std::optional<double> yMax;
};

// The graph of an item over the rows read for it, in date order. The running
// minimum starts at 1000 and the maximum at 0, and are wide numbers.
Graph BuildGraph(const GraphInput& input, const QList<GraphRow>& rows);

} // namespace qv::weighin
