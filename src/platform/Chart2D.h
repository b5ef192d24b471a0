// Chart2D: the chart control of the program's windows, drawn by QtCharts.
//
// The chart keeps its own model (series, points, labels, axes, floating
// labels), so windows and tests read back what they set without painting,
// and builds the QtCharts scene from it when the redraw is on.
//
// Data
// ----
// One chart group: `seriesCount()` series numbered from 1, each with its own
// `pointCount(series)` points numbered from 1. Point k stands at x = k. A
// point holds a value or none (`clearValue`); a point without a value draws
// nothing. Lowering a series or point count forgets what lay beyond; raising
// it adds series or points without values. `setValue` beyond the point count
// raises the count to that point.
//
// Kinds: bars (one bar per series side by side at each point, growing from
// 0), lines (a line per series through its points; a point without a value
// breaks the line) and pie (one slice per series, its value at point 1, its
// series label beside it). Series s has the colour `seriesColor(s)`: the one
// a window gave it (`setSeriesColor`, so that one thing has one colour in
// every chart), else from a fixed palette (1 red, 2 blue, 3 green, ...), so
// lists beside a chart can show the colours as its legend.
//
// Point labels are one text per point, appended in order (`appendPointLabel`)
// and removed at once (`clearPointLabels`). When a chart has any, they stand
// under the x axis at their points instead of the axis's numbers, in the
// point-label font and turned by the point-label angle (degrees, counter-
// clockwise, so 90 reads upwards). A label that would overlap the one before
// it is left out of the drawing.
//
// Axes: each axis has a minimum, a maximum, an origin and a mark interval.
// A minimum or maximum that was never set follows the data (x: 0 to the
// largest point count + 1; y: 0, or the smallest value when below 0, to the
// largest value, at least 1). The origin is where the other axis crosses: a
// line is drawn at y = origin when it lies inside the y range. An interval
// of 0 lets the chart choose its marks; a set interval stands only where the
// plot has room to number every mark. An axis whose places are categories
// rather than values (bars of several series at one point) shows no numbers
// (`setAxisNumbersVisible(axis, false)`).
//
// Texts: every axis number, title, legend entry, point label and slice label
// is drawn whole, never cut to "..." (platform/ChartFit.h, platform/ChartItems.h
// and docs/architecture.md).
//
// Redraw: `setRedraw(false)` holds the drawing while a window fills the
// chart; `setRedraw(true)` rebuilds it once. With the redraw on, changes are
// collected and drawn together when control returns to the event loop (or at
// once by `refresh()`, and before any hit test, picture or print).
//
// The QtCharts scene is made on first need: the chart's first showing,
// `refresh()`, `canvas()`, a position, a picture or a print. Until then a
// chart is its model alone (a window's pages that are never shown cost no
// scene), and nothing is drawn: the scene then draws the model as it is.
//
// Positions are pixels of the chart widget. `pixelOf(series, point)` and
// `nearestPoint(pixel)` use the chart's own mapping of values to its plot
// area, so they answer offscreen too. For bars the distance to a bar is 0
// inside it and the distance to its rectangle outside.
//
// Floating labels are created once by name (`addLabel`) and found by name.
// A label with an empty text is hidden. It is attached to a series and point
// and stands `offset` pixels from that point, on the side its placement says:
//   1   above the point and to its right
//   2   above the point and to its left
//   16  above the point, moved to whichever side keeps it inside the chart
// (any other placement is treated as 16).
//
// Zoom (off unless `setZoomEnabled(true)`): dragging with the left button
// draws a box and zooms into it on release; Escape while dragging cancels the
// box; a right click restores the whole chart. A rebuild also restores it.
#pragma once

#include "platform/ChartFit.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QTimer;
class QValueAxis;

namespace qv {

namespace chart {
struct AxisPlan;
struct Marks;
struct LayoutPlan;
} // namespace chart

class Chart2DView;

class Chart2D : public QWidget {
    Q_OBJECT
public:
    enum ChartType { Bar, Line, Pie };
    enum Axis { AxisX, AxisY };

    struct Pick {
        int series = 0;    // 0 when the chart has no point with a value
        int point = 0;
        int distance = 0;  // whole pixels
    };

