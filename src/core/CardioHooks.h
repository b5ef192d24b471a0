// How the main window reaches the cardio windows: the cardio area registers
// the hooks at start; without them the navigation button and the menu item
// stay disabled.
#pragma once

#include <functional>

namespace qv {

// Shows the cardio window in front of the main window's other child windows
// (loading it when it is not loaded), on the entry CurrentCardioKey names or,
// with none, on the current day.
void SetCardioWindowShower(std::function<void()> show);
bool HasCardioWindow();
bool ShowCardioWindow();

// The cardio exercise editor ("Add / Edit Cardio Exercises"), shown modal on
// the exercise DialogText names.
void SetCardioLibraryOpener(std::function<void()> open);
bool HasCardioLibraryOpener();
bool OpenCardioLibrary();

} // namespace qv
