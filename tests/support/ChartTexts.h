// The texts of a chart as a person reads them: every text the chart shows now
// (the items QtCharts lays out in the chart's scene: the title, axis numbers
// and titles, legend entries and slice labels; and the texts the chart paints
// over them: point labels, its axis title under them, floating labels) must be
// drawn whole: no ellipsis the chart was not given, inside the chart, on no
// other text nor crowding one. And what the chart was given is there: an axis
// with data shows two numbers at least, every slice label and legend entry
// shows, and the title, the axis titles and the point labels show wherever
// the chart has room for them. Room is judged from what is drawn: the plot
// as it stands and the sizes of the texts in their fonts, with a plot kept
// tall enough for two numbers a line apart; never from the chart's own
// rules for shortening or wrapping its texts.
#pragma once

#include "platform/Chart2D.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QTextDocument>
#include <algorithm>

namespace qv::test {

struct ChartText {
    enum Kind { Other, XNumber, YNumber };
    QString text;
    QPolygonF box;   // the room the text fills, in the chart's pixels
    Kind kind = Other;
};

inline QChartView* ChartViewOf(Chart2D& chart) { return qobject_cast<QChartView*>(chart.canvas()->parentWidget()); }

// Whether a text reads as a number, as an axis writes them.
inline bool ReadsAsNumber(const QString& text)
{
    bool ok = false;
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

// Every text the chart shows at its present size. An axis's numbers are the
// texts that read as numbers beside the plot (the y axis's, left of it and
// within its height) or under it (the x axis's, within its width).
inline QVector<ChartText> ShownChartTexts(Chart2D& chart)
{
    chart.refresh();
    const QRectF plot = chart.plotArea();   // lays the chart out
    QChartView* view = ChartViewOf(chart);
    QVector<ChartText> texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible() || item->effectiveOpacity() <= 0) continue;
        QString text;
        QRectF room;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) {
            text = t->toPlainText();
            const double margin = t->document()->documentMargin();
            room = t->boundingRect().adjusted(margin, margin, -margin, -margin);
        } else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            text = s->text();
            room = s->boundingRect();
        }
        if (text.trimmed().isEmpty()) continue;
        const QPolygonF box = item->mapToScene(room);
        ChartText::Kind kind = ChartText::Other;
        if (ReadsAsNumber(text)) {
            const QPointF c = box.boundingRect().center();
            if (c.x() < plot.left() && c.y() >= plot.top() - room.height() && c.y() <= plot.bottom() + room.height())
                kind = ChartText::YNumber;
            else if (c.y() > plot.bottom() && c.x() >= plot.left() - room.width() && c.x() <= plot.right() + room.width())
                kind = ChartText::XNumber;
        }
        texts.append({text, box, kind});
    }
    for (const Chart2D::PaintedText& p : chart.paintedTexts())
        texts.append({p.text, p.box, p.yNumber ? ChartText::YNumber : ChartText::Other});
    return texts;
}

// Two level texts side by side (on one line for the most part) with less than
// a few pixels between them read as one.
inline bool Crowded(const QPolygonF& a, const QPolygonF& b)
{
    const auto level = [](const QPolygonF& p) {
        const QRectF r = p.boundingRect();
        for (const QPointF& q : p)
            if ((std::abs(q.x() - r.left()) > 0.5 && std::abs(q.x() - r.right()) > 0.5)) return false;
        return true;
    };
    if (!level(a) || !level(b)) return false;
    const QRectF ra = a.boundingRect(), rb = b.boundingRect();
    const bool sideBySide =
        std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) > std::min(ra.height(), rb.height()) / 2;
    const double gap = std::max(ra.left(), rb.left()) - std::min(ra.right(), rb.right());
    return sideBySide && gap >= 0 && gap < 4;
}

// The texts a chart was given to show: one of them may end in "..." of its own.
inline QStringList GivenChartTexts(const Chart2D& chart)
{
    QStringList given{chart.title().simplified(), chart.axisTitle(Chart2D::AxisX), chart.axisTitle(Chart2D::AxisY)};
    for (int s = 1; s <= chart.seriesCount(); ++s) given << chart.seriesLabel(s);
    given << chart.pointLabels();
    return given;
}

inline bool HasData(const Chart2D& chart)
{
    for (int s = 1; s <= chart.seriesCount(); ++s)
        for (int k = 1; k <= chart.pointCount(s); ++k)
            if (chart.value(s, k)) return true;
    return false;
}

