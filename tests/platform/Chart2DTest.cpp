/*
 * Fills Chart2D's one-based model of series, points and labels, then checks the result through the
 * chart's own queries such as pixelOf and visibleRange, through the QtCharts objects beneath it,
 * and in the pixels of rendered images. The fixture hands each test a fresh chart of 400 by 240
 * pixels; many of the layout tests towards the end build local charts of other sizes instead.
 * Those hold the redraw while they fill, release it, and let ChartTextFaults compare the texts
 * drawn with the texts asked for. Changes reach an existing drawing at a turn of the event loop or
 * on refresh, so a test that reads QtCharts objects or counts rebuilds has to trigger one of these
 * first.
 */
#include "platform/Chart2D.h"
#include "support/ChartTexts.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"
#include "support/ScaledFont.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include "support/DrawnTexts.h"
#include <QLineF>
#include <QPieSeries>
#include <QPieSlice>
#include <QChartView>
#include <QDate>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QTimer>
#include <QValueAxis>
#include <functional>

using namespace qv;
using qv::test::PlatformTest;

namespace {

using qv::test::SendMouse;

// Keeps the event loop turning in slices of at most 5 ms instead of sleeping, so that timers fire
// and queued redraws run during the wait. It returns no earlier than ms, and may overrun by
// whatever the last slice takes; 0 returns without handling an event.
void Wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Builds a label that hangs on series 1, point 1 unless told otherwise. With the default empty
// text the label exists by name but takes no room, which lets a test add it first and give it a
// text later.
Chart2D::FloatingLabel Label(const QString& name, const QString& text = QString(), int series = 1, int point = 1)
{
    Chart2D::FloatingLabel l;
    l.name = name;
    l.text = text;
    l.fontSize = 7;
    l.series = series;
    l.point = point;
    return l;
}

// A line chart's y axis from 0 to the top the chart chose: a few pixels past
// the largest value, so that the point standing there is drawn whole.
testing::AssertionResult ReachesJustPast(const std::pair<double, double>& range, double largest)
{
    // Both bounds on the top are strict: for a largest value of 30 the axis must end above 30 and
    // below 31.5. An axis that ends exactly on the value fails, since the marker there would be
    // clipped in half. The check needs a positive largest value; with 0 no top can pass.
    if (range.first == 0 && range.second > largest && range.second < largest * 1.05) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the axis runs " << range.first << " to " << range.second << ", not 0 to just past "
                                       << largest;
}

// Owns one chart that is not shown and has no parent. Tests that need its drawing get it by asking
// for a position, the canvas or a picture, or by showing the chart themselves.
class Chart2DTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        chart = std::make_unique<Chart2D>();
        chart->resize(400, 240);
    }
    void TearDown() override
    {
        // The widget goes first, in the reverse of SetUp's order, so that it is destroyed while
        // what the base fixture set up is still there.
        chart.reset();
        PlatformTest::TearDown();
    }
    // Fills series 1 (and 2 when given) with points 1..n.
    void fill(const QList<double>& one, const QList<double>& two = {})
    {
        // Holding the redraw makes the whole fill one change to the drawing. The fill only writes
        // points 1 to n: values left by a longer earlier fill stay in the model unless the caller
        // drops them, for example with setSeriesCount(0).
        chart->setRedraw(false);
        // An empty second list brings the count down to 1, so a series 2 from an earlier fill is
        // forgotten along with its points.
        chart->setSeriesCount(two.isEmpty() ? 1 : 2);
        for (int k = 1; k <= one.size(); ++k) chart->setValue(1, k, one[k - 1]);
        for (int k = 1; k <= two.size(); ++k) chart->setValue(2, k, two[k - 1]);
        chart->setRedraw(true);
    }

    std::unique_ptr<Chart2D> chart;
};

TEST_F(Chart2DTest, ModelKeepsSeriesPointsAndLabelsAndForgetsWhatACountDrops)
{
    chart->setSeriesCount(2);
    chart->setPointCount(1, 3);
    chart->setValue(1, 2, 7.5);
    EXPECT_EQ(chart->pointCount(1), 3);
    EXPECT_FALSE(chart->value(1, 1)) << "a point holds no value until one is set";
    EXPECT_EQ(chart->value(1, 2).value_or(-1), 7.5);
    // Series 2 has no points yet, so setting point 4 creates points 1 to 4, of which the first
    // three hold no value. Series 1 keeps its 3 points, and the maximum over both becomes 4.
    chart->setValue(2, 4, 1);
    EXPECT_EQ(chart->pointCount(2), 4) << "a value beyond the count raises it";
    EXPECT_EQ(chart->maxPointCount(), 4);

    // Going from 3 points to 1 and back to 3 restores the count but not the 7.5 that stood at
    // point 2.
    chart->setPointCount(1, 1);
    chart->setPointCount(1, 3);
    EXPECT_FALSE(chart->value(1, 2)) << "lowering the count forgot point 2";
    // The same rule one level up: series 2 had 4 points, and after the count went through 0 it
    // comes back with none.
    chart->setSeriesCount(0);
    chart->setSeriesCount(2);
    EXPECT_EQ(chart->pointCount(2), 0);
    chart->setValue(3, 1, 1);   // no such series: ignored
    EXPECT_EQ(chart->seriesCount(), 2);
    chart->clearValue(2, 9);     // beyond the points: ignored

    chart->appendPointLabel("01/02");
    chart->appendPointLabel("01/02");
    EXPECT_EQ(chart->pointLabels(), QStringList({"01/02", "01/02"})) << "equal labels are kept apart";
    EXPECT_EQ(chart->pointLabel(2), "01/02");
    // Only two labels were appended, so asking for the third gives an empty string instead of
    // failing.
    EXPECT_EQ(chart->pointLabel(3), "");
    chart->clearPointLabels();
    EXPECT_TRUE(chart->pointLabels().isEmpty());

    EXPECT_EQ(Chart2D::paletteColor(1), QColor(220, 20, 20));
    EXPECT_EQ(Chart2D::paletteColor(2), QColor(30, 60, 220));
    // Series 13 takes the colour of series 1, so callers may ask for the colour of a series beyond
    // the palette's end.
    EXPECT_EQ(chart->seriesColor(13), chart->seriesColor(1)) << "the palette repeats";
}

TEST_F(Chart2DTest, AxesFollowTheDataUntilSetAndHeldRedrawRebuildsOnce)
{
    fill({2, 40, 12});
    EXPECT_EQ(chart->axisMin(Chart2D::AxisY), 0);
    EXPECT_EQ(chart->axisMax(Chart2D::AxisY), 40);
    // The x axis of a bar chart runs from 0 to one past the last point, which leaves room on both
    // sides of the outer bars: three points give 4, and six give 7 in the zoom test further down.
    EXPECT_EQ(chart->axisMax(Chart2D::AxisX), 4);
    chart->setAxisMax(Chart2D::AxisY, 48);
    chart->setAxisMin(Chart2D::AxisX, 1);
    chart->setAxisMax(Chart2D::AxisX, 3);
    chart->setAxisInterval(Chart2D::AxisY, 12);
    // Applies the changed axis settings at once; without it they would wait for the next turn of
    // the event loop and the ranges below could still be the old ones.
    chart->refresh();
    EXPECT_EQ(chart->visibleRange(Chart2D::AxisY), std::make_pair(0.0, 48.0));
    EXPECT_EQ(chart->visibleRange(Chart2D::AxisX), std::make_pair(1.0, 3.0));

    // The count is compared with a starting value because the steps above have already built the
    // drawing. That drawing must exist here: a chart that was neither shown nor asked for a
    // position stays at 0 rebuilds whatever is set on it.
    const int before = chart->rebuildCount();
    chart->setRedraw(false);
    for (int k = 1; k <= 500; ++k) chart->setValue(1, k, k);
    // Turning the event loop during the hold shows that none of the 500 changes queued a rebuild
    // of its own.
    processEvents();
    EXPECT_EQ(chart->rebuildCount(), before) << "nothing is drawn while the redraw is held";
    chart->setRedraw(true);
    // Releasing the hold queues the rebuild, and this turn of the event loop carries it out: 500
    // changes cost one rebuild.
    processEvents();
    EXPECT_EQ(chart->rebuildCount(), before + 1);
    // With the redraw on, changes made together are drawn together.
    chart->setValue(1, 1, 3);
    // The second change arrives before the event loop turns and joins the rebuild that the first
    // one asked for, so the count rises to before + 2, not before + 3.
    chart->setValue(1, 2, 4);
    processEvents();
    EXPECT_EQ(chart->rebuildCount(), before + 2);
}

