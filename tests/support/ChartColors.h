// The colour a chart draws a series in, read from the QtCharts scene it
// shows (a bar set or a pie slice), not from the chart's model.
#pragma once

#include "platform/Chart2D.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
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

// The pixels of the chart's plot drawn in the colour of series `series`, as
// the chart shows now (a pie's slices; its legend stands outside the plot).
inline int SeriesPixelsInPlot(Chart2D& chart, int series)
{
    const QColor color = DrawnSeriesColor(chart, series);
    if (!color.isValid()) return 0;
    const QImage image = chart.grab().toImage();
    const QRect plot = chart.plotArea().toAlignedRect() & image.rect();
    int pixels = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) pixels += image.pixelColor(x, y).rgb() == color.rgb();
    return pixels;
}

} // namespace qv::test