// Whether a text shown is a title or the title shortened: its leading words.
inline bool ShowsTitle(const QString& shown, const QString& title)
{
    if (shown.isEmpty() || ReadsAsNumber(shown) || !title.startsWith(shown)) return false;
    return shown.size() == title.size() || title.at(shown.size()) == u' ';
}

// What is wrong with the texts a chart shows, one line a fault, each
// beginning with `name`; empty when every text is whole and every text the
// chart has room for shows.
inline QStringList ChartTextFaults(Chart2D& chart, const QString& name)
{
    const QVector<ChartText> texts = ShownChartTexts(chart);
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(chart.size())).adjusted(-1, -1, 1, 1);
    const QStringList given = GivenChartTexts(chart);
    // Two texts overlap when they share more than their outer pixel.
    const auto inner = [](const QPolygonF& box) {
        const QPointF c = box.boundingRect().center();
        QPolygonF shrunk;
        for (const QPointF& p : box) {
            const QPointF d = p - c;
            const double length = std::hypot(d.x(), d.y());
            shrunk << (length > 1.5 ? p - d * (1.5 / length) : c);
        }
        return shrunk;
    };
    QStringList faults;
    QStringList shown;
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < texts.size(); ++i) {
        const ChartText& t = texts[i];
        shown << t.text.simplified();
        const QString quoted = QStringLiteral("%1: \"%2\"").arg(name, t.text);
        const bool ellipsis = t.text.contains(QChar(0x2026)) || t.text.contains(QLatin1String("..."));
        if (ellipsis && !given.contains(t.text.simplified()) && !given.contains(t.text))
            faults << quoted + QStringLiteral(" is cut to an ellipsis");
        else
            ++numbers[t.kind];
        const QRectF r = t.box.boundingRect();
        if (!area.contains(r))
            faults << quoted + QStringLiteral(" at (%1,%2 %3x%4) leaves the chart of %5x%6")
                                   .arg(r.x(), 0, 'f', 0).arg(r.y(), 0, 'f', 0).arg(r.width(), 0, 'f', 0)
                                   .arg(r.height(), 0, 'f', 0).arg(chart.width()).arg(chart.height());
        for (int j = 0; j < i; ++j) {
            if (inner(t.box).intersects(inner(texts[j].box)))
                faults << quoted + QStringLiteral(" overlaps \"%1\"").arg(texts[j].text);
            else if (Crowded(t.box, texts[j].box))
                faults << quoted + QStringLiteral(" crowds \"%1\"").arg(texts[j].text);
        }
    }
    // A slice with a share shows its label (beside it or in the legend); a
    // legend asked for shows every entry; each shows once for each place.
    QChartView* view = ChartViewOf(chart);
    QStringList meant;
    QLegend* legend = view->chart()->legend();
    // The room the chart would have for a text it left out: the plot, as
    // drawn, less the text's own size in its font, keeps room for two
    // numbers a line apart; a text needs a line's height of room to spare
    // on each side of it across the chart.
    const bool pie = chart.chartType() == Chart2D::Pie;
    const QRectF plot = chart.plotArea();
    const QFontMetricsF fm(chart.font());
    const double line = fm.height();
    const double leastPlot = 3 * line;
    const double across = chart.width() - 2 * line;
    // A legend left out had room as a column of its entries below the plot,
    // each a marker and its text on a line and a half or so: the text's
    // width and three lines' heights across, two lines down.
    if (chart.legendVisible() && !legend->isVisible()) {
        double widest = 0;
        int entries = 0;
        for (int s = 1; s <= chart.seriesCount(); ++s)
            if (!chart.seriesLabel(s).isEmpty()) {
                widest = std::max(widest, fm.horizontalAdvance(chart.seriesLabel(s)) + 3 * line);
                ++entries;
            }
        if (pie || (widest <= across && plot.height() - entries * 2 * line >= leastPlot))
            faults << name + QStringLiteral(": the legend is left out, though the chart has room for it");
    }
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices()) {
                if (slice->value() <= 0 || slice->label().isEmpty()) continue;
                if (slice->isLabelVisible()) meant << slice->label();
                else if (!legend->isVisible()) faults << QStringLiteral("%1: \"%2\" is not shown").arg(name, slice->label());
            }
    if (legend->isVisible()) {
        for (QLegendMarker* marker : legend->markers())
            if (marker->isVisible() && !marker->label().isEmpty()) meant << marker->label();
        // An entry outside the legend's room is clipped by it.
        const QRectF room = legend->sceneBoundingRect().adjusted(-1, -1, 1, 1);
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item);
                t && t->isVisible() && legend->isAncestorOf(t) && !t->toPlainText().trimmed().isEmpty()) {
                const double m = t->document()->documentMargin();
                if (!room.contains(t->sceneBoundingRect().adjusted(m, m, -m, -m)))
                    faults << QStringLiteral("%1: \"%2\" stands outside its legend").arg(name, t->toPlainText());
            }
    }
    QStringList unclaimed = shown;
    for (const QString& text : meant) {
        if (unclaimed.removeOne(text.simplified())) continue;
        faults << QStringLiteral("%1: \"%2\" is not shown").arg(name, text);
    }
    if (pie) return faults;

    const auto leftOut = [&](const QString& what, const QString& text) {
        faults << QStringLiteral("%1: %2 \"%3\" is left out, though the chart has room for it").arg(name, what, text);
    };
    // A value axis with data shows two numbers at least: the y axis, and
    // a line chart's x axis where no point labels stand in for its numbers
    // (a bar chart's points are its categories); an axis a window set to
    // show no numbers is left alone.
    bool labelled = false;
    const auto [x0, x1] = chart.visibleRange(Chart2D::AxisX);
    for (int k = std::max(1, int(std::ceil(x0))); k <= chart.pointLabels().size() && k <= x1; ++k)
        labelled |= !chart.pointLabel(k).trimmed().isEmpty();
    if (HasData(chart)) {
        if (chart.axisNumbersVisible(Chart2D::AxisY) && numbers[ChartText::YNumber] < 2)
            faults << QStringLiteral("%1: the y axis shows %2 numbers").arg(name).arg(numbers[ChartText::YNumber]);
        if (chart.chartType() == Chart2D::Line && chart.pointLabels().isEmpty()
            && chart.axisNumbersVisible(Chart2D::AxisX) && numbers[ChartText::XNumber] < 2)
            faults << QStringLiteral("%1: the x axis shows %2 numbers").arg(name).arg(numbers[ChartText::XNumber]);
    }
    // The title, on one line or wrapped at its blanks over three lines at
    // most (as Qt's text layout wraps it), with a legend or not: its lines
    // come out of the plot's height, and out of the chart's height beside a
    // legend that stands beside the plot (its entries keep their height).
    if (const QString title = chart.title().simplified(); !title.isEmpty() && !shown.contains(title)) {
        QFont bold = chart.font();
        bold.setBold(true);
        const QFontMetricsF tm(bold);
        const QRectF wrapped = tm.boundingRect(QRectF(0, 0, across, 1e6), Qt::TextWordWrap, title);
        double beside = 0;
        if (const QRectF box = legend->sceneBoundingRect();
            legend->isVisible() && box.left() >= plot.right() - 1 && box.top() < plot.bottom() && box.bottom() > plot.top())
            beside = box.height();
        if (wrapped.width() <= across && wrapped.height() <= 3 * tm.lineSpacing() + 1
            && plot.height() - wrapped.height() >= leastPlot && chart.height() - beside - wrapped.height() >= line)
            leftOut(QStringLiteral("the title"), title);
    }
    // Point labels, level under the plot.
    const double labelLine = QFontMetricsF(chart.pointLabelFont()).height();
    bool labelsShown = false;
    for (const QString& label : chart.pointLabels())
        labelsShown |= !label.trimmed().isEmpty() && shown.contains(label.simplified());
    if (labelled && !labelsShown && plot.height() - labelLine >= leastPlot)
        leftOut(QStringLiteral("every point label, as"), chart.pointLabels().join(u' ').simplified().left(24));
    // Axis titles, whole or shortened to their leading words: along the
    // plot's height on the y axis; under the plot (or under its point
    // labels) on the x axis. One left out had room for it whole.
    for (const Chart2D::Axis which : {Chart2D::AxisX, Chart2D::AxisY}) {
        const QString title = chart.axisTitle(which).simplified();
        if (title.isEmpty() || std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return ShowsTitle(t, title); }))
            continue;
        const double length = fm.horizontalAdvance(title);
        const bool room = which == Chart2D::AxisY
                              ? length <= plot.height() && plot.width() - line >= leastPlot
                              : length <= (labelled ? across : plot.width()) && plot.height() - line >= leastPlot;
        if (room && (which == Chart2D::AxisY || !labelled || labelsShown))
            leftOut(which == Chart2D::AxisY ? QStringLiteral("the y axis's title") : QStringLiteral("the x axis's title"),
                    title);
    }
    return faults;
}

} // namespace qv::test
