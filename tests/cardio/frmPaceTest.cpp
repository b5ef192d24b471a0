// The pace calculator, opened from the cardio window.
#include "CardioFixture.h"

#include "cardio/frmMainCardio.h"
#include "cardio/frmPace.h"
#include "core/Shared.h"
#include "support/DrawnTexts.h"
#include "support/Mouse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Tests that work the pace calculator through its own controls, opened by the button on the cardio
// window. Values for the transfer test are put in the cardio window before the calculator opens,
// and read back from it after the calculator has closed. The other cases fill the calculator
// directly, choosing units first, and compare the exact text of the computed box. All of them go
// through the one cardio window that SetUp loads.
class frmPaceTest : public CardioTest {
protected:
    // Opens the calculator from the cardio window and lets `drive` work it.
    void calculate(const std::function<void(frmPace*)>& drive)
    {
        // The callback must be registered before the click, since the click opens the window and
        // the callback works it from there.
        responder().onModal("frmPace", [&](QDialog* d) { drive(static_cast<frmPace*>(d)); });
        cardio->cmdPace->click();
    }
    void units(frmPace* f, const QString& distance, const QString& pace)
    {
        SelectListItem(f->cboUnit, distance);
        SelectListItem(f->cboPace, pace);
    }
    void SetUp() override
    {
        CardioTest::SetUp();
        // The shared default instance, loaded here so that its controls can be filled before the
        // calculator opens. This class only borrows the pointer and does not delete it.
        cardio = DefaultInstance<frmMainCardio>();
        cardio->ensureLoaded();
    }
    frmMainCardio* cardio = nullptr;
};

// A computed distance longer than its box shows its first digits, not its tail.
TEST_F(frmPaceTest, AComputedDistanceIsShownFromItsStart)
{
    calculate([this](frmPace* f) {
        units(f, "km", "km");
        f->txtTime->setText("01:00:00");
        f->txtPace->setText("00:07:00");
        // A person's click, which gives the button the focus.
        const auto press = [f] {
            f->cmdCalcDist->setFocus(Qt::MouseFocusReason);
            Click(f->cmdCalcDist, f->cmdCalcDist->rect().center());
        };
        press();
        // Each pass checks the result of the press before it, then presses again, so the second
        // pass sees the same figure written over itself.
        for (int twice = 0; twice < 2; ++twice) {   // the same figure computed again as well
            ASSERT_EQ(f->txtDist->text(), "8.57142857142857");
            // Lets pending events run first, so that the drawn text is looked at after the box has
            // settled.
            processEvents();
            const QList<DrawnText> drawn = DrawnTexts(f->txtDist);
            ASSERT_EQ(drawn.size(), 1);
            EXPECT_TRUE(drawn[0].text.startsWith("8.5714")) << "its first digits: " << drawn[0].text.toStdString();
            EXPECT_TRUE(drawn[0].text.endsWith(QChar(0x2026))) << "the rest marked, not cut at the edge";
            EXPECT_GE(drawn[0].rect.left(), 0);
            EXPECT_LE(drawn[0].rect.right(), f->txtDist->width());
            press();
        }
    });
}