// A chart keeps its model alone until its drawing is needed: shown, it draws
// the whole model, a held redraw included.
TEST_F(Chart2DTest, TheDrawingIsMadeOnFirstShowingAndShowsTheWholeModel)
{
    QWidget window;
    window.resize(500, 300);
    // The window is the parent and deletes its charts when it goes out of scope at the end of the
    // test, so none of the charts made with new here is deleted by hand.
    auto* shown = new Chart2D(&window);
    shown->resize(400, 240);
    shown->setChartType(Chart2D::Line);
    shown->setRedraw(false);
    shown->setSeriesCount(1);
    for (int k = 1; k <= 3; ++k) shown->setValue(1, k, k * 10);
    shown->setTitle(QStringLiteral("Weight"));
    shown->setRedraw(true);
    processEvents();
    // The queued redraw has had its turn by now, so a missing view means that the chart put off
    // the drawing, not that the event loop had yet to run.
    EXPECT_EQ(shown->findChild<QChartView*>(), nullptr) << "a chart never shown has no drawing";
    EXPECT_EQ(shown->rebuildCount(), 0);
    EXPECT_EQ(shown->value(1, 2).value_or(-1), 20) << "its model answers";

    window.show();
    processEvents();
    auto* view = shown->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), shown->rect());
    EXPECT_EQ(view->chart()->title(), QStringLiteral("Weight"));
    ASSERT_EQ(view->chart()->series().size(), 1);
    // Compares all three points, which were set under a held redraw before any view existed: the
    // first drawing has to be made from the whole model, not from the changes that follow it.
    EXPECT_EQ(qobject_cast<QLineSeries*>(view->chart()->series().first())->points(),
              (QList<QPointF>{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_TRUE(ReachesJustPast(shown->visibleRange(Chart2D::AxisY), 30));

    // A chart added to a shown window and shown draws at once; one whose
    // drawing a position made while hidden shows it with its window.
    auto* late = new Chart2D(&window);
    late->setSeriesCount(1);
    late->setValue(1, 1, 5);
    // Qt leaves a child hidden when it is added to a window that is already visible, so this chart
    // needs a show() of its own.
    late->show();
    processEvents();
    ASSERT_NE(late->findChild<QChartView*>(), nullptr);
    EXPECT_TRUE(late->findChild<QChartView*>()->isVisible());
    window.hide();
    auto* early = new Chart2D(&window);
    early->setSeriesCount(1);
    early->setValue(1, 1, 5);
    // Asking for a pixel position makes the drawing although the window is hidden. No show()
    // follows for this chart, because a child that was not hidden explicitly appears together with
    // its window.
    EXPECT_TRUE(early->pixelOf(1, 1));
    window.show();
    processEvents();
    // A view created while its chart was hidden could be left hidden itself; this checks that it
    // appears when the window does.
    EXPECT_TRUE(early->findChild<QChartView*>()->isVisible());
    EXPECT_EQ(early->findChild<QChartView*>()->chart()->series().size(), 1);
}

TEST_F(Chart2DTest, NearestPointMeasuresWholePixelsInBothDirections)
{
    chart->setChartType(Chart2D::Line);
    fill({10, 20, 30});
    // Leaves a gap in the middle of the line, with points 1 and 3 on either side of it.
    chart->clearValue(1, 2);
    const QPointF p1 = *chart->pixelOf(1, 1);
    const QPointF p3 = *chart->pixelOf(1, 3);
    EXPECT_FALSE(chart->pixelOf(1, 2)) << "a point without a value has no place";
    EXPECT_LT(p1.x(), p3.x());
    EXPECT_GT(p1.y(), p3.y()) << "larger values stand higher";

    // Rounded once, so that the offsets below are added to a whole pixel and the expected
    // distances come out exact.
    const QPoint at1 = p1.toPoint();
    struct {
        QPoint offset;
        // The distance is the straight line in pixels, not the larger or the sum of the two
        // offsets: 3 across and 4 down give 5, the root of 9 + 16.
        int distance;
    } cases[] = {{{0, 0}, 0}, {{4, 0}, 4}, {{0, -5}, 5}, {{3, 4}, 5}};
    for (const auto& c : cases) {
        const Chart2D::Pick pick = chart->nearestPoint(at1 + c.offset);
        EXPECT_EQ(pick.series, 1);
        EXPECT_EQ(pick.point, 1);
        EXPECT_EQ(pick.distance, c.distance) << c.offset.x() << "," << c.offset.y();
    }
    // The middle point holds no value, so the pointer there finds a neighbour.
    const QPoint middle((at1.x() + p3.toPoint().x()) / 2 + 2, p3.toPoint().y());
    // The pointer stands 2 pixels right of halfway between the two points and at the height of
    // point 3, so point 3 is nearer in both directions.
    EXPECT_EQ(chart->nearestPoint(middle).point, 3);

    Chart2D empty;
    // Series are counted from 1, so series 0 is the answer for nothing found. A caller tests it
    // before using the point.
    EXPECT_EQ(empty.nearestPoint(QPoint(10, 10)).series, 0);
}

TEST_F(Chart2DTest, BarsArePickedInsideTheirRectangle)
{
    fill({10, 20, 30}, {5, 15, 25});
    // For a bar, pixelOf gives a place on its top edge. Pixel rows grow downwards, so adding 10 to
    // y goes into the bar and taking 4 away goes above it.
    const QPointF top = *chart->pixelOf(2, 3);
    const Chart2D::Pick inside = chart->nearestPoint((top + QPointF(0, 10)).toPoint());
    EXPECT_EQ(inside.series, 2);
    EXPECT_EQ(inside.point, 3);
    EXPECT_EQ(inside.distance, 0);
    const Chart2D::Pick above = chart->nearestPoint((top - QPointF(0, 4)).toPoint());
    // The distance is measured to the bar's rectangle: 0 anywhere inside it, and here the 4 pixels
    // between the pointer and the top edge.
    EXPECT_EQ(above.distance, 4);
    EXPECT_LT(chart->pixelOf(1, 3)->x(), top.x()) << "series 1 stands left of series 2";
}

TEST_F(Chart2DTest, FloatingLabelsAreFoundByNameAndPlacedBySide)
{
    chart->setChartType(Chart2D::Line);
    fill({10, 20, 30});
    chart->addLabel(Label("OnBar"));
    EXPECT_TRUE(chart->label("OnBar"));
    EXPECT_FALSE(chart->label("OnBar2"));
    EXPECT_FALSE(chart->setLabelText("OnBar2", "x"));
    EXPECT_TRUE(chart->labelRect("OnBar").isEmpty()) << "an empty text hides the label";

    // The text comes first, since labelRect stays empty as long as the label has nothing to show.
    chart->setLabelText("OnBar", "02/01:20");
    chart->attachLabel("OnBar", 1, 2);
    const QPoint point = chart->pixelOf(1, 2)->toPoint();
    chart->setLabelPlacement("OnBar", 1);
    const QRect right = chart->labelRect("OnBar");
    // Placement 1 puts the label's lower left corner 10 pixels right of the point and 10 above it.
    // The + 1 in the next check is needed because QRect::bottom() and right() name the last pixel
    // inside the rectangle, one short of its real edge.
    EXPECT_EQ(right.left(), point.x() + 10);
    EXPECT_EQ(right.bottom() + 1, point.y() - 10);
    chart->setLabelPlacement("OnBar", 2);
    const QRect left = chart->labelRect("OnBar");
    // Placement 2 mirrors the first: the label's right edge ends 10 pixels left of the point.
    EXPECT_EQ(left.right() + 1, point.x() - 10);
    // Automatic placement keeps the label of the last point inside the chart.
    chart->attachLabel("OnBar", 1, 3);
    chart->setLabelPlacement("OnBar", 16);
    EXPECT_LE(chart->labelRect("OnBar").right(), chart->width());
}

TEST_F(Chart2DTest, FloatingLabelsStayInsideThePlot)
{
    chart->setChartType(Chart2D::Line);
    fill({10, 20, 30});
    chart->addLabel(Label("OnBar", "02/01:30 lbs"));
    // toAlignedRect rounds outwards to whole pixels, so a label that touches a fractional edge of
    // the plot still counts as inside.
    const QRect plot = chart->plotArea().toAlignedRect();
    // The highest point, the leftmost, the rightmost, each side by choice.
    for (const int point : {3, 1}) {
        for (const int placement : {0, 1, 2}) {
            chart->attachLabel("OnBar", 1, point);
            chart->setLabelPlacement("OnBar", placement);
            const QRect box = chart->labelRect("OnBar");
            EXPECT_TRUE(plot.contains(box)) << "point " << point << ", placement " << placement;
        }
    }
    chart->attachLabel("OnBar", 1, 3);
    chart->setLabelPlacement("OnBar", 0);
    // Larger y is lower on the screen, so a bottom edge beyond the point's y means that the label
    // hangs below it.
    EXPECT_GT(chart->labelRect("OnBar").bottom(), chart->pixelOf(1, 3)->y())
        << "no room above the highest point: the label goes below it";
}

TEST_F(Chart2DTest, TheFirstAndLastLevelPointLabelsFitInsideTheChart)
{
    chart->resize(480, 260);
    chart->setChartType(Chart2D::Line);
    chart->setRedraw(false);
    chart->setSeriesCount(1);
    // A range of exactly 1 to 2 places both points at the ends of the axis, where half of a
    // centred label reaches out past the point.
    chart->setAxisMin(Chart2D::AxisX, 1);
    chart->setAxisMax(Chart2D::AxisX, 2);
    chart->setPointLabelFont(QFont("DejaVu Sans", 9));
    for (int k = 1; k <= 2; ++k) {
        chart->setValue(1, k, 10.0 * k);
        chart->appendPointLabel(QStringLiteral("1%1-December-2026").arg(k));
    }
    chart->setRedraw(true);
    // Measured with the same font that the chart was given, otherwise the widths would say nothing
    // about the labels drawn.
    const QFontMetrics fm(QFont("DejaVu Sans", 9));
    const double lastX = chart->pixelOf(1, 2)->x();
    // Half the text lies on each side of the point. A label 110 pixels wide, for example, needs
    // the point at x = 425 or less on this chart of 480.
    EXPECT_LE(lastX + fm.horizontalAdvance("12-December-2026") / 2.0, chart->width())
        << "the label centred on the last point is not cut by the chart's edge";
    const double firstX = chart->pixelOf(1, 1)->x();
    EXPECT_GE(firstX - fm.horizontalAdvance("11-December-2026") / 2.0, 0)
        << "nor the one centred on the first point";
}

TEST_F(Chart2DTest, TitlesAreShownAsTheyAreWritten)
{
    fill({1, 2});
    chart->setRedraw(false);
    chart->setTitle(QStringLiteral("Resting <HR> & <b>pulse</b>"));
    chart->setAxisTitle(Chart2D::AxisY, QStringLiteral("<i>bpm</i>"));
    chart->setRedraw(true);
    QStringList shown;
    // The canvas is the viewport of the QChartView, so its parent leads to the scene. The cast is
    // dynamic because QGraphicsItem is not a QObject. toPlainText() gives the text after any
    // markup was interpreted, so the tags are found only if the chart had them drawn as plain
    // characters.
    for (QGraphicsItem* item : qobject_cast<QChartView*>(chart->canvas()->parentWidget())->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) shown << text->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Resting <HR> & <b>pulse</b>"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<i>bpm</i>"))) << shown.join(" | ").toStdString();
}

