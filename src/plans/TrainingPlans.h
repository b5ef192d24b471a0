// The training plans area as the rest of the program reaches it.
#pragma once

namespace qv {

// Shows the training plan editor modal; it unloads when it closes.
void ShowTrainingPlans();

// Registers the editor's opener with the core (the Cardio menu's Training
// Plans item).
void RegisterTrainingPlans();

} // namespace qv
