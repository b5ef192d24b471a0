#include "platform/ChartFit.h"

#include <algorithm>
#include <cmath>

namespace qv::chart {

namespace {

// A legend left out gives the plot the room it took: what was given up
// while it stood is tried again (a pie's slice labels stay in their legend).
// Before that, the legend is tried once more in each of its places with the
// chart's title left out (the title gives way before the legend, as on a
// chart too small for both).
Fit LeaveOutLegend(const Fit& now, const Content& content)
{
    if (!content.pie && !now.legendUntitled && content.title) {
        Fit fit;
        fit.legendUntitled = true;
        fit.titleForm = 2;
        return fit;
    }
    Fit fit = content.pie ? now : Fit{};
    fit.legend = LegendPlace::None;
    return fit;
}

} // namespace

bool LegendShown(const Fit& fit, const Content& content)
{
    return (content.legend || fit.sliceLegend) && fit.legend != LegendPlace::None;
}

QString AxisTitleText(const QString& title, int form)
{
    if (form == 0) return title;
    const QString bare = title.endsWith(u')') && title.contains(u'(') ? title.left(title.lastIndexOf(u'(')).trimmed()
                                                                       : QString();
    return form == 1 ? bare : QString();
}

std::optional<Fit> NextFit(const Fit& now, const Measured& seen, const Content& content)
{
    Fit fit = now;
    const bool legend = LegendShown(now, content);
    const bool labelled = !content.pie && content.pointLabels;
    // What does not hang on the plot's size, at once.
    bool changed = false;
    if (seen.legend) {
        if (fit.legend == LegendPlace::Below) return LeaveOutLegend(fit, content);
        fit.legend = fit.legend == LegendPlace::Above ? LegendPlace::Beside : LegendPlace::Below;
        changed = true;
    }
    if (seen.title) {
        // Wrapped at its blanks over a few lines, else left out.
        fit.titleForm = fit.titleForm == 0 && seen.titleLines > 1 && seen.titleLines <= MaxTitleLines ? 1 : 2;
        changed = true;
    }
    // Turned point labels that would take too much of the chart are written level.
    if (labelled && content.turnedLabels && !fit.levelLabels && content.turnedExtent > MaxLabelShare * content.height) {
        fit.levelLabels = true;
        changed = true;
    }
    if (changed) return fit;
    // A chart too small for its plot and a line of text (QtCharts then keeps
    // the plot of a larger size) moves its legend beside the plot, then
    // leaves out its title, its point labels, the numbers of its x axis, its
    // legend, rather than draw them cut.
    if (seen.small) {
        if (legend && fit.legend == LegendPlace::Above) {
            fit.legend = LegendPlace::Beside;
            return fit;
        }
        if (fit.titleForm < 2 && content.title) {
            fit.titleForm = 2;
            return fit;
        }
        if (labelled && fit.pointLabels) {
            fit.pointLabels = false;
            return fit;
        }
        if (!content.pie && fit.xNumbers) {
            fit.xNumbers = false;
            return fit;
        }
        if (legend) return LeaveOutLegend(fit, content);
    }
    if (content.pie) {
        if (!seen.slices) return std::nullopt;
        if (fit.pieSize > MinPieSize + 1e-9) {
            fit.pieSize -= 0.1;
        } else {
            fit.pieSize = PieSize;
            fit.sliceLabels = false;
            fit.sliceLegend = true;
        }
        return fit;
    }
    // The marks follow the plot as it came out: fewer where their numbers
    // lack room, more where it grew.
    changed = seen.marksStale;
    for (const Axis which : {AxisX, AxisY}) {
        if (!seen.numbers[which] || changed) continue;
        const int drawn = seen.marks[which];
        if (drawn > 2 && fit.marks[which] != drawn - 1) {
            fit.marks[which] = drawn - 1;
        } else if (which == AxisX) {
            // An x axis too low for even two numbers gets the legend's
            // room, else shows none.
            if (legend && fit.legend == LegendPlace::Above) fit.legend = LegendPlace::Beside;
            else fit.xNumbers = false;
        } else if (!fit.yNumbers && content.yNumbers) {
            // QtCharts shares a y axis's length among its numbers, a share
            // too short for two on a low chart: the chart writes them itself,
            // beside the plot's top and foot (the axis's title gives them
            // its room).
            fit.yNumbers = true;
            fit.axisTitleForm[AxisY] = 2;
        } else {
            fit.marks[which] = 1;
        }
        changed = true;
    }
    for (const Axis which : {AxisX, AxisY})
        if (seen.axisTitle[which] && fit.axisTitleForm[which] < 2) {
            ++fit.axisTitleForm[which];
            changed = true;
        }
    if (changed) return fit;
    if (!labelled || !fit.pointLabels) return std::nullopt;

    // The painted point labels and the axis title under them.
    if (seen.xTitleWide || seen.xTitleBelow) {
        fit.axisTitleForm[AxisX] = seen.xTitleBelow ? 2 : fit.axisTitleForm[AxisX] + 1;
        return fit;
    }
    if (seen.labelsBelow) {
        fit.pointLabels = false;
        return fit;
    }
    if (seen.labelsLeft > 0) {
        fit.room.setLeft(fit.room.left() + int(std::ceil(seen.labelsLeft)) + 1);
        changed = true;
    }
    if (seen.labelsRight > 0) {
        fit.room.setRight(fit.room.right() + int(std::ceil(seen.labelsRight)) + 1);
        changed = true;
    }
    if (fit.drop == 0 && seen.labelsBesideNumbers && (content.yNumbers || fit.yNumbers)) {
        fit.drop = std::max(0.0, content.labelDrop);
        changed = true;
    }
    if (changed) return fit;
    return std::nullopt;
}

} // namespace qv::chart
