#include "platform/Chart2D.h"

#include "platform/ChartItems.h"
#include "platform/Colors.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QKeyEvent>
#include <QLegend>
#include <QLocale>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QRubberBand>
#include <QTimer>
#include <QTransform>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace qv {

namespace {

// Fraction of the space between two points that the bars of one point fill.
constexpr double BarWidth = 0.6;
// Most marks an axis draws before the chart chooses its own.
constexpr double MaxMarks = 200;
// A line of more points than this is drawn without its points' markers.
constexpr int MaxPointsMarked = 400;
// A zoom box smaller than this (pixels) zooms nothing.
constexpr int MinZoomBox = 4;
// Space around floating label texts.
constexpr int LabelPadding = 2;
// QtCharts keeps this much room (pixels) on each side of an axis number.
constexpr double NumberPadding = 4;
// Layout passes a rebuild may take to draw every text whole.
constexpr int MaxFitPasses = Chart2D::MaxFitPasses;
// Fits kept, each for the size and content it was found for.
constexpr size_t MaxFitMemos = 4;
constexpr qsizetype MaxLabelWidthsKept = 4096;
// Passes in a row the marks may take to follow the plot they change.
constexpr int MaxMarkPasses = 2;
// Room (pixels) kept at each end of a line chart's x axis, so that a point at
// the end of the range is drawn whole.
constexpr double EndPointRoom = 4;

using chart::ChartMargin;
using chart::LabelGap;
using chart::MarkCount;

double DistanceToRect(const QPointF& p, const QRectF& r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// The room an axis number takes as QtCharts writes it, with a pixel to spare.
QSizeF NumberBox(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(font);
    return {fm.horizontalAdvance(text) + 2, fm.height() + 2};
}

QString NumberText(double value) { return QString::asprintf("%g", std::abs(value) < 1e-12 ? 0.0 : value); }

// The values of the marks over lo..hi: every `step` from `anchor`, or
// `count` spread evenly where there is no step.
QVector<double> MarkValues(double lo, double hi, double anchor, double step, int count)
{
    QVector<double> marks;
    if (step > 0) {
        const double eps = 1e-9 * std::max(1.0, std::abs(hi - lo));
        for (double k = std::ceil((lo - anchor - eps) / step); anchor + k * step <= hi + eps && marks.size() < MaxMarks; ++k)
            marks << anchor + k * step;
    } else {
        for (int i = 0; i < count; ++i) marks << lo + (count > 1 ? i * (hi - lo) / (count - 1) : 0);
    }
    return marks;
}

QVector<double> MarkValues(double lo, double hi, const QValueAxis* axis)
{
    const bool dynamic = axis->tickType() == QValueAxis::TicksDynamic;
    return MarkValues(lo, hi, axis->tickAnchor(), dynamic ? axis->tickInterval() : 0, axis->tickCount());
}

} // namespace

// A text the chart paints itself: turned by `angle` degrees (counter-
// clockwise) about `origin`, it fills `rect`, which is relative to `origin`.
struct Chart2D::OverlayText {
    QString text;
    QFont font;
    QPointF origin;
    double angle = 0;
    QRectF rect;
    int flags = Qt::AlignCenter;
    bool axisTitle = false;
    bool yNumber = false;

