#include "platform/forms/KeptPlace.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace qv {

namespace {

QMdiSubWindow* FrameOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

} // namespace

void KeptPlace::keep()
{
    QMdiSubWindow* sub = FrameOf(window_);
    if (sub && sub->mdiArea() && sub->isVisible()) at_ = sub->pos();
}

void KeptPlace::giveBack()
{
    QMdiSubWindow* sub = FrameOf(window_);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || !sub->isVisible() || QApplication::mouseButtons() != Qt::NoButton) return;
    const QRect view = area->viewport()->rect();
    QPoint target;
    if (at_) {
        target = *at_;
    } else {
        // At first the window's top left corner shows: where it stands in
        // view already, it stays.
        const auto edge = [](int at, int room) { return at < 0 || at >= room ? 0 : at; };
        target = QPoint(edge(sub->x(), view.width()), edge(sub->y(), view.height()));
    }
    // Scrolling by a value moves every child window the other way.
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    if (sub->x() != target.x()) across->setValue(across->value() + sub->x() - target.x());
    if (sub->y() != target.y()) down->setValue(down->value() + sub->y() - target.y());
}

} // namespace qv
