#include "platform/TerminateSignal.h"

#include "platform/LockWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

int pipeEnds[2] = {-1, -1};   // [0] read in the event loop, [1] written by the handler
std::function<void()>* handler = nullptr;

extern "C" void NoteSignal(int)
{
    // Only async-signal-safe calls here: one byte says a signal came.
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

// The program's answer to the signal. A message box that is up (the failure
// of a save the signal ended, a question) is closed first, and the answer
// given once the code that showed it has returned: no window is unloaded
// beneath a handler of its own. What the windows save on the way out does not
// wait for another program's lock.
void Answer()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (QAbstractButton* escape = box->escapeButton())
            escape->click();
        else
            box->reject();
        QTimer::singleShot(50, QCoreApplication::instance(), [] { Answer(); });
        return;
    }
    const NoLockWaits noWaits;
    if (handler && *handler) (*handler)();
    else QCoreApplication::quit();
}

void Handle()
{
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
    // A signal that comes while a save waits for a lock ends that wait as its
    // Cancel does; the program then ends as asked, once the save that waited
    // has returned, so that no window is unloaded beneath it.
    CancelLockWaits();
    AfterLockWait(QCoreApplication::instance(), [] { Answer(); });
}

} // namespace

void HandleTerminateSignals(std::function<void()> onTerminate)
{
    if (!handler) handler = new std::function<void()>;
    *handler = std::move(onTerminate);
    if (pipeEnds[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;   // the signals keep their default: the program ends at once
    }
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Handle(); });
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool TerminateSignalPending()
{
    if (pipeEnds[0] < 0) return false;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN);
}

} // namespace qv
