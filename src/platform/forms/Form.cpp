#include "platform/forms/Form.h"
#include "platform/forms/KeptScrollBars.h"

#include "platform/Interaction.h"
#include "platform/ProgramApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <map>

namespace qv {

namespace {

QPointer<QMdiArea>& mdiAreaSlot()
{
    static QPointer<QMdiArea> area;
    return area;
}

struct Registry {
    std::map<std::type_index, Form*> byType;
    QList<Form*> order;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Room left around a window for the window manager's title bar and borders.
constexpr int FrameAcross = 24;
constexpr int FrameDown = 48;

} // namespace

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

void ShrinkToScreen(QWidget* window)
{
    const QSize room = ScreenRoom(window).size();
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height()) window->resize(window->size().boundedTo(room));
}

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

bool ExplicitlyHidden(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Whether a control laid out by `root`'s rules reaches past the right or the
// bottom edge of the container it sits in. A control wholly beyond its
// container's edge is a part of the design that the window shows by growing;
// the pages of a tab widget not turned to have the size of the one shown.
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

// Hands a scrolled page's resizes to the window that lays the page out.
class PageResizeWatch : public QObject {
public:
    PageResizeWatch(QObject* page, std::function<void(QResizeEvent*)> resized) : QObject(page), resized_(std::move(resized))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) resized_(static_cast<QResizeEvent*>(event));
        return false;
    }

private:
    std::function<void(QResizeEvent*)> resized_;
};

// The frame of a child window in the main window's area. While the area
// changes its state (maximised, restored), it hides and shows the frame, and
// the focus inside moves; once the change is over, the window's kept control
// has the focus again.
class FormSubWindow : public QMdiSubWindow {
public:
    FormSubWindow(Form* form, QWidget* parent) : QMdiSubWindow(parent), form_(form) {}

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !form_) {
            QMdiSubWindow::changeEvent(event);
            return;
        }
        const QPointer<Form> form = form_;
        form->beginStateChange();
        QMdiSubWindow::changeEvent(event);
        if (form) form->endStateChange();
    }

private:
    QPointer<Form> form_;
};

Form::Form(QWidget* parent) : QDialog(parent)
{
    InstallKeptScrollBars();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { noteFocusChange(now); });
}

void Form::beginStateChange()
{
    if (stateChanges_++ > 0) return;
    QWidget* focus = QApplication::focusWidget();
    keptFocus_ = focus && focus != this && isAncestorOf(focus) && focus->isVisible() ? focus : keptFocus();
}

void Form::endStateChange()
{
    if (--stateChanges_ == 0 && isAncestorOf(QApplication::focusWidget())) takeKeptFocus();
}

void Form::noteFocusChange(QWidget* now)
{
    if ((stateChanges_ > 0 && ownChanges_ == 0) || !now || now == this || !isAncestorOf(now) || !now->isVisible()) return;
    keptFocus_ = now;
    bringIntoAreaView(now);
}

