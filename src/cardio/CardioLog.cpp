#include "cardio/CardioLog.h"

#include "cardio/frmExerciseCategories.h"
#include "cardio/frmExerciseForms.h"
#include "cardio/frmMainCardio.h"
#include "core/CalendarItemRouter.h"
#include "core/CardioHooks.h"
#include "core/StrengthHooks.h"
#include "core/globals.h"

namespace qv {

namespace {

// Shows the window in front. Opened on an entry (the calendar), a window that
// was already loaded opens the entry CurrentCardioKey names (a fresh one opens
// it as it loads); otherwise the window follows the working day.
void ShowWindow(bool openEntry)
{
    frmMainCardio* w = DefaultInstance<frmMainCardio>();
    const bool wasLoaded = w->isLoaded();
    w->Show();
    if (!w->isLoaded() || w->isUnloaded()) return;
    if (!openEntry) {
        w->FollowWorkingDay();
    } else if (wasLoaded) {
        if (CurrentCardioKey.isEmpty()) w->preloadcardio();
        else w->OpenCardioEntry(CurrentCardioKey);
    }
}

} // namespace

void RegisterCardioLog()
{
    SetCardioWindowShower([] {
        CurrentView = QStringLiteral("Exercise");
        ShowWindow(false);
    });
    SetCalendarOpener(CalendarTarget::Cardio, [] {
        CurrentView = QStringLiteral("Exercise");
        ShowWindow(true);
    });
    SetExerciseCategoriesOpener(EditExerciseCategories);
    SetCardioLibraryOpener(EditCardioExercises);
    SetDayReloader(CalendarTarget::Cardio, [] {
        if (frmMainCardio* w = ExistingInstance<frmMainCardio>(); w && w->isLoaded() && !w->isUnloaded())
            w->preloadcardio();
    });
}

} // namespace qv
