// Positions and sizes designed in twips are placed at 15 twips per pixel.
#pragma once

#include <QRect>
#include <QWidget>

namespace qv {

inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Places a control at a designed position and size given in twips.
inline void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsRect(left, top, width, height));
}

// Sizes a window to a designed outer size given in twips.
inline void SizeTwips(QWidget* w, int width, int height)
{
    w->resize(TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace qv
