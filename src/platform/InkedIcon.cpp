/*
 * Puts the ink into the SVG's text before it is parsed, then renders the picture afresh at each
 * size rather than scaling one.
 */
#include "platform/InkedIcon.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace qv {

QIcon InkedIcon(const QString& svgFile, const QColor& ink, int size)
{
    QFile file(svgFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // HexRgb writes #rrggbb, so an ink's alpha is dropped.
    svg.replace("currentColor", ink.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (const int side : {size, size * 2}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace qv
