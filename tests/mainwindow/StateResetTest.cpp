// The calendar's hooks and pop-up menu go back to their start with the rest of
// the run-time state, so no test (and no later user) sees another's.
#include "app/Wiring.h"
#include "core/CalendarItemRouter.h"
#include "core/Database.h"
#include "core/DayPanelHooks.h"
#include "core/RunTimeHook.h"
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

// Every hook of the program, as registered (not as listed here): the wiring
// sets most of them, and the reset empties each one.
TEST_F(StateResetTest, EveryRegisteredHookIsEmptyAfterTheReset)
{
    WireAreas();
    SetDatabaseOpenCheck([] {});
    SetDayPanelWaterReloader(nullptr, [] {});
    QStringList set;
    for (const RunTimeHookEntry& hook : RunTimeHooks())
        if (hook.isSet()) set << hook.name;
    for (const char* wired : {"CalendarOpenersTag", "DayReloadersTag", "WorkoutWindowTag", "WeighInOpenerTag",
                              "FoodEditorTag", "FoodDetailsTag", "StrengthLibraryTag", "WellnessWindowTag",
                              "AddFoodTag", "DatabaseOpenCheckTag", "DayPanelWaterTag", "DateChooserTag"})
        EXPECT_EQ(set.filter(QString::fromLatin1(wired)).size(), 1) << wired << " is not listed as set";

    ResetRunTimeState();
    for (const RunTimeHookEntry& hook : RunTimeHooks())
        EXPECT_FALSE(hook.isSet()) << hook.name.toStdString() << " outlives the reset";
}

} // namespace