    QPolygonF box() const
    {
        QTransform turn;
        turn.translate(origin.x(), origin.y());
        turn.rotate(-angle);
        return turn.map(QPolygonF(rect));
    }
};

// --- the view -----------------------------------------------------------------------

class Chart2DView : public QChartView {
public:
    Chart2DView(Chart2D* owner, QChart* chart) : QChartView(chart, owner), owner_(owner)
    {
        setFrameShape(QFrame::NoFrame);
        setRenderHint(QPainter::Antialiasing, false);
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // Fits the chart to the view now, also while the widget is hidden.
    void fitChart() { chart::ChartItems(chart()).fitTo(QSizeF(owner_->size())); }

    void cancelZoomBox()
    {
        zooming_ = false;
        if (band_) band_->hide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QChartView::resizeEvent(event);
        fitChart();
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (owner_->dirty_ && owner_->redraw_) owner_->rebuild();
        QChartView::paintEvent(event);
    }

    void drawForeground(QPainter* painter, const QRectF& rect) override
    {
        QChartView::drawForeground(painter, rect);
        owner_->paintOverlay(painter);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        emit owner_->mousePressed(pos, event->button(), event->modifiers());
        if (!owner_->zoomEnabled_) return;
        if (event->button() == Qt::LeftButton) {
            zooming_ = true;
            origin_ = pos;
            if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
            band_->setGeometry(QRect(origin_, QSize()));
            band_->show();
            setFocus(Qt::MouseFocusReason);
        } else if (event->button() == Qt::RightButton) {
            cancelZoomBox();
            owner_->zoomReset();
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        if (zooming_ && band_) band_->setGeometry(QRect(origin_, pos).normalized());
        emit owner_->mouseMoved(pos, event->buttons(), event->modifiers());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        if (zooming_ && event->button() == Qt::LeftButton) {
            const QRect box = QRect(origin_, pos).normalized();
            cancelZoomBox();
            if (box.width() >= MinZoomBox && box.height() >= MinZoomBox) owner_->zoomTo(box);
        }
        emit owner_->mouseReleased(pos, event->button(), event->modifiers());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (zooming_ && event->key() == Qt::Key_Escape) {
            cancelZoomBox();
            return;
        }
        QChartView::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    Chart2D* owner_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool zooming_ = false;
};

// --- the chart ----------------------------------------------------------------------

Chart2D::Chart2D(QWidget* parent) : QWidget(parent)
{
    pointLabelFont_ = font();
    resize(400, 240);
    changed();
}

Chart2D::~Chart2D() = default;

Chart2DView* Chart2D::ensureView() const
{
    if (view_) return view_;
    auto* self = const_cast<Chart2D*>(this);
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setVisible(false);
    // A legend entry cut for room shows its whole text on hover.
    chart->legend()->setShowToolTips(true);
    chart->setBackgroundRoundness(0);
    // QtCharts would keep the chart (and so its view) as large as its title,
    // legend and axes at their least: a chart a window makes smaller would
    // be cut at its edge. The chart takes the widget's size and lays its
    // texts out in it.
    chart->setMinimumSize(0, 0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setGridLineVisible(true);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    y->setTickCount(tickCount(AxisY));
    self->view_ = new Chart2DView(self, chart);
    view_->setGeometry(rect());
    // A child made after its parent was shown stays hidden until shown.
    if (isVisible()) view_->show();
    // The new scene draws the whole model.
    self->dirty_ = true;
    if (redraw_) self->rebuild();
    return view_;
}

QWidget* Chart2D::canvas() const { return ensureView()->viewport(); }

void Chart2D::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!view_) return;
    if (auto* y = qobject_cast<QValueAxis*>(view_->chart()->axes(Qt::Vertical).value(0)))
        y->setTickCount(tickCount(AxisY));
    fitToSize();
}

// A new size lays the texts out anew (a chart whose drawing is held or
// pending is laid out when it is drawn).
void Chart2D::fitToSize()
{
    view_->setGeometry(rect());
    if (dirty_) view_->fitChart();
    else fitLayout();
}

void Chart2D::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ensureView();
}

// --- kind, title, legend ------------------------------------------------------------

void Chart2D::setChartType(ChartType type)
{
    if (type_ == type) return;
    type_ = type;
    changed();
}

void Chart2D::setTitle(const QString& title)
{
    title_ = title;
    changed();
}

void Chart2D::setLegendVisible(bool visible)
{
    legend_ = visible;
    changed();
}

QString Chart2D::seriesLabel(int series) const
{
    return series >= 1 && series <= seriesCount() ? series_[series - 1].label : QString();
}

void Chart2D::setSeriesLabel(int series, const QString& label)
{
    if (SeriesModel* s = seriesAt(series)) {
        s->label = label;
        changed();
    }
}

QColor Chart2D::paletteColor(int series)
{
    static const QColor palette[] = {
        QColor(220, 20, 20),  QColor(30, 60, 220),  QColor(0, 150, 0),    QColor(240, 140, 0),
        QColor(140, 40, 170), QColor(0, 150, 160),  QColor(140, 90, 40),  QColor(230, 40, 170),
        QColor(120, 130, 0),  QColor(110, 110, 110), QColor(0, 40, 110),  QColor(190, 110, 110),
    };
    constexpr int n = int(std::size(palette));
    const int i = ((series - 1) % n + n) % n;
    return palette[i];
}

QColor Chart2D::seriesColor(int series) const
{
    const QColor own = series >= 1 && series <= seriesCount() ? series_[series - 1].color : QColor();
    return own.isValid() ? own : paletteColor(series);
}

void Chart2D::setSeriesColor(int series, const QColor& color)
{
    if (SeriesModel* s = seriesAt(series)) {
        s->color = color;
        changed();
    }
}

// --- data ---------------------------------------------------------------------------

Chart2D::SeriesModel* Chart2D::seriesAt(int series)
{
    return series >= 1 && series <= seriesCount() ? &series_[series - 1] : nullptr;
}

void Chart2D::setSeriesCount(int count)
{
    series_.resize(std::max(0, count));
    changed();
}

int Chart2D::pointCount(int series) const
{
    return series >= 1 && series <= seriesCount() ? int(series_[series - 1].values.size()) : 0;
}

void Chart2D::setPointCount(int series, int count)
{
    if (SeriesModel* s = seriesAt(series)) {
        s->values.resize(std::max(0, count));
        changed();
    }
}

int Chart2D::maxPointCount() const
{
    int n = 0;
    for (const SeriesModel& s : series_) n = std::max(n, int(s.values.size()));
    return n;
}

std::optional<double> Chart2D::value(int series, int point) const
{
    if (point < 1 || point > pointCount(series)) return std::nullopt;
    return series_[series - 1].values[point - 1];
}

void Chart2D::setValue(int series, int point, double value)
{
    SeriesModel* s = seriesAt(series);
    if (!s || point < 1 || !std::isfinite(value)) return;
    if (point > s->values.size()) s->values.resize(point);
    s->values[point - 1] = value;
    changed();
}

void Chart2D::clearValue(int series, int point)
{
    SeriesModel* s = seriesAt(series);
    if (!s || point < 1 || point > s->values.size()) return;
    s->values[point - 1].reset();
    changed();
}

// --- point labels -------------------------------------------------------------------

QString Chart2D::pointLabel(int point) const
{
    return point >= 1 && point <= pointLabels_.size() ? pointLabels_[point - 1] : QString();
}

void Chart2D::appendPointLabel(const QString& label)
{
    pointLabels_.append(label);
    widestLabel_.reset();
    changed();
}

void Chart2D::clearPointLabels()
{
    pointLabels_.clear();
    widestLabel_.reset();
    changed();
}

void Chart2D::setPointLabelFont(const QFont& font)
{
    pointLabelFont_ = font;
    widestLabel_.reset();
    labelWidths_.clear();
    changed();
}

void Chart2D::setPointLabelAngle(int degrees)
{
    pointLabelAngle_ = std::clamp(degrees, -90, 90);
    changed();
}

// --- axes ---------------------------------------------------------------------------

std::pair<double, double> Chart2D::autoRange(Axis axis) const
{
    if (axis == AxisX) return {0.0, double(maxPointCount() + 1)};
    double lo = 0, hi = 1;
    for (const SeriesModel& s : series_)
        for (const auto& v : s.values)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    return {lo, hi};
}

double Chart2D::axisMin(Axis axis) const
{
    return axes_[axis].min ? *axes_[axis].min : autoRange(axis).first;
}

double Chart2D::axisMax(Axis axis) const
{
    return axes_[axis].max ? *axes_[axis].max : autoRange(axis).second;
}

void Chart2D::setAxisMin(Axis axis, double value)
{
    axes_[axis].min = value;
    changed();
}

void Chart2D::setAxisMax(Axis axis, double value)
{
    axes_[axis].max = value;
    changed();
}

void Chart2D::setAxisOrigin(Axis axis, double value)
{
    axes_[axis].origin = value;
    changed();
}

void Chart2D::setAxisInterval(Axis axis, double value)
{
    axes_[axis].interval = std::max(0.0, value);
    changed();
}

void Chart2D::setAxisTitle(Axis axis, const QString& title)
{
    axes_[axis].title = title;
    changed();
}

void Chart2D::setAxisNumbersVisible(Axis axis, bool visible)
{
    axes_[axis].numbers = visible;
    changed();
}

std::pair<double, double> Chart2D::visibleRange(Axis axis) const
{
    layoutNow();
    const auto axes = view_->chart()->axes(axis == AxisX ? Qt::Horizontal : Qt::Vertical);
    const auto* a = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    return a ? std::pair{a->min(), a->max()} : std::pair{axisMin(axis), axisMax(axis)};
}

// --- redraw -------------------------------------------------------------------------

void Chart2D::setRedraw(bool redraw)
{
    redraw_ = redraw;
    // A chart without its scene yet is drawn when the scene is made.
    if (redraw && dirty_ && view_) rebuild();
}

void Chart2D::refresh()
{
    ensureView();
    if (dirty_) rebuild();
}

void Chart2D::changed()
{
    dirty_ = true;
    if (!view_ || !redraw_ || syncQueued_) return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        syncQueued_ = false;
        if (dirty_ && redraw_) rebuild();
    });
}

