#include "platform/forms/DefaultButtons.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {

// The window of the kit a button belongs to: the nearest dialog that holds
// it, a child window of the main window's area included.
Form* FormOf(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* dialog = qobject_cast<const QDialog*>(p)) return qobject_cast<Form*>(const_cast<QDialog*>(dialog));
        if (p->isWindow()) break;
    }
    return nullptr;
}

bool IsEnter(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

class DefaultButtonRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !FormOf(button)) return false;
        if (type == QEvent::Polish) {
            // Polished before the window shows, so before a dialog looks for
            // its first auto-default button; a default the window named is
            // kept by its own flag.
            button->setAutoDefault(false);
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnter(key) || !button->hasFocus()) return false;
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

} // namespace

void NoAutoDefaultButtons(QWidget* form)
{
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (FormOf(b) == form) b->setAutoDefault(false);
}

void InstallDefaultButtonRule()
{
    static QPointer<DefaultButtonRule> rule;
    if (rule || !qApp) return;
    rule = new DefaultButtonRule(qApp);
    qApp->installEventFilter(rule);
}

} // namespace qv
