// What a chart gives up so that every text it shows is drawn whole, decided
// without the chart: QtCharts cuts a text short of room to "..." (or hides a
// slice label), so the chart lays itself out, measures what came out cut
// (`Measured`, platform/ChartItems) and asks `NextFit` what to give up next
// (`Fit`), until nothing is cut. The chart keeps the loop (Chart2D).
//
// The order of what gives way: first what does not follow the plot's size
// (a legend moved, the title wrapped or left out, turned labels written
// level), then, on a chart too small for its plot and a line of text, the
// legend beside the plot, the title, the point labels, the x numbers and the
// legend left out; a pie then shrinks for its slice labels; an axis marks
// fewer values, and its title is shortened; last the painted point labels
// get room beside the plot or are left out.
#pragma once

#include <QMargins>
#include <QString>
#include <optional>

namespace qv::chart {

enum Axis { AxisX, AxisY };

enum class LegendPlace { Above, Beside, Below, None };

// The forms a title takes, each giving more room than the one before; the
// last leaves it out, and a step past it stays there.
enum class TitleForm { OneLine, Wrapped, LeftOut };         // the chart's title
enum class AxisTitleForm { Whole, Shortened, LeftOut };     // an axis's title

// The least share of its room a pie keeps for itself before its slice labels
// go to the legend; QtCharts' own share is 0.7.
constexpr double PieSize = 0.7;
constexpr double MinPieSize = 0.4;
// Turned point labels may take this share of the chart's height.
constexpr double MaxLabelShare = 0.4;
// Most lines a wrapped title takes before it is left out.
constexpr int MaxTitleLines = 3;
// The room beside the plot for the point labels: it grows at most this
// often, to at most this share of the chart's width on each side; labels
// that need more are left out.
constexpr int MaxRoomSteps = 3;
constexpr double MaxLabelRoomShare = 0.25;

struct Fit {
    int marks[2] = {0, 0};           // most marks an axis may have (0: no limit)
    bool xNumbers = true;            // the x axis shows its numbers
    LegendPlace legend = LegendPlace::Above;
    double pieSize = PieSize;        // the pie's share of its room
    bool sliceLabels = true;         // slice labels beside the slices
    bool sliceLegend = false;        // the slices' labels in a legend instead
    AxisTitleForm axisTitleForm[2] = {AxisTitleForm::Whole, AxisTitleForm::Whole};
    bool levelLabels = false;        // turned point labels written level
    QMargins room;                   // room beside the plot for the point labels
    int roomSteps = 0;               // the times that room grew
    double drop = 0;                 // point labels lowered below the y axis's lowest number
    TitleForm titleForm = TitleForm::OneLine;
    bool pointLabels = true;         // the point labels (and the axis title under them) shown
    bool yNumbers = false;           // the y axis's numbers written by the chart itself
    bool legendUntitled = false;     // the legend tried again with the title left out
    bool operator==(const Fit&) const = default;
};

// What one layout came out with: the texts QtCharts cut to "..." (a text
// that holds "..." of its own is not cut) or hid, how many numbers each axis
// shows whole, and where the painted point labels reach.
struct Measured {
    bool title = false;
    int titleLines = 1;                  // lines the title takes wrapped at its blanks to the chart's width
    bool legend = false;                 // an entry cut, or outside the legend's room
    bool numbers[2] = {false, false};    // a number cut, or fewer than two shown of two or more marks
    bool axisTitle[2] = {false, false};
    bool slices = false;                 // a slice label cut, hidden or on another
    bool small = false;                  // the plot smaller than a line of text, or outside the chart
    int marks[2] = {0, 0};               // marks the axis draws
    bool marksStale = false;             // the axes' marks are not yet those the plot laid out calls for
    double labelsLeft = 0;               // pixels the point labels reach past the chart's left side
    double labelsRight = 0;              // and past its right side
    bool labelsBelow = false;            // the point labels reach below the chart
    bool labelsBesideNumbers = false;    // a point label reaches left of the plot, under the y numbers
    bool xTitleWide = false;             // the x axis's title under the labels is wider than the chart
    bool xTitleBelow = false;            // or reaches below it
};

// What the chart holds, as far as the fit follows it.
struct Content {
    bool pie = false;
    bool title = false;              // a title given
    bool legend = false;             // a legend asked for
    bool pointLabels = false;        // point labels given
    bool turnedLabels = false;       // point labels given at an angle
    double turnedExtent = 0;         // the height turned point labels take
    double width = 0;                // the chart's width
    double height = 0;               // and its height
    bool yNumbers = true;            // the window lets the y axis show numbers
    double labelDrop = 0;            // how far point labels go down to clear the y axis's lowest number
};

// Whether a layout left every text whole and in its place: nothing cut,
// hidden, on another text or outside the chart. Only such a fit is settled;
// one the loop stops at for want of passes or of anything left to change is
// not.
bool NothingCut(const Measured& seen);

// Whether the chart shows a legend under a fit.
bool LegendShown(const Fit& fit, const Content& content);

// The fit for the next layout after one that came out with `cuts`; nullopt
// when nothing is left to change. The fit returned may be the one given:
// the marks then follow the plot as it came out (`Measured::marksStale`).
std::optional<Fit> NextFit(const Fit& fit, const Measured& cuts, const Content& content);

// An axis title in a form of the fit: whole, without its closing bracketed
// part (shortened: "Elapsed Time (minutes)" reads "Elapsed Time"), or left
// out (and shortened, a title without such a part).
QString AxisTitleText(const QString& title, AxisTitleForm form);

} // namespace qv::chart
