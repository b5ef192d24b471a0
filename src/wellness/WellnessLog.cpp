/*
 * Connects the wellness window to the core through hooks, so the core can show or reload it
 * without knowing its class.
 */
#include "wellness/WellnessLog.h"

#include "core/CalendarItemRouter.h"
#include "core/WellnessHooks.h"
#include "core/globals.h"
#include "wellness/frmMainWellness.h"

namespace qv {

namespace {

frmMainWellness* ShowInFront()
{
    CurrentView = QStringLiteral("Wellness");
    frmMainWellness* w = DefaultInstance<frmMainWellness>();
    w->Show();
    // Showing can end with the window unloaded, so callers must test for null before using it.
    return w->isUnloaded() ? nullptr : w;
}

} // namespace

void RegisterWellnessLog()
{
    SetWellnessWindowShower([] { ShowInFront(); });
    SetCalendarOpener(CalendarTarget::Wellness, [] {
        if (frmMainWellness* w = ShowInFront()) {
            w->raise();
            w->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        }
    });
    SetDayReloader(CalendarTarget::Wellness, [] {
        // Uses only an existing window: a reload must not create one.
        if (frmMainWellness* w = ExistingInstance<frmMainWellness>(); w && w->isLoaded() && !w->isUnloaded()) {
            w->LoadMeds(QString());
            w->LoadWellness();
        }
    });
}

} // namespace qv