void Chart2D::labelsChanged()
{
    if (redraw_ && view_) view_->viewport()->update();
}

void Chart2D::rebuild()
{
    dirty_ = false;
    ++rebuilds_;
    QChart* chart = view_->chart();
    if (chart->isZoomed()) unzoom();

    auto* xAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* yAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    const bool axes = type_ != Pie;
    if (xAxis->isVisible() != axes) xAxis->setVisible(axes);
    if (yAxis->isVisible() != axes) yAxis->setVisible(axes);

    if (type_ == Bar) rebuildBars(xAxis, yAxis);
    else if (type_ == Line) rebuildLines(xAxis, yAxis);
    else rebuildPie();
    showLegendEntries();

    // Each setting is made only when it changed: QtCharts lays the chart out
    // again on many of them even when the value stays.
    // The chart's font serves its title, axes and labels.
    QFont titleFont = font();
    titleFont.setBold(true);
    if (chart->titleFont() != titleFont) chart->setTitleFont(titleFont);
    for (QValueAxis* axis : {xAxis, yAxis}) {
        if (axis->labelsFont() != font()) axis->setLabelsFont(font());
        if (axis->titleFont() != font()) axis->setTitleFont(font());
    }
    if (yAxis->tickCount() != tickCount(AxisY)) yAxis->setTickCount(tickCount(AxisY));
    fitLayout();
    view_->viewport()->update();
}

// --- laying the texts out whole -------------------------------------------------------

void Chart2D::fitLayout()
{
    const QScopedValueRollback<bool> fitting(fitting_, true);
    QChart* chart = view_->chart();
    if (!fitEnabled_) {
        fit_ = chart::Fit{};
        fitPlot_ = QRectF();
        layOut();
        lastFit_ = {1, true};
        return;
    }
    const QSize size = this->size();
    const size_t content = contentKey();
    const auto memo = std::find_if(fits_.begin(), fits_.end(),
                                   [&](const FitMemo& m) { return m.size == size && m.content == content; });
    if (memo != fits_.end()) {
        fit_ = memo->fit;
        fitPlot_ = memo->plot;
        std::rotate(fits_.begin(), memo, memo + 1);
    } else {
        fit_ = chart::Fit{};
        // Marks are chosen for the plot of the last layout, grown or shrunk
        // with the chart (the first layout of all has none to go by).
        const QSizeF grown = QSizeF(size) - chart->size();
        fitPlot_ = chart->plotArea().isEmpty()
                       ? QRectF()
                       : QRectF(chart->plotArea().topLeft(), chart->plotArea().size() + grown).normalized();
    }
    // A fit kept for this size and content that left nothing cut is drawn
    // as it was; any other is found pass by pass, each pass changing what
    // the last one cut.
    if (memo != fits_.end() && memo->settled) {
        layOut();
        lastFit_ = {1, true};
        return;
    }
    const bool settled = findFit();
    if (memo != fits_.end()) {
        fits_.front() = FitMemo{size, content, fit_, fitPlot_, settled};
        return;
    }
    fits_.insert(fits_.begin(), FitMemo{size, content, fit_, fitPlot_, settled});
    if (fits_.size() > MaxFitMemos) fits_.pop_back();
}

// Lays the chart out pass by pass from the fit at hand until nothing is left
// to change: settled (true) when the last layout left nothing cut; a loop
// that stops at its bound, or with nothing left to give, draws the last
// layout all the same and says it did not settle.
bool Chart2D::findFit()
{
    // The passes look only at the texts: a long line's points are held out
    // of QtCharts meanwhile and given back once, for the plot found.
    const chart::HeldLines held(view_->chart(), MaxPointsMarked);
    const chart::Content content = fitContent();
    int markPasses = 0;
    for (int pass = 1; pass <= MaxFitPasses; ++pass) {
        layOut();
        const chart::Measured seen = measure();
        const std::optional<chart::Fit> next = chart::NextFit(fit_, seen, content);
        // A pass that only lets the marks follow the plot may change the
        // plot back: the marks are kept after a second such pass.
        const bool marksKept = next && *next == fit_ && ++markPasses > MaxMarkPasses;
        if (!next || marksKept) {
            lastFit_ = {pass, chart::NothingCut(seen)};
            return lastFit_.settled;
        }
        if (*next != fit_) {
            markPasses = 0;
            fit_ = *next;
        }
    }
    layOut();
    lastFit_ = {MaxFitPasses, false};
    return false;
}

// Draws the fit as it stands and lays the chart out.
void Chart2D::layOut()
{
    chart::ChartItems scene(view_->chart());
    scene.apply(fitPlan());
    scene.layOut(QSizeF(size()));
    fitPlot_ = scene.plot();
}

// Everything a layout's texts follow: a chart laid out once keeps its fit
// while these stay.
size_t Chart2D::contentKey() const
{
    size_t key = qHashMulti(0, int(type_), title_, legend_, font(), pointLabelFont_, pointLabelAngle_);
    for (const SeriesModel& s : series_) {
        key = qHashMulti(key, s.label, std::any_of(s.values.begin(), s.values.end(), [](const auto& v) { return bool(v); }));
        if (type_ == Pie) key = qHashMulti(key, s.values.value(0).value_or(0));
    }
    key = qHashMulti(key, maxPointCount(), pointLabels_.size());
    for (const QString& label : pointLabels_) key = qHashMulti(key, label);
    for (const Axis which : {AxisX, AxisY})
        key = qHashMulti(key, axisMin(which), axisMax(which), axes_[which].interval, axes_[which].title,
                         bool(axes_[which].max), axes_[which].numbers);
    return key;
}

chart::Content Chart2D::fitContent() const
{
    chart::Content c;
    c.pie = type_ == Pie;
    c.title = !title_.isEmpty();
    c.legend = legend_;
    c.pointLabels = !pointLabels_.isEmpty();
    c.turnedLabels = pointLabelAngle_ != 0;
    c.turnedExtent = labelExtent(pointLabelAngle_);
    c.width = width();
    c.height = height();
    c.yNumbers = axes_[AxisY].numbers;
    c.labelDrop = NumberBox(font(), QStringLiteral("0")).height() / 2 - LabelGap + 1;
    return c;
}