TEST_F(Chart2DTest, TheLastWrittenLabelOfSparseLabelsFitsInsideTheChart)
{
    // As the heart-rate graph labels its points: a few, the last one on the
    // point before the last, the last point's own label empty.
    chart->resize(490, 250);
    chart->setChartType(Chart2D::Line);
    chart->setRedraw(false);
    chart->setSeriesCount(1);
    // With this many samples neighbouring points lie less than a pixel apart, so the label of
    // point 1529 sits practically at the end of the axis and half of it would reach past the plot.
    const int n = 1530;
    chart->setAxisMin(Chart2D::AxisX, 0);
    chart->setAxisMax(Chart2D::AxisX, n);
    chart->setPointLabelFont(QFont("DejaVu Sans", 9));
    for (int k = 1; k <= n; ++k) {
        chart->setValue(1, k, 100 + k % 80);
        // Writes four labels in all: "400", "800" and "1200" at their points and "33.1" at 1529.
        // The other points get an empty label, because labels are appended by position and
        // skipping one would shift those after it.
        chart->appendPointLabel(k == n - 1 ? QStringLiteral("33.1") : k % 400 == 0 ? QString::number(k) : QString());
    }
    chart->setRedraw(true);
    const QFontMetrics fm(QFont("DejaVu Sans", 9));
    EXPECT_LE(chart->pixelOf(1, n - 1)->x() + fm.horizontalAdvance("33.1") / 2.0, chart->width());
}

TEST_F(Chart2DTest, HoverShowsWithinTheLimitPlacesByXAndClearsOnTheUnrestartedTimer)
{
    chart->setChartType(Chart2D::Line);
    chart->setRedraw(false);
    chart->setSeriesCount(1);
    for (int k = 1; k <= 40; ++k) {
        // Equal values put the points in one row, so moving the pointer up or down changes its
        // distance without bringing another point nearer.
        chart->setValue(1, k, 2.5);
        chart->appendPointLabel(QStringLiteral("%1/01").arg(k, 2, 10, QLatin1Char('0')));
    }
    chart->setRedraw(true);
    chart->addLabel(Label("OnBar"));
    QTimer timer;
    // Long enough that the timer does not run out while the first half of the test is still
    // looking at the label.
    timer.setInterval(2000);
    // The label answers within 4 pixels of a point and takes its text from the function, which
    // receives the series, the point and the value: point 15 gives "15/01:2.5". It works on the
    // chart and timer by pointer, so both are declared before it and outlive it.
    ChartHoverLabel hover(chart.get(), "OnBar", &timer, 4, [](const Chart2D& c, int, int point, double v) {
        return c.pointLabel(point) + ":" + QString::number(v);
    });
    // Gives placement 1 to a pointer at x = 99 and placement 2 from x = 100, as the two hovers
    // further down check.
    hover.setPlacementByX(1, 2);

    const QPoint p15 = chart->pixelOf(1, 15)->toPoint();
    // One pixel past the limit of 4: the call reports no hit, leaves the label's text empty and
    // does not start the timer.
    EXPECT_FALSE(hover.hover(p15 + QPoint(0, 5))) << "5 pixels away";
    EXPECT_EQ(chart->label("OnBar")->text, "");
    EXPECT_FALSE(timer.isActive());
    // Sent to the canvas as a real mouse event, not through hover(), so this also covers the
    // label's listening on the chart.
    SendMouse(chart->canvas(), QEvent::MouseMove, p15 + QPoint(0, 4), Qt::NoButton);
    EXPECT_EQ(chart->label("OnBar")->text, "15/01:2.5") << "the mouse move shows the label at 4 pixels";
    EXPECT_EQ(chart->label("OnBar")->point, 15);
    EXPECT_TRUE(timer.isActive());

    Wait(60);
    // The time left after about 60 ms of the 2000. A restart by a later hover would put it back
    // near 2000, above this value, and the comparison below would fail.
    const int left = timer.remainingTime();
    // Placement by the pointer's x, on a point within reach of x = 99 and 100.
    int near100 = 1;
    // Finds the point whose x is closest to 99.5, so that the pointer is within reach of the same
    // point at both 99 and 100 and only the placement can differ.
    for (int k = 1; k <= 40; ++k)
        if (std::abs(chart->pixelOf(1, k)->x() - 99.5) < std::abs(chart->pixelOf(1, near100)->x() - 99.5)) near100 = k;
    const int y = chart->pixelOf(1, near100)->toPoint().y();
    ASSERT_TRUE(hover.hover(QPoint(99, y)));
    EXPECT_EQ(chart->label("OnBar")->placement, 1);
    ASSERT_TRUE(hover.hover(QPoint(100, y)));
    EXPECT_EQ(chart->label("OnBar")->placement, 2);
    EXPECT_LE(timer.remainingTime(), left) << "a later hover does not restart the timer";

    timer.setInterval(1);
    // Starts the timer afresh with the interval of 1 ms, so that the tick comes well within the
    // wait of 30 ms instead of after the rest of the 2 seconds.
    timer.start();
    Wait(30);
    EXPECT_EQ(chart->label("OnBar")->text, "") << "the tick clears the label";
    EXPECT_FALSE(timer.isActive());
}

TEST_F(Chart2DTest, BoxZoomIsOffUntilTurnedOnAndEscapeOrRightClickUndoIt)
{
    fill({10, 20, 30, 40, 50, 60});
    chart->show();
    processEvents();
    QWidget* canvas = chart->canvas();
    const QRectF area = chart->plotArea();
    // Ten pixels inside the plot's corner, so that the zoomed range must begin above the axis's
    // own start of 0.
    const QPoint a = area.topLeft().toPoint() + QPoint(10, 10);
    const QPoint b = area.center().toPoint();
    // Draws a box over the plot's upper left part. Escape goes to the view between the move and
    // the release, while the box is still open, so the release that follows must find nothing left
    // to zoom to.
    auto drag = [&](bool escape) {
        SendMouse(canvas, QEvent::MouseButtonPress, a);
        SendMouse(canvas, QEvent::MouseMove, b);
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(canvas->parentWidget(), &key);
        }
        SendMouse(canvas, QEvent::MouseButtonRelease, b);
    };
    drag(false);
    EXPECT_FALSE(chart->isZoomed()) << "zoom is off by default";

    chart->setZoomEnabled(true);
    drag(true);
    EXPECT_FALSE(chart->isZoomed()) << "Escape cancels the box";
    drag(false);
    EXPECT_TRUE(chart->isZoomed());
    // The box covers part of the bars' range of 0 to 7, starting right of its left edge and ending
    // at the middle, so both ends have to move inwards.
    const auto x = chart->visibleRange(Chart2D::AxisX);
    EXPECT_GT(x.first, 0);
    EXPECT_LT(x.second, 7);
    SendMouse(canvas, QEvent::MouseButtonPress, b, Qt::RightButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, b, Qt::RightButton);
    EXPECT_FALSE(chart->isZoomed());
    // The whole range is back: 0 to 7 for six bars, one step free at each end.
    EXPECT_EQ(chart->visibleRange(Chart2D::AxisX), std::make_pair(0.0, 7.0));
}

