// A person's mouse as the desktop gives it: each press and release is an
// event of the window system, queued for the event loop as a real click is.
// An event loop that shuts out the person's input
// (QEventLoop::ExcludeUserInputEvents) leaves such a click waiting, where an
// event sent straight to a widget would go through.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace qv::test {

// Queues a left click at `pos` of `w` (its middle when none is given).
inline void QueueClick(QWidget* w, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1)) pos = w->rect().center();
    QWindow* window = w->window()->windowHandle();
    if (!window) return;
    const QPoint global = w->mapToGlobal(pos);
    const QPointF local = window->mapFromGlobal(global);
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, QPointF(global), Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

} // namespace qv::test