// What the scene draws for the fit at hand.
chart::LayoutPlan Chart2D::fitPlan() const
{
    chart::LayoutPlan s;
    s.fit = fit_;
    s.size = QSizeF(size());
    s.pie = type_ == Pie;
    s.legend = chart::LegendShown(fit_, chart::Content{.legend = legend_});
    QMargins margins(ChartMargin, ChartMargin, ChartMargin, ChartMargin);
    const bool labelled = type_ != Pie && !pointLabels_.isEmpty();
    if (labelled && fit_.pointLabels) {
        const QString title = xTitleShown();
        const int titleRoom = title.isEmpty() ? 0 : QFontMetrics(font()).height() + LabelGap;
        margins.setBottom(int(std::ceil(pointLabelExtent() + LabelGap + fit_.drop)) + titleRoom);
    }
    if (type_ != Pie) {
        margins.setLeft(margins.left() + fit_.room.left() + (fit_.yNumbers ? yNumbersWidth() : 0));
        margins.setRight(margins.right() + fit_.room.right());
    }
    s.margins = margins;
    s.title = title_;
    if (type_ == Pie) return s;
    // Under point labels the chart paints the x axis's title itself, below
    // them: QtCharts would give it the room of the numbers it does not draw.
    s.axisTitles[AxisX] = labelled ? QString() : chart::AxisTitleText(axes_[AxisX].title, fit_.axisTitleForm[AxisX]);
    s.axisTitles[AxisY] = chart::AxisTitleText(axes_[AxisY].title, fit_.axisTitleForm[AxisY]);
    s.numbers[AxisX] = !labelled && fit_.xNumbers && axes_[AxisX].numbers;
    s.numbers[AxisY] = axes_[AxisY].numbers && !fit_.yNumbers;
    for (const Axis which : {AxisX, AxisY}) s.axes[which] = planAxis(which);
    return s;
}

// Looks once at the layout QtCharts made and at the texts the chart paints.
chart::Measured Chart2D::measure() const
{
    chart::Given given;
    given.pie = type_ == Pie;
    given.font = font();
    given.title = title_;
    if (type_ != Pie) {
        for (const Axis which : {AxisX, AxisY}) {
            given.axisTitles[which] = chart::AxisTitleText(axes_[which].title, fit_.axisTitleForm[which]);
            given.plans[which] = planAxis(which);
        }
        given.yNumbersPainted = fit_.yNumbers;
        given.pointLabels = !pointLabels_.isEmpty() && fit_.pointLabels;
        for (const OverlayText& t : overlayTexts())
            given.painted.append({t.box().boundingRect(), t.yNumber     ? chart::Painted::YNumber
                                                          : t.axisTitle ? chart::Painted::AxisTitle
                                                                        : chart::Painted::PointLabel});
    }
    return chart::ChartItems(view_->chart()).measure(given);
}

// Whether the numbers of the marks every `step` from `anchor` over lo..hi
// have the room QtCharts gives each, and stand apart: QtCharts shares the
// axis's length among the numbers (writing "..." for one short of its share;
// a y axis is as long as the chart down to the plot's foot at least), and
// leaves out a y number that would overlap the one below it. Without a plot
// laid out, every choice fits.
bool Chart2D::marksFit(Axis which, double lo, double hi, double anchor, double step) const
{
    if (fitPlot_.isEmpty()) return true;
    const int count = MarkCount(lo, hi, anchor, step);
    if (count <= 1) return true;
    if (which == AxisY) {
        const double box = NumberBox(font(), QStringLiteral("0")).height();
        const bool apart = fitPlot_.height() * step / (hi - lo) >= box + 2;
        return apart && (fit_.yNumbers || fitPlot_.bottom() / count - 2 * NumberPadding >= box);
    }
    if (count > MaxMarks) return false;
    double widest = 0;
    const double first = anchor + std::ceil((lo - anchor) / step - 1e-9) * step;
    for (int i = 0; i < count; ++i) widest = std::max(widest, NumberBox(font(), NumberText(first + i * step)).width());
    return count * (widest + 2 * NumberPadding) <= fitPlot_.width();
}

QString Chart2D::xTitleShown() const
{
    return pointLabels_.isEmpty() || type_ == Pie ? QString()
                                                  : chart::AxisTitleText(axes_[AxisX].title, fit_.axisTitleForm[AxisX]);
}

// The drawn series are kept while the chart's shape stays (the kind, and
// the series, bar sets or slices it is drawn with): their points are
// replaced, which spares QtCharts removing and adding series and laying the
// chart out again.
void Chart2D::clearSeries()
{
    view_->chart()->removeAllSeries();
    drawnOwners_.clear();
    drawnType_.reset();
}

void Chart2D::rebuildBars(QValueAxis* xAxis, QValueAxis* yAxis)
{
    // Bars stand at their set's index; index 0 is an empty place, so the
    // bars of point k stand at x = k.
    QChart* chart = view_->chart();
    const int n = maxPointCount();
    QBarSeries* bars = nullptr;
    if (drawnType_ == Bar && chart->series().size() == 1)
        if (auto* drawn = qobject_cast<QBarSeries*>(chart->series().first()); drawn && drawn->count() == seriesCount())
            bars = drawn;
    const bool reuse = bars != nullptr;
    if (!reuse) {
        clearSeries();
        bars = new QBarSeries();
        bars->setBarWidth(BarWidth);
    }
    for (int s = 1; s <= seriesCount(); ++s) {
        QList<qreal> values;
        values.reserve(n + 1);
        values.append(0);
        for (int k = 1; k <= n; ++k) values.append(value(s, k).value_or(0));
        QBarSet* set = reuse ? bars->barSets().at(s - 1) : new QBarSet(series_[s - 1].label);
        if (set->label() != series_[s - 1].label) set->setLabel(series_[s - 1].label);
        if (set->color() != seriesColor(s)) set->setColor(seriesColor(s));
        if (reuse) {
            bool same = set->count() == values.size();
            for (int i = 0; same && i < values.size(); ++i) same = set->at(i) == values[i];
            if (same) continue;
            if (set->count() > 0) set->remove(0, set->count());
            set->append(values);
        } else {
            set->setPen(Qt::NoPen);
            set->append(values);
            bars->append(set);
        }
    }
    if (!reuse) {
        chart->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
        drawnType_ = Bar;
    }
}

