#include "platform/forms/FocusKeeper.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace qv {

namespace {

// Why the focus last moved: Qt tells the control that gets it, just before
// it names the move to the whole program (QApplication::focusChanged).
class FocusReasonWatch : public QObject {
public:
    static Qt::FocusReason last()
    {
        static QPointer<FocusReasonWatch> watch;
        if (!watch && qApp) {
            watch = new FocusReasonWatch(qApp);
            qApp->installEventFilter(watch);
        }
        return watch ? watch->reason_ : Qt::OtherFocusReason;
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) reason_ = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }

private:
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
};

// Whether the area follows a move of the focus: one by the keyboard (Tab,
// Shift+Tab, a shortcut) or by the program's own code, never one by the mouse
// or while a mouse button is down, nor the focus coming back with the window's
// activation (a click into the program from another one).
bool Followed(Qt::FocusReason reason)
{
    return (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
            || reason == Qt::OtherFocusReason)
        && QApplication::mouseButtons() == Qt::NoButton;
}

// Scrolls the main window's area to `control` of the child `window`.
void BringIntoAreaView(QWidget* window, QWidget* control)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    QWidget* view = area->viewport();
    const QRect shown = view->rect();
    const QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
    if (shown.contains(at)) return;
    constexpr int margin = 8;   // a little of what stands beside it, as QScrollArea leaves
    const auto step = [margin](int low, int high, int viewLow, int viewHigh) {
        if (high - low > viewHigh - viewLow || low < viewLow) return low - viewLow - margin;
        if (high > viewHigh) return high - viewHigh + margin;
        return 0;
    };
    const int dx = step(at.left(), at.right(), shown.left(), shown.right());
    const int dy = step(at.top(), at.bottom(), shown.top(), shown.bottom());
    if (dx) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

class FocusKeepingSubWindow : public QMdiSubWindow {
public:
    FocusKeepingSubWindow(FocusKeeper* keeper, QWidget* parent) : QMdiSubWindow(parent), keeper_(keeper) {}

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !keeper_) {
            QMdiSubWindow::changeEvent(event);
            return;
        }
        const QPointer<FocusKeeper> keeper = keeper_;
        keeper->beginStateChange();
        QMdiSubWindow::changeEvent(event);
        if (keeper) keeper->endStateChange();
    }

private:
    QPointer<FocusKeeper> keeper_;
};

} // namespace

QList<QWidget*> TabStops(QWidget* root)
{
    QList<QWidget*> stops;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            stops << w;
    return stops;
}

FocusKeeper::FocusKeeper(QWidget* window) : QObject(window), window_(window)
{
    FocusReasonWatch::last();   // watching from the first window on
    watch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { noteFocusChange(now); });
}

FocusKeeper::~FocusKeeper() { stop(); }

void FocusKeeper::stop() { disconnect(watch_); }

QWidget* FocusKeeper::kept() const
{
    const auto takes = [this](QWidget* w) {
        return w && window_->isAncestorOf(w) && w->isVisibleTo(window_) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus);
    };
    if (takes(kept_)) return kept_;
    if (takes(window_->focusWidget())) return window_->focusWidget();
    for (QWidget* w = window_->nextInFocusChain(); w && w != window_; w = w->nextInFocusChain())
        if (takes(w)) return w;
    return nullptr;
}

void FocusKeeper::keepIfNone(QWidget* control)
{
    if (!kept_) kept_ = control;
}

void FocusKeeper::giveBack()
{
    QWidget* target = kept();
    if (target && QApplication::focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
}

void FocusKeeper::beginStateChange()
{
    if (stateChanges_++ > 0) return;
    QWidget* focus = QApplication::focusWidget();
    kept_ = focus && focus != window_ && window_->isAncestorOf(focus) && focus->isVisible() ? focus : kept();
}

void FocusKeeper::endStateChange()
{
    if (--stateChanges_ == 0 && window_->isAncestorOf(QApplication::focusWidget())) giveBack();
}

void FocusKeeper::noteFocusChange(QWidget* now)
{
    if ((stateChanges_ > 0 && ownChanges_ == 0) || !now || now == window_ || !window_->isAncestorOf(now)
        || !now->isVisible())
        return;
    kept_ = now;
    if (Followed(FocusReasonWatch::last())) BringIntoAreaView(window_, now);
}

QMdiSubWindow* NewFocusKeepingSubWindow(FocusKeeper* keeper, QWidget* parent)
{
    return new FocusKeepingSubWindow(keeper, parent);
}

} // namespace qv
