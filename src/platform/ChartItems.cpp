#include "platform/ChartItems.h"

#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace qv::chart {

namespace {

// Room (pixels) a wrapped title's line keeps to spare: QtCharts measures it
// with the margin of its text item.
constexpr double TitleSlack = 4;

bool CutShort(const QString& text)
{
    return text.contains(QLatin1String("...")) || text.contains(QChar(0x2026));
}

// The text items under an item, found by walking its children: asking the
// scene for its items would bring its index up to date, which measures the
// shape of every line drawn (thousands of points).
QList<QGraphicsTextItem*> TextItems(QGraphicsItem* item)
{
    QList<QGraphicsTextItem*> texts;
    QList<QGraphicsItem*> pending{item};
    while (!pending.isEmpty()) {
        QGraphicsItem* next = pending.takeLast();
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(next)) texts << text;
        pending << next->childItems();
    }
    return texts;
}

// The room a text item's text fills, without the margin of its document.
QRectF TextBox(const QGraphicsTextItem* text)
{
    const double m = text->document()->documentMargin();
    return text->sceneBoundingRect().adjusted(m, m, -m, -m);
}

} // namespace

int MarkCount(double lo, double hi, double anchor, double step)
{
    if (!(step > 0)) return 0;
    const double eps = 1e-9 * std::max(1.0, std::abs(hi - lo));
    return std::max(0, int(std::floor((hi - anchor + eps) / step) - std::ceil((lo - anchor - eps) / step)) + 1);
}

QStringList TitleLines(const QString& title, const QFont& font, double width)
{
    const QFontMetricsF fm(font);
    QStringList lines;
    QString line;
    for (const QString& word : title.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width - TitleSlack) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

ChartItems::ChartItems(QChart* chart)
    : chart_(chart), axes_{qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0)),
                           qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0))}
{
}

QRectF ChartItems::plot() const { return chart_->plotArea(); }

void ChartItems::fitTo(const QSizeF& size)
{
    QGraphicsLayout* layout = chart_->layout();
    if (chart_->size() != size) {
        chart_->resize(size);
        if (QGraphicsScene* scene = chart_->scene()) scene->setSceneRect(QRectF(QPointF(0, 0), size));
        // The layout learns of the new size when its request is posted:
        // it is laid out now.
        if (layout) layout->invalidate();
    }
    if (layout && !layout->isActivated()) layout->activate();
}

void ChartItems::layOut(const QSizeF& size)
{
    fitTo(size);
    // The legend lays its entries out (and seen their texts) when its own
    // request is posted: it is laid out now, so that what it shows can be
    // looked at.
    QLegend* legend = chart_->legend();
    if (QGraphicsLayout* entries = legend->layout(); entries && legend->isVisible()) {
        entries->invalidate();
        entries->activate();
    }
    placeLegendBelow(size);
}

void ChartItems::apply(const LayoutPlan& s)
{
    const Fit& fit = s.fit;
    QLegend* legend = chart_->legend();
    if (legend->isVisible() != s.legend) legend->setVisible(s.legend);
    // Above the plot the entries stand in a row; beside it (QtCharts gives
    // it up to 40% of the width) and below it in a column. Below, the legend
    // is placed by the chart, under the room the margin keeps for it.
    const bool below = fit.legend == LegendPlace::Below;
    if (below == legend->isAttachedToChart()) {
        if (below) legend->detachFromChart();
        else legend->attachToChart();
    }
    const Qt::Alignment side = fit.legend == LegendPlace::Above ? Qt::AlignTop
                               : below                           ? Qt::AlignLeft
                                                                 : Qt::AlignRight;
    if (legend->alignment() != side) legend->setAlignment(side);
    QMargins margins = s.margins;
    // A legend below stands under everything else.
    if (s.legend && below) margins.setBottom(margins.bottom() + int(std::ceil(legendColumn().height())) + LabelGap);
    if (chart_->margins() != margins) chart_->setMargins(margins);
    // QtCharts reads a title that looks like markup as rich text: a title
    // such as "Resting <HR>" would draw a rule. Titles are plain text here,
    // broken into lines where the fit wraps them.
    QString title;
    if (fit.titleForm == TitleForm::OneLine) {
        title = s.title.toHtmlEscaped();
    } else if (fit.titleForm == TitleForm::Wrapped) {
        QStringList lines = TitleLines(s.title, chart_->titleFont(), s.size.width() - margins.left() - margins.right());
        for (QString& line : lines) line = line.toHtmlEscaped();
        title = lines.join(QStringLiteral("<br>"));
    }
    if (chart_->title() != title) chart_->setTitle(title);
    if (s.pie) {
        applyPieLabels(fit);
        return;
    }
    for (const Axis which : {AxisX, AxisY}) {
        QValueAxis* axis = axes_[which];
        // Axis titles are plain text too.
        const QString text = s.axisTitles[which].toHtmlEscaped();
        if (axis->titleText() != text) axis->setTitleText(text);
        if (axis->labelsVisible() != s.numbers[which]) axis->setLabelsVisible(s.numbers[which]);
    }
    for (const Axis which : {AxisX, AxisY})
        setRangeAndMarks(axes_[which], s.axes[which].lo, s.axes[which].hi, s.axes[which].marks);
}