void Chart2D::rebuildLines(QValueAxis* xAxis, QValueAxis* yAxis)
{
    // A point without a value breaks its series' line: each run of points
    // with values is a line of its own, only the first of a series in the
    // legend.
    struct Run {
        int series;
        QList<QPointF> points;
    };
    std::vector<Run> runs;
    QVector<int> owners;
    for (int s = 1; s <= seriesCount(); ++s) {
        const auto& values = series_[s - 1].values;
        for (int k = 0; k < values.size();) {
            if (!values[k]) {
                ++k;
                continue;
            }
            Run run{s, {}};
            while (k < values.size() && values[k]) {
                run.points.append(QPointF(k + 1, *values[k]));
                ++k;
            }
            runs.push_back(std::move(run));
            owners.append(s);
        }
    }
    QChart* chart = view_->chart();
    const bool reuse = drawnType_ == Line && drawnOwners_ == owners && chart->series().size() == owners.size();
    if (!reuse) clearSeries();
    const QList<QAbstractSeries*> drawn = reuse ? chart->series() : QList<QAbstractSeries*>();
    for (size_t i = 0; i < runs.size(); ++i) {
        const int s = runs[i].series;
        const auto& values = series_[s - 1].values;
        auto* line = reuse ? static_cast<QLineSeries*>(drawn.at(qsizetype(i))) : new QLineSeries();
        if (line->name() != series_[s - 1].label) line->setName(series_[s - 1].label);
        if (line->color() != seriesColor(s)) line->setColor(seriesColor(s));
        const bool marked = values.size() <= MaxPointsMarked;
        if (line->pointsVisible() != marked) line->setPointsVisible(marked);
        if (reuse) {
            if (line->points() != runs[i].points) line->replace(runs[i].points);
            continue;
        }
        line->replace(runs[i].points);
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    if (!reuse) {
        drawnType_ = Line;
        drawnOwners_ = owners;
    }
}

// The legend names each series once (a line broken into runs by its first)
// and only a series that has a name: a nameless one would take an empty row.
void Chart2D::showLegendEntries()
{
    QChart* chart = view_->chart();
    const QList<QAbstractSeries*> drawn = chart->series();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const bool laterRun = type_ == Line && i > 0 && i < drawnOwners_.size() && drawnOwners_[i - 1] == drawnOwners_[i];
        // Set each time: a marker of a hidden legend reads as hidden.
        for (QLegendMarker* m : chart->legend()->markers(drawn[i])) m->setVisible(!laterRun && !m->label().isEmpty());
    }
}

void Chart2D::rebuildPie()
{
    QChart* chart = view_->chart();
    QPieSeries* pie = nullptr;
    // A pie with nothing to show draws no slice, its slices' names staying
    // in its legend. QtCharts draws a new series of zeros so, but keeps the
    // last shares of a drawn one whose values all went to 0 (a full disc of
    // one slice): such a pie is drawn afresh.
    double total = 0;
    for (int s = 1; s <= seriesCount(); ++s) total += std::max(0.0, value(s, 1).value_or(0));
    if (drawnType_ == Pie && chart->series().size() == 1 && total > 0)
        if (auto* drawn = qobject_cast<QPieSeries*>(chart->series().first()); drawn && drawn->count() == seriesCount())
            pie = drawn;
    const bool reuse = pie != nullptr;
    if (!reuse) {
        clearSeries();
        pie = new QPieSeries();
    }
    for (int s = 1; s <= seriesCount(); ++s) {
        const double share = std::max(0.0, value(s, 1).value_or(0));
        QPieSlice* slice = reuse ? pie->slices().at(s - 1) : pie->append(series_[s - 1].label, share);
        if (slice->label() != series_[s - 1].label) slice->setLabel(series_[s - 1].label);
        if (slice->value() != share) slice->setValue(share);
        slice->setColor(seriesColor(s));
    }
    if (!reuse) {
        chart->addSeries(pie);
        drawnType_ = Pie;
    }
    // A slice of nothing, or one that is the whole pie, draws no border: the
    // theme's would stand as a line from the centre to where the slice
    // starts. Its own border comes back with a share beside others. A pie of
    // one slice is turned so that its label stands beside it, level with its
    // centre, not under its foot.
    static const char* const Border = "qvBorder";
    int shares = 0;
    for (const QPieSlice* slice : pie->slices()) shares += slice->value() > 0;
    for (QPieSlice* slice : pie->slices()) {
        const bool plain = !(slice->value() > 0) || shares == 1;
        const QVariant kept = slice->property(Border);
        if (plain && !kept.isValid()) {
            slice->setProperty(Border, QVariant::fromValue(slice->pen()));
            slice->setPen(Qt::NoPen);
        } else if (!plain && kept.isValid()) {
            slice->setPen(kept.value<QPen>());
            slice->setProperty(Border, QVariant());
        }
    }
    const qreal start = shares == 1 ? -90 : 0;
    if (pie->pieStartAngle() != start) {
        pie->setPieStartAngle(start);
        pie->setPieEndAngle(start + 360);
    }
}

namespace {

// A round step (1, 2, 2.5 or 5 times a power of ten) giving about
// `divisions` steps over a span, so that the numbers read 0, 0.25, 0.5
// rather than 0.333333, 0.666667. The x axis counts points: its steps are
// whole and skip 2.5.
double RoundStep(double span, int divisions, bool whole)
{
    const double raw = span / std::max(1, divisions);
    if (!(raw > 0) || !std::isfinite(raw)) return 0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 && !(whole && magnitude < 10) ? 2.5 : norm <= 5 ? 5 : 10)
        * magnitude;
    if (whole) step = std::max(1.0, std::round(step));
    return step;
}

// The widest round step that marks lo..hi twice at least (its multiples),
// whole on the x axis; 0 when there is none.
double StepMarkingTwice(double lo, double hi, bool whole)
{
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span)) return 0;
    double magnitude = std::pow(10.0, std::floor(std::log10(span)));
    for (int i = 0; i < 20; ++i, magnitude /= 10) {
        for (const double norm : {5.0, 2.5, 2.0, 1.0}) {
            const double step = norm * magnitude;
            if (step > span) continue;
            if (whole && step < 1) return 0;
            if (whole && step != std::round(step)) continue;
            if (MarkCount(lo, hi, 0, step) >= 2) return step;
        }
    }
    return 0;
}

} // namespace

chart::Marks Chart2D::chooseMarks(Axis which, double lo, double hi, double anchor, double drawnLo, double drawnHi) const
{
    const double interval = axes_[which].interval;
    const double span = hi - lo;
    const int most = fit_.marks[which];
    // Every mark of the range drawn is numbered.
    const auto count = [&](double a, double step) { return MarkCount(drawnLo, drawnHi, a, step); };
    const auto fits = [&](double a, double step) {
        return (most == 0 || count(a, step) <= most) && marksFit(which, drawnLo, drawnHi, a, step);
    };
    // A set interval stands while it marks the range at least twice, not
    // too densely, and every mark has room for its number; otherwise the
    // chart chooses its marks, which lie on the multiples of their step.
    if (interval > 0 && span / interval >= 1 && span / interval <= MaxMarks && fits(anchor, interval))
        return {anchor, interval};
    const bool whole = which == AxisX;
    const int ticks = tickCount(which);
    double step = RoundStep(span, std::max(1, std::min(ticks, most ? most : ticks) - 1), whole);
    // Fewer, rounder marks until their numbers have room, down to two (one
    // where a layout found no room for two); a step that marks the range
    // once at most gives way to the widest that marks it twice.
    const int least = most == 1 ? 1 : 2;
    for (int i = 0; step > 0 && i < 64 && count(0, step) > least && !fits(0, step); ++i)
        step = RoundStep(step * 1.01, 1, whole);
    if (least == 2 && MarkCount(lo, hi, 0, step) < 2)
        if (const double twice = StepMarkingTwice(lo, hi, whole); twice > 0) step = twice;
    return {0, step};
}

