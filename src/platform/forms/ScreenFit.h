// The room a window has on its screen, and whether the controls a window's
// own rules placed still stand inside their containers.
#pragma once

#include <QFlags>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

namespace qv {

// The screen a window is on, or, not shown yet, the one it will be shown on:
// its owner's, else the one under the mouse.
QScreen* ScreenOf(const QWidget* window);
// The room a window may take on a screen: the screen's available area less
// the window manager's title bar and borders, in the screen's coordinates;
// ScreenRoom is the room on the window's screen (ScreenOf).
QRect RoomOnScreen(const QScreen* screen);
QRect ScreenRoom(const QWidget* window);
// Where move() puts a window's frame so that the window itself, below its
// title bar and inside its borders, stands at `windowTopLeft`.
QPoint FramePlace(const QPoint& windowTopLeft);
// The frame the window manager adds around a window, at most: its borders
// and, above, its title bar.
QMargins FrameAllowance();
// Gives a window of its own that has no place yet the place Qt gives a
// dialog, centred on the window that owns it (else on its room), but kept
// with its frame, title bar included, inside the room on its screen; the
// place asked for is the frame's, so the window manager puts the title bar
// there and the window below it.
void PlaceOnScreen(QWidget* window);
// Makes a window that follows its size no larger than the room on its screen
// (its minimum size too).
void ShrinkToScreen(QWidget* window);

// Whether a control was hidden itself, not only with its container.
bool ExplicitlyHidden(const QWidget* w);

// Whether a control laid out by `root`'s rules reaches past the right or the
// bottom edge of the container it sits in (the window, a plain panel, frame
// or group box, a tab page). A control wholly beyond its container's edge is
// a part of the design that the window shows by growing.
Qt::Orientations ReachingOut(QWidget* root);

} // namespace qv
