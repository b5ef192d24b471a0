// Where a window's keyboard focus is kept, and the main window's area
// scrolled to it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace qv {

// The controls inside `root` that Tab stops at, in the order it visits them:
// shown, enabled and taking the focus by Tab.
QList<QWidget*> TabStops(QWidget* root);

// Keeps, for one window, the control a person (or the window) last gave the
// focus to while the window was shown, and gives it back on demand. The
// main window's area hides a child window for a moment whenever its state
// changes (another child or this one maximised), and Qt then moves the
// focus on to the next control and later back to one it remembered; such
// moves are not kept.
//
// A child window larger than the main window's area (the area scrolls to
// it) is scrolled by the person alone: by a scroll bar, the wheel, or a Tab
// or Shift+Tab that put the focus out of view, and then only as far as the
// focused part needs (a grid's current cell, a text box's line with the
// cursor). A click, an editor opening or closing, Enter, Escape, a button
// that disables itself or the window's own code never move the page: it
// would move between what the person saw and what they do next.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QWidget* window);
    ~FocusKeeper() override;

    // The kept control, else the one the window gave the focus to before it
    // was first shown, else the first in the tab order that takes it.
    QWidget* kept() const;
    // Keeps `control` where no control is kept yet.
    void keepIfNone(QWidget* control);
    // Gives the kept control the focus, unless it has it already.
    void giveBack();
    // The window's sub-window changes its state (it is hidden and shown).
    void beginStateChange();
    void endStateChange();
    // The window's own code runs: where it puts the focus is its choice,
    // kept even while its state changes.
    void beginOwnChange() { ++ownChanges_; }
    void endOwnChange() { --ownChanges_; }
    // Follows no more focus moves (the window is being taken down).
    void stop();

private:
    void noteFocusChange(QWidget* now);

    QWidget* window_;
    QPointer<QWidget> kept_;
    QMetaObject::Connection watch_;
    int stateChanges_ = 0;
    int ownChanges_ = 0;
};

// The frame of a child window in the main window's area. While the area
// changes its state (maximised, restored), it hides and shows the frame, and
// the focus inside moves; once the change is over, the window's kept control
// has the focus again.
QMdiSubWindow* NewFocusKeepingSubWindow(FocusKeeper* keeper, QWidget* parent);

} // namespace qv
