// How the main window and the calendar's pop-up menu open the weigh-in
// window: the weigh-in area registers the opener at start; a call with
// nothing registered is skipped.
#pragma once

#include <functional>

namespace qv {

// Shows the weigh-in window for CurrentDate, modal or beside the main window.
void SetWeighInOpener(std::function<void(bool modal)> open);
bool OpenWeighIn(bool modal);
// True once an opener is registered (the menu items and buttons are enabled).
bool WeighInAvailable();

} // namespace qv
