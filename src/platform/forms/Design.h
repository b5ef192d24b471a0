// Small helpers for the designed look of a window: a fixed dialog size in
// twips, a background colour, a font in points.
#pragma once

#include "platform/Twips.h"

#include <QFont>
#include <QWidget>

namespace qv {

// A fixed-size dialog with a close box and no minimise or maximise button.
inline void SetFixedDialog(QWidget* w, int widthTwips, int heightTwips)
{
    // Named hints only: without CustomizeWindowHint the window manager adds
    // minimise and maximise buttons to a window that cannot change size.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint);
    w->setFixedSize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
}

inline void SetBackColor(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

inline QFont DesignFont(const QString& family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

} // namespace qv