// Pie slices label themselves beside the pie, or, short of room, in the legend.
void ChartItems::applyPieLabels(const Fit& fit)
{
    auto* pie = qobject_cast<QPieSeries*>(chart_->series().value(0));
    if (!pie) return;
    if (pie->pieSize() != fit.pieSize) pie->setPieSize(fit.pieSize);
    for (QPieSlice* slice : pie->slices()) {
        // A slice of nothing has no room for its label: shown, it would
        // sit on the labels of the others (all of them, when all are 0).
        const bool shown = fit.sliceLabels && slice->value() > 0 && !slice->label().isEmpty();
        if (slice->isLabelVisible() != shown) slice->setLabelVisible(shown);
    }
}

// The room a legend takes as a column: its widest entry, its entries' heights.
QSizeF ChartItems::legendColumn() const
{
    QLegend* legend = chart_->legend();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    legend->layout()->getContentsMargins(&left, &top, &right, &bottom);
    // The legend's own size is that of its largest entry, with its margins.
    const QSizeF entry = legend->effectiveSizeHint(Qt::PreferredSize) - QSizeF(left + right, top + bottom);
    int entries = 0;
    for (const QLegendMarker* marker : legend->markers()) entries += marker->isVisible();
    return {entry.width() + left + right, entry.height() * std::max(1, entries) + top + bottom};
}

// A legend below the plot stands centred in the room the margin keeps under it.
void ChartItems::placeLegendBelow(const QSizeF& size)
{
    QLegend* legend = chart_->legend();
    if (legend->isAttachedToChart() || !legend->isVisible()) return;
    const QSizeF column = legendColumn();
    const double w = std::min(column.width(), size.width() - 2.0 * ChartMargin);
    legend->setGeometry(QRectF((size.width() - w) / 2, size.height() - ChartMargin - column.height(), w, column.height()));
    legend->update();
}

// QtCharts makes the items of every mark as soon as a range or a step
// changes: a wide range met with the narrow step of the one before would
// make thousands of them. The step is set first when it grows, last when it
// shrinks.
void ChartItems::setRangeAndMarks(QValueAxis* axis, double lo, double hi, const Marks& marks)
{
    const auto setRange = [&] {
        if (axis->min() != lo || axis->max() != hi) axis->setRange(lo, hi);
    };
    if (!(marks.step > 0)) {
        if (axis->tickType() != QValueAxis::TicksFixed) axis->setTickType(QValueAxis::TicksFixed);
        setRange();
        return;
    }
    const auto setStep = [&] {
        if (axis->tickAnchor() != marks.anchor) axis->setTickAnchor(marks.anchor);
        if (axis->tickInterval() != marks.step) axis->setTickInterval(marks.step);
    };
    const bool shrinks = axis->tickType() == QValueAxis::TicksDynamic && marks.step < axis->tickInterval();
    if (shrinks) {
        setRange();
        setStep();
    } else {
        setStep();
        setRange();
    }
    if (axis->tickType() != QValueAxis::TicksDynamic) axis->setTickType(QValueAxis::TicksDynamic);
}

// Whether the axes stand as the plot laid out last would have them.
bool ChartItems::axesStand(const AxisPlan plans[2]) const
{
    const QRectF plot = chart_->plotArea();
    for (const Axis which : {AxisX, AxisY}) {
        const QValueAxis* axis = axes_[which];
        const AxisPlan& plan = plans[which];
        // A range within a pixel's fraction of the plan draws the same.
        const double pixels = which == AxisX ? plot.width() : plot.height();
        const double near = (plan.hi - plan.lo) * std::max(1e-6, 0.25 / std::max(1.0, pixels));
        if (std::abs(axis->min() - plan.lo) > near || std::abs(axis->max() - plan.hi) > near) return false;
        if (plan.marks.step > 0 ? axis->tickType() != QValueAxis::TicksDynamic || axis->tickInterval() != plan.marks.step
                                      || axis->tickAnchor() != plan.marks.anchor
                                : axis->tickType() != QValueAxis::TicksFixed)
            return false;
    }
    return true;
}

