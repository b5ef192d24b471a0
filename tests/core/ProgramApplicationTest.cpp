#include "core/Program.h"
#include "platform/Failure.h"
#include "platform/ProgramApplication.h"
#include "support/PlatformTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QWindow>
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

// A window that counts what reaches its handlers.
class CountingWindow : public QWidget {
public:
    int keys = 0;
    int activations = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ActivationChange) ++activations;
        QWidget::changeEvent(e);
    }
};

// Once the program ends, no window handles a key, an activation, a timer or
// a queued call any more; a message box open then goes on taking keys, so
// that it can be answered.
TEST_F(ProgramApplicationTest, OnceTheProgramEndsOnlyAnOpenMessageBoxTakesEvents)
{
    CountingWindow window;
    window.show();
    int queued = 0;
    EndProgram(0);
    QApplication::setActiveWindow(&window);
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QTimer::singleShot(0, [&] { ++queued; });
    QMetaObject::invokeMethod(&window, [&] { ++queued; }, Qt::QueuedConnection);
    processEvents();
    EXPECT_EQ(window.keys, 0);
    EXPECT_EQ(window.activations, 0);
    EXPECT_EQ(queued, 0);

    // The box is answered as a person does, through its window.
    QDialog box;
    auto* answer = new QLineEdit(&box);
    auto* ok = new QPushButton("OK", &box);
    answer->setGeometry(0, 0, 100, 25);
    ok->setGeometry(0, 30, 100, 25);
    bool clicked = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { clicked = true; });
    box.setWindowModality(Qt::ApplicationModal);
    box.resize(120, 70);
    box.show();
    processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QApplication::setActiveWindow(&box);
    answer->setFocus();
    QWindow* boxWindow = box.windowHandle();
    ASSERT_NE(boxWindow, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(boxWindow, &key);
    const QPointF at = ok->geometry().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, boxWindow->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(boxWindow, &click);
    }
    processEvents();
    EXPECT_EQ(answer->text(), "a");
    EXPECT_TRUE(clicked);
    box.hide();

    ResetProgramEnding();
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    processEvents();
    EXPECT_EQ(window.keys, 1);
}

} // namespace
