// The wellness window as the main window and the calendar reach it.
#pragma once

namespace qv {

// Registers the core hooks: the main window's navigation and the quick-pick
// launcher show the window in front, the calendar's double click on a
// wellness item shows it with the focus, and a new day reloads its grid and
// ratings while it is the current view. Called once at start.
void RegisterWellnessLog();

} // namespace qv
