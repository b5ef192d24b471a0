// How the main window reaches the nutrition diary: the diary registers the
// hook at start; without it the navigation button stays disabled.
#pragma once

#include <functional>

namespace qv {

// Shows the nutrition diary in front of the main window's other child windows
// (loading it when it is not loaded) on the current day.
void SetNutritionWindowShower(std::function<void()> show);
bool HasNutritionWindow();
bool ShowNutritionWindow();

} // namespace qv