chart::AxisPlan Chart2D::planAxis(Axis which) const
{
    double lo = axisMin(which), hi = axisMax(which);
    if (!(hi > lo)) hi = lo + 1;   // an empty range still draws
    // QtCharts clips a line's points to the plot: the range reaches a little
    // past the ends of the x axis, and past the top of the y axis where the
    // chart chose it (the largest value), so that a point standing there is
    // drawn whole. The marks are those of the range itself.
    double below = 0, above = 0;
    const double pixels = which == AxisX ? fitPlot_.width() : fitPlot_.height();
    if (type_ == Line && maxPointCount() <= MaxPointsMarked && pixels > 4 * EndPointRoom) {
        const double room = (hi - lo) * EndPointRoom / (pixels - 2 * EndPointRoom);
        below = which == AxisX ? room : 0;
        above = which == AxisX || !axes_[AxisY].max ? room : 0;
    }
    return {lo - below, hi + above, chooseMarks(which, lo, hi, lo, lo - below, hi + above)};
}

// The marks QtCharts draws on an axis without a step: the y axis's follow the
// chart's height.
int Chart2D::tickCount(Axis which) const { return which == AxisY ? std::clamp(height() / 40 + 1, 2, 5) : 5; }

// A zoom changes the ranges: the marks follow them. A set interval keeps its
// anchor at the axis's own minimum, as drawn before the zoom.
void Chart2D::applyZoomedMarks()
{
    QChart* chart = view_->chart();
    for (const Axis which : {AxisX, AxisY}) {
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(which == AxisX ? Qt::Horizontal : Qt::Vertical).value(0));
        if (!axis) continue;
        const double lo = axis->min(), hi = axis->max();
        chart::ChartItems::setRangeAndMarks(axis, lo, hi, chooseMarks(which, lo, hi, axisMin(which), lo, hi));
    }
}

void Chart2D::layoutNow() const
{
    auto* self = const_cast<Chart2D*>(this);
    ensureView();
    if (dirty_) self->rebuild();
    if (view_->geometry() != rect() && !fitting_) self->fitToSize();
    view_->fitChart();
}

// --- positions ----------------------------------------------------------------------

QRectF Chart2D::plotArea() const
{
    layoutNow();
    return view_->chart()->plotArea().translated(view_->chart()->pos());
}

QPointF Chart2D::toPixel(double x, double y) const
{
    const QRectF area = plotArea();
    const auto [x0, x1] = visibleRange(AxisX);
    const auto [y0, y1] = visibleRange(AxisY);
    return {area.left() + (x - x0) / (x1 - x0) * area.width(), area.bottom() - (y - y0) / (y1 - y0) * area.height()};
}

std::optional<QRectF> Chart2D::barRect(int series, int point) const
{
    const auto v = value(series, point);
    if (!v || type_ != Bar || seriesCount() < 1) return std::nullopt;
    const double each = BarWidth / seriesCount();
    const double left = point - BarWidth / 2 + (series - 1) * each;
    return QRectF(toPixel(left, *v), toPixel(left + each, 0)).normalized();
}

std::optional<QPointF> Chart2D::pixelOf(int series, int point) const
{
    const auto v = value(series, point);
    if (!v || type_ == Pie) return std::nullopt;
    if (type_ == Bar) {
        const QRectF r = *barRect(series, point);
        return QPointF(r.center().x(), *v >= 0 ? r.top() : r.bottom());
    }
    return toPixel(point, *v);
}

Chart2D::Pick Chart2D::nearestPoint(const QPoint& pixel) const
{
    Pick best;
    if (type_ == Pie) return best;
    const auto [x0, x1] = visibleRange(AxisX);
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int s = 1; s <= seriesCount(); ++s) {
        for (int k = 1; k <= pointCount(s); ++k) {
            if (!value(s, k) || k < x0 || k > x1) continue;
            const double d = type_ == Bar ? DistanceToRect(pixel, *barRect(s, k))
                                          : std::hypot(pixel.x() - pixelOf(s, k)->x(), pixel.y() - pixelOf(s, k)->y());
            if (d < bestDistance) {
                bestDistance = d;
                best = {s, k, int(std::lround(d))};
            }
        }
    }
    return best;
}

// --- floating labels ----------------------------------------------------------------

Chart2D::FloatingLabel* Chart2D::findLabel(const QString& name) const
{
    for (const auto& l : labels_)
        if (l->name == name) return l.get();
    return nullptr;
}

void Chart2D::addLabel(const FloatingLabel& label)
{
    if (FloatingLabel* existing = findLabel(label.name)) *existing = label;
    else labels_.push_back(std::make_unique<FloatingLabel>(label));
    labelsChanged();
}

const Chart2D::FloatingLabel* Chart2D::label(const QString& name) const { return findLabel(name); }

bool Chart2D::setLabelText(const QString& name, const QString& text)
{
    FloatingLabel* l = findLabel(name);
    if (!l) return false;
    l->text = text;
    labelsChanged();
    return true;
}

bool Chart2D::attachLabel(const QString& name, int series, int point)
{
    FloatingLabel* l = findLabel(name);
    if (!l) return false;
    l->series = series;
    l->point = point;
    labelsChanged();
    return true;
}

bool Chart2D::setLabelPlacement(const QString& name, int placement)
{
    FloatingLabel* l = findLabel(name);
    if (!l) return false;
    l->placement = placement;
    labelsChanged();
    return true;
}

QRect Chart2D::labelBox(const FloatingLabel& l) const
{
    if (l.text.isEmpty()) return {};
    const auto at = pixelOf(l.series, l.point);
    if (!at) return {};
    QFont f = font();
    f.setPointSizeF(l.fontSize > 0 ? l.fontSize : f.pointSizeF());
    const QSize text = QFontMetrics(f).size(Qt::TextSingleLine, l.text);
    const QSize box = text + QSize(2 * LabelPadding, 2 * LabelPadding);
    const QPoint p = at->toPoint();
    const QRect right(QPoint(p.x() + l.offset, p.y() - l.offset - box.height()), box);
    const QRect left(QPoint(p.x() - l.offset - box.width(), p.y() - l.offset - box.height()), box);
    // The label stays inside the plot: above the point when there is room,
    // else below it, else beside it; never cut at the plot's edge.
    QRect plot = plotArea().toAlignedRect().intersected(rect());
    if (plot.isEmpty()) plot = rect();
    QRect r;
    if (l.placement == 1) r = right;
    else if (l.placement == 2) r = left;
    else r = right.right() <= plot.right() ? right : left;
    if (r.top() < plot.top()) {
        r.moveTop(p.y() + l.offset);
        if (r.bottom() > plot.bottom()) r.moveTop(p.y() - box.height() / 2);
    }
    if (r.right() > plot.right()) r.moveRight(plot.right());
    if (r.left() < plot.left()) r.moveLeft(plot.left());
    if (r.bottom() > plot.bottom()) r.moveBottom(plot.bottom());
    if (r.top() < plot.top()) r.moveTop(plot.top());
    return r;
}

