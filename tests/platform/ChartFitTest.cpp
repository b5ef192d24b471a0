// What a chart gives up next for the texts a layout came out with cut,
// decided without a chart: a table of (fit, seen, content) in, the next fit
// or "settled" out. Whether a layout left nothing cut is decided on real
// charts laid out.
#include "platform/ChartFit.h"
#include "platform/ChartItems.h"
#include "support/Printers.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QTextDocument>
#include <QValueAxis>
#include <functional>
#include <utility>
#include <sstream>
#include <gtest/gtest.h>
#include <optional>

using namespace qv::chart;

namespace {

using Change = std::function<void(Fit&)>;

// Starts from a default Fit and lets the change set its few fields. An expected fit built this way
// also claims that every field it does not set stands at its default, which is how the rows with
// "all else given back" check that something earlier was undone.
Fit With(const Change& change)
{
    Fit fit;
    change(fit);
    return fit;
}

// Same scheme for what a layout showed: a field no change sets keeps its default, so a row names
// only the cuts it is about. A row that passes {} instead stands for a layout that saw nothing
// cut.
Measured MeasuredWith(const std::function<void(Measured&)>& change)
{
    Measured seen;
    change(seen);
    return seen;
}

// A line chart with a title and a legend; its point labels level.
Content Line(const std::function<void(Content&)>& change = {})
{
    // The numbers below are what the table's limits are worked out from: a quarter of the width
    // 320 is 80, and 40% of the height 240 is 96. Changing either moves the rows about side room
    // and turned labels.
    Content c;
    c.title = true;
    c.legend = true;
    c.width = 320;   // the room beside the plot for point labels: 80 pixels a side at most
    c.height = 240;
    // The rows that lower the labels expect a drop of exactly this 7.
    c.labelDrop = 7;
    // The default argument is an empty std::function, and calling that would throw, so it is
    // tested first. The change runs after the defaults are set, which lets a row take the title or
    // the legend away again.
    if (change) change(c);
    return c;
}

// Builds on Line, so the pie's content still has a title, a legend and the same 320 by 240 size.
// Only the pie flag differs, and any difference in a pie row's outcome comes from that flag.
Content Pie()
{
    return Line([](Content& c) { c.pie = true; });
}

// An extent of 0 means level labels; anything above it marks them as turned by that height. The
// inner function captures the argument by reference, which holds because Line calls it before
// returning and does not keep it.
Content Labelled(double turnedExtent = 0)
{
    return Line([&](Content& c) {
        c.pointLabels = true;
        c.turnedLabels = turnedExtent > 0;
        c.turnedExtent = turnedExtent;
    });
}

// Writes a fit out on one line for failure messages. The forms and the legend's place are cast to
// int and appear as their numbers. Of the room only left and right are written, the two sides the
// table gives room to.
std::string Describe(const Fit& f)
{
    std::ostringstream out;
    out << "marks " << f.marks[0] << "/" << f.marks[1] << " xNumbers " << f.xNumbers << " legend " << int(f.legend)
        << " pie " << f.pieSize << " sliceLabels " << f.sliceLabels << " sliceLegend " << f.sliceLegend
        << " axisTitles " << int(f.axisTitleForm[0]) << "/" << int(f.axisTitleForm[1]) << " level " << f.levelLabels << " room "
        << f.room.left() << "," << f.room.right() << " steps " << f.roomSteps << " drop " << f.drop << " title " << int(f.titleForm) << " labels "
        << f.pointLabels << " yNumbers " << f.yNumbers << " untitled " << f.legendUntitled;
    return out.str();
}

// One call of NextFit: fit, seen and content are its three arguments in that order, and next is
// the answer wanted.
struct Case {
    const char* name;
    Fit fit;
    Measured seen;
    Content content;
    std::optional<Fit> next;   // nullopt: settled
};

// Several rows have more than one thing cut at once; these fix the order in which cuts are
// answered, and which of them are answered together in one step. Moving a rule in NextFit shows up
// there first, while rows with a single cut may still pass.
TEST(ChartFitTest, EachLayoutsCutsGiveTheNextFitInTheirOrder)
{
    const Fit start;
    // Returns a function to hand to With. The place is captured by value, because the parameter is
    // gone by the time With calls the function.
    const auto legendAt = [](LegendPlace place) { return [place](Fit& f) { f.legend = place; }; };
    const Case cases[] = {
        {"nothing cut", start, {}, Line(), std::nullopt},
        {"nothing cut on a pie", start, {}, Pie(), std::nullopt},

        // What does not follow the plot's size.
        {"a legend cut above the plot goes beside it", start, MeasuredWith([](Measured& c) { c.legend = true; }), Line(),
         With(legendAt(LegendPlace::Beside))},
        {"a legend cut beside the plot goes below it", With(legendAt(LegendPlace::Beside)),
         MeasuredWith([](Measured& c) { c.legend = true; }), Line(), With(legendAt(LegendPlace::Below))},
        {"a legend cut below is tried again with the title left out, all else given back",
         With([](Fit& f) {
             // The three marks asked for are missing from the expected fit below: once the title
             // goes, the numbers are tried again from the default count.
             f.legend = LegendPlace::Below;
             f.marks[AxisY] = 3;
         }),
         MeasuredWith([](Measured& c) { c.legend = true; }), Line(), With([](Fit& f) {
             // The flag records that the legend has had its try without the title. The legend
             // itself is back at its default place and can move beside and below again; the next
             // row shows that a cut below with the flag set ends the tries instead of starting
             // them over.
             f.legendUntitled = true;
             f.titleForm = TitleForm::LeftOut;
         })},
        {"a legend cut below without the title is left out, all else given back",
         With([](Fit& f) {
             f.legend = LegendPlace::Below;
             f.legendUntitled = true;
             f.titleForm = TitleForm::LeftOut;
             // The x numbers were given up for a legend that now goes, so they return, and so does
             // the title. The expected fit differs from the default in the legend's place alone.
             f.xNumbers = false;
         }),
         MeasuredWith([](Measured& c) { c.legend = true; }), Line(), With(legendAt(LegendPlace::None))},
        {"an untitled chart's legend cut below is left out", With(legendAt(LegendPlace::Below)),
         MeasuredWith([](Measured& c) { c.legend = true; }), Line([](Content& c) { c.title = false; }),
         With(legendAt(LegendPlace::None))},
        {"a pie's legend cut below is left out, the pie keeping its size", With([](Fit& f) {
             // This content has a title too, yet a pie gets no second try without it as a line
             // chart does. The size 0.5 is kept in the result, where a line chart would have its
             // other changes given back.
             f.legend = LegendPlace::Below;
             f.pieSize = 0.5;
         }),
         MeasuredWith([](Measured& c) { c.legend = true; }), Pie(), With([](Fit& f) {
             f.legend = LegendPlace::None;
             f.pieSize = 0.5;
         })},
        {"a title cut that wraps over two lines is wrapped", start, MeasuredWith([](Measured& c) {
             c.title = true;
             c.titleLines = 2;
         }),
         Line(), With([](Fit& f) { f.titleForm = TitleForm::Wrapped; })},
        {"a title that would take four lines is left out", start, MeasuredWith([](Measured& c) {
             // Two lines were worth wrapping in the row above; at four the wrapped form is skipped
             // altogether and the title goes at once.
             c.title = true;
             c.titleLines = 4;
         }),
         Line(), With([](Fit& f) { f.titleForm = TitleForm::LeftOut; })},
        {"a one-word title cut is left out", start, MeasuredWith([](Measured& c) { c.title = true; }), Line(),
         With([](Fit& f) { f.titleForm = TitleForm::LeftOut; })},
        {"a wrapped title still cut is left out", With([](Fit& f) { f.titleForm = TitleForm::Wrapped; }), MeasuredWith([](Measured& c) {
             // Two lines would allow wrapping, but the fit is wrapped already. The form only moves
             // on, from whole to wrapped to left out, and so cannot repeat.
             c.title = true;
             c.titleLines = 2;
         }),
         Line(), With([](Fit& f) { f.titleForm = TitleForm::LeftOut; })},
        {"the legend and the title give way in one step", start, MeasuredWith([](Measured& c) {
             c.legend = true;
             c.title = true;
             c.titleLines = 2;
         }),
         Line(), With([](Fit& f) {
             // Both cuts are answered from the same layout, which saves a pass: each text takes
             // its own next form, just as it would if it were cut alone.
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::Wrapped;
         })},
        {"turned labels taller than 40% of the chart are written level", start, {}, Labelled(100),
         With([](Fit& f) { f.levelLabels = true; })},
        {"turned labels within 40% of the chart stay turned", start, {}, Labelled(90), std::nullopt},
        {"level labels stay level", With([](Fit& f) { f.levelLabels = true; }), {}, Labelled(100), std::nullopt},

        // A chart too small for its plot and a line of text, step by step.
        {"small: the legend goes beside the plot", start, MeasuredWith([](Measured& c) { c.small = true; }), Labelled(),
         With(legendAt(LegendPlace::Beside))},
        {"small: then the title is left out", With(legendAt(LegendPlace::Beside)),
         MeasuredWith([](Measured& c) { c.small = true; }), Labelled(), With([](Fit& f) {
             // Each step of a small chart keeps what the steps before gave up, so the fits in
             // these rows grow by one field at a time.
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
         })},
        {"small: then the point labels", With([](Fit& f) {
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
         }),
         MeasuredWith([](Measured& c) { c.small = true; }), Labelled(), With([](Fit& f) {
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
             f.pointLabels = false;
         })},
        {"small: then the x numbers", With([](Fit& f) {
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
             f.pointLabels = false;
         }),
         MeasuredWith([](Measured& c) { c.small = true; }), Labelled(), With([](Fit& f) {
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
             f.pointLabels = false;
             f.xNumbers = false;
         })},
        {"small: then the legend, all else given back", With([](Fit& f) {
             f.legend = LegendPlace::Beside;
             f.titleForm = TitleForm::LeftOut;
             f.pointLabels = false;
             f.xNumbers = false;
             // Set here to show that this flag is given back as well: the expected fit has no
             // legend and everything else at its default, the title, point labels and x numbers
             // included. The room the legend took may be enough for them.
             f.legendUntitled = true;
         }),
         MeasuredWith([](Measured& c) { c.small = true; }), Labelled(), With(legendAt(LegendPlace::None))},
        {"small with nothing left to give up", With([](Fit& f) {
             // With no title in the content, no legend and no x numbers, each step for a small
             // chart is used up. The answer is then settled although the chart is still too small,
             // which keeps the caller from going round for nothing.
             f.legend = LegendPlace::None;
             f.xNumbers = false;
         }),
         MeasuredWith([](Measured& c) { c.small = true; }), Line([](Content& c) { c.title = false; }), std::nullopt},
        {"a small chart's cut legend moves before anything else", start, MeasuredWith([](Measured& c) {
             c.small = true;
             c.legend = true;
         }),
         Line(), With(legendAt(LegendPlace::Beside))},

        // A pie's slice labels.
        {"cut slice labels shrink the pie a tenth", start, MeasuredWith([](Measured& c) { c.slices = true; }), Pie(),
         With([](Fit& f) { f.pieSize = PieSize - 0.1; })},
        {"at its least the pie shows its slice labels in its legend at full size", With([](Fit& f) { f.pieSize = 0.4; }),
         MeasuredWith([](Measured& c) { c.slices = true; }), Pie(), With([](Fit& f) {
             // The expected fit does not set pieSize, so the pie returns from 0.4 to its default
             // size: with the names moved to the legend, nothing around the pie needs the room any
             // more.
             f.sliceLabels = false;
             f.sliceLegend = true;
         })},

        // The plot's numbers and titles.
        {"marks that do not follow the plot yet: the same fit again", With([](Fit& f) { f.marks[AxisX] = 4; }),
         MeasuredWith([](Measured& c) {
             // Six marks were seen while the fit asks for four, so the cut numbers belong to marks
             // from before the change. The answer is a fit equal to the one given, not nullopt:
             // lay out again before judging the numbers.
             c.marksStale = true;
             c.numbers[AxisX] = true;
             c.marks[AxisX] = 6;
         }),
         Line(), With([](Fit& f) { f.marks[AxisX] = 4; })},
        {"cut x numbers: a mark fewer", start, MeasuredWith([](Measured& c) {
             // The new count is one less than the marks seen, 6 - 1 = 5, and not one less than a
             // count in the fit, which has none set yet.
             c.numbers[AxisX] = true;
             c.marks[AxisX] = 6;
         }),
         Line(), With([](Fit& f) { f.marks[AxisX] = 5; })},
        {"cut x numbers at that many already: the legend's room", With([](Fit& f) { f.marks[AxisX] = 5; }),
         MeasuredWith([](Measured& c) {
             // Six seen less one gives 5, which the fit asks for already, so asking again would
             // change nothing. The step goes to the legend instead, and the count of 5 is kept.
             c.numbers[AxisX] = true;
             c.marks[AxisX] = 6;
         }),
         Line(), With([](Fit& f) {
             f.marks[AxisX] = 5;
             f.legend = LegendPlace::Beside;
         })},
        {"two cut x numbers without a legend: none shown", start, MeasuredWith([](Measured& c) {
             // The x numbers do not go down to a single mark: with two cut and no legend to move,
             // they are turned off. The y numbers below differ and can end at one mark.
             c.numbers[AxisX] = true;
             c.marks[AxisX] = 2;
         }),
         Line([](Content& c) { c.legend = false; }), With([](Fit& f) { f.xNumbers = false; })},
        {"two cut y numbers: the chart writes them, its y title gives way", start, MeasuredWith([](Measured& c) {
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 2;
         }),
         Line(), With([](Fit& f) {
             // At two marks the y axis changes who writes its numbers before it loses one, and the
             // y title is left out in the same step, without passing through its shortened form.
             f.yNumbers = true;
             f.axisTitleForm[AxisY] = AxisTitleForm::LeftOut;
         })},
        {"the chart's own y numbers still short: one mark", With([](Fit& f) {
             f.yNumbers = true;
             f.axisTitleForm[AxisY] = AxisTitleForm::LeftOut;
         }),
         MeasuredWith([](Measured& c) {
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 2;
         }),
         Line(), With([](Fit& f) {
             f.yNumbers = true;
             f.axisTitleForm[AxisY] = AxisTitleForm::LeftOut;
             f.marks[AxisY] = 1;
         })},
        {"y numbers a window turned off: one mark", start, MeasuredWith([](Measured& c) {
             // With the y numbers off in the content, the step where the chart writes its own is
             // skipped, and two marks go straight to one.
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 2;
         }),
         Line([](Content& c) { c.yNumbers = false; }), With([](Fit& f) { f.marks[AxisY] = 1; })},
        {"cut axis titles: shortened, in one step with the numbers", start, MeasuredWith([](Measured& c) {
             c.axisTitle[AxisX] = true;
             c.axisTitle[AxisY] = true;
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 5;
         }),
         Line(), With([](Fit& f) {
             // Neither axis title waits for the other or for the numbers: three changes come out
             // of one layout, with the y marks going from 5 to 4.
             f.axisTitleForm[AxisX] = AxisTitleForm::Shortened;
             f.axisTitleForm[AxisY] = AxisTitleForm::Shortened;
             f.marks[AxisY] = 4;
         })},
        {"a shortened axis title still cut is left out", With([](Fit& f) { f.axisTitleForm[AxisY] = AxisTitleForm::Shortened; }),
         MeasuredWith([](Measured& c) { c.axisTitle[AxisY] = true; }), Line(), With([](Fit& f) { f.axisTitleForm[AxisY] = AxisTitleForm::LeftOut; })},
        {"an axis title left out has nothing more to give", With([](Fit& f) { f.axisTitleForm[AxisY] = AxisTitleForm::LeftOut; }),
         MeasuredWith([](Measured& c) { c.axisTitle[AxisY] = true; }), Line(), std::nullopt},

        // The painted point labels, last.
        {"numbers come before the point labels", start, MeasuredWith([](Measured& c) {
             // The labels reach below the chart as well, which alone would leave them out. The cut
             // numbers are answered first and the labels stay, since the next layout may place
             // them differently.
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 4;
             c.labelsBelow = true;
         }),
         Labelled(), With([](Fit& f) { f.marks[AxisY] = 3; })},
        {"an x title under the labels wider than the chart is shortened", start,
         MeasuredWith([](Measured& c) { c.xTitleWide = true; }), Labelled(), With([](Fit& f) { f.axisTitleForm[AxisX] = AxisTitleForm::Shortened; })},
        {"an x title reaching below the chart is left out", start, MeasuredWith([](Measured& c) {
             // Too wide alone only shortens the title. Reaching below the chart is a matter of
             // height, which fewer words would not mend, so the shortened form is skipped.
             c.xTitleWide = true;
             c.xTitleBelow = true;
         }),
         Labelled(), With([](Fit& f) { f.axisTitleForm[AxisX] = AxisTitleForm::LeftOut; })},
        {"labels reaching below the chart are left out", start, MeasuredWith([](Measured& c) {
             // Room at the sides cannot help labels that reach below, so the left reach of 5 gets
             // no room and the labels go at once.
             c.labelsBelow = true;
             c.labelsLeft = 5;
         }),
         Labelled(), With([](Fit& f) { f.pointLabels = false; })},
        {"labels reaching past both sides get room there, a pixel to spare", start, MeasuredWith([](Measured& c) {
             c.labelsLeft = 3.2;
             c.labelsRight = 1;
         }),
         Labelled(), With([](Fit& f) {
             // Each reach is rounded up to whole pixels and one is added: 3.2 becomes 4 + 1 = 5 on
             // the left, and 1 becomes 1 + 1 = 2 on the right. Both sides grow in a single step.
             f.room = QMargins(5, 0, 2, 0);
             f.roomSteps = 1;
         })},
        {"room is added to the room given", With([](Fit& f) {
             f.room = QMargins(5, 0, 0, 0);
             f.roomSteps = 1;
         }),
         MeasuredWith([](Measured& c) { c.labelsLeft = 2; }), Labelled(), With([](Fit& f) {
             // The reach is measured with the earlier room in place, so it is added to that: 5 + 2
             // + 1 = 8.
             f.room = QMargins(8, 0, 0, 0);
             f.roomSteps = 2;
         })},
        {"room grown three times: labels still past are left out", With([](Fit& f) {
             // The left room of 9 is far below the limit of 80, so it is the count of three steps
             // that ends the growing here. The room stays in the fit when the labels go.
             f.room = QMargins(9, 0, 0, 0);
             f.roomSteps = 3;
         }),
         MeasuredWith([](Measured& c) { c.labelsLeft = 1; }), Labelled(), With([](Fit& f) {
             f.room = QMargins(9, 0, 0, 0);
             f.roomSteps = 3;
             f.pointLabels = false;
         })},
        {"a label under the y numbers lowers the labels", start, MeasuredWith([](Measured& c) { c.labelsBesideNumbers = true; }),
         Labelled(), With([](Fit& f) { f.drop = 7; })},
        {"labels lowered once stay so", With([](Fit& f) { f.drop = 7; }),
         MeasuredWith([](Measured& c) { c.labelsBesideNumbers = true; }), Labelled(), std::nullopt},
        {"no y numbers, nothing to clear", start, MeasuredWith([](Measured& c) { c.labelsBesideNumbers = true; }),
         Line([](Content& c) {
             c.pointLabels = true;
             c.yNumbers = false;
         }),
         std::nullopt},
        {"room up to a quarter of the chart's width", With([](Fit& f) { f.room = QMargins(70, 0, 0, 0); }),
         MeasuredWith([](Measured& c) { c.labelsLeft = 9; }), Labelled(), With([](Fit& f) {
             // The limit itself is still allowed: 70 + 9 + 1 = 80, exactly a quarter of 320.
             f.room = QMargins(80, 0, 0, 0);
             f.roomSteps = 1;
         })},
        {"labels needing more room than that are left out", With([](Fit& f) { f.room = QMargins(0, 0, 78, 0); }),
         MeasuredWith([](Measured& c) {
             // The right side would need 78 + 2 + 1 = 81, one pixel over the limit. One side over
             // is enough to leave the labels out, although the left would need only 2, and neither
             // the room nor its step count changes.
             c.labelsLeft = 1;
             c.labelsRight = 2;
         }),
         Labelled(), With([](Fit& f) {
             f.room = QMargins(0, 0, 78, 0);
             f.pointLabels = false;
         })},
        // A form already left out while its cut is still seen stays left
        // out: the fit goes on to what else is cut, else has nothing to give.
        {"an x title left out and still seen wide: the labels get their room",
         With([](Fit& f) { f.axisTitleForm[AxisX] = AxisTitleForm::LeftOut; }), MeasuredWith([](Measured& c) {
             c.xTitleWide = true;
             c.labelsLeft = 2;
         }),
         Labelled(), With([](Fit& f) {
             // The title's cut is passed over and the labels' reach is answered in the same call:
             // 2 + 1 = 3 on the left. If a title already left out were answered again, the labels
             // would never get their turn.
             f.axisTitleForm[AxisX] = AxisTitleForm::LeftOut;
             f.room = QMargins(3, 0, 0, 0);
             f.roomSteps = 1;
         })},
        {"an x title left out and still seen wide, nothing else to give",
         With([](Fit& f) { f.axisTitleForm[AxisX] = AxisTitleForm::LeftOut; }),
         MeasuredWith([](Measured& c) { c.xTitleBelow = true; }), Labelled(), std::nullopt},
        {"a title left out and still seen cut", With([](Fit& f) { f.titleForm = TitleForm::LeftOut; }),
         MeasuredWith([](Measured& c) {
             c.title = true;
             c.titleLines = 2;
         }),
         Line(), std::nullopt},
        {"labels left out: their reach is not looked at", With([](Fit& f) { f.pointLabels = false; }),
         MeasuredWith([](Measured& c) { c.labelsBelow = true; }), Labelled(), std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<Fit> next = NextFit(test.fit, test.seen, test.content);
        if (!test.next) {
            // GoogleTest evaluates the streamed message only when the check fails, which here
            // means that next holds a fit, so dereferencing it in the message is sound.
            EXPECT_FALSE(next) << test.name << ": " << Describe(*next);
            continue;
        }
        // Must be an ASSERT: the line below dereferences next whether or not the fits agree. A
        // failure here leaves the whole test, so the rows after it are not run.
        ASSERT_TRUE(next) << test.name << ": settled";
        EXPECT_EQ(*next, *test.next) << test.name << "\n   got " << Describe(*next) << "\n  want " << Describe(*test.next);
    }
}

// A cut that stays whatever the fit gives up (a text QtCharts keeps cut)
// ends the fit after a few steps, each form and room at its last: the fit
// never climbs until only the loop's bound stops it.
TEST(ChartFitTest, ACutThatStaysEndsTheFitWithinAFewSteps)
{
    // The same seen is handed in on each pass, as if no change of fit had any effect. This is
    // harsher than a real chart, where giving something up usually changes what is cut.
    const struct {
        const char* name;
        Measured seen;
        Content content;
    } cases[] = {
        {"the x title under the labels and the labels' left reach", MeasuredWith([](Measured& c) {
             c.xTitleWide = true;
             c.labelsLeft = 5;
         }),
         Labelled()},
        {"the labels' right reach", MeasuredWith([](Measured& c) { c.labelsRight = 30; }), Labelled()},
        {"the title", MeasuredWith([](Measured& c) {
             c.title = true;
             c.titleLines = 2;
         }),
         Line()},
        {"the legend", MeasuredWith([](Measured& c) { c.legend = true; }), Line()},
        {"both axis titles and the y numbers", MeasuredWith([](Measured& c) {
             c.axisTitle[AxisX] = c.axisTitle[AxisY] = true;
             c.numbers[AxisY] = true;
             c.marks[AxisY] = 5;
         }),
         Labelled()},
        {"a chart too small", MeasuredWith([](Measured& c) { c.small = true; }), Labelled()},
        {"slice labels", MeasuredWith([](Measured& c) { c.slices = true; }), Pie()},
    };
    for (const auto& test : cases) {
        // Each case starts from the default fit. The labels' right reach of 30 shows how one ends,
        // by the table's rules: room 31, then 62, then 93 would pass the limit of 80 and the
        // labels go; after that their reach is not looked at and the fit is settled.
        Fit fit;
        int steps = 0;
        // A fit handed back unchanged lets the marks follow the plot; the
        // loop keeps them after a second such pass. A chart too small gives
        // up the most (the legend left out gives back what it took, to be
        // given up again): well inside the loop's two dozen passes.
        for (std::optional<Fit> next = NextFit(fit, test.seen, test.content); next && *next != fit;
             next = NextFit(fit, test.seen, test.content)) {
            fit = *next;
            // At most 15 changes of fit are allowed. The ASSERT also ends the loop, so a fit that
            // goes in circles fails with its last state written out instead of hanging the test.
            ASSERT_LT(++steps, 16) << test.name << ": still giving way, " << Describe(fit);
        }
    }
}

// A chart as the program makes one, outside the program's loop: a line of
// points over two value axes (or a pie of named slices), in a scene of its
// own, drawn in one fit.
class RealChart {
public:
    // The scene takes ownership of the chart, and the chart that of its series and axes, so
    // nothing here is deleted by hand. A pie returns early because it has no axes to attach.
    explicit RealChart(bool pie) : pie_(pie)
    {
        scene_.addItem(chart_);
        if (pie) {
            auto* slices = new QPieSeries;
            // Three equal slices, so each name has a third of the pie to stand beside.
            for (const char* name : {"Carbohydrates", "Fat", "Protein"}) slices->append(QString::fromLatin1(name), 1);
            chart_->addSeries(slices);
            return;
        }
        auto* line = new QLineSeries;
        // The legend shows this name. It is long on purpose of the narrow case below, where a
        // chart 180 wide has no room for it on one line.
        line->setName(QStringLiteral("Morning weight before breakfast"));
        // Eleven points from (0, 50) to (10, 50 + 4 * 10 = 90), which fill the ranges layOut gives
        // the two axes.
        for (int k = 0; k <= 10; ++k) line->append(k, 50 + 4 * k);
        chart_->addSeries(line);
        for (const auto [side, which] : {std::pair{Qt::AlignBottom, AxisX}, std::pair{Qt::AlignLeft, AxisY}}) {
            auto* axis = new QValueAxis;
            // The order matters to QtCharts: a series can be attached only to an axis the chart
            // already has, and the series itself was added to the chart above.
            chart_->addAxis(axis, side);
            line->attachAxis(axis);
        }
    }

    // Lays the chart out at `size` in `plan`'s fit and measures it.
    Measured layOut(LayoutPlan plan, const QSizeF& size)
    {
        // The plan is a copy, so the caller's stays as it was. Size, pie, margins and axes are
        // overwritten here; a case can choose only the rest, such as the titles and the legend.
        plan.size = size;
        plan.pie = pie_;
        plan.margins = QMargins(ChartMargin, ChartMargin, ChartMargin, ChartMargin);
        plan.axes[AxisX] = {0, 10, {0, 5}};
        plan.axes[AxisY] = {50, 90, {50, 20}};
        // Apply, lay out, measure, in this order: measuring looks at the texts as the layout left
        // them.
        ChartItems items(chart_);
        items.apply(plan);
        items.layOut(size);
        // Takes the titles and axis plans from the same plan that was applied. Were the two to
        // differ, the measuring would judge the chart against texts it was never asked to show.
        Given given;
        given.pie = pie_;
        given.font = chart_->titleFont();
        given.title = plan.title;
        for (const Axis which : {AxisX, AxisY}) {
            given.axisTitles[which] = plan.axisTitles[which];
            given.plans[which] = plan.axes[which];
        }
        return items.measure(given);
    }

    // The texts drawn cut, as a person sees them: shortened to "..." (none
    // of the texts given ends so) or reaching outside the chart.
    QStringList drawnCut() const
    {
        QStringList cut;
        // One pixel of slack on each side, so that rounding in the layout does not count as a cut.
        const QRectF chart = chart_->sceneBoundingRect().adjusted(-1, -1, 1, 1);
        for (const QGraphicsItem* item : scene_.items()) {
            // The scene lists all its items, lines and backgrounds too; the cast keeps the text
            // items. Hidden and empty ones are skipped below, since nobody sees them cut.
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
            const QString t = text->toPlainText();
            const double m = text->document()->documentMargin();
            // A text item's bounding box includes the document's blank margin. It is taken off so
            // that only the letters count: a margin hanging over the chart's edge cuts nothing.
            const QRectF box = text->sceneBoundingRect().adjusted(m, m, -m, -m);
            // Looks for three dots as well as the single ellipsis character, U+2026. A box only
            // partly outside counts as cut too, because contains wants the whole of it inside.
            if (t.contains(QLatin1String("...")) || t.contains(QChar(0x2026)) || !chart.contains(box)) cut << t;
        }
        return cut;
    }

private:
    bool pie_;
    QGraphicsScene scene_;
    QChart* chart_ = new QChart;   // the scene's
};

// A fit is settled only where its layout drew every text whole: real charts,
// each laid out once in a fit that leaves one kind of text without its room,
// and once with room for all.
TEST(ChartFitTest, OnlyALayoutWithNothingCutIsSettled)
{
    const QString longTitle = QStringLiteral("Morning and evening body weight over the whole winter season");
    const struct {
        const char* name;
        bool pie;
        QSizeF size;
        std::function<void(LayoutPlan&)> plan;
        bool cut;   // the layout draws a text cut
    } cases[] = {
        {"a line chart with room", false, {640, 420},
         [&](LayoutPlan& p) {
             p.title = QStringLiteral("Body weight");
             p.legend = true;
             p.axisTitles[AxisX] = QStringLiteral("Days");
             p.axisTitles[AxisY] = QStringLiteral("Weight (lb)");
         },
         false},
        {"a pie with room", true, {640, 420}, [](LayoutPlan& p) { p.legend = false; }, false},
        {"a title on one line too narrow for it", false, {220, 300}, [&](LayoutPlan& p) { p.title = longTitle; }, true},
        {"a legend entry too wide", false, {180, 300},
         [](LayoutPlan& p) { p.legend = true; }, true},
        {"a y title taller than the chart", false, {400, 160},
         [&](LayoutPlan& p) { p.axisTitles[AxisY] = longTitle; }, true},
        {"an x title wider than the chart", false, {220, 300},
         [&](LayoutPlan& p) { p.axisTitles[AxisX] = longTitle; }, true},
        {"slice labels around a pie too small", true, {120, 90}, [](LayoutPlan& p) { p.legend = false; }, true},
    };
    for (const auto& test : cases) {
        // A new chart for each case, so no text or size from the case before can linger in the
        // scene.
        RealChart chart(test.pie);
        LayoutPlan plan;
        test.plan(plan);
        const Measured seen = chart.layOut(plan, test.size);
        // Read from the scene items directly, without ChartItems, so it is a second opinion on the
        // same layout. It has to come after layOut, which draws what it looks at.
        const QStringList drawnCut = chart.drawnCut();
        // First makes sure the case is what its row says. If a text meant to be cut came out
        // whole, for instance in a narrower font, the check below could pass without having tried
        // a cut at all.
        ASSERT_EQ(!drawnCut.isEmpty(), test.cut) << test.name << ": " << drawnCut.join(u'|').toStdString();
        EXPECT_EQ(NothingCut(seen), drawnCut.isEmpty()) << test.name << ": " << drawnCut.join(u'|').toStdString();
    }
}

// Shortening drops a bracketed part only at the very end, with the space before it. A title
// without one, or with words after the bracket as in "Pace (min) per mile", has no shorter form
// and comes out empty, the same as left out.
TEST(ChartFitTest, AnAxisTitleIsShortenedByItsClosingBracketedPart)
{
    const struct {
        const char* title;
        AxisTitleForm form;
        const char* shown;
    } cases[] = {
        {"Elapsed Time (minutes)", AxisTitleForm::Whole, "Elapsed Time (minutes)"},
        {"Elapsed Time (minutes)", AxisTitleForm::Shortened, "Elapsed Time"},
        {"Elapsed Time (minutes)", AxisTitleForm::LeftOut, ""},
        {"Weight", AxisTitleForm::Shortened, ""},
        {"Pace (min) per mile", AxisTitleForm::Shortened, ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(AxisTitleText(QString::fromLatin1(test.title), test.form), QString::fromLatin1(test.shown))
            << test.title << " " << int(test.form);
}

} // namespace
