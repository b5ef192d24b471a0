// How the main window reaches the cardio window: the cardio area registers
// the hook at start; without it the navigation button stays disabled.
#pragma once

#include <functional>

namespace qv {

// Shows the cardio window in front of the main window's other child windows
// (loading it when it is not loaded), on the entry CurrentCardioKey names or,
// with none, on the current day.
void SetCardioWindowShower(std::function<void()> show);
bool HasCardioWindow();
bool ShowCardioWindow();

} // namespace qv
