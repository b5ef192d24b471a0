// The strength library as other areas reach it.
#pragma once

namespace qv {

// Registers the core hooks that open the exercise library, the exercise
// viewer and the training settings. Called once at start.
void RegisterStrengthLibrary();

// Shows the library editor and the workout types window modal.
void ShowStrengthLibrary();
void ShowWorkoutTypes();
void ShowTrainingSettings();

} // namespace qv
