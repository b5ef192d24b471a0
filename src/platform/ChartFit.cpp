#include "platform/ChartFit.h"

#include <algorithm>
#include <cmath>

namespace qv::chart {

namespace {

// The next form of a title, the last staying the last.
template <typename Form>
Form Shorter(Form form)
{
    return form == Form::LeftOut ? form : Form(int(form) + 1);
}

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
        fit.titleForm = TitleForm::LeftOut;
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

bool NothingCut(const Measured& seen)
{
    return !seen.title && !seen.legend && !seen.numbers[AxisX] && !seen.numbers[AxisY] && !seen.axisTitle[AxisX]
           && !seen.axisTitle[AxisY] && !seen.slices && seen.labelsLeft <= 0 && seen.labelsRight <= 0
           && !seen.labelsBelow && !seen.xTitleWide && !seen.xTitleBelow;
}

QString AxisTitleText(const QString& title, AxisTitleForm form)
{
    if (form == AxisTitleForm::Whole) return title;
    const QString bare = title.endsWith(u')') && title.contains(u'(') ? title.left(title.lastIndexOf(u'(')).trimmed()
                                                                       : QString();
    return form == AxisTitleForm::Shortened ? bare : QString();
}

std::optional<Fit> NextFit(const Fit& now, const Measured& seen, const Content& content)
{
    Fit fit = now;
    const bool legend = LegendShown(now, content);
    const bool labelled = !content.pie && content.pointLabels;
    // What does not hang on the plot's size, at once.
    bool changed = false;
    if (seen.legend && legend) {
        if (fit.legend == LegendPlace::Below) return LeaveOutLegend(fit, content);
        fit.legend = fit.legend == LegendPlace::Above ? LegendPlace::Beside : LegendPlace::Below;
        changed = true;
    }
    if (seen.title && fit.titleForm != TitleForm::LeftOut) {
        // Wrapped at its blanks over a few lines, else left out.
        fit.titleForm = fit.titleForm == TitleForm::OneLine && seen.titleLines > 1 && seen.titleLines <= MaxTitleLines
                            ? TitleForm::Wrapped
                            : TitleForm::LeftOut;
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
        if (fit.titleForm != TitleForm::LeftOut && content.title) {
            fit.titleForm = TitleForm::LeftOut;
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
        // Slice labels already in the legend have nothing more to give.
        if (!seen.slices || !fit.sliceLabels) return std::nullopt;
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
        // Marks only ever fewer, so that the fit cannot swing back.
        if (drawn > 2 && (fit.marks[which] == 0 || drawn - 1 < fit.marks[which])) {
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
            fit.axisTitleForm[AxisY] = AxisTitleForm::LeftOut;
        } else {
            fit.marks[which] = 1;
        }
        changed = true;
    }
    for (const Axis which : {AxisX, AxisY})
        if (seen.axisTitle[which] && fit.axisTitleForm[which] != AxisTitleForm::LeftOut) {
            fit.axisTitleForm[which] = Shorter(fit.axisTitleForm[which]);
            changed = true;
        }
    if (changed) return fit;
    if (!labelled || !fit.pointLabels) return std::nullopt;

    // The painted point labels and the axis title under them.
    if ((seen.xTitleWide || seen.xTitleBelow) && fit.axisTitleForm[AxisX] != AxisTitleForm::LeftOut) {
        fit.axisTitleForm[AxisX] = seen.xTitleBelow ? AxisTitleForm::LeftOut : Shorter(fit.axisTitleForm[AxisX]);
        return fit;
    }
    // Room beside the plot, a few times over and up to a share of the
    // chart's width on each side; labels that would need more are left out,
    // as are labels reaching below the chart.
    const int most = int(MaxLabelRoomShare * content.width);
    const auto roomFor = [&](int given, double past) { return given + int(std::ceil(past)) + 1; };
    const bool roomWanted = seen.labelsLeft > 0 || seen.labelsRight > 0;
    const bool roomLacks = (seen.labelsLeft > 0 && roomFor(fit.room.left(), seen.labelsLeft) > most)
                           || (seen.labelsRight > 0 && roomFor(fit.room.right(), seen.labelsRight) > most)
                           || (roomWanted && fit.roomSteps >= MaxRoomSteps);
    if (seen.labelsBelow || roomLacks) {
        fit.pointLabels = false;
        return fit;
    }
    if (seen.labelsLeft > 0) {
        fit.room.setLeft(roomFor(fit.room.left(), seen.labelsLeft));
        changed = true;
    }
    if (seen.labelsRight > 0) {
        fit.room.setRight(roomFor(fit.room.right(), seen.labelsRight));
        changed = true;
    }
    if (roomWanted) ++fit.roomSteps;
    if (fit.drop == 0 && seen.labelsBesideNumbers && (content.yNumbers || fit.yNumbers)) {
        fit.drop = std::max(0.0, content.labelDrop);
        changed = true;
    }
    if (changed) return fit;
    return std::nullopt;
}

} // namespace qv::chart
