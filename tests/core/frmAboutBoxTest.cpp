/*
 * Checks the about box while it is open as a modal dialog: its texts, colour and size, and the
 * sound its banner starts and stops. Both tests register their responder before ShowModal, since
 * that call blocks until the box is closed. The checks therefore run inside the responder, which
 * also closes the box to let the test go on.
 */
#include "core/frmAboutBox.h"
#include "core/globals.h"
#include "platform/Twips.h"
#include "support/Fixture.h"

#include <QMouseEvent>

using namespace qv;
using qv::test::QvTest;

namespace {

class frmAboutBoxTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    static void click(QWidget* w)
    {
        // A release without a press before it has to be enough to start the sound.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
};

TEST_F(frmAboutBoxTest, ShowsTheVersionTheFoodReleaseAndTheWindowColour)
{
    WindowColor = "255";   // red, as the settings file numbers colours
    bool shown = false;
    responder().onModal("frmAboutBox", [&](QDialog* d) {
        auto* box = static_cast<frmAboutBox*>(d);
        shown = true;
        EXPECT_EQ(box->windowTitle(), "About Quorvane");
        EXPECT_EQ(box->lblVersion->text(), "Version 7.65 February 6, 2014");
        EXPECT_EQ(box->lblUSDA->text(), "26");
        EXPECT_EQ(box->Label1[3]->text(), "Quorvane Version:");
        EXPECT_EQ(box->Label1[2]->text(), "USDA Foods Database Version:");
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(box->size(), QSize(TwipsToPixelsX(7800), TwipsToPixelsY(4080)));
        EXPECT_FALSE(box->Picture1->pixmap().isNull());
        box->close();
    });
    DefaultInstance<frmAboutBox>()->ShowModal();
    // The checks above run inside the responder, so without this flag a box that never opened
    // would pass.
    EXPECT_TRUE(shown);
}

TEST_F(frmAboutBoxTest, TheBannerPlaysItsSoundFromTheStartAndClosingStopsIt)
{
    responder().onModal("frmAboutBox", [&](QDialog* d) {
        auto* box = static_cast<frmAboutBox*>(d);
        click(box->Picture1);
        EXPECT_EQ(sounds().playing(), path("sounds/qv1.wav"));
        click(box->Picture1);
        // The second click stops the running sound before starting it again, hence play, stop,
        // play.
        EXPECT_EQ(sounds().events(), QStringList({"play qv1.wav", "stop qv1.wav", "play qv1.wav"}));
        box->close();
    });
    DefaultInstance<frmAboutBox>()->ShowModal();
    EXPECT_TRUE(sounds().playing().isEmpty());
    EXPECT_EQ(sounds().events().last(), "stop qv1.wav");
    // Events left pending by the close are run before the form is expected to be gone.
    processEvents();
    EXPECT_FALSE(IsLoaded<frmAboutBox>());
}

} // namespace
