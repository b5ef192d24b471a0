// Colours given as classic colour numbers: the low byte red, then green, then
// blue (so &HFCFCFC, 16579836, is a very light grey and RGB(0, 128, 0) is
// 32768). Settings and designs store colours this way.
#pragma once

#include <QColor>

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

} // namespace qv
