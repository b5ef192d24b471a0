// The nutrition diary as the main window and the calendar reach it.
#pragma once

namespace qv {

// Registers the core hooks: the main window's navigation (and the quick-pick
// launcher) shows the diary, the calendar's double click on a meal (and its
// hidden "Add Nutrition...") shows it on the selected day, and a new day
// reloads it when it is in front. Called once at start.
void RegisterNutritionDiary();

} // namespace qv
