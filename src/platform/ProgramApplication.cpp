#include "platform/ProgramApplication.h"

#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QWindow>
#include <new>

namespace qv {

namespace {

bool stopped = false;

// The failure numbers of a want of memory and of an error the program did
// not expect, in the numbering of Failure.
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

// Events that start something a window does: what a person does, where the
// focus and the active window go, and the work a timer or a queued call
// starts.
bool StartsAHandler(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Timer:
    case QEvent::MetaCall:
        return true;
    default:
        return false;
    }
}

// A message box (or another modal window) that is open goes on taking what
// the person does there, so that a last message can still be read and
// answered; its text boxes' own timers (a blinking cursor) go with it.
bool WithinOpenModal(QObject* receiver)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    // What the desktop sends reaches the box's window first, then the control.
    if (const auto* window = qobject_cast<QWindow*>(receiver)) return window == modal->windowHandle();
    for (QObject* o = receiver; o; o = o->parent())
        if (o == modal) return true;
    return false;
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ProgramApplication::stopHandlers(bool stop) { stopped = stop; }

bool ProgramApplication::handlersStopped() { return stopped; }

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    if (stopped && receiver && StartsAHandler(event->type()) && !WithinOpenModal(receiver)) return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The action the event started is abandoned; what it stored stays. A
        // close that failed is refused, so that its window stays open with
        // what it holds.
        if (event->type() == QEvent::Close) event->ignore();
        ShowUntrapped(std::current_exception(), QStringLiteral("The action could not be completed"));
        return true;
    }
}

Failure UntrappedFailure(const std::exception_ptr& escaped)
{
    try {
        std::rethrow_exception(escaped);
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc& e) {
        return Failure(OutOfMemory, QStringLiteral("there is not enough memory for it"),
                       QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        return Failure(InternalError, QStringLiteral("the program met an error it did not expect"),
                       QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Failure(InternalError, QStringLiteral("the program met an error it did not expect"),
                       QStringLiteral("an exception of an unknown type"));
    }
}

void ShowUntrapped(const std::exception_ptr& escaped, const QString& what)
{
    ShowFailure(UntrappedFailure(escaped), what, QStringLiteral("Message"));
}

} // namespace qv