TEST_F(Chart2DTest, TheChartChoosesRoundMarksThatFollowAZoom)
{
    chart->resize(480, 260);
    chart->setChartType(Chart2D::Line);
    fill({0.2, 1, 0.5});
    chart->show();
    processEvents();
    auto* view = qobject_cast<QChartView*>(chart->canvas()->parentWidget());
    ASSERT_NE(view, nullptr);
    // The axes are fetched once and read again after later refreshes, so this test also relies on
    // a rebuild keeping the same axis objects. value(0) gives null when there is no axis, which
    // the assertion below catches before it is used.
    auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x && y);
    // Type, anchor and interval together decide where QValueAxis puts its dynamic marks: at the
    // anchor plus whole multiples of the interval, inside the visible range.
    const auto marks = [](const QValueAxis* axis) {
        return std::make_tuple(axis->tickType(), axis->tickAnchor(), axis->tickInterval());
    };
    // 0 to 1 over five marks: every 0.25, not every third; points are whole.
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 0.25));
    EXPECT_EQ(marks(x), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 1.0));
    // A maximum of 2.2 is marked at whole numbers; an interval set is kept
    // from the axis's minimum, unless it would mark the range only once or
    // more often than the plot has room for the numbers (every 0.2 here).
    chart->setAxisMax(Chart2D::AxisY, 2.2);
    chart->refresh();
    // Steps of 1 mark the range at 0, 1 and 2, and the top of 2.2 itself gets no mark.
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 1.0));
    chart->setAxisMin(Chart2D::AxisY, 0.1);
    chart->setAxisInterval(Chart2D::AxisY, 0.5);
    chart->refresh();
    // Anchored at the axis's minimum, the marks fall on 0.1, 0.6, 1.1, 1.6 and 2.1.
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.1, 0.5));
    chart->setAxisInterval(Chart2D::AxisY, 0.2);
    chart->refresh();
    // From 0.1 to 2.2 a step of 0.2 would need 11 marks. The chart drops the interval and with it
    // the anchor at the minimum, and goes back to whole numbers counted from 0.
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 1.0));
    chart->setAxisMin(Chart2D::AxisY, 0);
    // A step of 5 would mark the range up to 2.2 only at 0, and a single number gives no scale to
    // read, so the chart's own step is used again.
    chart->setAxisInterval(Chart2D::AxisY, 5);
    chart->refresh();
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 1.0));
    // An interval of 0 hands the choice of the step back to the chart.
    chart->setAxisInterval(Chart2D::AxisY, 0);
    chart->refresh();
    // A zoom into a narrow band chooses finer marks; a reset brings the
    // marks of the whole range back.
    chart->setZoomEnabled(true);
    // The box is 40 pixels wide and a tenth of the plot high, so the visible y range shrinks to
    // about a tenth of 2.2, roughly 0.22, in which steps of 1 could leave no mark at all.
    chart->zoomTo(QRectF(chart->pixelOf(1, 1)->x(), chart->plotArea().top(), 40, chart->plotArea().height() / 10));
    ASSERT_TRUE(chart->isZoomed());
    const auto [lo, hi] = chart->visibleRange(Chart2D::AxisY);
    EXPECT_LT(y->tickInterval(), 1.0);
    // Ties the step to the band instead of fixing a number: one to five steps must fit. A band of
    // 0.22 with a step of 0.05, for example, holds 4.4.
    EXPECT_GE((hi - lo) / y->tickInterval(), 1.0);
    EXPECT_LE((hi - lo) / y->tickInterval(), 5.0);
    chart->zoomReset();
    // Read without a refresh in between, so the reset itself has to recompute the marks.
    EXPECT_EQ(marks(y), std::make_tuple(QValueAxis::TicksDynamic, 0.0, 1.0));
}

TEST_F(Chart2DTest, ScreenshotShowsBarsAxisLabelsAndAFloatingLabel)
{
    chart->resize(480, 260);
    chart->setTitle("Calories");
    chart->setRedraw(false);
    chart->setSeriesCount(2);
    const double one[] = {120, 300, 200}, two[] = {250, 250, 250};
    for (int k = 1; k <= 3; ++k) {
        chart->setValue(1, k, one[k - 1]);
        chart->setValue(2, k, two[k - 1]);
        chart->appendPointLabel(QStringLiteral("0%1/03").arg(k));
    }
    // Leaves 60 units free above the tallest bar of 300, room for the label that has to stand over
    // it.
    chart->setAxisMax(Chart2D::AxisY, 360);
    chart->setPointLabelFont(QFont("DejaVu Sans", 9));
    chart->addLabel(Label("OnBar", "02/03:300", 1, 2));
    chart->setRedraw(true);
    const QImage shot = chart->picture(0);

    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 3; ++k) {
            const QPointF top = *chart->pixelOf(s, k);
            // Six pixels below the top is inside the bar and clear of its edge, so the colour must
            // match exactly. The places from pixelOf are used directly as pixels of the picture.
            EXPECT_EQ(shot.pixelColor((top + QPointF(0, 6)).toPoint()), chart->seriesColor(s)) << s << "," << k;
        }
    // Dark text under the axis at each point; none between the points.
    const int below = int(chart->plotArea().bottom()) + 4;
    // Counts dark pixels in a strip 25 wide and 14 high just below the axis. The height is checked
    // because a low picture may end before the strip does.
    auto darkNear = [&](int x) {
        int dark = 0;
        for (int dx = -12; dx <= 12; ++dx)
            for (int y = below; y < below + 14 && y < shot.height(); ++y)
                if (shot.pixelColor(x + dx, y).lightness() < 100) ++dark;
        return dark;
    };
    // pixelOf gives the place of series 1's bar, which stands left of its pair's centre, where the
    // label is; the strip's 12 pixels to either side allow for that.
    for (int k = 1; k <= 3; ++k) EXPECT_GT(darkNear(int(chart->pixelOf(1, k)->x())), 5) << "label " << k;
    const QRect box = chart->labelRect("OnBar");
    ASSERT_FALSE(box.isEmpty());
    // Two pixels in from the corner is past the label's frame, on its pale yellow ground.
    EXPECT_EQ(shot.pixelColor(box.topLeft() + QPoint(2, 2)), QColor(255, 255, 192));
    EXPECT_LT(box.bottom(), chart->pixelOf(1, 2)->y()) << "the label stands above its bar";
}

TEST_F(Chart2DTest, PieShowsOneSliceASeriesAndPicksNothing)
{
    chart->setChartType(Chart2D::Pie);
    chart->setSeriesCount(3);
    const double shares[] = {24, 27, 48};
    for (int s = 1; s <= 3; ++s) {
        chart->setValue(s, 1, shares[s - 1]);
        // arg() replaces "%1" and leaves the percent sign after it alone, so 24 becomes "24%".
        chart->setSeriesLabel(s, QStringLiteral("%1%").arg(shares[s - 1]));
    }
    EXPECT_EQ(chart->seriesLabel(3), "48%");
    const QImage shot = chart->picture(0);
    // Index 0 stays unused, so that a series number can serve as the index.
    int coloured[4] = {};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            for (int s = 1; s <= 3; ++s)
                if (shot.pixelColor(x, y) == chart->seriesColor(s)) ++coloured[s];
    EXPECT_GT(coloured[3], coloured[1]) << "the largest share has the largest slice";
    // Comparing slices 3 and 1 would also pass with no slice 1 at all; this makes sure that it has
    // a visible area.
    EXPECT_GT(coloured[1], 100);
    // The middle of the 400 by 240 chart lies on the pie, and still the answer is series 0: a pie
    // offers no points to pick.
    EXPECT_EQ(chart->nearestPoint(QPoint(200, 120)).series, 0);
}

TEST_F(Chart2DTest, APieOfNothingShowsNoLabels)
{
    chart->resize(300, 200);
    chart->setChartType(Chart2D::Pie);
    chart->setSeriesCount(3);
    for (int s = 1; s <= 3; ++s) {
        chart->setValue(s, 1, 0);
        chart->setSeriesLabel(s, "0%");
    }
    const QImage shot = chart->picture(0);
    int dark = 0;
    // Text is the only dark thing that this chart could draw, so a count of 0 over the whole
    // picture proves that the three "0%" labels are hidden.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_EQ(dark, 0) << "no label text is drawn over another";
}

