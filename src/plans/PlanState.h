// Run-time state of the training plan windows, put back to its start by
// ResetRunTimeState like the rest of the program's run-time state.
#pragma once

#include "core/RunTimeHook.h"

namespace qv {

struct PlanWorkoutLoadedTag;

// The mode the strength dialog of a plan loads in: true to edit the placed
// workout (`tp_workouts`) whose id DialogText holds, false to place the
// library template (`workouts`) of that id. Every opener sets it; the dialog
// sets it to true when its load ends.
inline bool& PlanWorkoutLoaded = RunTimeValue<PlanWorkoutLoadedTag, bool>();

} // namespace qv
