#include "platform/Failure.h"
#include "support/PlatformTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

using namespace qv;
using namespace qv::test;

namespace {

class ProgramApplicationTest : public PlatformTest {};

// A window whose handler of an event fails the first time it runs.
class FailingWindow : public QWidget {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QWidget::event(e);
        if (++handled == 1) throw Failure(Failure::DatabaseError, QStringLiteral("the disk is full"));
        return true;
    }
};

// A Failure that leaves an event handler is shown in words at the event
// loop's edge, and the program goes on taking events.
TEST_F(ProgramApplicationTest, AnUntrappedFailureIsShownAndTheProgramGoesOn)
{
    FailingWindow window;
    responder().answerNext(vbOK);
    QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
    processEvents();
    EXPECT_EQ(responder().messageTexts(), QStringList{"The action could not be completed: the disk is full."});
    QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
    processEvents();
    EXPECT_EQ(window.handled, 2);

    // A timer's handler, run by the loop itself.
    responder().answerNext(vbOK);
    QTimer::singleShot(0, [] { throw Failure(Failure::FileNotFound, QStringLiteral("The file was not found.")); });
    processEvents();
    EXPECT_EQ(responder().lastMessage(), "The action could not be completed: the file was not found.");
}

} // namespace
