// The QtCharts side of a chart's fit: the one place that knows how QtCharts
// lays a chart out and what its item tree holds (the title item, the text
// items of the legend and of the slice labels under their parents, the
// groups of axis numbers, the legend's own layout). It draws a fit
// (`apply`), lays the chart out now (`layOut`), and measures what came out
// into `Measured` (`measure`), for platform/ChartFit to decide from.
#pragma once

#include "platform/ChartFit.h"

#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

class QChart;
class QLineSeries;
class QValueAxis;

namespace qv::chart {

// The margin around the whole chart.
constexpr int ChartMargin = 6;
// Space between the axis and the point labels, and between stacked texts.
constexpr int LabelGap = 3;

// The marks of an axis: every `step` from `anchor`; without a step, the
// axis's fixed count of marks.
struct Marks {
    double anchor = 0;
    double step = 0;
};

// The marks every `step` from `anchor` that lie within lo..hi.
int MarkCount(double lo, double hi, double anchor, double step);

// The range an axis is drawn over and its marks.
struct AxisPlan {
    double lo = 0, hi = 1;
    Marks marks;
};

// What a fit is drawn with: the fit, and what the chart resolved from it.
struct LayoutPlan {
    Fit fit;
    QSizeF size;                  // the chart's size
    bool pie = false;
    bool legend = false;          // a legend shown, where `fit.legend` places it
    QMargins margins;             // around the plot, before a legend below takes its room
    QString title;                // plain text, as given
    QString axisTitles[2];        // plain text, as shown (empty: none)
    bool numbers[2] = {true, true};
    AxisPlan axes[2];             // not for a pie
};

// A text the chart paints itself over the drawing, where it stands.
struct Painted {
    enum Kind { PointLabel, AxisTitle, YNumber };
    QRectF bounds;
    Kind kind = PointLabel;
};

// What a layout is measured against.
struct Given {
    bool pie = false;
    QFont font;                   // the chart's font (its numbers', titles' and legend's)
    QString title;                // the chart's title as given
    QString axisTitles[2];        // as shown, so that a title with "..." of its own is whole
    bool yNumbersPainted = false; // the y axis's numbers are painted by the chart
    bool pointLabels = false;     // the chart paints point labels
    QVector<Painted> painted;
    AxisPlan plans[2];            // the axes as the plot laid out calls for (not for a pie)
};

class ChartItems {
public:
    explicit ChartItems(QChart* chart);

    // Draws a fit: the legend and its place, the margins, the title, a pie's
    // size and slice labels, the axes' titles, numbers, ranges and marks.
    void apply(const LayoutPlan& plan);
    // Lays the chart out now at `size` (its legend too), also while hidden.
    void layOut(const QSizeF& size);
    // Fits the chart to `size` and brings its layout up to date.
    void fitTo(const QSizeF& size);
    // The plot as laid out last, in the chart's pixels.
    QRectF plot() const;
    // Looks once at the layout QtCharts made and at the texts painted over it.
    Measured measure(const Given& given) const;

    // Sets an axis's range and marks in the order that keeps QtCharts from
    // making thousands of marks on the way.
    static void setRangeAndMarks(QValueAxis* axis, double lo, double hi, const Marks& marks);

private:
    QSizeF legendColumn() const;
    void placeLegendBelow(const QSizeF& size);
    void applyPieLabels(const Fit& fit);
    bool axesStand(const AxisPlan plans[2]) const;

    QChart* chart_;
    QValueAxis* axes_[2];
};

// A title broken at its blanks into lines no wider than `width` (a word
// wider than that stands alone on its line).
QStringList TitleLines(const QString& title, const QFont& font, double width);

// Holds the points of every line of more than `most` points out of a chart
// while it lives (QtCharts strokes every point again on each layout that
// moves the plot), and gives them back when it goes out of scope.
class HeldLines {
public:
    HeldLines(QChart* chart, int most);
    ~HeldLines();
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;

private:
    std::vector<std::pair<QLineSeries*, QList<QPointF>>> held_;
};

} // namespace qv::chart
