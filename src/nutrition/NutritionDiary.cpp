#include "nutrition/NutritionDiary.h"

#include "core/CalendarItemRouter.h"
#include "core/NutritionHooks.h"
#include "core/globals.h"
#include "nutrition/frmMainNutrition.h"

namespace qv {

namespace {

// Brings the diary to the front (loading it when it is not loaded) and shows
// the current day afresh, also when it was in front already. Showing it moves
// the keyboard focus to its control (the food search at first).
void ShowDiary()
{
    CurrentView = QStringLiteral("Nutrition");
    frmMainNutrition* w = DefaultInstance<frmMainNutrition>();
    w->Show();
    if (w->isUnloaded()) return;
    w->RefreshDay();
}

} // namespace

void RegisterNutritionDiary()
{
    SetNutritionWindowShower([] { ShowDiary(); });
    SetCalendarOpener(CalendarTarget::Nutrition, [] { ShowDiary(); });
    SetDayReloader(CalendarTarget::Nutrition, [] {
        if (frmMainNutrition* w = ExistingInstance<frmMainNutrition>(); w && w->isLoaded() && !w->isUnloaded())
            w->RefreshDay();
    });
}

} // namespace qv
