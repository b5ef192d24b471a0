// How the main window and the wellness window reach each other: the wellness
// area registers the window's shower; the main window registers the switch of
// its medication reminder timer. A hook nothing registered is skipped.
#pragma once

#include <functional>

namespace qv {

// Shows the wellness window in front of the main window's other child windows
// (loading it when it is not loaded). Without it the navigation stays disabled.
void SetWellnessWindowShower(std::function<void()> show);
bool HasWellnessWindow();
bool ShowWellnessWindow();

// Sets the main window's medication reminder timer running (true) or stops it.
void SetMedicationReminderSwitch(std::function<void(bool on)> turn);
void SwitchMedicationReminder(bool on);

} // namespace qv
