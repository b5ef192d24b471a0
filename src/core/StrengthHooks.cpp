/*
 * Holds one replaceable callback for each window or service of the strength area, and a notifier
 * for changes to the exercise library. A Set function stores the callback, and its counterpart
 * fetches the hook again at each call, so a later registration or a reset takes effect at once.
 * The Has functions tell whether a callback is there without running it. Library changes travel
 * separately, as a Qt signal sent after the commit.
 */
#include "core/StrengthHooks.h"

#include "core/Database.h"
#include "core/RunTimeHook.h"

#include <QCoreApplication>
#include <QPointer>

namespace qv {

namespace {
// Several hooks share the signature void(), so the tag type is what keeps their storage apart. Two
// hooks with the same tag and signature would overwrite each other.
struct StrengthLibraryTag;
struct ExerciseInfoTag;
struct TrainingSettingsTag;
struct ExerciseCategoriesTag;
struct WorkoutWindowTag;
struct MainWorkoutCategoryTag;
struct WorkoutGridLayoutTag;
auto& LibraryOpener() { return RunTimeHook<StrengthLibraryTag, void()>(); }
auto& InfoOpener() { return RunTimeHook<ExerciseInfoTag, void(qint64)>(); }
auto& SettingsOpener() { return RunTimeHook<TrainingSettingsTag, void()>(); }
auto& CategoriesOpener() { return RunTimeHook<ExerciseCategoriesTag, void()>(); }
auto& WorkoutOpener() { return RunTimeHook<WorkoutWindowTag, void()>(); }
auto& CategorySource() { return RunTimeHook<MainWorkoutCategoryTag, QString()>(); }
auto& GridLayout() { return RunTimeHook<WorkoutGridLayoutTag, void(const QString&)>(); }
} // namespace

void SetStrengthLibraryOpener(std::function<void()> open) { LibraryOpener() = std::move(open); }
bool OpenStrengthLibrary() { return CallRunTimeHook(LibraryOpener()); }

void SetExerciseInfoOpener(std::function<void(qint64)> open) { InfoOpener() = std::move(open); }
bool OpenExerciseInfo(qint64 exerciseId)
{
    return CallRunTimeHook(InfoOpener(), exerciseId);
}

void SetTrainingSettingsOpener(std::function<void()> open) { SettingsOpener() = std::move(open); }
bool OpenTrainingSettings() { return CallRunTimeHook(SettingsOpener()); }

void SetExerciseCategoriesOpener(std::function<void()> open) { CategoriesOpener() = std::move(open); }
bool HasExerciseCategoriesOpener() { return bool(CategoriesOpener()); }
bool OpenExerciseCategories() { return CallRunTimeHook(CategoriesOpener()); }

void SetWorkoutWindowOpener(std::function<void()> open) { WorkoutOpener() = std::move(open); }
bool HasWorkoutWindowOpener() { return bool(WorkoutOpener()); }
bool OpenWorkoutWindow()
{
    return CallRunTimeHook(WorkoutOpener());
}

void SetMainWorkoutCategorySource(std::function<QString()> source) { CategorySource() = std::move(source); }
QString MainWorkoutCategory()
{
    // The copy keeps the callable alive should running it register another source. The test is
    // needed because calling an empty std::function throws.
    const std::function<QString()> source = CategorySource();
    return source ? source() : QString();
}

void SetWorkoutGridLayout(std::function<void(const QString&)> layOut) { GridLayout() = std::move(layOut); }
bool LayOutWorkoutGrid(const QString& category) { return CallRunTimeHook(GridLayout(), category); }

StrengthLibraryNotifier* StrengthLibraryNotifier::instance()
{
    static QPointer<StrengthLibraryNotifier> notifier;   // goes with the application
    // The QPointer turns null when the application deletes its child, so the next call makes a new
    // notifier instead of returning a dangling pointer.
    if (!notifier) notifier = new StrengthLibraryNotifier(QCoreApplication::instance());
    return notifier;
}

void StrengthLibraryNotifier::announceChange()
{
    // The notifier is looked up when the callback runs, not when it is queued, so no pointer is
    // held across the wait.
    AfterCommit(ProgramDb(), [] { emit instance()->changed(); });
}

} // namespace qv
