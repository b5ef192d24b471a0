#include "core/StrengthHooks.h"

#include "core/globals.h"

namespace qv {

namespace {

std::function<void()>& LibraryOpener()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(qint64)>& InfoOpener()
{
    static std::function<void(qint64)> hook;
    return hook;
}

std::function<void()>& SettingsOpener()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& CategoriesOpener()
{
    static std::function<void()> hook;
    return hook;
}

struct WorkoutHooks {
    std::function<void()> windowOpener;
    std::function<QString()> categorySource;
};

WorkoutHooks& workoutHooks()
{
    static WorkoutHooks hooks;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hooks = WorkoutHooks(); });
        return true;
    }();
    return hooks;
}

bool Run(const std::function<void()>& hook)
{
    if (!hook) return false;
    hook();
    return true;
}

} // namespace

void SetStrengthLibraryOpener(std::function<void()> open) { LibraryOpener() = std::move(open); }
bool OpenStrengthLibrary() { return Run(LibraryOpener()); }

void SetExerciseInfoOpener(std::function<void(qint64)> open) { InfoOpener() = std::move(open); }
bool OpenExerciseInfo(qint64 exerciseId)
{
    if (!InfoOpener()) return false;
    InfoOpener()(exerciseId);
    return true;
}

void SetTrainingSettingsOpener(std::function<void()> open) { SettingsOpener() = std::move(open); }
bool OpenTrainingSettings() { return Run(SettingsOpener()); }

void SetExerciseCategoriesOpener(std::function<void()> open) { CategoriesOpener() = std::move(open); }
bool HasExerciseCategoriesOpener() { return bool(CategoriesOpener()); }
bool OpenExerciseCategories() { return Run(CategoriesOpener()); }

void SetWorkoutWindowOpener(std::function<void()> open) { workoutHooks().windowOpener = std::move(open); }
bool HasWorkoutWindowOpener() { return bool(workoutHooks().windowOpener); }
bool OpenWorkoutWindow()
{
    const std::function<void()> hook = workoutHooks().windowOpener;
    return Run(hook);
}

void SetMainWorkoutCategorySource(std::function<QString()> source) { workoutHooks().categorySource = std::move(source); }
QString MainWorkoutCategory()
{
    const std::function<QString()> source = workoutHooks().categorySource;
    return source ? source() : QString();
}

} // namespace qv
