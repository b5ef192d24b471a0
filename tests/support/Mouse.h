// Mouse input as a person gives it: presses, moves and releases handed to
// the window system's queue of the widget's window, as a real mouse's are.
// The program then sees what a person's mouse gives it: the buttons held
// (QApplication::mouseButtons()), the focus given by a press, the widget
// under the pointer receiving the press and holding the mouse until the
// release, and a double click made of two clicks close in time.
#pragma once

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
// Qt's GUI library hands its test library this way into the window system:
// the event is queued as the platform's own and delivered at once.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace qv::test {

namespace mouse_detail {

// The buttons the test's mouse holds down, and its clock: each event comes
// a little after the last, and a press that starts a new click comes later
// than a double click's second press would.
inline Qt::MouseButtons& Held()
{
    static Qt::MouseButtons held;
    return held;
}

inline int& Clock()
{
    static int clock = 1000;
    return clock;
}

// Where and when the test's mouse last let go of a button: a double click's
// second press follows a click there.
struct Release {
    QWindow* window = nullptr;
    QPointF at;
    Qt::MouseButton button = Qt::NoButton;
    int clock = 0;
};

inline Release& LastRelease()
{
    static Release last;
    return last;
}

} // namespace mouse_detail

// `type` at `pos` of `w`: a press, a release, a move (with the buttons held
// down, a drag), or the second press of a double click (the window system
// makes the double click of it).
inline void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = w->window();
    const bool neverShown = !top->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (!top->isVisible() && (w == top ? neverShown : w->isVisibleTo(top))) {
        // A window a test made without showing it: a person sees it on the
        // screen before they click into it.
        top->show();
        QApplication::processEvents();
    }
    QWindow* window = top->windowHandle();
    if (!window || !w->isVisible()) {
        ADD_FAILURE() << "a mouse event on " << qPrintable(w->objectName()) << " ("
                      << w->metaObject()->className() << "), which is not shown";
        return;
    }
    const QPointF local = w->mapTo(top, QPointF(pos));
    Qt::MouseButtons& held = mouse_detail::Held();
    int& clock = mouse_detail::Clock();
    QEvent::Type sent = type;
    switch (type) {
    case QEvent::MouseButtonPress:
        clock += QApplication::doubleClickInterval() + 100;   // a click of its own
        held |= button;
        break;
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click comes soon after a first click
        // at the same place; a test that sends it alone gets that click first.
        const mouse_detail::Release& last = mouse_detail::LastRelease();
        if (last.window != window || last.button != button || QLineF(last.at, local).length() > 1
            || clock - last.clock > 10) {
            SendMouse(w, QEvent::MouseButtonPress, pos, button, modifiers);
            SendMouse(w, QEvent::MouseButtonRelease, pos, button, modifiers);
        }
        clock += 1;
        held |= button;
        sent = QEvent::MouseButtonPress;
        break;
    }
    case QEvent::MouseButtonRelease:
        clock += 1;
        held &= ~Qt::MouseButtons(button);
        break;
    default:
        clock += 1;
        button = Qt::NoButton;
        break;
    }
    // With a list or menu open, the window system gives the press to it.
    if (sent == QEvent::MouseButtonPress && !QApplication::activePopupWidget()) {
        QWidget* under = top->childAt(local.toPoint());
        if (!under) under = top;
        if (under != w && !w->isAncestorOf(under))
            ADD_FAILURE() << "a press meant for " << qPrintable(w->objectName()) << " ("
                          << w->metaObject()->className() << ") lands on " << qPrintable(under->objectName()) << " ("
                          << under->metaObject()->className() << "), which lies over it";
    }
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), held, button, sent, modifiers, clock);
    if (sent == QEvent::MouseButtonRelease) mouse_detail::LastRelease() = {window, local, button, clock};
}

inline void Click(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, button, modifiers);
    SendMouse(w, QEvent::MouseButtonRelease, pos, button, modifiers);
}

inline void DoubleClick(QWidget* w, const QPoint& pos)
{
    SendMouse(w, QEvent::MouseButtonDblClick, pos);
    SendMouse(w, QEvent::MouseButtonRelease, pos);
}

// A click as a person's: the press gives the focus to a widget that takes it
// by click, as it does through the window system, then the click lands.
inline void ClickInto(QWidget* w, const QPoint& pos) { Click(w, pos); }

} // namespace qv::test
