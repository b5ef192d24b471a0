// Small helpers for the designed look of a window: a fixed dialog size in
// twips, a background colour with the text colour that reads on it, a font
// in points.
#pragma once

#include "platform/Colors.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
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

// Gives `ground` to a palette's colour role `back` and, with it, the ink
// that reads on it to `text`, so that a design's colour never meets the
// desktop's text colour; a greyed text is a quieter ink of the same.
inline void SetColorPair(QPalette& p, QPalette::ColorRole back, QPalette::ColorRole text, const QColor& ground)
{
    const QColor ink = InkOn(ground);
    p.setColor(back, ground);
    p.setColor(QPalette::Active, text, ink);
    p.setColor(QPalette::Inactive, text, ink);
    p.setColor(QPalette::Disabled, text, SofterInk(ink, ground, 3.0));
}

// The background of a window or panel; its labels, check boxes and frames
// write in the ink that reads on it.
inline void SetBackColor(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    SetColorPair(p, QPalette::Window, QPalette::WindowText, color);
    w->setPalette(p);
}

// A control inside a window or panel of a design's colour whose ground the
// desktop's style paints in the desktop's colours (a tab control's pane):
// it takes back the desktop's ground and ink, so the labels on its pages
// write in the ink of the ground they stand on.
inline void SetDesktopColors(QWidget* w)
{
    const QPalette desktop = QApplication::palette(w);
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            p.setBrush(group, role, desktop.brush(group, role));
    w->setPalette(p);
}

// The background of a box (an entry box, a list), with the ink of its text.
inline void SetBoxColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    SetColorPair(p, QPalette::Base, QPalette::Text, color);
    w->setPalette(p);
}

inline QFont DesignFont(const QString& family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

} // namespace qv
