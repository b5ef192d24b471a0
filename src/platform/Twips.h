// Positions and sizes designed in twips become pixels by the font the program
// draws with, as dialog units do: the designs assume an 8 pt sans-serif font
// whose average character is 6 pixels wide and whose line is 13 pixels high at
// 15 twips per pixel. The horizontal factor follows the average character
// width of the application's font against that, the vertical factor its line
// height, so a design keeps its proportions with any desktop font, size and
// DPI. The factors follow the application font when it changes.
#pragma once

#include <QRect>
#include <QWidget>

class QFont;

namespace qv {

// Twips per pixel across and down for the application's current font.
double TwipsPerPixelX();
double TwipsPerPixelY();
// The same for a given font (the average character width and line height of
// `font` against the design font's).
double TwipsPerPixelX(const QFont& font);
double TwipsPerPixelY(const QFont& font);

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

// A designed rectangle in pixels; both edges are converted, so controls that
// meet in the design meet on screen.
QRect TwipsRect(int left, int top, int width, int height);

// Places a control at a designed position and size given in twips.
inline void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsRect(left, top, width, height));
}

// Sizes a window to a designed outer size given in twips.
inline void SizeTwips(QWidget* w, int width, int height)
{
    w->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace qv
