#include "platform/LockWait.h"
#include "platform/TerminateSignal.h"
#include "support/PlatformTest.h"
#include "support/WaitBoxWatch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <csignal>

using namespace qv;
using qv::test::PlatformTest;
using qv::test::WaitBoxWatch;

namespace {

class LockWaitTest : public PlatformTest {};

const QString Text = QStringLiteral("Waiting to save");

// A wait that begins while one runs (a timer's save) handles events as the
// first does and shows no second box; one Cancel ends both. Work asked for
// during the wait runs once after it, as last asked, and not inside it.
TEST_F(LockWaitTest, AWaitInsideAWaitSharesItsBoxAndItsCancelAndQueuedWorkRunsAfter)
{
    int innerTicks = 0;
    bool inner = true;
    QObject context;
    QStringList ran;
    QTimer timersSave;
    timersSave.setSingleShot(true);
    QObject::connect(&timersSave, &QTimer::timeout, [&] {
        AfterLockWait(&context, [&] { ran << QStringLiteral("first") << (WaitingForLock() ? "inside" : "after"); });
        AfterLockWait(&context, [&] { ran << QStringLiteral("last") << (WaitingForLock() ? "inside" : "after"); });
        inner = WaitForLock([&] { ++innerTicks; return false; }, Text, 400);
    });
    int boxes = 0;
    WaitBoxWatch person([&](QMessageBox* box) {
        ++boxes;
        EXPECT_GT(innerTicks, 5) << "the inner wait runs, and answers";
        WaitBoxWatch::cancel(box);
    });
    timersSave.start(10);
    QElapsedTimer clock;
    clock.start();
    const bool outer = WaitForLock([] { return false; }, Text, 100);
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);
    EXPECT_GT(innerTicks, 5);
    EXPECT_LT(clock.elapsed(), 3000) << "no wait of its own, without events, inside the first";
    EXPECT_EQ(person.boxes(), 1);
    EXPECT_FALSE(WaitingForLock());
    EXPECT_TRUE(ran.isEmpty()) << "queued work waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"last", "after"}));
    EXPECT_EQ(WaitBoxWatch::waitBox(), nullptr);

    ran.clear();   // no wait: at once
    AfterLockWait(&context, [&] { ran << QStringLiteral("now"); });
    EXPECT_EQ(ran, QStringList{"now"});
}

// QCoreApplication::exit during a wait (as the program's end does) ends the
// wait as Cancel does, at once, without trying again and again; a SIGTERM or
// SIGHUP ends it too, and the program's answer to the signal runs once, after
// the wait has returned.
TEST_F(LockWaitTest, AnExitOrASignalDuringAWaitEndsItAsCancelDoes)
{
    // The program's windows stay open meanwhile: no box closed ends the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto quitting = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });
    for (const char* way : {"exit", "SIGTERM", "SIGHUP"}) {
        SCOPED_TRACE(way);
        const bool exiting = QByteArray(way) == "exit";
        int attempts = 0;
        int answered = 0;
        bool answeredInsideTheWait = false;
        bool failureSaid = false;     // the save's own message box, shown as its caller does
        bool answeredBeneathTheMessage = false;
        int attemptsOnTheWayOut = 0;
        qint64 waitOnTheWayOut = -1;
        HandleTerminateSignals([&] {
            ++answered;
            answeredInsideTheWait = WaitingForLock();
            answeredBeneathTheMessage = !failureSaid;
            // What a window saves as the program ends waits for no lock.
            QElapsedTimer clock;
            clock.start();
            WaitForLock([&] { ++attemptsOnTheWayOut; return false; }, Text, 100);
            waitOnTheWayOut = clock.elapsed();
            QCoreApplication::exit(0);
        });
        std::optional<bool> result;
        qint64 endedAfterAsk = -1;
        QElapsedTimer sinceAsked;
        WaitBoxWatch person([&](QMessageBox*) {
            sinceAsked.start();
            if (exiting)
                QCoreApplication::exit(0);
            else
                std::raise(QByteArray(way) == "SIGTERM" ? SIGTERM : SIGHUP);
        });
        QTimer::singleShot(0, [&] {
            result = WaitForLock([&] { ++attempts; return false; }, Text, 100);
            endedAfterAsk = sinceAsked.elapsed();
            if (exiting) return;   // the loop ends by the exit asked
            QMessageBox failure(QMessageBox::Critical, "Message", "The entry could not be saved", QMessageBox::Ok);
            failure.exec();   // closed by the program's answer to the signal
            failureSaid = true;
        });
        QCoreApplication::exec();
        HandleTerminateSignals({});
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(*result);
        EXPECT_LT(endedAfterAsk, 1000);
        EXPECT_LT(attempts, 100) << "the wait ran on with every event loop ended";
        EXPECT_EQ(answered, exiting ? 0 : 1);
        EXPECT_FALSE(answeredInsideTheWait);
        EXPECT_FALSE(answeredBeneathTheMessage);
        if (!exiting) {
            EXPECT_EQ(attemptsOnTheWayOut, 1);
            EXPECT_LT(waitOnTheWayOut, 100);
        }
        EXPECT_EQ(WaitBoxWatch::waitBox(), nullptr);
    }
}

} // namespace