// A pie of one whole slice beside two of nothing (a food of fat alone), at
// the sizes of the food, day panel and recipe pies: the empty slices draw no
// line from the centre, and the whole slice's label stays off the pie.
TEST_F(Chart2DTest, APieOfOneWholeSliceDrawsNoLineAndKeepsItsLabelOffThePie)
{
    auto* view = qobject_cast<QChartView*>(chart->canvas()->parentWidget());
    ASSERT_NE(view, nullptr);
    chart->setChartType(Chart2D::Pie);
    chart->setSeriesCount(3);
    const char* labels[] = {"0% Protein", "0% Carbs", "100% Fat"};
    for (int s = 1; s <= 3; ++s) {
        chart->setValue(s, 1, s == 3 ? 100 : 0);
        chart->setSeriesLabel(s, QString::fromLatin1(labels[s - 1]));
    }
    for (const QSize size : {QSize(400, 240), QSize(300, 200), QSize(220, 160)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        chart->resize(size);
        // The size changes on a chart that already has a drawing, so it is laid out anew and
        // pending events are handled before the widget is rendered into the image.
        chart->refresh();
        QApplication::processEvents();
        QImage shot(chart->size(), QImage::Format_RGB32);
        chart->render(&shot);
        const QColor fat = chart->seriesColor(3);
        // Allows a total difference of 24 over the three colour channels, so that slightly blended
        // pixels at the rim still count as part of the pie.
        const auto isFat = [&](int x, int y) {
            const QColor seen = shot.pixelColor(x, y);
            return std::abs(seen.red() - fat.red()) + std::abs(seen.green() - fat.green()) +
                       std::abs(seen.blue() - fat.blue()) <= 24;
        };
        // The pie as drawn: the bounds of its colour.
        QRect disc;
        // Grows a rectangle around the pixels of that colour. A null QRect united with another
        // gives the other, so the first hit needs no special case.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (isFat(x, y)) disc |= QRect(x, y, 1, 1);
        // A pie that was not found would give a radius of 0, and the loop over the strip below
        // would then pass without looking at a pixel.
        ASSERT_GT(disc.width(), 40);
        const QPoint centre = disc.center();
        const int radius = disc.width() / 2;
        int offColour = 0;
        // Looks at a strip 5 pixels wide going straight up from the centre, where a pie's slices
        // start and where an empty slice would leave its line. It ends at nine tenths of the
        // radius to stay off the rim: for a radius of 60 it covers 3 to 53 pixels above the
        // centre.
        for (int dy = 3; dy < radius * 9 / 10; ++dy)
            for (int dx = -2; dx <= 2; ++dx) offColour += !isFat(centre.x() + dx, centre.y() - dy);
        EXPECT_EQ(offColour, 0) << "no line from the centre to 12 o'clock";

        bool labelled = false;
        for (const qv::test::DrawnText& t : qv::test::DrawnTexts(chart.get())) {
            if (!t.text.contains(QStringLiteral("Fat"))) continue;
            labelled = true;
            const QRectF box = t.rect;
            // Clamping the centre into the label's box gives the point of the box nearest to it.
            // For a centre of (200, 120) and a box from (210, 20) to (260, 35) that is (210, 35),
            // about 85.6 pixels away. A box that covers the centre gives 0 and fails.
            const QPointF nearest(std::clamp<double>(centre.x(), box.left(), box.right()),
                                  std::clamp<double>(centre.y(), box.top(), box.bottom()));
            EXPECT_GE(QLineF(centre, nearest).length(), radius + 2) << qPrintable(t.text) << " lies on the pie";
        }
        // Without this the test would pass when the label is missing altogether, since the loop
        // would then check nothing.
        EXPECT_TRUE(labelled);
    }
}

// The scene of a chart refilled again and again (the same shape, points
// replaced) or reshaped (a gap, more series, another kind) shows the model.
TEST_F(Chart2DTest, ARefilledChartDrawsItsNewPointsWhateverItDrewBefore)
{
    auto* view = qobject_cast<QChartView*>(chart->canvas()->parentWidget());
    ASSERT_NE(view, nullptr);
    // Collects the lines anew on each call, in the order in which the chart holds them, because a
    // change of shape may replace the series objects.
    const auto drawnLines = [&] {
        QList<QList<QPointF>> lines;
        for (QAbstractSeries* s : view->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s)) lines.append(line->points());
        return lines;
    };
    // Adds one for each visible marker. Markers exist for hidden entries too, so their number
    // alone would not tell what the legend shows.
    const auto legendShown = [&] {
        int shown = 0;
        for (QLegendMarker* m : view->chart()->legend()->markers()) shown += m->isVisible();
        return shown;
    };
    chart->setChartType(Chart2D::Line);
    fill({1, 2, 3});
    chart->refresh();
    const QAbstractSeries* first = view->chart()->series().value(0);
    fill({4, 5, 6});
    chart->refresh();
    EXPECT_EQ(drawnLines(), (QList<QList<QPointF>>{{{1, 4}, {2, 5}, {3, 6}}}));
    // Compares the objects themselves: with the number of points and series unchanged, the refill
    // puts new points into the line that is already there.
    EXPECT_EQ(view->chart()->series().value(0), first) << "the same shape keeps its line";
    EXPECT_TRUE(ReachesJustPast(chart->visibleRange(Chart2D::AxisY), 6));

    // A gap breaks series 1 in two lines, one in the legend; series 2 joins.
    fill({7, 8, 9, 10}, {1, 1});
    // Clearing point 2 after the fill leaves 7, nothing, 9, 10: one line holding the single point
    // 1 and a second one from 3 to 4. Series 2 follows as the third line.
    chart->clearValue(1, 2);
    chart->setSeriesLabel(1, "one");
    chart->setSeriesLabel(2, "two");
    chart->setLegendVisible(true);
    chart->refresh();
    EXPECT_EQ(drawnLines(), (QList<QList<QPointF>>{{{1, 7}}, {{3, 9}, {4, 10}}, {{1, 1}, {2, 1}}}));
    // Three lines are drawn but two names are shown, since both pieces of series 1 share one
    // entry.
    EXPECT_EQ(legendShown(), 2);
    // Refilled in that shape, the lines take the new points and names.
    chart->setValue(1, 4, 12);
    chart->setSeriesLabel(2, "deux");
    chart->refresh();
    EXPECT_EQ(drawnLines(), (QList<QList<QPointF>>{{{1, 7}}, {{3, 9}, {4, 12}}, {{1, 1}, {2, 1}}}));
    EXPECT_EQ(legendShown(), 2);
    // Index 2 is series 2 here, because the two pieces of series 1 take the places 0 and 1.
    EXPECT_EQ(view->chart()->series().value(2)->name(), "deux");
    EXPECT_TRUE(ReachesJustPast(chart->visibleRange(Chart2D::AxisY), 12));

    chart->setChartType(Chart2D::Bar);
    // Empties the model first. The fills below write two points each, and without this points 3
    // and 4 of series 1 would remain and give its bars extra values.
    chart->setSeriesCount(0);
    fill({2, 3}, {4, 5});
    chart->refresh();
    fill({6, 7}, {8, 9});
    chart->setSeriesLabel(1, "a");
    chart->refresh();
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().first());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    const auto setValues = [](const QBarSet* set) {
        QList<qreal> v;
        for (int i = 0; i < set->count(); ++i) v.append(set->at(i));
        return v;
    };
    // Each bar set starts with a 0 that belongs to no point. Bars stand at their index on the x
    // axis, so this filler puts point 1 at x = 1 and point 2 at x = 2.
    EXPECT_EQ(setValues(bars->barSets()[0]), (QList<qreal>{0, 6, 7}));
    EXPECT_EQ(setValues(bars->barSets()[1]), (QList<qreal>{0, 8, 9}));
    EXPECT_EQ(bars->barSets()[0]->label(), "a");

    chart->setChartType(Chart2D::Pie);
    // Writes point 1 of both series and leaves the bars' second points in the model; the slice
    // values checked below are those of point 1.
    fill({3}, {1});
    chart->refresh();
    fill({0}, {2});
    chart->setSeriesLabel(2, "two");
    chart->refresh();
    auto* pie = qobject_cast<QPieSeries*>(view->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->value(), 0);
    // A slice of 0 keeps its place, so slices and series still match by index, but its label is
    // switched off.
    EXPECT_FALSE(pie->slices()[0]->isLabelVisible());
    EXPECT_EQ(pie->slices()[1]->value(), 2);
    EXPECT_TRUE(pie->slices()[1]->isLabelVisible());
}

TEST_F(Chart2DTest, PrintsThroughTheSeamAndSavesAJpegAtAWidth)
{
    fill({1, 2, 3});
    // The responder answers the print dialog in place of a user, here by cancelling it.
    responder().acceptPrint(false);
    EXPECT_FALSE(chart->print("Graph")) << "the dialog cancelled prints nothing";
    const QString pdf = path("chart.pdf");
    // Directs the printer to a file before the accepted print, so that the output can be checked
    // without a device.
    chart->printer()->setOutputFormat(QPrinter::PdfFormat);
    chart->printer()->setOutputFileName(pdf);
    responder().acceptPrint(true);
    EXPECT_TRUE(chart->print("Graph"));
    // Both calls must have asked, the cancelled one and the accepted one.
    EXPECT_EQ(responder().printDialogsShown(), 2);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    const QString jpg = path("chart.jpg");
    ASSERT_TRUE(chart->saveJpeg(jpg, 667, 100));
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    // The picture takes the width of 667 that was asked for and keeps the chart's own height of
    // 240.
    EXPECT_EQ(reader.size(), QSize(667, 240));
    EXPECT_EQ(chart->width(), 400) << "the chart keeps its width on the screen";
}


// QtCharts clips a line's points to the plot: one standing at the end of the
// x range, or at the top the chart chose, keeps room for its marker.
TEST_F(Chart2DTest, APointAtTheEndOfTheRangeIsDrawnWhole)
{
    chart->setChartType(Chart2D::Line);
    chart->setRedraw(false);
    chart->setSeriesCount(1);
    chart->setAxisMin(Chart2D::AxisX, 0);
    // The last of the three points falls exactly on the end of the axis, the place where half its
    // marker would be lost.
    chart->setAxisMax(Chart2D::AxisX, 3);   // as the heart-rate graph: 0 to the number of samples
    for (int k = 1; k <= 3; ++k) chart->setValue(1, k, 100 + 20 * k);
    chart->setRedraw(true);
    const QRectF plot = chart->plotArea();
    const QPointF last = *chart->pixelOf(1, 3);
    EXPECT_LE(last.x(), plot.right() - 3) << "the last point stands inside the plot's right edge";
    EXPECT_GE(last.y(), plot.top() + 3) << "the largest value stands below the plot's top";
    // The room for the marker is made in the drawing; the maximum that a caller reads back remains
    // the one it set.
    EXPECT_EQ(chart->axisMax(Chart2D::AxisX), 3) << "the axis keeps the range it was given";
}

