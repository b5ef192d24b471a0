// How windows of other areas reach the strength library's windows, and how the
// library reaches the cardio area's exercise categories. The areas that own
// the windows register the hooks at start; a call without a hook is skipped.
#pragma once

#include <QtGlobal>
#include <functional>

namespace qv {

// The exercise library editor ("Add / Edit Exercises"), shown modal.
void SetStrengthLibraryOpener(std::function<void()> open);
bool OpenStrengthLibrary();

// The read-only viewer of one exercise, by its exercise_id, shown modal.
void SetExerciseInfoOpener(std::function<void(qint64 exerciseId)> open);
bool OpenExerciseInfo(qint64 exerciseId);

// The training settings window ("Setup Workouts"), shown modal.
void SetTrainingSettingsOpener(std::function<void()> open);
bool OpenTrainingSettings();

// The cardio area's exercise categories dialog, shown modal.
void SetExerciseCategoriesOpener(std::function<void()> open);
bool HasExerciseCategoriesOpener();
bool OpenExerciseCategories();

} // namespace qv
