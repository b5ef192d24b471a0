#include "platform/forms/Form.h"

#include "platform/forms/ChildActivation.h"
#include "platform/forms/DefaultButtons.h"
#include "platform/forms/KeptScrollBars.h"
#include "platform/forms/ScrolledPage.h"

#include "platform/Interaction.h"
#include "platform/ProgramApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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

// A child window is being brought to the front by the program: the area's
// scroll bars move as it shows, and no window keeps the place they give.
int ShowingChild = 0;

} // namespace

Form::Form(QWidget* parent)
    : QDialog(parent),
      focus_(new FocusKeeper(this)),
      activation_(new ChildActivation(this, [this] {
          // Brought to the front by the area (Ctrl+Tab): the focus goes where
          // the window keeps it; a click keeps its own.
          if (QApplication::mouseButtons() == Qt::NoButton) focus_->giveBack();
          place_.giveBack();
          focus_->beginOwnChange();   // where the window puts the focus now is its choice
          Activated();
          focus_->endOwnChange();
      })),
      place_(this)
{
    InstallKeptScrollBars();
    InstallDefaultButtonRule();
}

Form::~Form()
{
    focus_->stop();   // hiding the dialog in its destructor moves the focus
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
    {
        // Cleared on every way out, a Load that throws included, so that the
        // window can be loaded once more.
        const QScopedValueRollback loading(loading_, true);
        Load();
    }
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
        // The window in front keeps the place it was left at.
        if (auto* front = mdiArea()->activeSubWindow())
            if (auto* form = qobject_cast<Form*>(front->widget())) form->place_.keep();
        const QScopedValueRollback showing(ShowingChild, ShowingChild + 1);
        QMdiSubWindow* sub = subWindow();
        if (!sub) {
            // A window that is not maximised keeps at least its designed
            // size inside the sub-window's frame; a maximised one its own
            // minimum size. The area scrolls to what does not fit.
            const QSize designed = size();
            designed_ = designed;
            // Moving into the frame forgets the control the window gave the
            // focus to as it was made; it is kept for the first showing.
            focus_->keepIfNone(focusWidget());
            sub = NewFocusKeepingSubWindow(focus_, mdiArea()->viewport());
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
        focus_->giveBack();
        place_.giveBack();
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
    // Before the dialog looks for a first auto-default button to make its
    // default.
    if (visible) NoAutoDefaultButtons(this);
    if (visible && isWindow() && !fittedToScreen_) {
        fittedToScreen_ = true;
        fitToScreen();
    }
    if (visible && isWindow() && !isVisible() && !testAttribute(Qt::WA_Moved)) PlaceOnScreen(this);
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
    QScrollArea* area = MoveIntoScrollArea(this);
    page_ = area->widget();
    if (sizable) {
        // A window that follows its size lays its controls out in a page
        // that follows the window, never below the least size its controls
        // need (see keepControlsInReach): below that the window scrolls.
        designed_ = designed;
        FollowPageSize(page_, [this](const QSize& size) {
            QResizeEvent event(size, size);
            resizeEvent(&event);
            keepControlsInReach();
        });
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

void Form::followPlace()
{
    for (const auto& c : placeWatch_) disconnect(c);
    QMdiArea* area = subWindow() ? mdiArea() : nullptr;
    if (!area) return;
    // Where the person scrolls the area while this window is in front is
    // the place it keeps.
    const auto scrolled = [this, area] {
        if (ShowingChild == 0 && area->activeSubWindow() == subWindow()) place_.keep();
    };
    placeWatch_[0] = connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    placeWatch_[1] = connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

QMdiSubWindow* Form::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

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
        activation_->follow(subWindow(), mdiArea());
        followPlace();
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
    {
        // Cleared on every way out, a handler that throws included, so that a
        // close that failed can be tried again.
        const QScopedValueRollback unloading(inUnload_, true);
        if (loaded_) {
            bool cancel = false;
            QueryUnload(cancel, mode);
            if (cancel && !force) return false;
            cancel = false;
            Unload(cancel);
            if (cancel && !force) return false;
        }
    }
    unloaded_ = true;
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

void Form::setDefaultButton(QPushButton* button) { button->setDefault(true); }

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

bool Form::unloadAll(Form* except, UnloadMode mode, bool force)
{
    const QList<Form*> forms = registry().order;
    for (Form* f : forms) {
        if (f != except && registry().order.contains(f) && !f->runUnload(mode, force) && !force) return false;
    }
    return true;
}

bool Form::letEndAll()
{
    const QList<Form*> forms = registry().order;
    for (Form* f : forms)
        if (registry().order.contains(f) && f->isLoaded() && !f->isUnloaded() && !f->letEnd()) return false;
    return true;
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
