// The weigh-in area's entry points: the hooks through which the main window,
// the calendar and the quick-pick launcher open the weigh-in window.
#pragma once

namespace qv {

// Registers the weigh-in window with the core's hooks (core/WeighInHooks.h and
// the calendar's double click on a weigh-in item). Called once at start.
void RegisterWeighIn();

// Shows the weigh-in window for CurrentDate: modal, or beside the main window.
void ShowWeighIn(bool modal);

} // namespace qv
