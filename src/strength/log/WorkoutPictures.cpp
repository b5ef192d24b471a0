/*
 * Paints the muscle chart into a new pixmap: first a plain body outline, then coloured muscle
 * regions over it, each with its name. Positions are measured from the vertical centre line in
 * units of one twentieth of the height, so the figure keeps its proportions when the pixel size
 * changes. Names of regions off the centre go to the picture's margins with a leader line, and the
 * others are written inside their region.
 */
#include "strength/log/WorkoutPictures.h"

#include "platform/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace qv {

QPixmap MuscleChartPicture()
{
    const int w = TwipsToPixelsX(10545);
    const int h = TwipsToPixelsY(12720);
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = w / 2.0;
    // At 15 twips to the pixel the picture is 703 x 848 pixels and a unit is 42.4.
    const double unit = h / 20.0;

    // The outline of the body.
    p.setPen(QPen(QColor(90, 60, 50), 2));
    p.setBrush(QColor(245, 222, 200));
    p.drawEllipse(QPointF(cx, unit * 1.6), unit * 1.1, unit * 1.3);                  // head
    p.drawRect(QRectF(cx - unit * 0.4, unit * 2.8, unit * 0.8, unit * 0.6));         // neck
    p.drawRoundedRect(QRectF(cx - unit * 2.4, unit * 3.3, unit * 4.8, unit * 7.0), 12, 12);   // torso
    for (int side : {-1, 1}) {
        // drawRoundedRect takes the left edge, so the left arm is moved out by its own width: it
        // spans -3.6 to -2.5 units from the centre, mirroring 2.5 to 3.6 on the right.
        p.drawRoundedRect(QRectF(cx + side * unit * 2.5 - (side < 0 ? unit * 1.1 : 0), unit * 3.5, unit * 1.1, unit * 7.5), 10, 10);
        p.drawRoundedRect(QRectF(cx + side * unit * 0.15 - (side < 0 ? unit * 2.1 : 0), unit * 10.2, unit * 2.0, unit * 9.2), 12, 12);
    }

    // The muscle groups, each a coloured region with its name.
    struct Region {
        QRectF rect;
        QColor colour;
        const char* name;
    };
    const QColor red(214, 84, 72), dark(180, 60, 55);
    const Region regions[] = {
        {QRectF(cx - unit * 2.2, unit * 3.5, unit * 4.4, unit * 0.9), dark, "Shoulders"},
        {QRectF(cx - unit * 2.0, unit * 4.5, unit * 4.0, unit * 1.6), red, "Chest"},
        {QRectF(cx - unit * 1.2, unit * 6.3, unit * 2.4, unit * 3.6), dark, "Abdominals"},
        {QRectF(cx - unit * 3.55, unit * 4.6, unit * 1.0, unit * 2.0), red, "Biceps"},
        {QRectF(cx + unit * 2.55, unit * 4.6, unit * 1.0, unit * 2.0), red, "Triceps"},
        {QRectF(cx - unit * 3.55, unit * 7.0, unit * 1.0, unit * 2.6), dark, "Forearms"},
        {QRectF(cx - unit * 1.9, unit * 10.6, unit * 1.7, unit * 3.6), red, "Quadriceps"},
        {QRectF(cx + unit * 0.2, unit * 10.6, unit * 1.7, unit * 3.6), red, "Hamstrings"},
        {QRectF(cx - unit * 1.7, unit * 15.4, unit * 1.4, unit * 3.0), dark, "Calves"},
    };
    QFont font(QStringLiteral("Arial"));
    // A pixel size, unlike a point size, follows the scale of the drawing: 42.4 * 0.42 gives 17.
    font.setPixelSize(int(unit * 0.42));
    font.setBold(true);
    p.setFont(font);
    for (const Region& r : regions) {
        p.setPen(Qt::NoPen);
        p.setBrush(r.colour);
        p.drawRoundedRect(r.rect, 8, 8);
        p.setPen(QColor(30, 30, 30));
        // Half a unit either side of the centre counts as the middle. Biceps, centred at -3.05
        // units, is labelled on the left, Hamstrings at 1.05 on the right, and Chest at 0 inside
        // its region.
        const bool left = r.rect.center().x() < cx - unit * 0.5;
        const bool right = r.rect.center().x() > cx + unit * 0.5;
        const QPointF anchor = left ? QPointF(r.rect.left(), r.rect.center().y())
                                    : right ? QPointF(r.rect.right(), r.rect.center().y()) : r.rect.center();
        const QString name = QString::fromLatin1(r.name);
        if (left) {
            // The line stops 0.1 unit short of the text, which is right-aligned to end at 2.1
            // units.
            p.drawLine(anchor, QPointF(unit * 2.2, anchor.y()));
            p.drawText(QRectF(0, anchor.y() - unit * 0.4, unit * 2.1, unit * 0.8), Qt::AlignRight | Qt::AlignVCenter, name);
        } else if (right) {
            p.drawLine(anchor, QPointF(w - unit * 2.2, anchor.y()));
            p.drawText(QRectF(w - unit * 2.1, anchor.y() - unit * 0.4, unit * 2.1, unit * 0.8), Qt::AlignLeft | Qt::AlignVCenter, name);
        } else {
            p.setPen(Qt::white);
            p.drawText(r.rect, Qt::AlignCenter, name);
        }
    }
    return pixmap;
}

} // namespace qv
