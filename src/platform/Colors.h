// Colours given as classic colour numbers: the low byte red, then green, then
// blue (so &HFCFCFC, 16579836, is a very light grey and RGB(0, 128, 0) is
// 32768). Settings and designs store colours this way.
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace qv {

// The colour number of red, green and blue (each 0-255).
constexpr qint64 Rgb(int red, int green, int blue)
{
    return qint64(red & 0xFF) | (qint64(green & 0xFF) << 8) | (qint64(blue & 0xFF) << 16);
}

inline QColor ColorFromNumber(qint64 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

inline qint64 NumberFromColor(const QColor& color)
{
    return Rgb(color.red(), color.green(), color.blue());
}

// How bright a colour looks, from 0 (black) to 1 (white): the relative
// luminance of its sRGB value.
inline double Luminance(const QColor& color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor c = color.toRgb();
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// How far apart two colours stand, from 1 (the same) to 21 (black and white).
inline double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ink that reads on a ground: black or white, whichever stands further
// from it (at least 4.5:1 on any ground).
inline QColor InkOn(const QColor& ground)
{
    return Contrast(ground, Qt::black) >= Contrast(ground, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

// `ink` (a colour that means something: a goal met, a series) made lighter
// or darker, keeping its hue, as far as it takes to stand `least` apart
// from `ground`; unchanged where it already does.
inline QColor ReadableOn(const QColor& ink, const QColor& ground, double least = 4.5)
{
    if (Contrast(ink, ground) >= least) return ink;
    const QColor towards = InkOn(ground);
    for (int step = 1; step < 20; ++step) {
        const double t = step / 20.0;
        const QColor mix = QColor::fromRgbF(float(ink.redF() + (towards.redF() - ink.redF()) * t),
                                            float(ink.greenF() + (towards.greenF() - ink.greenF()) * t),
                                            float(ink.blueF() + (towards.blueF() - ink.blueF()) * t));
        if (Contrast(mix, ground) >= least) return mix;
    }
    return towards;
}

// `ink` made quieter towards `ground` (a greyed or secondary text), as far as
// it still stands `least` apart from it.
inline QColor SofterInk(const QColor& ink, const QColor& ground, double least = 4.5)
{
    QColor best = ink;
    for (int step = 1; step <= 10; ++step) {
        const double t = step / 20.0;
        const QColor mix = QColor::fromRgbF(float(ink.redF() + (ground.redF() - ink.redF()) * t),
                                            float(ink.greenF() + (ground.greenF() - ink.greenF()) * t),
                                            float(ink.blueF() + (ground.blueF() - ink.blueF()) * t));
        if (Contrast(mix, ground) < least) break;
        best = mix;
    }
    return best;
}

} // namespace qv