    struct FloatingLabel {
        QString name;
        QString text;
        QColor foreground = Qt::black;
        QColor background = QColor(255, 255, 192);
        double fontSize = 8;
        int offset = 10;       // pixels between the point and the label
        int placement = 16;
        int series = 1;
        int point = 1;
    };

    explicit Chart2D(QWidget* parent = nullptr);
    ~Chart2D() override;

    // --- kind, title, legend ------------------------------------------------------
    ChartType chartType() const { return type_; }
    void setChartType(ChartType type);
    QString title() const { return title_; }
    void setTitle(const QString& title);
    bool legendVisible() const { return legend_; }
    void setLegendVisible(bool visible);
    QString seriesLabel(int series) const;
    void setSeriesLabel(int series, const QString& label);
    static QColor paletteColor(int series);
    QColor seriesColor(int series) const;
    // An invalid colour gives the series its palette colour again.
    void setSeriesColor(int series, const QColor& color);

    // --- data -------------------------------------------------------------------
    int seriesCount() const { return int(series_.size()); }
    void setSeriesCount(int count);
    int pointCount(int series) const;
    void setPointCount(int series, int count);
    // The largest point count of any series.
    int maxPointCount() const;
    std::optional<double> value(int series, int point) const;
    void setValue(int series, int point, double value);
    void clearValue(int series, int point);

    // --- point labels -------------------------------------------------------------
    QStringList pointLabels() const { return pointLabels_; }
    QString pointLabel(int point) const;
    void appendPointLabel(const QString& label);
    void clearPointLabels();
    QFont pointLabelFont() const { return pointLabelFont_; }
    void setPointLabelFont(const QFont& font);
    int pointLabelAngle() const { return pointLabelAngle_; }
    void setPointLabelAngle(int degrees);

    // --- axes -------------------------------------------------------------------
    double axisMin(Axis axis) const;
    void setAxisMin(Axis axis, double value);
    double axisMax(Axis axis) const;
    void setAxisMax(Axis axis, double value);
    double axisOrigin(Axis axis) const { return axes_[axis].origin; }
    void setAxisOrigin(Axis axis, double value);
    double axisInterval(Axis axis) const { return axes_[axis].interval; }
    void setAxisInterval(Axis axis, double value);
    QString axisTitle(Axis axis) const { return axes_[axis].title; }
    void setAxisTitle(Axis axis, const QString& title);
    // Whether the axis shows its numbers at all (on by default; the fit may
    // still leave out the numbers of an axis that shows them).
    bool axisNumbersVisible(Axis axis) const { return axes_[axis].numbers; }
    void setAxisNumbersVisible(Axis axis, bool visible);
    // The range the chart shows now (a zoom narrows it).
    std::pair<double, double> visibleRange(Axis axis) const;

    // --- redraw -------------------------------------------------------------------
    bool redraw() const { return redraw_; }
    void setRedraw(bool redraw);
    // Draws collected changes now.
    void refresh();
    // How many times the chart was rebuilt (benchmarks and tests).
    int rebuildCount() const { return rebuilds_; }
    // Benchmarks weigh what fitting the texts costs: with fitting off the
    // chart is laid out once, as QtCharts lays it, and may show cut texts.
    void setFitting(bool on) { fitEnabled_ = on; }
    // The layout passes the last fit took (a fit kept for the size and
    // content takes one), and whether it settled: it came, within the passes
    // a fit may take, to a layout that left no text cut.
    static constexpr int MaxFitPasses = 24;
    struct FitReport {
        int passes = 0;
        bool settled = false;
    };
    FitReport lastFit() const { return lastFit_; }

    // --- positions ----------------------------------------------------------------
    // The plot area in the widget's pixels.
    QRectF plotArea() const;
    // The pixel of a point (the top of its bar for bars); nullopt when the
    // point holds no value or the chart is a pie.
    std::optional<QPointF> pixelOf(int series, int point) const;
    // The point with a value nearest to a pixel, measured in both directions.
    Pick nearestPoint(const QPoint& pixel) const;

