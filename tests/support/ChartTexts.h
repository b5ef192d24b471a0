// The texts of a chart as a person reads them: every text the chart shows now
// (the items QtCharts lays out in the chart's scene: the title, axis numbers
// and titles, legend entries and slice labels; and the texts the chart paints
// over them: point labels, its axis title under them, floating labels) must be
// drawn whole: no ellipsis the chart was not given, inside the chart, on no
// other text nor crowding one. And what the chart was given is there: an axis
// with data shows two numbers at least, every slice label and legend entry
// shows, and the title, the axis titles and the point labels show wherever
// the chart has room for them.
#pragma once

#include "platform/Chart2D.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QTextDocument>

namespace qv::test {

struct ChartText {
    enum Kind { Other, XNumber, YNumber };
    QString text;
    QPolygonF box;   // the room the text fills, in the chart's pixels
    Kind kind = Other;
};

inline QChartView* ChartViewOf(Chart2D& chart) { return qobject_cast<QChartView*>(chart.canvas()->parentWidget()); }

// Every text the chart shows at its present size.
inline QVector<ChartText> ShownChartTexts(Chart2D& chart)
{
    chart.refresh();
    const QRectF plot = chart.plotArea();   // lays the chart out
    QChartView* view = ChartViewOf(chart);
    QLegend* legend = view->chart()->legend();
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
        // An axis keeps its numbers in a group of their own.
        ChartText::Kind kind = ChartText::Other;
        if (item->parentItem() && item->parentItem()->type() == QGraphicsItemGroup::Type && !legend->isAncestorOf(item))
            kind = box.boundingRect().center().x() < plot.left() ? ChartText::YNumber : ChartText::XNumber;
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

// An axis title as a chart may shorten it: without its closing bracketed
// part ("Elapsed Time (minutes)" to "Elapsed Time"); the title itself when
// it has none.
inline QString ShortestAxisTitle(const QString& title)
{
    if (!title.endsWith(u')') || !title.contains(u'(')) return title;
    return title.left(title.lastIndexOf(u'(')).trimmed();
}

// The lines of a title wrapped at its blanks to `width`; empty when a word is
// wider than that.
inline QStringList WrappedLines(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF fm(font);
    QStringList lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > width) return {};
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + u' ' + word) <= width) lines.last() += u' ' + word;
        else lines << word;
    }
    return lines;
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
    // The room the chart would have for a text it left out: the plot keeps
    // the height of two numbers beside it, as QtCharts shares a y axis's
    // length among its numbers (four pixels above and below each).
    const bool pie = chart.chartType() == Chart2D::Pie;
    const QRectF plot = chart.plotArea();
    const QFontMetricsF fm(chart.font());
    const double numberHeight = fm.height() + 2;
    const double twoNumbers = 2 * (numberHeight + 8);
    // A legend left out had room as a column of its entries (a marker and
    // a text each) below the plot.
    if (chart.legendVisible() && !legend->isVisible()) {
        double widest = 0;
        int entries = 0;
        for (int s = 1; s <= chart.seriesCount(); ++s)
            if (!chart.seriesLabel(s).isEmpty()) {
                widest = std::max(widest, fm.horizontalAdvance(chart.seriesLabel(s)) + fm.height() + 10);
                ++entries;
            }
        if (pie || (widest <= chart.width() - 2 * 6 && plot.height() - entries * (fm.height() + 6) >= twoNumbers))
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
    // The title, wrapped at its blanks over three lines at most (a title
    // gives way to a legend that has no room beside it).
    if (const QString title = chart.title().simplified();
        !title.isEmpty() && !shown.contains(title) && !(chart.legendVisible() && legend->isVisible())) {
        QFont bold = chart.font();
        bold.setBold(true);
        const QStringList lines = WrappedLines(title, bold, chart.width() - 2 * 6 - 8);
        if (!lines.isEmpty() && lines.size() <= 3 && plot.height() - lines.size() * QFontMetricsF(bold).height() >= twoNumbers)
            leftOut(QStringLiteral("the title"), title);
    }
    // Point labels, level under the plot, with the y axis keeping its two
    // numbers over the rest of the chart's height.
    const double labelLine = QFontMetricsF(chart.pointLabelFont()).height() + 3;
    bool labelsShown = false;
    for (const QString& label : chart.pointLabels())
        labelsShown |= !label.trimmed().isEmpty() && shown.contains(label.simplified());
    if (labelled && !labelsShown && plot.height() - labelLine >= twoNumbers
        && (chart.height() - 6 - labelLine) / 2 - 8 >= numberHeight)
        leftOut(QStringLiteral("every point label, as"), chart.pointLabels().join(u' ').simplified().left(24));
    // Axis titles, whole or shortened: along the plot's height on the y
    // axis; under the plot (or under its point labels) on the x axis.
    for (const Chart2D::Axis which : {Chart2D::AxisX, Chart2D::AxisY}) {
        const QString title = chart.axisTitle(which).simplified();
        const QString shortest = ShortestAxisTitle(title);
        if (title.isEmpty() || shown.contains(title) || shown.contains(shortest)) continue;
        const double length = fm.horizontalAdvance(shortest) + 8;
        const bool room = which == Chart2D::AxisY
                              ? length <= plot.height() && plot.width() >= twoNumbers
                              : length <= (labelled ? chart.width() - 2 * 6 : plot.width())
                                    && plot.height() - fm.height() >= twoNumbers;
        if (room && (which == Chart2D::AxisY || !labelled || labelsShown))
            leftOut(which == Chart2D::AxisY ? QStringLiteral("the y axis's title") : QStringLiteral("the x axis's title"),
                    title);
    }
    return faults;
}

} // namespace qv::test
