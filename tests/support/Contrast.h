// How well a text reads where it is drawn: the contrast of its ink against
// the colour behind it, as the accessibility guidelines measure it (the
// relative luminance of each sRGB colour; 1:1 for the same colour, 21:1 for
// black on white). A text needs 4.5:1, a large one (18 pt, or 14 pt bold)
// and a line or picture 3:1.
#pragma once

#include "support/DrawnTexts.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace qv::test {

inline double MeasuredLuminance(const QColor& color)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

inline double MeasuredContrast(const QColor& a, const QColor& b)
{
    const double la = MeasuredLuminance(a), lb = MeasuredLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A see-through colour as it shows on `ground`.
inline QColor Over(const QColor& ink, const QColor& ground)
{
    const double a = ink.alphaF();
    return QColor::fromRgbF(float(ink.redF() * a + ground.redF() * (1 - a)),
                            float(ink.greenF() * a + ground.greenF() * (1 - a)),
                            float(ink.blueF() * a + ground.blueF() * (1 - a)));
}

// The colour behind a text drawn in `rect` of `image` by a widget that covers
// `within` of it: the colour most of the pixels just left and right of the
// text have (inside the widget but not on the controls it holds, clear of
// the glyphs and of the lines above and below a text set tight in a grid's
// row).
inline QColor GroundBeside(const QImage& image, const QRect& rect, const QRect& within, const QList<QRect>& covered = {})
{
    QHash<QRgb, int> counts;
    const QRect room = within.intersected(image.rect());
    const int left = std::clamp(rect.left() - 1, room.left(), room.right());
    const int right = std::clamp(rect.right() + 1, room.left(), room.right());
    for (int y = std::max(rect.top(), room.top()); y <= std::min(rect.bottom(), room.bottom()); ++y)
        for (const int x : {left, right})
            if (std::none_of(covered.begin(), covered.end(), [&](const QRect& c) { return c.contains(x, y); }))
                ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return most < 0 ? QColor() : QColor::fromRgb(best);
}

// Whether `shown` is the colour `meant` (a series', a nutrient's) as a text
// in it reads on `ground`: its hue, lightened or darkened as far as reading
// needs, at least 4.5:1.
inline bool ReadsInTheHueOf(const QColor& shown, const QColor& meant, const QColor& ground)
{
    if (MeasuredContrast(shown, ground) < 4.5) return false;
    if (shown == meant) return true;
    const int a = shown.toHsl().hslHue(), b = meant.toHsl().hslHue();
    if (a < 0 || b < 0) return a == b;
    const int apart = std::abs(a - b) % 360;
    return std::min(apart, 360 - apart) <= 4;
}

inline bool LargeText(const QFont& font)
{
    return font.pointSizeF() >= 18 || (font.bold() && font.pointSizeF() >= 14);
}

// A desktop's colours, as a theme gives them, each pair of its own reading
// well: a dark one, light text on dark windows, boxes and buttons, and a
// light one.
inline QPalette Desktop(bool dark)
{
    QPalette p;
    const QColor window = dark ? QColor(0x35, 0x35, 0x35) : QColor(0xEF, 0xEF, 0xEF);
    const QColor base = dark ? QColor(0x2A, 0x2A, 0x2A) : QColor(Qt::white);
    const QColor text = dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x10, 0x10, 0x10);
    const QColor greyed = dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x68, 0x68, 0x68);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, off ? greyed : text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, dark ? QColor(0x42, 0x42, 0x42) : QColor(0xF5, 0xF5, 0xF5));
        p.setColor(g, QPalette::Text, off ? greyed : text);
        p.setColor(g, QPalette::PlaceholderText, greyed);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, off ? greyed : text);
        p.setColor(g, QPalette::BrightText, Qt::red);
        p.setColor(g, QPalette::Light, window.lighter(dark ? 170 : 110));
        p.setColor(g, QPalette::Midlight, window.lighter(dark ? 135 : 105));
        p.setColor(g, QPalette::Mid, window.darker(dark ? 130 : 130));
        p.setColor(g, QPalette::Dark, window.darker(dark ? 170 : 160));
        p.setColor(g, QPalette::Shadow, window.darker(dark ? 260 : 300));
        p.setColor(g, QPalette::Highlight, off ? QColor(0x50, 0x50, 0x50) : QColor(0x1E, 0x5A, 0xA0));
        p.setColor(g, QPalette::HighlightedText, off ? greyed : Qt::white);
        p.setColor(g, QPalette::Link, dark ? QColor(0x6C, 0xB4, 0xFF) : QColor(0x00, 0x3C, 0xB4));
        p.setColor(g, QPalette::LinkVisited, dark ? QColor(0xC0, 0x90, 0xFF) : QColor(0x6A, 0x1B, 0x9A));
        p.setColor(g, QPalette::ToolTipBase, base);
        p.setColor(g, QPalette::ToolTipText, text);
    }
    return p;
}

inline QPalette DarkDesktop() { return Desktop(true); }
inline QPalette LightDesktop() { return Desktop(false); }

} // namespace qv::test