QRect Chart2D::labelRect(const QString& name) const
{
    const FloatingLabel* l = findLabel(name);
    return l ? labelBox(*l) : QRect();
}

int Chart2D::shownLabelAngle() const { return fit_.levelLabels ? 0 : pointLabelAngle_; }

int Chart2D::pointLabelExtent() const { return labelExtent(shownLabelAngle()); }

int Chart2D::labelExtent(int angle) const
{
    const QFontMetrics fm(pointLabelFont_);
    // Level labels take the font's height whatever their widths.
    if (angle == 0) return fm.height();
    if (!widestLabel_) {
        int widest = 0;
        for (const QString& t : pointLabels_)
            if (!t.isEmpty()) widest = std::max(widest, fm.horizontalAdvance(t));
        widestLabel_ = widest;
    }
    const double a = std::abs(angle) * std::numbers::pi / 180.0;
    return int(std::ceil(*widestLabel_ * std::sin(a) + fm.height() * std::cos(a)));
}

int Chart2D::labelWidth(const QString& text) const
{
    if (const auto it = labelWidths_.constFind(text); it != labelWidths_.cend()) return *it;
    // Kept to a bound: labels that never come back are let go.
    if (labelWidths_.size() >= MaxLabelWidthsKept) labelWidths_.clear();
    const int w = QFontMetrics(pointLabelFont_).horizontalAdvance(text);
    labelWidths_.insert(text, w);
    return w;
}

QVector<Chart2D::OverlayText> Chart2D::overlayTexts() const
{
    QVector<OverlayText> texts;
    if (type_ == Pie) return texts;
    if (fit_.yNumbers) appendYNumbers(texts);
    if (pointLabels_.isEmpty() || !fit_.pointLabels) return texts;
    const QRectF area = plotArea();
    const auto [x0, x1] = visibleRange(AxisX);
    const QFontMetrics fm(pointLabelFont_);
    const double angle = shownLabelAngle();
    const double sinA = std::abs(std::sin(angle * std::numbers::pi / 180.0));
    const double top = area.bottom() + LabelGap + fit_.drop;
    // Two written labels stand at least a character apart.
    const double gap = std::max(2, fm.averageCharWidth());
    const double pixelsPerPoint = area.width() / (x1 - x0);
    // A turned label's room along the axis is that of its height.
    const double turnedHalf = fm.height() / (2.0 * std::max(sinA, 0.2));
    // A level label is no narrower than four fifths of its characters'
    // advances added up (kerning takes less than that).
    QHash<QChar, int> advances;
    const auto leastWidth = [&](const QString& text) {
        int sum = 0;
        for (const QChar c : text) {
            auto it = advances.constFind(c);
            if (it == advances.cend()) it = advances.insert(c, fm.horizontalAdvance(c));
            sum += *it;
        }
        return 0.8 * sum;
    };
    double lastEdge = -std::numeric_limits<double>::infinity();
    for (int k = std::max(1, int(std::ceil(x0))); k <= pointLabels_.size() && k <= x1; ++k) {
        const QString& text = pointLabels_[k - 1];
        if (text.isEmpty()) continue;
        const double x = area.left() + (k - x0) * pixelsPerPoint;
        // A label that would overlap the one before it even at its least
        // width is left out unmeasured.
        if (x < lastEdge + gap || (angle != 0 && x - turnedHalf < lastEdge + gap)) continue;
        if (angle == 0 && x - leastWidth(text) / 2 < lastEdge + gap) continue;
        // Horizontal room the label takes along the axis.
        const int w = labelWidth(text);
        const double half = angle == 0 ? w / 2.0 : turnedHalf;
        if (x - half < lastEdge + gap) continue;
        lastEdge = x + half;
        OverlayText t{text, pointLabelFont_, QPointF(x, top), angle, {}, Qt::AlignCenter};
        if (angle == 0) {
            t.rect = QRectF(-w / 2.0, 0, w, fm.height());
        } else {
            t.rect = QRectF(-w, -fm.height() / 2.0, w, fm.height());
            t.flags = Qt::AlignRight | Qt::AlignVCenter;
        }
        texts.append(t);
    }
    // The x axis's title, centred under the labels and inside the chart.
    if (const QString title = xTitleShown(); !title.isEmpty()) {
        const QFontMetrics tm(font());
        const int w = tm.horizontalAdvance(title);
        const double x = std::clamp(area.center().x(), w / 2.0 + ChartMargin, width() - w / 2.0 - ChartMargin);
        texts.append({title, font(), QPointF(x, top + pointLabelExtent() + LabelGap), 0,
                      QRectF(-w / 2.0, 0, w, tm.height()), Qt::AlignCenter, true});
    }
    return texts;
}

// The y axis's numbers the chart writes itself: right-aligned beside the
// plot at their marks, the lowest first, each inside the chart and clear of
// the one below it.
void Chart2D::appendYNumbers(QVector<OverlayText>& texts) const
{
    const QRectF area = plotArea();
    auto* axis = qobject_cast<QValueAxis*>(view_->chart()->axes(Qt::Vertical).value(0));
    const double lo = axis->min(), hi = axis->max();
    const QFontMetrics fm(font());
    const int h = fm.height();
    double lowestTop = std::numeric_limits<double>::infinity();
    for (const double mark : MarkValues(lo, hi, axis)) {
        const QString text = NumberText(mark);
        const int w = fm.horizontalAdvance(text);
        const double y = area.bottom() - (mark - lo) / (hi - lo) * area.height();
        const double top = std::clamp(y - h / 2.0, 0.0, std::max(0.0, height() - double(h)));
        if (top + h > lowestTop) continue;
        lowestTop = top;
        OverlayText t{text, font(), QPointF(area.left() - NumberPadding, top), 0, QRectF(-w, 0, w, h),
                      Qt::AlignRight | Qt::AlignVCenter};
        t.yNumber = true;
        texts.append(t);
    }
}

// The room beside the plot the chart's own y numbers take.
int Chart2D::yNumbersWidth() const
{
    const chart::AxisPlan plan = planAxis(AxisY);
    const QFontMetrics fm(font());
    int widest = 0;
    for (const double mark : MarkValues(plan.lo, plan.hi, plan.marks.anchor, plan.marks.step, tickCount(AxisY)))
        widest = std::max(widest, fm.horizontalAdvance(NumberText(mark)));
    return widest + int(NumberPadding);
}

