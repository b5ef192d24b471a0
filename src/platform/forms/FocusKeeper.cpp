#include "platform/forms/FocusKeeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace qv {

namespace {

// The part of `control` a person works in, in the coordinates of `view`:
// a grid's current cell, a text box's line with the cursor, else the whole
// control.
QRect FocusedPart(QWidget* control, QWidget* view)
{
    const auto inView = [view](QWidget* w, const QRect& r) { return QRect(w->mapTo(view, r.topLeft()), r.size()); };
    if (auto* grid = qobject_cast<QAbstractItemView*>(control)) {
        const QModelIndex current = grid->currentIndex();
        const QRect cell = current.isValid() ? grid->visualRect(current) & grid->viewport()->rect() : QRect();
        if (!cell.isEmpty()) return inView(grid->viewport(), cell);
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        const QRect line = text->cursorRect() & text->viewport()->rect();
        if (!line.isEmpty()) return inView(text->viewport(), line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        const QRect line = plain->cursorRect() & plain->viewport()->rect();
        if (!line.isEmpty()) return inView(plain->viewport(), line);
    }
    return inView(control, control->rect());
}

// Scrolls the main window's area, as little as it can, so that the part of
// `control` the person works in shows. A part larger than the view on one
// side is scrolled to on that side only when none of it shows.
void BringIntoAreaView(QWidget* control)
{
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = control; w && !sub; w = w->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(w);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    QWidget* view = area->viewport();
    const QRect shown = view->rect();
    const QRect at = FocusedPart(control, view);
    if (shown.contains(at)) return;
    constexpr int margin = 8;   // a little of what stands beside it, as QScrollArea leaves
    const auto step = [margin](int low, int high, int viewLow, int viewHigh) {
        if (high - low > viewHigh - viewLow) {
            if (high >= viewLow && low <= viewHigh) return 0;   // part of it shows
            return low - viewLow - margin;
        }
        if (low < viewLow) return low - viewLow - margin;
        if (high > viewHigh) return high - viewHigh + margin;
        return 0;
    };
    const int dx = step(at.left(), at.right(), shown.left(), shown.right());
    const int dy = step(at.top(), at.bottom(), shown.top(), shown.bottom());
    if (dx) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

// The person's Tab or Shift+Tab: once the key has done its work (the focus
// moved on, or a grid's current cell, or a text box's cursor), the main
// window's area shows the part of the control that has the focus. Nothing
// else the focus does moves the area: a click, an editor opening or closing,
// Enter or Escape, a button that disables itself, a window shown or brought
// to the front.
class TabWatch : public QObject {
public:
    static void install()
    {
        static QPointer<TabWatch> watch;
        if (!watch && qApp) {
            watch = new TabWatch(qApp);
            qApp->installEventFilter(watch);
        }
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || pending_ || !receiver->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        pending_ = true;   // the key goes on to the control's parents: one look for the one key
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (QWidget* focus = QApplication::focusWidget()) BringIntoAreaView(focus);
        });
        return false;
    }

private:
    bool pending_ = false;
};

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
    TabWatch::install();   // watching from the first window on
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
}

QMdiSubWindow* NewFocusKeepingSubWindow(FocusKeeper* keeper, QWidget* parent)
{
    return new FocusKeepingSubWindow(keeper, parent);
}

} // namespace qv
