// The texts of a chart as a person reads them: every text the chart shows now
// (the items QtCharts lays out in the chart's scene: the title, axis numbers
// and titles, legend entries and slice labels; and the texts the chart paints
// over them: point labels, its axis title under them, floating labels) must be
// drawn whole: no ellipsis, inside the chart, on no other text nor crowding
// one, and every slice label and legend entry that is meant to show is there.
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
    QString text;
    QPolygonF box;   // the room the text fills, in the chart's pixels
};

// Every text the chart shows at its present size.
inline QVector<ChartText> ShownChartTexts(Chart2D& chart)
{
    chart.refresh();
    chart.plotArea();   // lays the chart out
    auto* view = qobject_cast<QChartView*>(chart.canvas()->parentWidget());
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
        texts.append({text, item->mapToScene(room)});
    }
    for (const Chart2D::PaintedText& p : chart.paintedTexts()) texts.append({p.text, p.box});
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

// What is wrong with the texts a chart shows, one line a fault, each
// beginning with `name`; empty when every text is whole.
inline QStringList ChartTextFaults(Chart2D& chart, const QString& name)
{
    const QVector<ChartText> texts = ShownChartTexts(chart);
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(chart.size())).adjusted(-1, -1, 1, 1);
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
    for (int i = 0; i < texts.size(); ++i) {
        const ChartText& t = texts[i];
        shown << t.text;
        const QString quoted = QStringLiteral("%1: \"%2\"").arg(name, t.text);
        if (t.text.contains(QChar(0x2026)) || t.text.contains(QLatin1String("...")))
            faults << quoted + QStringLiteral(" is cut to an ellipsis");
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
    auto* view = qobject_cast<QChartView*>(chart.canvas()->parentWidget());
    QStringList meant;
    QLegend* legend = view->chart()->legend();
    if (chart.legendVisible() && !legend->isVisible()) faults << name + QStringLiteral(": the legend is left out");
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices()) {
                if (slice->value() <= 0 || slice->label().isEmpty()) continue;
                if (slice->isLabelVisible()) meant << slice->label();
                else if (!legend->isVisible()) faults << QStringLiteral("%1: \"%2\" is not shown").arg(name, slice->label());
            }
    if (legend->isVisible())
        for (QLegendMarker* marker : legend->markers())
            if (marker->isVisible() && !marker->label().isEmpty()) meant << marker->label();
    for (const QString& text : meant) {
        if (shown.removeOne(text)) continue;
        faults << QStringLiteral("%1: \"%2\" is not shown").arg(name, text);
    }
    return faults;
}

} // namespace qv::test