void Form::bringIntoAreaView(QWidget* control)
{
    // A child window larger than the main window's area (the area scrolls to
    // it): the control the focus goes to is scrolled into view, as a scroll
    // area does for its own page.
    QMdiSubWindow* sub = subWindow();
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

QWidget* Form::keptFocus() const
{
    const auto takes = [this](QWidget* w) {
        return w && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (takes(keptFocus_)) return keptFocus_;
    if (takes(focusWidget())) return focusWidget();
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (takes(w)) return w;
    return nullptr;
}

void Form::takeKeptFocus()
{
    QWidget* target = keptFocus();
    if (target && QApplication::focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
}

Form::~Form()
{
    disconnect(focusWatch_);   // hiding the dialog in its destructor moves the focus
    forget();
}

void Form::forget()
{
    auto& r = registry();
    for (auto it = r.byType.begin(); it != r.byType.end(); ++it) {
        if (it->second == this) {
            r.byType.erase(it);
            break;
        }
    }
    r.order.removeAll(this);
}

void Form::ensureLoaded()
{
    if (loaded_ || loading_) return;
    loading_ = true;
    Load();
    loading_ = false;
    loaded_ = true;
}

int Form::ShowModal()
{
    ensureLoaded();
    if (unloaded_) return QDialog::Rejected;   // Load unloaded the window
    modal_ = true;
    QPointer<Form> self(this);
    const int result = RunModal(this);
    if (self) self->modal_ = false;
    return result;
}

void Form::Show()
{
    ensureLoaded();
    if (unloaded_) return;
    if (isMdiChild() && mdiArea()) {
        QMdiSubWindow* sub = subWindow();
        if (!sub) {
            // A window that is not maximised keeps at least its designed
            // size inside the sub-window's frame; a maximised one its own
            // minimum size. The area scrolls to what does not fit.
            const QSize designed = size();
            designed_ = designed;
            // Moving into the frame forgets the control the window gave the
            // focus to as it was made; it is kept for the first showing.
            if (!keptFocus_) keptFocus_ = focusWidget();
            sub = new FormSubWindow(this, mdiArea()->viewport());
            sub->setWidget(this);
            mdiArea()->addSubWindow(sub);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            if (!isMaximizedChild()) {
                setMinimumSize(minimumSize().expandedTo(designed));
                sub->setMinimumSize(sub->minimumSizeHint());
            }
            // Child windows have no control box. Set once the area has taken
            // the window in: changing the state while it is being added
            // leaves it marked active behind the area's back, and it could
            // then never be brought to the front.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        }
        if (isMaximizedChild())
            sub->showMaximized();
        else
            sub->show();
        show();
        mdiArea()->setActiveSubWindow(sub);
        if (mdiArea()->activeSubWindow() != sub) {
            // The child window that holds the focus can take the activation
            // straight back; clearing it first lets this one come to the front.
            mdiArea()->setActiveSubWindow(nullptr);
            mdiArea()->setActiveSubWindow(sub);
        }
        if (isMaximizedChild() && !sub->isMaximized()) sub->showMaximized();
        sub->raise();
        // The keyboard focus moves here too; left in the window behind, it
        // would make the area bring that window back to the front.
        // It goes to the control the window keeps for it (the one it gave the
        // focus to, or the one that had it when the window was left), else to
        // the first in the tab order.
        takeKeptFocus();
    } else {
        show();
        raise();
        activateWindow();
    }
}

void Form::Hide()
{
    if (auto* sub = subWindow()) sub->hide();
    hide();
}

void Form::setVisible(bool visible)
{
    if (visible && isWindow() && !fittedToScreen_) {
        fittedToScreen_ = true;
        fitToScreen();
    }
    QDialog::setVisible(visible);
}

void Form::fitToScreen()
{
    const QSize room = ScreenRoom(this).size();
    const QSize designed = size();
    if (designed.width() <= room.width() && designed.height() <= room.height()) return;
    const bool sizable = minimumSize() != maximumSize();
    if (layout()) {
        // A window that lays itself out is made smaller.
        if (!sizable) setMaximumSize(maximumSize().boundedTo(room));
        ShrinkToScreen(this);
        return;
    }
    QScrollArea* area = moveIntoScrollArea();
    if (sizable) {
        // A window that follows its size lays its controls out in a page
        // that follows the window, never below the least size its controls
        // need (see keepControlsInReach): below that the window scrolls.
        designed_ = designed;
        page_->installEventFilter(new PageResizeWatch(page_, [this](QResizeEvent* event) {
            resizeEvent(event);
            keepControlsInReach();
        }));
        area->setWidgetResizable(true);
        ShrinkToScreen(this);
        return;
    }
    // A window of a fixed design keeps it whole in a scroll area of the
    // room's size. Where the room allows, the window also holds the scroll
    // bar of the one side that does not fit, so that the other side needs
    // none.
    page_->setFixedSize(designed);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize size = designed;
    if (designed.height() > room.height()) size.rwidth() += bar;
    if (designed.width() > room.width()) size.rheight() += bar;
    setFixedSize(size.boundedTo(room));
}

QScrollArea* Form::moveIntoScrollArea()
{
    // The controls move into the area's page as they stand, each keeping
    // whether it was hidden.
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("qvScrolledPage"));
    page_->resize(size());
    QPointer<QWidget> focused = focusWidget();   // moving a control loses the control the window gave the focus to
    const QObjectList children = this->children();   // moving a control changes the list
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const bool hidden = ExplicitlyHidden(w);
        w->setParent(page_);
        w->setHidden(hidden);
    }
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("qvScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);   // Tab goes to the controls; the area scrolls to the one focused
    area->setWidget(page_);
    auto* fill = new QVBoxLayout(this);   // the area follows the window's size
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    if (focused && focused != this && isAncestorOf(focused)) focused->setFocus();
    return area;
}

QSize Form::pageSize() const { return page_ ? page_->size() : size(); }

void Form::keepControlsInReach()
{
    if (designed_.isEmpty() || keepingInReach_) return;
    const QScopedValueRollback<bool> keeping(keepingInReach_, true);
    QWidget* root = page_ ? page_.data() : this;
    QMdiSubWindow* sub = subWindow();
    if (!isVisible() || (!page_ && !(sub && sub->isMaximized()))) return;
    // A window laid out smaller than its design whose controls then reach
    // out of their containers keeps its designed size across (or down):
    // its own page scrolls, or the main window's area scrolls to it.
    const Qt::Orientations out = ReachingOut(root);
    QSize least = root->minimumSize();
    if (out & Qt::Horizontal) least.setWidth(std::max(least.width(), designed_.width()));
    if (out & Qt::Vertical) least.setHeight(std::max(least.height(), designed_.height()));
    if (least == root->minimumSize()) return;
    root->setMinimumSize(least);
    if (!page_ && sub) {
        // The area gives its maximised child the new least size at once.
        const QSize need = sub->size().expandedTo(sub->minimumSizeHint());
        if (need != sub->size()) sub->resize(need);
    }
}

QMdiSubWindow* Form::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QList<QWidget*> TabStops(QWidget* root)
{
    QList<QWidget*> stops;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            stops << w;
    return stops;
}

bool Form::focusNextPrevChild(bool next)
{
    QMdiSubWindow* sub = subWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (area) {
        const QList<QWidget*> stops = TabStops(this);
        if (!stops.isEmpty() && QApplication::focusWidget() == (next ? stops.last() : stops.first())) {
            QList<QWidget*> outside;
            for (QWidget* w : TabStops(area->window()))
                if (!area->isAncestorOf(w) && w != area) outside << w;
            if (!outside.isEmpty()) {
                (next ? outside.first() : outside.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QDialog::focusNextPrevChild(next);
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // A window scrolled in its page lays out the page, at the page's size.
        if (page_ && !designed_.isEmpty()) return true;
        const bool done = QDialog::event(event);
        if (subWindow()) keepControlsInReach();
        return done;
    }
    if (event->type() == QEvent::ParentChange) {
        if (QMdiSubWindow* sub = subWindow(); sub && sub != watchedSubWindow_) {
            watchedSubWindow_ = sub;
            activeChild_ = false;
            if (QMdiArea* area = mdiArea(); area && area != watchedArea_) {
                watchedArea_ = area;
                // The area names its active child again when the program comes
                // back from another one; only a change of child activates.
                connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
                    if (!active) return;   // no child active: the program lost the activation
                    // The program ends: the area names the next child as the
                    // windows are taken down, and none of them acts on it.
                    if (ProgramApplication::handlersStopped()) return;
                    const bool mine = active == subWindow();
                    if (mine == activeChild_) return;
                    activeChild_ = mine;
                    if (!mine) return;
                    // Brought to the front by the area (Ctrl+Tab): the focus
                    // goes where the window keeps it; a click keeps its own.
                    if (QApplication::mouseButtons() == Qt::NoButton) takeKeptFocus();
                    ++ownChanges_;   // where the window puts the focus now is its choice
                    Activated();
                    --ownChanges_;
                });
            }
        }
    } else if (event->type() == QEvent::WindowActivate && isWindow() && !ProgramApplication::handlersStopped()) {
        Activated();
    }
    return QDialog::event(event);
}

bool Form::unloadForm(UnloadMode mode) { return runUnload(mode, false); }

bool Form::runUnload(UnloadMode mode, bool force)
{
    if (unloaded_) return true;
    if (inUnload_) return false;
    inUnload_ = true;
    if (loaded_) {
        bool cancel = false;
        QueryUnload(cancel, mode);
        if (cancel && !force) {
            inUnload_ = false;
            return false;
        }
        cancel = false;
        Unload(cancel);
        if (cancel && !force) {
            inUnload_ = false;
            return false;
        }
    }
    unloaded_ = true;
    inUnload_ = false;
    forget();
    hide();
    if (auto* sub = subWindow()) {
        sub->hide();
        // Out of the area at once: a maximised child that goes later would put
        // the frame's caption back as it was when it came, over the caption
        // of the child maximised since.
        if (QMdiArea* area = sub->mdiArea()) area->removeSubWindow(sub);
        sub->deleteLater();   // deletes the form with it
    } else {
        deleteLater();
    }
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    // The close box: ask the window, then unload it.
    if (runUnload(vbFormControlMenu, false)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Form::setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }

void Form::reject()
{
    if (isMdiChild() || !escapeButton_ || !escapeButton_->isVisibleTo(this) || !escapeButton_->isEnabled()) return;
    escapeButton_->click();
}

void Form::showEvent(QShowEvent* event)
{
    ensureLoaded();
    QDialog::showEvent(event);
    keepControlsInReach();   // the sizes it took while hidden were not yet measured
}

void Form::setMdiArea(QMdiArea* area) { mdiAreaSlot() = area; }
QMdiArea* Form::mdiArea() { return mdiAreaSlot(); }

QList<Form*> Form::defaultInstances() { return registry().order; }

void Form::unloadAll(Form* except)
{
    const QList<Form*> forms = registry().order;
    for (Form* f : forms) {
        if (f != except && registry().order.contains(f)) f->runUnload(vbFormCode, true);
    }
}

Form* Form::findDefault(std::type_index type)
{
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void Form::registerDefault(std::type_index type, Form* form)
{
    auto& r = registry();
    r.byType[type] = form;
    r.order.append(form);
}

} // namespace qv