TEST_F(frmPaceTest, ComputesTheMissingOneOfDistanceTimeAndPace)
{
    struct Case {
        const char* distUnit;
        const char* paceUnit;
        const char* time;
        const char* pace;
        const char* distance;
    };
    // Distance is time divided by pace, converted when the units differ: 3000 s at 300 s a km is
    // 10 km, or 6.2137 miles. The last row gives the pace as minutes.seconds, so 05.00 is also 300
    // s.
    const Case distances[] = {{"km", "km", "00:50:00", "00:05:00", "10"},
                              {"km", "km", "01:00:00", "00:07:00", "8.57142857142857"},
                              {"miles", "km", "00:50:00", "00:05:00", "6.21371192237334"},
                              {"km", "min/km", "00:50:00", "05.00", "10"}};
    for (const Case& c : distances)
        calculate([&](frmPace* f) {
            units(f, c.distUnit, c.paceUnit);
            f->txtTime->setText(c.time);
            f->txtPace->setText(c.pace);
            f->cmdCalcDist->click();
            EXPECT_EQ(f->txtDist->text(), c.distance) << c.time << " " << c.pace;
        });

    // One window is kept through all these steps, and each calculation uses what the earlier ones
    // left in the boxes.
    calculate([](frmPace* f) {
        SelectListItem(f->cboUnit, "km");
        SelectListItem(f->cboPace, "km");
        // A decimal comma is accepted: 3000 s over 10 km gives 300 s a km, which is 12 km an hour.
        f->txtDist->setText("10,0");
        f->txtTime->setText("00:50:00");
        f->Command3->click();
        EXPECT_EQ(f->txtPace->text(), "00:05:00");
        EXPECT_EQ(f->lblSpeed2->text(), "12 km/hour");
        // The distance stays 10 but now counts miles, while the pace is still 5 minutes a km:
        // 16.093 km times 300 s is 4828 s, or 01:20:28.
        SelectListItem(f->cboUnit, "miles");
        f->txtTime->clear();
        f->cmdCalcTime->click();
        EXPECT_EQ(f->txtTime->text(), "01:20:28");
        // 300 miles are 482.8 km, so 144840.96 s: one day, 16 hours, 14 minutes and 0.96 s,
        // rounded up to 01.
        f->txtDist->setText("300");
        f->cmdCalcTime->click();
        EXPECT_EQ(f->txtTime->displayText(), "01:16:14:01");   // a day or more: the days field
        f->txtDist->setText("1");
        f->txtTime->setText("99:00:00");
        f->Command3->click();
        EXPECT_EQ(f->txtPace->text(), "02:13:30:57");   // 356400 s over 1.609 km
        f->txtDist->clear();
        f->txtTime->setText("01:00:00");
        f->cmdCalcTime->click();   // no distance: nothing changes
        EXPECT_EQ(f->txtTime->text(), "01:00:00");
    });
}

TEST_F(frmPaceTest, StartsFromTheCardioWindowAndCopiesBack)
{
    // A distance of zero arrives in the calculator as an empty box, not as "0".
    cardio->txtDist->setText("0");
    cardio->txtTime->setText("00:25:30");
    SelectListItem(cardio->cboDistUnit, "km");
    SelectListItem(cardio->cboBaseUnit, "min/km");
    cardio->txtSpeed->setText("05.06");
    calculate([](frmPace* f) {
        EXPECT_EQ(f->txtDist->text(), "");
        EXPECT_EQ(f->txtTime->text(), "00:25:30");
        EXPECT_EQ(f->txtPace->text(), "05.06");
        EXPECT_EQ(f->cboUnit->currentText(), "km");
        EXPECT_EQ(f->cboPace->currentText(), "min/km");
        // 00:25:30 is 1530 s and 05.06 is 306 s, which makes exactly 5.
        f->cmdCalcDist->click();   // 5 minutes 6 seconds a kilometre
        EXPECT_EQ(f->txtDist->text(), "5");
        // Changing the units does not convert the figure already computed: the 5 stays and is
        // copied back as 5 miles.
        SelectListItem(f->cboUnit, "miles");
        SelectListItem(f->cboPace, "min/mile");
        f->txtPace->setText("00:08:00");
        f->cmdCopy->click();
    });
    EXPECT_EQ(cardio->txtDist->text(), "5");
    EXPECT_EQ(cardio->cboDistUnit->currentText(), "miles");
    EXPECT_EQ(cardio->txtTime->text(), "00:25:30");
    // Typed as 00:08:00 but copied back in the minutes.seconds form that goes with min/mile.
    EXPECT_EQ(cardio->txtSpeed->text(), "08.00");
    EXPECT_EQ(cardio->cboBaseUnit->currentText(), "min/mile");
}

} // namespace
} // namespace qv::test
