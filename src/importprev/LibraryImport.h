// The library steps of the import from the previous version that read its
// program database: cardio exercises with their extra-field lines, workout
// templates with their lines and strength exercises, and training plans.
// What exists by name is passed over; nothing that exists is changed.
#pragma once

#include "importprev/ImportDriver.h"

namespace qv {

// A workout's level flag from the old value: true for the text "Yes"
// exactly, or a yes/no value that is yes.
bool WorkoutFlag(const QVariant& old);
// A strength exercise's flag as the database would convert it: a yes/no
// value, the text "Yes" or "True" in any case, a number other than 0.
int ExerciseFlag(const QVariant& old);
// "Number from an old value": a number unchanged, a text its leading number,
// Null or empty 0.
double OldLibraryNumber(const QVariant& old);

// The message when qv.mdb is not beside the chosen file (workout library).
QString MissingWorkoutLibraryText();

StepResult importcardioexercises(ImportSession& session);
StepResult Importexercises(ImportSession& session);
StepResult ImportTP(ImportSession& session);

// The old user's 'Exercise' calendar rows counted into the line
// "N Exercise Records Found." (nothing when there is none).
StepResult importExercise(ImportSession& session);

} // namespace qv
