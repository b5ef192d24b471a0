#include "core/Program.h"
#include "platform/Failure.h"
#include "platform/ProgramApplication.h"
#include "platform/forms/Form.h"
#include "support/PlatformTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <new>
#include <string>

using namespace qv;
using namespace qv::test;

namespace {

class ProgramApplicationTest : public PlatformTest {
protected:
    // A test that ends the program lets it go on again, however it stops.
    void TearDown() override
    {
        ResetProgramEnding();
        PlatformTest::TearDown();
    }
};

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

// Whatever leaves a handler is shown in words, never a driver's or the
// library's own text, and the program goes on taking events.
TEST_F(ProgramApplicationTest, EveryExceptionThatLeavesAHandlerIsShownAndTheProgramGoesOn)
{
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* shown;
    } cases[] = {
        {"a huge paste", [] { throw std::bad_alloc(); },
         "The action could not be completed: there is not enough memory for it."},
        {"a library's error", [] { (void)std::string("abc").at(7); },
         "The action could not be completed: the program met an error it did not expect."},
        {"a thrown number", [] { throw 42; },
         "The action could not be completed: the program met an error it did not expect."},
    };
    for (const auto& test : cases) {
        QWidget window;
        int handled = 0;
        responder().answerNext(vbOK);
        QMetaObject::invokeMethod(&window, test.fail, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&window, [&] { ++handled; }, Qt::QueuedConnection);
        processEvents();
        EXPECT_EQ(responder().messageTexts(), QStringList{test.shown}) << test.name;
        EXPECT_EQ(handled, 1) << test.name << ": the next event is handled";
        responder().clearMessages();
    }
}

// Windows whose close fails with what they hold: a window's own close
// handler, and a window of the kit whose question before unloading fails.
class FailingClose : public QWidget {
public:
    bool fails = true;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (fails) throw Failure(Failure::DatabaseError, QStringLiteral("the disk is full"));
        QWidget::closeEvent(event);
    }
};

class FailingUnload : public Form {
public:
    bool fails = true;

protected:
    void QueryUnload(bool&, UnloadMode) override
    {
        if (fails) throw Failure(Failure::DatabaseError, QStringLiteral("the disk is full"));
    }
};

// A close that fails leaves its window open, so that nothing it holds is
// lost, whether the program or the desktop's close box closes it.
TEST_F(ProgramApplicationTest, AWindowWhoseCloseFailsStaysOpen)
{
    const auto closeBy = [](QWidget& window, bool desktop) {
        if (!desktop) return window.close();
        // The window manager's close box comes to the window's handle.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.windowHandle(), &close);
        return close.isAccepted();
    };
    for (const bool desktop : {false, true}) {
        FailingClose window;
        // A window of the kit deletes itself once it is unloaded.
        const QPointer<FailingUnload> form = new FailingUnload;
        for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(form.data())}) {
            w->show();
            responder().answerNext(vbOK);
            EXPECT_FALSE(closeBy(*w, desktop));
            processEvents();
            EXPECT_TRUE(w->isVisible()) << "by the desktop " << desktop;
            EXPECT_EQ(responder().messageTexts(), QStringList{"The action could not be completed: the disk is full."});
            responder().clearMessages();
        }
        window.fails = false;
        EXPECT_TRUE(closeBy(window, desktop)) << "once the close goes through";
        EXPECT_FALSE(window.isVisible());
        form->fails = false;
        EXPECT_TRUE(closeBy(*form, desktop)) << "a kit window whose close failed closes once it goes through";
        processEvents();
        EXPECT_TRUE(form.isNull()) << "the kit window is unloaded";
        delete form.data();
    }
}

// A window whose load fails says why and can be opened once the load goes
// through: its loading mark is cleared on every way out.
class FailingLoad : public Form {
public:
    bool fails = true;
    int loads = 0;

protected:
    void Load() override
    {
        ++loads;
        if (fails) throw Failure(Failure::DatabaseError, QStringLiteral("the disk is full"));
    }
};

TEST_F(ProgramApplicationTest, AWindowWhoseLoadFailedLoadsOnceItsLoadGoesThrough)
{
    const QPointer<FailingLoad> form = new FailingLoad;
    responder().answerNext(vbOK);
    QTimer::singleShot(0, form.data(), [&form] { form->Show(); });
    processEvents();
    EXPECT_EQ(responder().messageTexts(), QStringList{"The action could not be completed: the disk is full."});
    EXPECT_FALSE(form->isVisible());
    form->fails = false;
    QTimer::singleShot(0, form.data(), [&form] { form->Show(); });
    processEvents();
    EXPECT_EQ(form->loads, 2);
    EXPECT_TRUE(form->isVisible());
    form->unloadForm();
    processEvents();
    delete form.data();
}

} // namespace