// Charts as the windows fill them, each at a size and font that left a text
// cut, hidden or overlapping: every axis number, axis title, point label,
// legend entry and slice label is drawn whole.
TEST_F(Chart2DTest, EveryTextIsDrawnWholeOnSmallAndCrowdedCharts)
{
    struct Case {
        const char* name;
        QSize size;
        std::function<void(Chart2D&)> fill;
        // A default QSize is invalid, and the loop below takes that to mean that the chart is not
        // resized after its first drawing.
        QSize resized = {};   // the size a window gives the chart once drawn
    };
    const auto dates = [](Chart2D& c, int n, const QString& label) {
        for (int k = 1; k <= n; ++k) c.appendPointLabel(label);
    };
    // Three series of one point each, as the energy splits show them.
    const auto shares = [](Chart2D& c, const QStringList& labels, const QList<double>& values) {
        c.setSeriesCount(3);
        for (int s = 1; s <= 3; ++s) {
            c.setValue(s, 1, values[s - 1]);
            c.setSeriesLabel(s, labels[s - 1]);
        }
    };
    // Holds shares by reference, as the cases further down hold these helpers, so all of them must
    // stay in scope until the last case has run.
    const auto split = [&](Chart2D& c, const QStringList& labels, const QList<double>& values) {
        c.setChartType(Chart2D::Pie);
        shares(c, labels, values);
    };
    // Sets no chart type, so the shares are drawn in the type a new chart starts with, which is
    // bars.
    const auto bars = [&](Chart2D& c, const QStringList& labels, const QList<double>& values) {
        c.setTitle("Nutrient Breakdown");
        c.setLegendVisible(true);
        shares(c, labels, values);
    };
    // One medication taken once, its label turned as the wellness graph turns it.
    const auto medication = [](Chart2D& c, const QString& label) {
        c.setChartType(Chart2D::Line);
        c.setTitle("Ibuprofen");
        c.setSeriesCount(2);
        c.setValue(1, 1, 200);
        c.appendPointLabel(label);
        c.setAxisMin(Chart2D::AxisX, 0);
        // A range of 0 to 2 puts the single point in the middle of the axis.
        c.setAxisMax(Chart2D::AxisX, 2);
        c.setPointLabelAngle(45);
    };
    const Case cases[] = {
        {"a heart-rate graph of one sample", {457, 269},
         [](Chart2D& c) {
             c.setChartType(Chart2D::Line);
             c.setAxisTitle(Chart2D::AxisX, "Elapsed Time (minutes)");
             c.setTitle("Heart Rate Graph for Run");
             c.setSeriesCount(2);
             c.setAxisMin(Chart2D::AxisX, 0);
             // With a range of 0 to 1 the only sample stands on the right end, and its label is
             // empty.
             c.setAxisMax(Chart2D::AxisX, 1);
             c.setAxisMin(Chart2D::AxisY, 0);
             c.setValue(1, 1, 128);
             c.appendPointLabel("");
         }},
        {"a heart-rate graph of 60 samples", {457, 269},
         [](Chart2D& c) {
             c.setChartType(Chart2D::Line);
             c.setAxisTitle(Chart2D::AxisX, "Elapsed Time (minutes)");
             c.setSeriesCount(2);
             c.setAxisMin(Chart2D::AxisX, 0);
             c.setAxisMax(Chart2D::AxisX, 60);
             c.setAxisMin(Chart2D::AxisY, 0);
             for (int k = 1; k <= 60; ++k) {
                 c.setValue(1, k, 120 + k % 30);
                 // Labels samples 10, 20, 30, 40 and 59 with the minutes passed at 5 seconds a
                 // sample: "0.83", "1.7", "2.5", "3.3" and "4.9". Sample 50 is left out, being
                 // close to the last label.
                 c.appendPointLabel(k == 59 || (k % 10 == 0 && k < 50) ? QString::number(k * 5 / 60.0, 'g', 2) : QString());
             }
         }},
        {"a low bar chart with a legend", {243, 99},
         [&](Chart2D& c) { bars(c, {"Protein", "Fat", "Carbs"}, {22, 31, 47}); }},
        {"a bar chart with long legend entries", {300, 107},
         [&](Chart2D& c) { bars(c, {"15% Protein", "19% Fat", "65% Carbs"}, {15, 19, 65}); }},
        {"loads in the thousands at a step of 500", {907, 232},
         [&](Chart2D& c) {
             c.setChartType(Chart2D::Line);
             c.setTitle("Total Load - Bench Press");
             c.setSeriesCount(1);
             for (int k = 1; k <= 13; ++k) c.setValue(1, k, 3700 + 100 * k);
             dates(c, 13, "Oct 16, 2025");
             c.setAxisMin(Chart2D::AxisY, 0);
             c.setAxisMax(Chart2D::AxisX, 14);
             // With steps of 500 the marks go from 0 to 5000, eleven numbers of up to four digits,
             // below a top that is not itself a multiple of the step.
             c.setAxisMax(Chart2D::AxisY, 5390);
             c.setAxisInterval(Chart2D::AxisY, 500);
         }},
        {"dates on every point of a crowded axis", {600, 220},
         [&](Chart2D& c) {
             c.setChartType(Chart2D::Line);
             c.setSeriesCount(1);
             for (int k = 1; k <= 40; ++k) c.setValue(1, k, 10 + k % 7);
             dates(c, 40, "Jan 15, 2026");
             c.setAxisMax(Chart2D::AxisX, 41);
         }},
        {"a single day's medication with turned labels", {600, 160},
         [&](Chart2D& c) {
             medication(c, "01/15/2026 09:30 AM");
             c.setAxisMin(Chart2D::AxisY, 0);
             c.setAxisMax(Chart2D::AxisY, 220);
             c.setAxisInterval(Chart2D::AxisY, 50);
             c.setPointLabelFont(QFont("DejaVu Sans", 8));
         }},
        {"an energy split with its legend", {193, 240},
         [&](Chart2D& c) {
             c.setTitle("Nutrients");
             c.setLegendVisible(true);
             split(c, {"30% Protein", "20% Fat", "50% Carbs"}, {30, 20, 50});
         }},
        {"an energy split refilled with longer labels", {239, 258},
         [&](Chart2D& c) {
             c.setTitle("Nutrients");
             c.setLegendVisible(true);
             split(c, {"Protein", "Fat", "Carbs"}, {0, 0, 0});
             // Releases the hold and draws the chart with its short labels and empty shares, so
             // that the longer labels set afterwards meet a layout already fitted to other texts.
             // The hold is taken again because the loop below releases it once more.
             c.setRedraw(true);
             c.refresh();
             c.setRedraw(false);
             split(c, {"9% Protein", "7% Fat", "83% Carbs"}, {9, 7, 83});
         }},
        {"a pie of two thin slices side by side", {537, 129},
         [&](Chart2D& c) { split(c, {"9% Protein", "7% Fat", "83% Carbs"}, {9, 7, 83}); }},
        {"a small pie of named slices", {147, 86},
         [&](Chart2D& c) {
             c.setFont(QFont("DejaVu Sans", 7));
             split(c, {"Carbs", "Fat", "Protein"}, {50, 30, 20});
         }},
        {"a crowded chart: a legend, titles and turned labels to give way", {300, 140},
         [](Chart2D& c) {
             c.setChartType(Chart2D::Line);
             c.setTitle("Morning and evening blood pressure");
             c.setLegendVisible(true);
             c.setAxisTitle(Chart2D::AxisY, "Systolic pressure (mmHg)");
             c.setAxisTitle(Chart2D::AxisX, "Elapsed Time (minutes)");
             c.setSeriesCount(3);
             const char* names[] = {"Morning blood pressure (mmHg)", "Evening blood pressure (mmHg)",
                                    "Resting pulse (beats a minute)"};
             for (int s = 1; s <= 3; ++s) c.setSeriesLabel(s, names[s - 1]);
             for (int k = 1; k <= 40; ++k) {
                 for (int s = 1; s <= 3; ++s) c.setValue(s, k, 1000 * s + 37 * k);
                 c.appendPointLabel(k % 5 == 0 ? QStringLiteral("January %1, 2026").arg(k) : QString());
             }
             c.setPointLabelAngle(45);
             // The values run up to 3000 + 37 * 40 = 4480, so a step of 250 asks for about 18
             // numbers on a plot that has room for only a few.
             c.setAxisInterval(Chart2D::AxisY, 250);
         }},
        {"an empty chart its window makes low", {434, 138}, [](Chart2D& c) { c.setChartType(Chart2D::Line); },
         {349, 43}},
        {"a titled, labelled chart its window makes low", {434, 138},
         [&](Chart2D& c) { medication(c, "15 Jan 2026 09:30 AM"); }, {349, 43}},
    };
    for (const Case& test : cases) {
        Chart2D c;
        c.resize(test.size);
        c.setRedraw(false);
        test.fill(c);
        c.setRedraw(true);
        // The first refresh lays the chart out at its original size, so the resize afterwards
        // tests the change from one fitted layout to another, not just a small chart.
        if (test.resized.isValid()) {
            c.refresh();
            c.resize(test.resized);
        }
        c.refresh();
        // Asked for after the last refresh, so that it describes the layout that the checks below
        // look at.
        const Chart2D::FitReport fit = c.lastFit();
        EXPECT_TRUE(fit.settled) << test.name << ": a text is left cut";
        // Settling on the last pass allowed would already be too close, so the count has to stay
        // under the limit. The checker then judges the drawn texts independently of the chart's
        // own report.
        EXPECT_LT(fit.passes, Chart2D::MaxFitPasses) << test.name;
        const QStringList faults = qv::test::ChartTextFaults(c, QString::fromLatin1(test.name));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The numbers a chart's y axis shows whole.
int YNumbersShown(Chart2D& chart)
{
    int shown = 0;
    for (const qv::test::ChartText& t : qv::test::ShownChartTexts(chart))
        shown += t.kind == qv::test::ChartText::YNumber && !t.text.contains(QLatin1String("..."));
    return shown;
}

// The calendar day panel's graphs (855x66 pixels in Arial 7) and the like: a
// low chart numbers its value axis at two marks at least, at the desktop's
// font and at 1.25 times it, rather than one step past its top.
TEST_F(Chart2DTest, ALowChartNumbersItsValueAxisTwiceAtLeast)
{
    struct Case {
        const char* name;
        double top;
        // Left at 0, the chart picks the step itself; the case marked at its top sets 8 on an axis
        // of 0 to 8, which leaves exactly the two numbers 0 and 8.
        double interval = 0;
    };
    const Case cases[] = {
        {"calories spent, up to 1003", 1.1 * 1003},
        {"a weight of 80", 1.2 * 80},
        {"an intake of 84", 1.2 * 84},
        {"7 km, marked at its top", 8, 8},
        {"under one", 0.6},
    };
    for (const double scale : {1.0, 1.25}) {
        for (const Case& test : cases) {
            const QString name = QStringLiteral("%1 at %2").arg(QLatin1String(test.name)).arg(scale);
            Chart2D c;
            // The size grows with the font, so at 1.25 the chart is 1069 by 83 pixels and about as
            // tight for its texts as before.
            c.resize(QSize(855, 66) * scale);
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(7 * scale);
            c.setFont(font);
            c.setPointLabelFont(font);
            c.setChartType(Chart2D::Line);
            c.setRedraw(false);
            c.setSeriesCount(2);
            for (int k = 1; k <= 7; ++k) {
                // Repeats three heights: for a top of 96 the points are 40, 80 and 0. The largest
                // value stays a sixth below the top of the axis.
                c.setValue(1, k, test.top / 1.2 * (k % 3) / 2);
                c.appendPointLabel(QStringLiteral("%1/01").arg(k + 8));
            }
            // Half a step free on either side keeps the first and last of the seven points, and
            // the labels under them, away from the plot's ends.
            c.setAxisMin(Chart2D::AxisX, 0.5);
            c.setAxisMax(Chart2D::AxisX, 7.5);
            c.setAxisMin(Chart2D::AxisY, 0);
            c.setAxisMax(Chart2D::AxisY, test.top);
            c.setAxisInterval(Chart2D::AxisY, test.interval);
            c.setRedraw(true);
            EXPECT_GE(YNumbersShown(c), 2) << name.toStdString();
            const QStringList faults = qv::test::ChartTextFaults(c, name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
}

// A title longer than the chart is wide goes over two lines, and an axis
// title cut for room is shortened, never drawn cut.
TEST_F(Chart2DTest, ALongTitleIsWrappedAndACutAxisTitleShortened)
{
    const QString title = QStringLiteral("Total Load - Dumbbell Incline Bench Press, 45 degrees, neutral grip");
    Chart2D c;
    c.resize(420, 240);
    c.setChartType(Chart2D::Line);
    c.setRedraw(false);
    c.setTitle(title);
    c.setSeriesCount(1);
    for (int k = 1; k <= 20; ++k) {
        c.setValue(1, k, 2000 + 90 * k);
        c.appendPointLabel(QStringLiteral("Oct %1, 2025").arg(k));
    }
    c.setAxisMax(Chart2D::AxisX, 21);
    c.setRedraw(true);
    QStringList faults = qv::test::ChartTextFaults(c, QStringLiteral("the long title"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QStringList shown;
    for (const qv::test::ChartText& t : qv::test::ShownChartTexts(c)) shown << t.text;
    const QStringList titles = shown.filter(QStringLiteral("Total Load"));
    // Exactly one text must hold these words: a wrapped title is one text with a line break in it,
    // not two texts.
    ASSERT_EQ(titles.size(), 1) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(titles[0].count(u'\n'), 1) << "two lines";
    // simplified() turns the line break back into a space, so equality shows that wrapping lost no
    // word and added no dots.
    EXPECT_EQ(titles[0].simplified(), title);

    // Dates written upwards leave the plot too low for the whole y title:
    // it is shortened to the words before its bracket.
    Chart2D w;
    w.resize(600, 220);
    w.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    w.setChartType(Chart2D::Line);
    w.setRedraw(false);
    w.setTitle(QStringLiteral("Weigh-ins"));
    w.setAxisTitle(Chart2D::AxisY, QStringLiteral("Weight (kilograms)"));
    w.setSeriesCount(1);
    for (int k = 1; k <= 30; ++k) {
        w.setValue(1, k, 80 + k % 4);
        w.appendPointLabel(QStringLiteral("Jan %1, 2026").arg(k));
    }
    w.setPointLabelAngle(90);
    w.setRedraw(true);
    faults = qv::test::ChartTextFaults(w, QStringLiteral("the weight graph"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    shown.clear();
    for (const qv::test::ChartText& t : qv::test::ShownChartTexts(w)) shown << t.text;
    // The condition that the rest depends on: if the plot were high enough for the whole title,
    // the chart would have no reason to shorten it and the next two checks would be wrong.
    ASSERT_GT(QFontMetrics(w.font()).horizontalAdvance(QStringLiteral("Weight (kilograms)")), w.plotArea().height())
        << "the whole title is longer than the plot is high";
    // contains() on a list compares whole entries, so neither "Weigh-ins" nor the full axis title
    // can satisfy it.
    EXPECT_TRUE(shown.contains(QStringLiteral("Weight"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Weight (kilograms)"))) << shown.join(QStringLiteral(" | ")).toStdString();
}

// A legend entry or title that ends in "..." of its own is whole: the chart
// keeps its legend above the plot and its title on one line.
TEST_F(Chart2DTest, ATextEndingInDotsOfItsOwnIsNotTakenForCut)
{
    chart->resize(420, 240);
    chart->setRedraw(false);
    chart->setTitle(QStringLiteral("Loads..."));
    chart->setLegendVisible(true);
    chart->setSeriesCount(2);
    chart->setSeriesLabel(1, QStringLiteral("Sets..."));
    chart->setSeriesLabel(2, QStringLiteral("Reps..."));
    for (int k = 1; k <= 3; ++k) {
        chart->setValue(1, k, k);
        chart->setValue(2, k, 2 * k);
    }
    chart->setRedraw(true);
    const QStringList faults = qv::test::ChartTextFaults(*chart, QStringLiteral("dots"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QChart* drawn = qv::test::ChartViewOf(*chart)->chart();
    EXPECT_TRUE(drawn->legend()->isVisible());
    // The 420 by 240 chart has room for these short names, so a legend moved elsewhere would mean
    // that the dots were read as a sign of cutting.
    EXPECT_EQ(drawn->legend()->alignment(), Qt::AlignTop) << "the legend stays above the plot";
    EXPECT_EQ(drawn->title(), QStringLiteral("Loads..."));
}

// The checker sees what a chart leaves out while it has room for it: an
// axis's numbers, its title (a legend showing or not), an axis title, its
// legend.
TEST_F(Chart2DTest, TheCheckerFailsAChartThatLeavesOutATextItHasRoomFor)
{
    // Draws a chart with room for all its texts, alters the QtCharts objects behind its back and
    // returns what the checker finds, one fault a line. There is no refresh after the change,
    // since that would redraw the chart from its model and undo the change.
    const auto faultsWith = [](const std::function<void(QChart&)>& change) {
        Chart2D c;
        c.resize(600, 300);
        c.setChartType(Chart2D::Line);
        c.setRedraw(false);
        c.setTitle(QStringLiteral("Resting Pulse"));
        c.setAxisTitle(Chart2D::AxisY, QStringLiteral("Pulse (bpm)"));
        c.setLegendVisible(true);
        c.setSeriesCount(1);
        c.setSeriesLabel(1, QStringLiteral("Morning"));
        for (int k = 1; k <= 12; ++k) c.setValue(1, k, 60 + k % 5);
        c.setRedraw(true);
        c.refresh();
        change(*qv::test::ChartViewOf(c)->chart());
        return qv::test::ChartTextFaults(c, QStringLiteral("pulse")).join(u'\n');
    };
    const auto axis = [](QChart& chart, Qt::Orientation o) {
        return qobject_cast<QValueAxis*>(chart.axes(o).value(0));
    };
    // The unchanged chart must pass first, otherwise the faults found below could have been there
    // before the change.
    EXPECT_EQ(faultsWith([](QChart&) {}), QString()) << "the chart as drawn";
    EXPECT_TRUE(faultsWith([&](QChart& chart) { axis(chart, Qt::Horizontal)->setLabelsVisible(false); })
                    .contains(QLatin1String("the x axis shows 0 numbers")));
    EXPECT_TRUE(faultsWith([&](QChart& chart) {
                    axis(chart, Qt::Vertical)->setTickType(QValueAxis::TicksDynamic);
                    // A step of 1000 on an axis that ends a little above 64 leaves a single mark
                    // at 0.
                    axis(chart, Qt::Vertical)->setTickInterval(1000);
                }).contains(QLatin1String("the y axis shows 1 numbers")));
    EXPECT_TRUE(faultsWith([](QChart& chart) { chart.setTitle(QString()); })
                    .contains(QLatin1String("the title \"Resting Pulse\" is left out")));
    EXPECT_TRUE(faultsWith([&](QChart& chart) { axis(chart, Qt::Vertical)->setTitleText(QString()); })
                    .contains(QLatin1String("the y axis's title \"Pulse (bpm)\" is left out")));
    EXPECT_TRUE(faultsWith([&](QChart& chart) { axis(chart, Qt::Vertical)->setTitleText(QStringLiteral("Pulse (b...")); })
                    .contains(QLatin1String("\"Pulse (b...\" is cut to an ellipsis")));
    // This and the next case draw the line between the two: "Pulse" is a whole word at the start
    // of the title and is accepted, "Puls" breaks inside it and counts as the title left out.
    EXPECT_EQ(faultsWith([&](QChart& chart) { axis(chart, Qt::Vertical)->setTitleText(QStringLiteral("Pulse")); }), QString())
        << "a title shortened to its leading word is shown";
    EXPECT_TRUE(faultsWith([&](QChart& chart) { axis(chart, Qt::Vertical)->setTitleText(QStringLiteral("Puls")); })
                    .contains(QLatin1String("the y axis's title \"Pulse (bpm)\" is left out")))
        << "a title cut inside a word is not";
    EXPECT_TRUE(faultsWith([](QChart& chart) { chart.legend()->setVisible(false); })
                    .contains(QLatin1String("the legend is left out")));
}

// An axis a window set to show no numbers shows none, whatever room it has,
// and the checker leaves it alone; the other axis keeps its numbers.
TEST_F(Chart2DTest, AnAxisSetToShowNoNumbersShowsNoneAndIsNotTakenForAFault)
{
    for (const Chart2D::Axis off : {Chart2D::AxisX, Chart2D::AxisY}) {
        Chart2D c;
        c.resize(600, 300);
        c.setChartType(Chart2D::Line);
        c.setRedraw(false);
        c.setSeriesCount(1);
        for (int k = 1; k <= 12; ++k) c.setValue(1, k, 60 + k % 5);
        c.setAxisNumbersVisible(off, false);
        c.setRedraw(true);
        c.refresh();
        const QStringList faults = qv::test::ChartTextFaults(c, QStringLiteral("numbers off"));
        EXPECT_TRUE(faults.isEmpty()) << off << ": " << faults.join(u'\n').toStdString();
        // Indexed by the axis itself, which works because AxisX and AxisY have the values 0 and 1.
        int shown[2] = {0, 0};
        for (const qv::test::ChartText& t : qv::test::ShownChartTexts(c)) {
            if (t.kind == qv::test::ChartText::XNumber) ++shown[Chart2D::AxisX];
            if (t.kind == qv::test::ChartText::YNumber) ++shown[Chart2D::AxisY];
        }
        EXPECT_EQ(shown[off], 0) << off;
        // The other axis must still have two numbers, so switching one axis off may not take the
        // other with it.
        EXPECT_GE(shown[off == Chart2D::AxisX ? Chart2D::AxisY : Chart2D::AxisX], 2) << off;
    }
}

// A legend names the series that have a name: series without one (ratings
// not chosen) take no row of it, so the few names stand whole beside or
// above a low chart, at the desktop's font and at 1.25 times it.
TEST_F(Chart2DTest, ALegendLeavesOutSeriesWithoutANameAndShowsEveryName)
{
    for (const double scale : {1.0, 1.25}) {
        Chart2D c;
        QFont font = c.font();
        // Scales whatever font the chart starts with, so the case follows the desktop's font
        // instead of fixing a size.
        font.setPointSizeF(font.pointSizeF() * scale);
        c.setFont(font);
        c.resize(560, 170);
        c.setChartType(Chart2D::Line);
        c.setRedraw(false);
        c.setTitle(QStringLiteral("Mood / Stress / Focus"));
        c.setSeriesCount(9);
        // Four of the nine places are written and one of those is empty; the rest are empty by
        // default. So series 1, 3 and 4 have names and six have none.
        const QString names[9] = {QStringLiteral("Mood"), {}, QStringLiteral("Stress"), QStringLiteral("Focus")};
        for (int s = 1; s <= 9; ++s) {
            c.setSeriesLabel(s, names[s - 1]);
            for (int k = 1; k <= 30; ++k) c.setValue(s, k, (k * s) % 10 + 1);
        }
        c.setLegendVisible(true);
        c.setRedraw(true);
        c.refresh();
        const QStringList faults = qv::test::ChartTextFaults(c, QStringLiteral("ratings"));
        EXPECT_TRUE(faults.isEmpty()) << scale << ": " << faults.join(u'\n').toStdString();
        QLegend* legend = qv::test::ChartViewOf(c)->chart()->legend();
        ASSERT_TRUE(legend->isVisible()) << scale;
        QStringList entries;
        for (QLegendMarker* m : legend->markers())
            if (m->isVisible()) entries << m->label();
        // Compares the entries in order, so a nameless series showing as a blank entry fails as
        // well as a missing or shortened name.
        EXPECT_EQ(entries, QStringList({"Mood", "Stress", "Focus"})) << scale;
    }
}



// A low, wide chart whose legend has room neither above the plot, nor in a
// column beside it, nor below it, under its title, shows its legend in the
// title's room and leaves the title out (the legend's names say what it
// said here), at 1.25 times the desktop's font.
TEST_F(Chart2DTest, ALowChartsLegendTakesTheTitlesRoom)
{
    // Declared before the chart, so that the larger font is in place when the chart is built and
    // lasts until after it is destroyed.
    const qv::test::ScaledDesktopFont larger(1.25);
    Chart2D c;
    c.resize(991, 108);
    c.setChartType(Chart2D::Line);
    c.setRedraw(false);
    c.setTitle(QStringLiteral("Mood / Stress / Focus "));
    c.setSeriesCount(9);
    const QString names[9] = {QStringLiteral("Mood"), {}, QStringLiteral("Stress"), QStringLiteral("Focus")};
    for (int s = 1; s <= 9; ++s) {
        c.setSeriesLabel(s, names[s - 1]);
        for (int k = 1; k <= 52; ++k) c.setValue(s, k, (k * s) % 5 + 1);
    }
    const QDate first(2026, 1, 1);
    // One point a week, with every fifth dated: point 5 lies 35 days on, at 5 February 2026. That
    // gives ten dates over 52 points, and the points between have empty labels.
    for (int k = 1; k <= 52; ++k)
        c.appendPointLabel(k % 5 == 0 ? first.addDays(7 * k).toString(QStringLiteral("d MMM yyyy")) : QString());
    QFont labels = c.font();
    labels.setPointSizeF(c.font().pointSizeF() * 0.9);
    c.setPointLabelFont(labels);
    c.setPointLabelAngle(45);
    c.setAxisMin(Chart2D::AxisX, 0);
    c.setAxisMax(Chart2D::AxisX, 53);
    // The ratings only reach 5, but the axis is fixed at 10.
    c.setAxisMax(Chart2D::AxisY, 10);
    c.setLegendVisible(true);
    c.setRedraw(true);
    c.refresh();
    const QStringList faults = qv::test::ChartTextFaults(c, QStringLiteral("ratings"));
    // The checker accepts the missing title here, since a title counts as a fault only when there
    // was room for it.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QLegend* legend = qv::test::ChartViewOf(c)->chart()->legend();
    ASSERT_TRUE(legend->isVisible()) << "the legend is shown";
    EXPECT_TRUE(qv::test::ChartViewOf(c)->chart()->title().isEmpty()) << "the title gives way";
    QStringList entries;
    for (QLegendMarker* m : legend->markers())
        if (m->isVisible()) entries << m->label();
    EXPECT_EQ(entries, QStringList({"Mood", "Stress", "Focus"}));
}

// A fit that ends with a text still cut says it did not settle, whether it
// ends for want of anything left to give (a chart lower than a line of text)
// or at the loop's limit of passes (a low chart crowded with a legend, titles
// and point labels, which gives way pass by pass); the same chart with room
// for its texts settles with nothing cut, well inside the limit.
TEST_F(Chart2DTest, AFitThatEndsWithATextCutSaysItDidNotSettle)
{
    // Titles alone: there is no legend or point label to give way, so a chart that is too low runs
    // out of things to change after few passes.
    const auto titled = [](Chart2D& c) {
        c.setChartType(Chart2D::Line);
        c.setTitle("Morning and evening blood pressure over the whole winter");
        c.setAxisTitle(Chart2D::AxisX, "Days since the first reading of the winter (days)");
        c.setAxisTitle(Chart2D::AxisY, "Systolic pressure (mmHg)");
        c.setSeriesCount(1);
        for (int k = 1; k <= 8; ++k) c.setValue(1, k, 100 + k);
    };
    // Adds a legend of three long names and twelve long dates, which gives the fit many texts to
    // shorten, move or drop, one pass after another.
    const auto crowded = [](Chart2D& c) {
        c.setChartType(Chart2D::Line);
        c.setTitle("Morning and evening blood pressure over the whole winter");
        c.setAxisTitle(Chart2D::AxisX, "Days since the first reading of the winter (days)");
        c.setAxisTitle(Chart2D::AxisY, "Systolic pressure (mmHg)");
        c.setLegendVisible(true);
        c.setSeriesCount(3);
        const char* names[] = {"Morning blood pressure (mmHg)", "Evening blood pressure (mmHg)",
                               "Resting pulse (beats a minute)"};
        for (int s = 1; s <= 3; ++s) {
            c.setSeriesLabel(s, names[s - 1]);
            for (int k = 1; k <= 12; ++k) c.setValue(s, k, 1000 * s + 37 * k);
        }
        for (int k = 1; k <= 12; ++k) c.appendPointLabel(QStringLiteral("Wednesday, January %1, 2026").arg(k));
    };
    // Three ways for a fit to end. Only the first leaves the texts whole; the other two differ in
    // whether the loop stopped by itself or was stopped by its limit.
    enum Ends { Settled, NothingLeft, AtTheLimit };
    const struct {
        const char* name;
        QSize size;
        std::function<void(Chart2D&)> fill;
        Ends ends;
    } cases[] = {
        {"titles on a chart lower than a line of text", {140, 20}, titled, NothingLeft},
        {"titles with room", {600, 300}, titled, Settled},
        {"a low crowded chart", {340, 85}, crowded, AtTheLimit},
        {"a crowded chart with room", {900, 500}, crowded, Settled},
    };
    for (const auto& test : cases) {
        Chart2D c;
        c.resize(test.size);
        c.setRedraw(false);
        test.fill(c);
        c.setRedraw(true);
        c.refresh();
        const Chart2D::FitReport fit = c.lastFit();
        EXPECT_EQ(fit.settled, test.ends == Settled) << test.name;
        // The number of passes tells the two unsettled endings apart: the limit exactly when the
        // loop was cut off, fewer when nothing was left to give.
        if (test.ends == AtTheLimit) EXPECT_EQ(fit.passes, Chart2D::MaxFitPasses) << test.name;
        else EXPECT_LT(fit.passes, Chart2D::MaxFitPasses) << test.name;
        // The checker runs on settled charts only, because in the other cases a cut text is the
        // expected result.
        if (test.ends == Settled) {
            const QStringList faults = qv::test::ChartTextFaults(c, QString::fromLatin1(test.name));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
}

} // namespace
