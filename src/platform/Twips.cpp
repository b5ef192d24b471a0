/*
 * Turns designed twips into pixels and back with two factors measured from a font. Each conversion
 * asks for the current factors, which are kept between calls and measured again once the
 * application font differs from the one last measured. The forms that take a font measure it on
 * every call and leave the kept factors alone.
 */
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>

namespace qv {

namespace {

// The design font's average character width and line height in pixels at 15
// twips per pixel.
constexpr double DesignCharWidth = 6.0;
constexpr double DesignLineHeight = 13.0;
constexpr double DesignTwipsPerPixel = 15.0;

struct Scale {
    double x = DesignTwipsPerPixel;
    double y = DesignTwipsPerPixel;
};

// The mean advance of the 52 letters stands for the character width. A font averaging 8 pixels
// gives 15 * 6 / 8 = 11.25 twips per pixel, so 90 twips become 8 pixels.
Scale ScaleOf(const QFont& font)
{
    const QFontMetricsF fm(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double average = fm.horizontalAdvance(letters) / double(letters.size());
    const double line = fm.height();
    Scale s;
    // A measure of zero would divide by zero, so that axis keeps 15.
    if (average > 0) s.x = DesignTwipsPerPixel * DesignCharWidth / average;
    if (line > 0) s.y = DesignTwipsPerPixel * DesignLineHeight / line;
    return s;
}

// The factors of the application font, measured again when it changes.
const Scale& CurrentScale()
{
    static Scale scale;
    static QFont measured;
    static bool valid = false;
    // Without a GUI application there is no font to measure, so the design's 15 by 15 applies.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        static const Scale design;
        return design;
    }
    const QFont font = QGuiApplication::font();
    if (!valid || font != measured || font.resolveMask() != measured.resolveMask()) {
        scale = ScaleOf(font);
        measured = font;
        valid = true;
    }
    return scale;
}

int Round(double v) { return int(std::lround(v)); }

} // namespace

double TwipsPerPixelX() { return CurrentScale().x; }
double TwipsPerPixelY() { return CurrentScale().y; }
double TwipsPerPixelX(const QFont& font) { return ScaleOf(font).x; }
double TwipsPerPixelY(const QFont& font) { return ScaleOf(font).y; }

int TwipsToPixelsX(int twips) { return Round(twips / CurrentScale().x); }
int TwipsToPixelsY(int twips) { return Round(twips / CurrentScale().y); }
int PixelsToTwipsX(int pixels) { return Round(pixels * CurrentScale().x); }
int PixelsToTwipsY(int pixels) { return Round(pixels * CurrentScale().y); }

QRect TwipsRect(int left, int top, int width, int height)
{
    // At 15 twips per pixel, left 20 and width 20 give edges 1 and 3, so 2 pixels, where the width
    // alone would round to 1.
    const int x = TwipsToPixelsX(left);
    const int y = TwipsToPixelsY(top);
    return QRect(x, y, TwipsToPixelsX(left + width) - x, TwipsToPixelsY(top + height) - y);
}

} // namespace qv
