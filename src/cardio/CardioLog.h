// The cardio window as the main window and the calendar reach it.
#pragma once

namespace qv {

// Registers the core hooks: the main window's navigation shows the cardio
// window, the calendar's double click on a cardio item opens that entry, and
// a new day reloads the window when it is in front; the exercise editor opens
// from the menu, the exercise categories from the menu and the strength
// library. Called once at start.
void RegisterCardioLog();

} // namespace qv
