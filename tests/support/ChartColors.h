// The colour a chart draws a series in, read from the QtCharts scene it
// shows (a bar set or a pie slice), not from the chart's model.
#pragma once

#include "platform/Chart2D.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>

namespace qv::test {

// The drawn colour of series `series` of a bar chart or a pie; invalid for
// any other chart or a series it does not draw.
inline QColor DrawnSeriesColor(Chart2D& chart, int series)
{
    chart.refresh();
    auto* view = qobject_cast<QChartView*>(chart.canvas()->parentWidget());
    if (!view) return {};
    for (QAbstractSeries* drawn : view->chart()->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(drawn); bars && series >= 1 && series <= bars->count())
            return bars->barSets().at(series - 1)->color();
        if (auto* pie = qobject_cast<QPieSeries*>(drawn); pie && series >= 1 && series <= pie->count())
            return pie->slices().at(series - 1)->color();
    }
    return {};
}

} // namespace qv::test
