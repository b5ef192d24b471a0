// How the main window reaches the nutrition diary: the diary registers the
// hook at start; without it the navigation button stays disabled.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>

namespace qv {

// Shows the nutrition diary in front of the main window's other child windows
// (loading it when it is not loaded) on the current day.
void SetNutritionWindowShower(std::function<void()> show);
bool HasNutritionWindow();
bool ShowNutritionWindow();

// The main window's nutrition pop-up menu, which a mouse press over the
// diary's food grid prepares: `prepare(hasRows, onFoodRow, popupAt)` sets the
// items' states for a grid that has rows or not and a press on a food row or
// not, and pops the menu up at `popupAt` when it is given. The main window
// registers it; false when none is registered.
void SetNutritionMenu(std::function<void(bool hasRows, bool onFoodRow, std::optional<QPoint> popupAt)> prepare);
bool PrepareNutritionMenu(bool hasRows, bool onFoodRow, std::optional<QPoint> popupAt);

} // namespace qv
