#include "platform/forms/Form.h"

#include "platform/Interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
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

} // namespace

Form::Form(QWidget* parent) : QDialog(parent) {}

Form::~Form() { forget(); }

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
            // size: the area scrolls to what does not fit.
            const QSize designed = size();
            sub = mdiArea()->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            if (!isMaximizedChild()) sub->setMinimumSize(sub->size().expandedTo(designed));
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
        if (!isAncestorOf(QApplication::focusWidget())) {
            QWidget* target = this;
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
                if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    target = w;
                    break;
                }
            }
            target->setFocus(Qt::OtherFocusReason);
        }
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

QMdiSubWindow* Form::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        if (QMdiSubWindow* sub = subWindow(); sub && sub != watchedSubWindow_) {
            watchedSubWindow_ = sub;
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) Activated();
            });
        }
    } else if (event->type() == QEvent::WindowActivate && isWindow()) {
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

void Form::showEvent(QShowEvent* event)
{
    ensureLoaded();
    QDialog::showEvent(event);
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
