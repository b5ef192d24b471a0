#include "platform/LockWait.h"

#include "platform/Interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <vector>

namespace qv {

namespace {

struct Waits {
    int depth = 0;           // waits running now, one inside another
    int refused = 0;         // NoLockWaits alive
    int underWay = 0;        // WorkUnderWay alive
    bool cancelled = false;  // Cancel, an exit or a signal: every wait ends
    QPointer<QMessageBox> box;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> after;
};

Waits& waits()
{
    static Waits w;
    return w;
}

// Handles events for about 50 ms; false when the program has been asked to
// end (an event loop started then returns at once).
bool pause(QEventLoop::ProcessEventsFlags flags)
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    return loop.exec(flags) == 0;
}

// Whether work given to AfterLockWait waits now.
bool busy() { return waits().depth > 0 || waits().underWay > 0; }

// The work asked for during the wait, run from the event loop once it ended;
// should a wait or work under way have begun by then, after that one.
void runAfterTheWait()
{
    if (busy()) return;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> work;
    work.swap(waits().after);
    for (auto& [context, run] : work) {
        QObject* const target = context.data();
        if (target) QTimer::singleShot(0, target, [target, run = std::move(run)]() mutable {
            AfterLockWait(target, std::move(run));
        });
    }
}

} // namespace

bool WaitingForLock() { return waits().depth > 0; }

void CancelLockWaits()
{
    if (waits().depth > 0) waits().cancelled = true;
}

NoLockWaits::NoLockWaits() { ++waits().refused; }
NoLockWaits::~NoLockWaits() { --waits().refused; }

WorkUnderWay::WorkUnderWay() { ++waits().underWay; }
WorkUnderWay::~WorkUnderWay()
{
    --waits().underWay;
    runAfterTheWait();
}

void AfterLockWait(QObject* context, std::function<void()> work)
{
    if (!busy()) {
        work();
        return;
    }
    auto& after = waits().after;
    for (auto& [queued, run] : after) {
        if (queued == context) {
            run = std::move(work);
            return;
        }
    }
    after.emplace_back(context, std::move(work));
}

namespace {

bool Wait(const std::function<bool()>& attempt, const QString& text, const QString& boxName, int boxAfterMs)
{
    const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance())
                      && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!windows) {
        // No windows to answer: the five seconds a connection would wait by itself.
        QElapsedTimer clock;
        clock.start();
        while (!attempt()) {
            if (clock.elapsed() >= 5000) return false;
            QThread::msleep(50);
        }
        return true;
    }
    Waits& w = waits();
    // Taken back however the wait ends (`attempt` may throw).
    struct Scope {
        Scope()
        {
            if (waits().depth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Scope()
        {
            Waits& w = waits();
            if (--w.depth > 0) return;
            if (QMessageBox* box = w.box) {
                w.box = nullptr;
                box->disconnect();
                box->close();   // deleted on close
            }
            QApplication::restoreOverrideCursor();
            w.cancelled = false;
            runAfterTheWait();
        }
    } scope;
    if (w.cancelled) return false;
    if (w.refused > 0) return attempt();
    QElapsedTimer clock;
    clock.start();
    while (!w.cancelled) {
        if (attempt()) return true;
        if (!w.box && clock.elapsed() >= boxAfterMs) {
            auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Message"), text, QMessageBox::Cancel,
                                        ModalOwner());
            box->setObjectName(boxName);
            box->setWindowModality(Qt::ApplicationModal);
            box->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(box, &QMessageBox::finished, [] { CancelLockWaits(); });
            w.box = box;
            box->show();
            QApplication::changeOverrideCursor(Qt::BusyCursor);   // the box takes clicks
        }
        // Before the box, only the repaints and timers; with it, its Cancel.
        if (!pause(w.box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents)) w.cancelled = true;
    }
    return false;
}

} // namespace

bool WaitForLock(const std::function<bool()>& attempt, const QString& text, int boxAfterMs)
{
    return Wait(attempt, text, QStringLiteral("writerWait"), boxAfterMs);
}

bool WaitForAnswer(const std::function<bool()>& answered, const QString& text, const QString& boxName, int boxAfterMs)
{
    return Wait(answered, text, boxName, boxAfterMs);
}

} // namespace qv
