// The calendar's hooks and pop-up menu go back to their start with the rest of
// the run-time state, so no test (and no later user) sees another's.
#include "core/CalendarItemRouter.h"
#include "core/globals.h"
#include "mainwindow/CalendarPopup.h"
#include "support/Fixture.h"

using namespace qv;
using qv::test::QvTest;

namespace {

class StateResetTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(StateResetTest, HooksAndTheMenuAreForgotten)
{
    int opened = 0;
    SetCalendarOpener(CalendarTarget::Cardio, [&opened] { ++opened; });
    SetDayReloader(CalendarTarget::Journal, [&opened] { ++opened; });
    CalendarPopup* menu = CalendarPopup::instance();
    QPointer<CalendarPopup> guard(menu);
    menu->itmPaste->setEnabled(true);

    ResetRunTimeState();
    EXPECT_FALSE(OpenCalendarTarget(CalendarTarget::Cardio));
    EXPECT_FALSE(ReloadCalendarTarget(CalendarTarget::Journal));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(CalendarPopup::instance()->itmPaste->isEnabled());
}

} // namespace
