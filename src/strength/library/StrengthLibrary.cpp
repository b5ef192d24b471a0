/*
 * Opens the windows of the strength library modally on their default instances and hands three
 * openers to the core hooks, so that other areas can reach them without including the forms.
 */
#include "strength/library/StrengthLibrary.h"

#include "core/StrengthHooks.h"
#include "strength/library/frmStrengthExercise.h"
#include "strength/library/frmStrengthGoals.h"
#include "strength/library/frmStrengthInfo.h"
#include "strength/library/frmWorkoutTypes.h"

namespace qv {

void ShowStrengthLibrary() { DefaultInstance<frmStrengthExercise>()->ShowModal(); }

void ShowWorkoutTypes() { DefaultInstance<frmWorkoutTypes>()->ShowModal(); }

void ShowTrainingSettings() { DefaultInstance<frmStrengthGoals>()->ShowModal(); }

void RegisterStrengthLibrary()
{
    SetTrainingSettingsOpener(ShowTrainingSettings);
    SetStrengthLibraryOpener(ShowStrengthLibrary);
    SetExerciseInfoOpener(ShowExerciseInfo);
}

} // namespace qv