    // --- floating labels ------------------------------------------------------------
    // Adds a label, or replaces the one of that name.
    void addLabel(const FloatingLabel& label);
    // The label of that name; nullptr when there is none.
    const FloatingLabel* label(const QString& name) const;
    // Sets a label's text; false when no label has that name.
    bool setLabelText(const QString& name, const QString& text);
    bool attachLabel(const QString& name, int series, int point);
    bool setLabelPlacement(const QString& name, int placement);
    // The rectangle the label covers, in pixels; empty when hidden.
    QRect labelRect(const QString& name) const;

    // --- texts the chart paints ---------------------------------------------------------
    // A text the chart paints itself over the QtCharts drawing (the point
    // labels it writes, the x axis's title under them, the floating labels
    // shown, and the y axis's numbers where QtCharts has no room to write
    // two), with the room it fills in the widget's pixels (a turned label's
    // room is turned with it).
    struct PaintedText {
        QString text;
        QPolygonF box;
        bool yNumber = false;   // a number of the y axis
    };
    QVector<PaintedText> paintedTexts() const;

    // --- zoom, print, picture -------------------------------------------------------
    bool zoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
    void zoomTo(const QRectF& pixels);
    void zoomReset();
    bool isZoomed() const;
    // Prints the chart as shown, through the print dialog of the interaction
    // seam (see PrintThroughDoor); false when the person cancelled or the
    // print failed (a message says why).
    bool print(const QString& caption = QString());
    QPrinter* printer();
    // The widget that receives the mouse (tests send events to it).
    QWidget* canvas() const;
    // The chart drawn at `width` pixels wide (the height stays).
    QImage picture(int width);
    // Writes the chart as a JPEG picture at `width` pixels wide.
    bool saveJpeg(const QString& path, int width, int quality);

signals:
    void mouseMoved(const QPoint& pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mousePressed(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseReleased(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class Chart2DView;

    struct AxisModel {
        std::optional<double> min;
        std::optional<double> max;
        double origin = 0;
        double interval = 0;
        QString title;
        bool numbers = true;
    };
    struct SeriesModel {
        QString label;
        QColor color;   // invalid: the palette's
        QVector<std::optional<double>> values;
    };

    // The view with its chart and axes, made on first need (and drawn then
    // when the redraw is on).
    Chart2DView* ensureView() const;
    void changed();
    void labelsChanged();
    void rebuild();
    void rebuildBars(QValueAxis* xAxis, QValueAxis* yAxis);
    void rebuildLines(QValueAxis* xAxis, QValueAxis* yAxis);
    void rebuildPie();
    void showLegendEntries();
    void clearSeries();
    // The marks of an axis over lo..hi: every set interval from `anchor`
    // when it fits, else a round step the chart chooses that marks lo..hi
    // twice at least (no step: a fixed count of marks). Every mark within
    // drawnLo..drawnHi (the range drawn, a little wider for a line) has
    // room for its number.
    chart::Marks chooseMarks(Axis which, double lo, double hi, double anchor, double drawnLo, double drawnHi) const;
    // The range an axis is drawn over and its marks, for the plot laid out last.
    chart::AxisPlan planAxis(Axis which) const;
    int tickCount(Axis which) const;
    bool marksFit(Axis which, double lo, double hi, double anchor, double step) const;
    // The x axis's title the chart paints under its point labels.
    QString xTitleShown() const;
    void applyZoomedMarks();
    void unzoom();
    void layoutNow() const;
    // Lays the chart out until every text it shows is whole: from a kept fit,
    // else pass by pass (findFit).
    void fitLayout();
    bool findFit();
    void fitToSize();
    std::pair<double, double> autoRange(Axis axis) const;
    std::optional<QRectF> barRect(int series, int point) const;
    QPointF toPixel(double x, double y) const;
    // The angle point labels are written at, and the height they take.
    int shownLabelAngle() const;
    int pointLabelExtent() const;
    int labelExtent(int angle) const;
    // The texts painted over the plot, laid out for the chart as it stands.
    struct OverlayText;
    QVector<OverlayText> overlayTexts() const;
    void appendYNumbers(QVector<OverlayText>& texts) const;
    int yNumbersWidth() const;
    void paintOverlay(QPainter* painter);
    QRect labelBox(const FloatingLabel& label) const;
    SeriesModel* seriesAt(int series);
    FloatingLabel* findLabel(const QString& name) const;

    Chart2DView* view_ = nullptr;   // made by ensureView()
    ChartType type_ = Bar;
    QString title_;
    bool legend_ = false;
    QVector<SeriesModel> series_;
    QStringList pointLabels_;
    QFont pointLabelFont_;
    int pointLabelAngle_ = 0;
    AxisModel axes_[2];
    std::vector<std::unique_ptr<FloatingLabel>> labels_;
    bool redraw_ = true;
    bool dirty_ = true;
    bool syncQueued_ = false;
    int rebuilds_ = 0;
    // What the QtCharts scene draws now: its kind, and for lines the model
    // series of each drawn line (a series broken by missing values is drawn
    // as several lines).
    std::optional<ChartType> drawnType_;
    QVector<int> drawnOwners_;
    // What the chart gave up so that its texts are drawn whole: QtCharts cuts
    // a text short of room to "..." (or hides a slice label), so the chart
    // lays itself out, measures once what came out cut (platform/ChartItems),
    // asks platform/ChartFit what gives the texts room, and lays itself out
    // again until nothing is cut.
    chart::Content fitContent() const;
    chart::LayoutPlan fitPlan() const;
    chart::Measured measure() const;
    void layOut();
    // A fit found is kept for the size and content it was found for, so a
    // chart refilled with the same content, or resized back (a picture at
    // another width), is laid out once; a fit that left nothing cut is not
    // looked at again.
    struct FitMemo {
        QSize size;
        size_t content = 0;
        chart::Fit fit;
        QRectF plot;
        bool settled = false;
    };
    size_t contentKey() const;
    std::vector<FitMemo> fits_;
    chart::Fit fit_;
    QRectF fitPlot_;   // the plot of the layout the marks are chosen for
    bool fitting_ = false;
    bool fitEnabled_ = true;
    FitReport lastFit_;
    // The widest point label in pixels, measured once for each set of labels.
    mutable std::optional<int> widestLabel_;
    // Point labels' widths in pixels by their text, kept while their font
    // stays (a chart refilled shows mostly the same labels).
    int labelWidth(const QString& text) const;
    mutable QHash<QString, int> labelWidths_;
    bool zoomEnabled_ = false;
    std::unique_ptr<QPrinter> printer_;
};

// Shows a chart's value under the pointer in one of its floating labels and
// clears it when a one-shot timer fires. The timer belongs to the window; it
// is started only when it is not running, so it fires a fixed time after the
// first hover and may serve several charts.
class ChartHoverLabel : public QObject {
    Q_OBJECT
public:
    // Text for the point found: (chart, series, point, value).
    using Formatter = std::function<QString(const Chart2D&, int, int, double)>;

    // Follows the chart's mouse moves; `maxDistance` is inclusive.
    ChartHoverLabel(Chart2D* chart, const QString& labelName, QTimer* timer, int maxDistance, Formatter formatter);

    // Placement by the pointer's x: `left` below `threshold` pixels, `right`
    // from it on. Without this call the label keeps its own placement.
    void setPlacementByX(int left, int right, int threshold = 100);
    // A further timer whose tick clears this label too.
    void clearOn(QTimer* timer);

    // The hover at a pixel: true when a point was found and shown.
    bool hover(const QPoint& pixel);
    void clear();

private:
    Chart2D* chart_;
    QString name_;
    QTimer* timer_;
    int maxDistance_;
    Formatter formatter_;
    bool byX_ = false;
    int left_ = 1;
    int right_ = 2;
    int threshold_ = 100;
};

// The value label "OnBar" of a history chart (light yellow, black, 8 points,
// 14 pixels from its point, placement 16) with its hover: the value of the
// point within 2 pixels of the pointer, in the system locale's shortest
// number form without grouping (7, 6.5), cleared when the window's one-shot
// `timer` fires. The hover belongs to the chart.
ChartHoverLabel* AddValueHoverLabel(Chart2D* chart, QTimer* timer);
// The same label reaching `maxDistance` pixels (inclusive), its text made by
// `formatter`.
ChartHoverLabel* AddValueHoverLabel(Chart2D* chart, QTimer* timer, int maxDistance,
                                    ChartHoverLabel::Formatter formatter);

} // namespace qv
