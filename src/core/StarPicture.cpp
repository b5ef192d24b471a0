/*
 * Paints five ten-cornered polygons side by side on a transparent pixmap.
 */
#include "core/StarPicture.h"

#include "platform/Twips.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace qv {

namespace {

QPolygonF Star(QPointF centre, double outer, double inner)
{
    QPolygonF p;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Corners lie 36 degrees apart with alternating radius; -90 puts the first tip at the top,
        // since y grows downwards.
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        p << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    return p;
}

} // namespace

QPixmap StarPicture()
{
    const int star = TwipsToPixelsX(300);
    QPixmap pixmap(star * 5, TwipsToPixelsY(285));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 110, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    const double half = pixmap.height() / 2.0;
    // The radius stays a pixel short of half the height: at 19 pixels the centre is 10, the radius
    // 8.5 and the top tip 1.5.
    for (int i = 0; i < 5; ++i) p.drawPolygon(Star(QPointF(i * star + star / 2.0, half + 0.5), half - 1, (half - 1) * 0.45));
    return pixmap;
}

} // namespace qv
