// Keys pressed as a person presses them: the key goes to what has the
// keyboard (an open list, a cell editor, the focused box of the window), as
// the keyboard's keys go: offered first as a shortcut (the widget may claim
// it with ShortcutOverride, else a shortcut of the window takes it), then
// pressed and released, and on to the widget's window when the widget
// leaves it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include "platform/forms/FocusKeeper.h"

// Qt's own way of offering a key as a shortcut, as the window system's keys
// are offered (QtGui exports it for its test library): true when a shortcut
// took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace qv::test {

// The widget a key pressed in `window` goes to.
inline QWidget* KeyTarget(QWidget* window)
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = window->window()->focusWidget()) return focus;
    return window;
}

inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString())
{
    const QPointer<QWidget> target(KeyTarget(window));
    if (!qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text) && target) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    if (target && target->isVisible()) QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}

// Lets go of Shift, Ctrl and Alt after keys pressed with them, as the
// keyboard does: the application reads the modifiers held from the last key.
inline void ReleaseModifiers(QWidget* window)
{
    const QPointer<QWidget> target(KeyTarget(window));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    if (target) QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}

inline void PressEscape(QWidget* window) { PressKey(window, Qt::Key_Escape); }

// Types the text key by key into what has the keyboard in `window`.
inline void TypeKeys(QWidget* window, const QString& text)
{
    for (const QChar c : text) {
        const QKeySequence sequence(QString(c).toUpper());
        const Qt::Key key = sequence.isEmpty() ? Qt::Key_unknown : sequence[0].key();
        PressKey(window, key, Qt::NoModifier, QString(c));
    }
}

// Moves the focus to `control` of `window` as a person does by the
// keyboard: from the control before it in the tab order by Tab, or from the
// one after it by Shift+Tab. False when that did not put the focus there.
inline bool TabInto(QWidget* window, QWidget* control, bool back = false)
{
    const QList<QWidget*> stops = TabStops(window);
    const qsizetype at = stops.indexOf(control);
    const qsizetype from = back ? at + 1 : at - 1;
    if (at < 0 || from < 0 || from >= stops.size()) return false;
    stops[from]->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    PressKey(window, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    ReleaseModifiers(window);
    QCoreApplication::processEvents();
    return QApplication::focusWidget() == control;
}

} // namespace qv::test
