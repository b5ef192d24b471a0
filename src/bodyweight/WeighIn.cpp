/*
 * Opens the weigh-in window for other areas: both hooks lead to ShowWeighIn, modal by the caller's
 * choice or, from the calendar, always.
 */
#include "bodyweight/WeighIn.h"

#include "bodyweight/frmWeighIn.h"
#include "core/CalendarItemRouter.h"
#include "core/WeighInHooks.h"

namespace qv {

void RegisterWeighIn()
{
    SetWeighInOpener([](bool modal) { ShowWeighIn(modal); });
    SetCalendarOpener(CalendarTarget::WeighIn, [] { ShowWeighIn(true); });
}

void ShowWeighIn(bool modal)
{
    auto* window = DefaultInstance<frmWeighIn>();
    if (modal) window->ShowModal();
    else window->Show();
}

} // namespace qv
