#include "core/WellnessHooks.h"

#include "core/globals.h"

namespace qv {

namespace {

struct Hooks {
    std::function<void()> show;
    std::function<void(bool)> reminder;
};

Hooks& hooks()
{
    static Hooks h;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hooks() = Hooks{}; });
        return true;
    }();
    return h;
}

} // namespace

void SetWellnessWindowShower(std::function<void()> show) { hooks().show = std::move(show); }
bool HasWellnessWindow() { return bool(hooks().show); }

bool ShowWellnessWindow()
{
    const auto hook = hooks().show;
    if (!hook) return false;
    hook();
    return true;
}

void SetMedicationReminderSwitch(std::function<void(bool on)> turn) { hooks().reminder = std::move(turn); }

void SwitchMedicationReminder(bool on)
{
    if (const auto hook = hooks().reminder) hook(on);
}

} // namespace qv
