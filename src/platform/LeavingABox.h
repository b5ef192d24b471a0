// Whether the person left a box: the one rule of the windows that do
// something when their box "loses the focus" (save a text, check a figure).
#pragma once

class QFocusEvent;

namespace qv {

// True when a box losing the focus (`event`) loses it to another control of
// the program that the person went to (a click, Tab, a shortcut). A window
// coming to the front (a message box, the wait for a lock, another program),
// a menu or list opening over the box, the menu bar taken by Alt, and
// whatever moves the focus while a save waits for a lock are no leaving: the
// box keeps the focus when its window comes back.
bool LeavesForAnotherControl(const QFocusEvent* event);

} // namespace qv
