// Mouse input as a person gives it: press and release events sent to a
// widget at a point of its own.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qv::test {

inline void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, button);
    SendMouse(w, QEvent::MouseButtonRelease, pos, button);
}

// A click as a person's: the press gives the focus to a widget that takes it
// by click, as QApplication does for a real press, then the click lands.
inline void ClickInto(QWidget* w, const QPoint& pos)
{
    if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
    Click(w, pos);
}

} // namespace qv::test
