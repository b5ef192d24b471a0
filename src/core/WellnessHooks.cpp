/*
 * Keeps two independent hooks, the window's shower and the reminder switch, which the setters fill
 * and the other functions call or test.
 */
#include "core/WellnessHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
// The tags are declared but not defined: as template arguments they only keep the two slots apart.
struct WellnessWindowTag;
struct MedicationReminderTag;
auto& Shower() { return RunTimeHook<WellnessWindowTag, void()>(); }
auto& ReminderSwitch() { return RunTimeHook<MedicationReminderTag, void(bool)>(); }
} // namespace

void SetWellnessWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasWellnessWindow() { return bool(Shower()); }

bool ShowWellnessWindow()
{
    return CallRunTimeHook(Shower());
}

void SetMedicationReminderSwitch(std::function<void(bool on)> turn) { ReminderSwitch() = std::move(turn); }

void SwitchMedicationReminder(bool on)
{
    CallRunTimeHook(ReminderSwitch(), on);
}

} // namespace qv
