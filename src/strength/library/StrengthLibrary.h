// The strength library as other areas reach it.
#pragma once

namespace qv {

// Registers the core hooks that open the exercise library and the exercise
// viewer. Called once at start.
void RegisterStrengthLibrary();

// Shows the library editor and the workout types window modal.
void ShowStrengthLibrary();
void ShowWorkoutTypes();

} // namespace qv
