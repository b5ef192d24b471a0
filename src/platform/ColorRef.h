// Colours as the program stores them: a 32-bit number with red in the lowest
// byte, green in the second and blue in the third, or a system colour
// (0x80000000 plus the index of a system colour, resolved from the
// application's palette).
#pragma once

#include <QColor>
#include <QtGlobal>
#include <optional>

namespace qv {

inline constexpr qint64 SystemColorFlag = 0x80000000LL;

// The plain colour a colour number stands for; nullopt when it names none
// (a system colour index that is not known, any other high byte).
std::optional<QColor> TranslateColorRef(qint64 value);

// The colour number of a colour (its red, green and blue parts).
constexpr qint32 ColorRefFromRgb(int red, int green, int blue)
{
    return qint32((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline qint32 ColorRefFromColor(const QColor& c) { return ColorRefFromRgb(c.red(), c.green(), c.blue()); }

// A colour number held as text (qv.ini Window/Color); `fallback` when the
// text is no number or names no colour.
QColor ColorFromText(const QString& text, const QColor& fallback);

} // namespace qv
