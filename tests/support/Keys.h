// Keys pressed as a person presses them: the key goes to what has the
// keyboard (an open list, a cell editor, the focused box of the window) and
// on to its window when that leaves it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace qv::test {

inline void PressKey(QWidget* window, Qt::Key key)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = window->window()->focusWidget();
    if (!target) target = window;
    const QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    if (guard && guard->isVisible()) QApplication::sendEvent(guard, &release);
    QCoreApplication::processEvents();
}

inline void PressEscape(QWidget* window) { PressKey(window, Qt::Key_Escape); }

} // namespace qv::test
