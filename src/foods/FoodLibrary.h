// The food library's entry points for the main window: the menu items and
// the hooks through which other areas open the food windows.
#pragma once

#include <QString>

namespace qv {

// Registers the food editor and the food details with the core's hooks
// (core/FoodWindows.h). The main window calls it once.
void RegisterFoodLibrary();

// Shows the food editor modal on the library food of that name (DialogText
// holds it; none when empty).
void ShowFoodEditor(const QString& name);

// Nutrition menu, "&Add/Edit Foods....": the food editor on no food, with
// BrowseFoodsOnly set while it shows; DialogText is emptied before and after.
void BrowseFoodLibrary();

// File menu, "Fix Grams where possible...": after a question, every food
// without a weight gets the weight of its reference amount where its measure
// is a weight unit (FixGrams), in one change.
void FixGramsWherePossible();

// The nutrient release the program ships (share folder, usda/sr24.sqlite).
QString ShippedFoodRelease();

// Registers the filling of the food library from the shipped release as the
// follow-up of the program schema step "food_import", so each program
// database gets the USDA foods once, with a progress window. A missing or
// unreadable release is named in a message and the library stays without
// them; the upgrade goes on. Called at start by the program (src/app), not
// by the tests' fixture.
void RegisterShippedFoodLibrary();
// The follow-up itself: imports the shipped release into the program
// database (ProgramDb), reporting a failure in a message.
void FillShippedFoodLibrary();

} // namespace qv
