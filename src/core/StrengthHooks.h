// How windows of other areas reach the strength library's windows, and how the
// library reaches the cardio area's exercise categories. The areas that own
// the windows register the hooks at start; a call without a hook is skipped.
#pragma once

#include <QObject>
#include <QString>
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

// The strength workout window, shown non-modal in front of the other child
// windows (the navigation bar's Workouts button and the quick-pick launcher).
// The hooks below go back to none with the run-time state.
void SetWorkoutWindowOpener(std::function<void()> open);
bool HasWorkoutWindowOpener();
bool OpenWorkoutWindow();

// The workout type chosen in the main window's category box, which the
// strength grid is laid out for when it is asked for no type; "" when nothing
// registered a source or nothing is chosen.
void SetMainWorkoutCategorySource(std::function<QString()> source);
QString MainWorkoutCategory();

// Lays out the strength workout window's grid for a workout type when that
// window is loaded; never loads it (the training plan picker's workout
// categories). The caller sets WorkoutCategory itself.
void SetWorkoutGridLayout(std::function<void(const QString& category)> layOut);
bool LayOutWorkoutGrid(const QString& category);

// Announces that strength exercises of the library were added, changed
// (renamed among others) or deleted, once the change has landed; lists of
// exercises held by other windows refill.
class StrengthLibraryNotifier : public QObject {
    Q_OBJECT
public:
    static StrengthLibraryNotifier* instance();
    // Emits `changed` after the program database's transaction commits.
    static void announceChange();

signals:
    void changed();

private:
    explicit StrengthLibraryNotifier(QObject* parent) : QObject(parent) {}
};

} // namespace qv
