#include "platform/forms/ScreenFit.h"

#include <QCursor>
#include <algorithm>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QWidget>
#include <QWindow>

namespace qv {

namespace {

// Room left around a window for the window manager's title bar and borders.
constexpr int FrameAcross = 24;
constexpr int FrameDown = 48;

// Designs let controls meet with a sliver to spare: up to two pixels past a
// container's edge covers nothing a person needs to see.
constexpr int Sliver = 2;

// A container whose controls the window places itself: the window (or its
// scrolled page), a plain panel, frame or group box, or a page of a tab
// widget. The inner parts of Qt's own controls are theirs to place.
bool PlacedByWindow(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject;
}

} // namespace

bool ExplicitlyHidden(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

QScreen* ScreenOf(const QWidget* window)
{
    const QWidget* top = window ? window->window() : nullptr;
    if (!top) return QGuiApplication::primaryScreen();
    // A window on the screen already, or given its place, is where it is.
    if (top->isVisible() || top->testAttribute(Qt::WA_Moved)) return top->screen();
    // One not shown yet is placed as Qt places a dialog: over the window that
    // owns it, else on the screen under the mouse when there are several.
    if (const QWidget* owner = top->parentWidget()) return ScreenOf(owner);
    if (const QWindow* handle = top->windowHandle(); handle && handle->transientParent())
        return handle->transientParent()->screen();
    if (QGuiApplication::screens().size() > 1)
        if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos())) return underMouse;
    return top->screen();
}

QRect RoomOnScreen(const QScreen* screen)
{
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, 800, 600);
    return screen->availableGeometry().adjusted(FrameAcross / 2, FrameDown - FrameAcross / 2, -FrameAcross / 2,
                                                -FrameAcross / 2);
}

QRect ScreenRoom(const QWidget* window) { return RoomOnScreen(ScreenOf(window)); }

QPoint FramePlace(const QPoint& windowTopLeft)
{
    return windowTopLeft - QPoint(FrameAcross / 2, FrameDown - FrameAcross / 2);
}

QMargins FrameAllowance()
{
    return QMargins(FrameAcross / 2, FrameDown - FrameAcross / 2, FrameAcross / 2, FrameAcross / 2);
}

void PlaceOnScreen(QWidget* window)
{
    const QRect room = ScreenRoom(window);
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect at(QPoint(0, 0), window->size());
    at.moveCenter(owner && owner->isVisible() ? owner->geometry().center() : room.center());
    const auto inside = [](int low, int length, int roomLow, int roomLength) {
        return std::max(roomLow, std::min(low, roomLow + roomLength - length));
    };
    at.moveTo(inside(at.x(), at.width(), room.x(), room.width()), inside(at.y(), at.height(), room.y(), room.height()));
    const QPoint frame = FramePlace(at.topLeft());
    // A window made already takes a move as the place of its inside: its
    // frame is placed through its window.
    if (QWindow* handle = window->windowHandle(); handle && window->testAttribute(Qt::WA_WState_Created)) {
        window->setAttribute(Qt::WA_Moved);
        handle->setFramePosition(frame);
    } else {
        window->move(frame);
    }
}

void ShrinkToScreen(QWidget* window)
{
    const QSize room = ScreenRoom(window).size();
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height()) window->resize(window->size().boundedTo(room));
}

Qt::Orientations ReachingOut(QWidget* root)
{
    Qt::Orientations out;
    QList<QWidget*> containers = root->findChildren<QWidget*>();
    containers.prepend(root);
    for (QWidget* c : containers) {
        if (c != root && !PlacedByWindow(c)) continue;
        bool shown = true;
        for (const QWidget* p = c; p && p != root && shown; p = p->parentWidget())
            shown = !p->isWindow() && (!ExplicitlyHidden(p) || qobject_cast<const QStackedWidget*>(p->parentWidget()));
        if (!shown) continue;
        // The pages of a tab widget not turned have the size of the one shown.
        const auto* stack = qobject_cast<const QStackedWidget*>(c->parentWidget());
        const QRect room = stack ? stack->rect() : c->rect();
        if (room.isEmpty()) continue;
        for (QObject* o : c->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || ExplicitlyHidden(w)) continue;
            const QRect g = w->geometry();
            if (!room.intersects(g)) continue;
            if (g.right() > room.right() + Sliver) out |= Qt::Horizontal;
            if (g.bottom() > room.bottom() + Sliver) out |= Qt::Vertical;
        }
    }
    return out;
}

} // namespace qv