QVector<Chart2D::PaintedText> Chart2D::paintedTexts() const
{
    QVector<PaintedText> texts;
    for (const OverlayText& t : overlayTexts()) texts.append({t.text, t.box(), t.yNumber});
    for (const auto& l : labels_)
        if (const QRect box = labelBox(*l); !box.isEmpty()) texts.append({l->text, QPolygonF(QRectF(box))});
    return texts;
}

void Chart2D::paintOverlay(QPainter* painter)
{
    // The texts and the zero line are drawn on the chart's own ground, in the
    // ink that reads on it whatever the desktop's colours.
    const QBrush ground = view_->chart()->backgroundBrush();
    const QGradient* shade = ground.gradient();
    const QColor ink = InkOn(shade && !shade->stops().isEmpty() ? shade->stops().constFirst().second : ground.color());
    if (type_ != Pie) {
        const QRectF area = plotArea();
        const auto [x0, x1] = visibleRange(AxisX);
        const auto [y0, y1] = visibleRange(AxisY);
        const double origin = axes_[AxisY].origin;
        if (origin > y0 && origin < y1) {
            painter->setPen(QPen(ink, 1));
            const double y = toPixel(x0, origin).y();
            painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
    }
    for (const OverlayText& t : overlayTexts()) {
        painter->save();
        painter->setFont(t.font);
        painter->setPen(ink);
        painter->translate(t.origin);
        painter->rotate(-t.angle);
        painter->drawText(t.rect, t.flags, t.text);
        painter->restore();
    }
    for (const auto& l : labels_) {
        const QRect box = labelBox(*l);
        if (box.isEmpty()) continue;
        painter->save();
        QFont f = font();
        f.setPointSizeF(l->fontSize > 0 ? l->fontSize : f.pointSizeF());
        painter->setFont(f);
        painter->fillRect(box, l->background);
        painter->setPen(l->foreground);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->drawText(box, Qt::AlignCenter, l->text);
        painter->restore();
    }
}

// --- zoom, print, picture -----------------------------------------------------------

void Chart2D::zoomTo(const QRectF& pixels)
{
    layoutNow();
    const QRectF area = plotArea();
    const QRectF box = pixels.intersected(area);
    if (box.width() < 1 || box.height() < 1) return;
    view_->chart()->zoomIn(box.translated(-view_->chart()->pos()));
    applyZoomedMarks();
    view_->viewport()->update();
}

void Chart2D::zoomReset()
{
    if (!view_) return;   // nothing drawn, nothing zoomed
    unzoom();
    applyZoomedMarks();
    view_->viewport()->update();
}

// The fine step of a zoomed range would mark the whole range thousands of
// times: the marks are set to a count before the ranges come back.
void Chart2D::unzoom()
{
    QChart* chart = view_->chart();
    if (!chart->isZoomed()) return;
    for (QAbstractAxis* axis : chart->axes())
        if (auto* values = qobject_cast<QValueAxis*>(axis); values && values->tickType() != QValueAxis::TicksFixed)
            values->setTickType(QValueAxis::TicksFixed);
    chart->zoomReset();
}

bool Chart2D::isZoomed() const { return view_ && view_->chart()->isZoomed(); }

QPrinter* Chart2D::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    return printer_.get();
}

bool Chart2D::print(const QString& caption)
{
    return PrintThroughDoor(printer(), caption, QStringLiteral("The graph could not be printed"), [this](QPainter& painter, QPrinter&) {
        layoutNow();
        const QRect page = painter.viewport();
        const double scale = std::min(double(page.width()) / width(), double(page.height()) / height());
        painter.scale(scale, scale);
        render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

QImage Chart2D::picture(int pictureWidth)
{
    const QSize shown = size();
    const bool resized = pictureWidth > 0 && pictureWidth != shown.width();
    if (resized) resize(pictureWidth, shown.height());
    layoutNow();
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    render(&image);
    if (resized) {
        resize(shown);
        layoutNow();
    }
    return image;
}

bool Chart2D::saveJpeg(const QString& path, int pictureWidth, int quality)
{
    return picture(pictureWidth).save(path, "JPG", std::clamp(quality, 0, 100));
}

// --- hover labels -------------------------------------------------------------------

ChartHoverLabel::ChartHoverLabel(Chart2D* chart, const QString& labelName, QTimer* timer, int maxDistance,
                                 Formatter formatter)
    : QObject(chart), chart_(chart), name_(labelName), timer_(timer), maxDistance_(maxDistance),
      formatter_(std::move(formatter))
{
    timer_->setSingleShot(true);
    connect(chart_, &Chart2D::mouseMoved, this, [this](const QPoint& pixel) { hover(pixel); });
    clearOn(timer_);
}

void ChartHoverLabel::setPlacementByX(int left, int right, int threshold)
{
    byX_ = true;
    left_ = left;
    right_ = right;
    threshold_ = threshold;
}

void ChartHoverLabel::clearOn(QTimer* timer)
{
    connect(timer, &QTimer::timeout, this, &ChartHoverLabel::clear);
}

bool ChartHoverLabel::hover(const QPoint& pixel)
{
    const Chart2D::Pick pick = chart_->nearestPoint(pixel);
    if (pick.series < 1 || pick.point < 1 || pick.distance > maxDistance_) return false;
    const auto v = chart_->value(pick.series, pick.point);
    if (!v) return false;
    chart_->setLabelText(name_, formatter_ ? formatter_(*chart_, pick.series, pick.point, *v) : QString::number(*v));
    chart_->attachLabel(name_, pick.series, pick.point);
    if (byX_) chart_->setLabelPlacement(name_, pixel.x() < threshold_ ? left_ : right_);
    if (!timer_->isActive()) timer_->start();
    return true;
}

void ChartHoverLabel::clear() { chart_->setLabelText(name_, QString()); }

ChartHoverLabel* AddValueHoverLabel(Chart2D* chart, QTimer* timer, int maxDistance, ChartHoverLabel::Formatter formatter)
{
    Chart2D::FloatingLabel onBar;
    onBar.name = QStringLiteral("OnBar");
    onBar.background = QColor(255, 255, 192);
    onBar.foreground = Qt::black;
    onBar.fontSize = 8;
    onBar.offset = 14;
    onBar.placement = 16;
    chart->addLabel(onBar);
    return new ChartHoverLabel(chart, onBar.name, timer, maxDistance, std::move(formatter));
}

ChartHoverLabel* AddValueHoverLabel(Chart2D* chart, QTimer* timer)
{
    return AddValueHoverLabel(chart, timer, 2, [](const Chart2D&, int, int, double value) {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value, 'g', QLocale::FloatingPointShortest);
    });
}

} // namespace qv
