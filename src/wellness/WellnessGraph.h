// The wellness window's two graphs as data, apart from the chart: an item's
// amounts over every day it was logged, and the ticked ratings over every day
// rated.
#pragma once

#include "wellness/WellnessRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::wellness {

// Whether point `point` (from 1) of a graph of `rows` points shows its label:
// every point up to 50 rows, every 5th up to 100, every 15th beyond.
bool PointLabelled(int rows, int point);

struct GraphData {
    QString title;
    int seriesCount = 0;
    // values[s][k]: series s+1 at point k+1; none where the series has no value.
    QList<QList<std::optional<double>>> values;
    QStringList pointLabels;     // one per point, "" where thinned out
    // The legend's entry of each series; none: the chart has no legend.
    QStringList seriesLabels;
    double yMax = 0;
    // The step between the value axis's marks; 0 leaves them to the chart.
    double yInterval = 0;
};

// A round step (1, 2 or 5 times a power of ten, 0.01 at least) that marks an
// axis from 0 to `top` at most five times, so no mark needs more than two
// decimals.
double AxisStep(double top);

// The item graph: series 1 the first amount, series 2 the second, each only
// where it is above 0; the y axis reaches 1.1 times the largest amount (1
// when no amount is above 0). Labels: the short date, a blank and the time.
GraphData BuildItemGraph(const QString& item, const QList<ItemRow>& rows);

// The scale graph of the ticked ratings (series i+1 is rating i; an empty
// rating counts 0), titled with the ticked ratings' names joined by " / ",
// each ticked rating's name its series' legend entry.
// Nothing when no ticked rating has a name: the chart is emptied and keeps
// its title.
std::optional<GraphData> BuildScaleGraph(const std::array<QString, 9>& names, const std::array<bool, 9>& ticked,
                                         const QList<RatingRow>& rows);

} // namespace qv::wellness