Measured ChartItems::measure(const Given& given) const
{
    Measured seen;
    QLegend* legend = chart_->legend();
    const QRectF plot = chart_->plotArea();
    const QSizeF size = chart_->size();
    const double line = QFontMetrics(given.font).height();
    // QtCharts keeps a plot of some least size whatever the margins: then
    // it reaches into the room kept for the texts around it.
    const QRectF inside = QRectF(QPointF(0, 0), size).marginsRemoved(QMarginsF(chart_->margins())).adjusted(-1, -1, 1, 1);
    seen.small = std::min(plot.width(), plot.height()) < line || !inside.contains(plot);
    // The texts meant, so that a text ending in "..." of its own is whole.
    QStringList legendTexts, sliceTexts;
    if (legend->isVisible())
        for (const QLegendMarker* marker : legend->markers()) legendTexts << marker->label();
    int slicesMeant = 0, slicesShown = 0;
    const bool pie = given.pie;
    auto* slices = pie ? qobject_cast<QPieSeries*>(chart_->series().value(0)) : nullptr;
    if (slices)
        for (const QPieSlice* slice : slices->slices()) {
            sliceTexts << slice->label();
            slicesMeant += slice->isLabelVisible();
        }
    int shown[2] = {0, 0};
    QList<QRectF> sliceBoxes;
    const QRectF legendRoom = legend->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    for (QGraphicsTextItem* text : TextItems(chart_)) {
        if (!text->isVisible()) continue;
        const QString t = text->toPlainText();
        if (t.isEmpty()) continue;
        const bool ellipsis = CutShort(t);
        if (legend->isAncestorOf(text)) {
            // An entry is cut to "...", or left outside a column too long
            // for the legend's room (QtCharts clips it there).
            seen.legend |= (ellipsis && !legendTexts.contains(t)) || !legendRoom.contains(TextBox(text));
            continue;
        }
        QGraphicsItem* parent = text->parentItem();
        // The chart's title stands level above the plot, its lines broken
        // where it is wrapped.
        const bool title = parent == chart_ && text->rotation() == 0
                           && (pie || text->sceneBoundingRect().center().y() < plot.top());
        if (title) {
            if (ellipsis && t.simplified() != given.title.simplified()) {
                seen.title = true;
                const QMargins m = chart_->margins();
                seen.titleLines = int(TitleLines(given.title, chart_->titleFont(), size.width() - m.left() - m.right()).size());
            }
            continue;
        }
        if (pie) {
            ++slicesShown;
            seen.slices |= ellipsis && !sliceTexts.contains(t);
            // Labels of neighbouring thin slices may land on each other.
            const QRectF box = TextBox(text);
            for (const QRectF& other : sliceBoxes) seen.slices |= box.intersects(other);
            sliceBoxes.append(box);
            continue;
        }
        // The numbers of an axis are grouped; its title stands alone, turned
        // on the y axis.
        if (parent && parent->type() == QGraphicsItemGroup::Type) {
            const Axis which = text->sceneBoundingRect().center().x() < plot.left() ? AxisY : AxisX;
            if (ellipsis) seen.numbers[which] = true;
            else ++shown[which];
        } else {
            const Axis which = text->rotation() != 0 ? AxisY : AxisX;
            seen.axisTitle[which] |= ellipsis && t != given.axisTitles[which];
        }
    }
    if (pie) {
        seen.slices |= slicesShown < slicesMeant;
        return seen;
    }
    seen.marksStale = !axesStand(given.plans);
    // An axis of two marks or more shows two numbers at least (QtCharts
    // leaves out a y number that would stand on the one below it).
    for (const Axis which : {AxisX, AxisY}) {
        const QValueAxis* axis = axes_[which];
        seen.marks[which] = axis->tickType() == QValueAxis::TicksDynamic
                                ? MarkCount(axis->min(), axis->max(), axis->tickAnchor(), axis->tickInterval())
                                : axis->tickCount();
        if (axis->labelsVisible() && shown[which] < std::min(2, seen.marks[which])) seen.numbers[which] = true;
    }
    if (given.yNumbersPainted) {
        const int written = int(std::count_if(given.painted.begin(), given.painted.end(),
                                              [](const Painted& p) { return p.kind == Painted::YNumber; }));
        seen.numbers[AxisY] = written < std::min(2, seen.marks[AxisY]);
    }
    if (!given.pointLabels) return seen;
    // Point labels stay inside the chart and below the lowest number of the
    // y axis; the x axis's title fits the chart's width.
    for (const Painted& p : given.painted) {
        const QRectF& r = p.bounds;
        if (p.kind == Painted::YNumber) continue;
        if (p.kind == Painted::AxisTitle) {
            seen.xTitleWide |= r.width() > size.width() - 2 * ChartMargin;
            seen.xTitleBelow |= r.bottom() > size.height();
            continue;
        }
        seen.labelsLeft = std::max(seen.labelsLeft, -r.left());
        seen.labelsRight = std::max(seen.labelsRight, r.right() - size.width());
        seen.labelsBelow |= r.bottom() > size.height();
        seen.labelsBesideNumbers |= r.left() < plot.left();
    }
    return seen;
}

HeldLines::HeldLines(QChart* chart, int most)
{
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() > most) {
            held_.emplace_back(line, line->points());
            line->replace(QList<QPointF>());
        }
}

HeldLines::~HeldLines()
{
    for (auto& [line, points] : held_) line->replace(points);
}

} // namespace qv::chart
