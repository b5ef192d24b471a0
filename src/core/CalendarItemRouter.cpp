/*
 * Keeps a table of callbacks through which the calendar reaches other windows without including
 * their headers. An activity or view name is first mapped to a CalendarTarget, and the target then
 * picks the opener or day reloader to run. Setting a hook replaces the earlier one, and a call
 * that finds no hook does nothing.
 */
#include "core/CalendarItemRouter.h"

#include "core/CalendarWriter.h"
#include "core/RunTimeHook.h"
#include "core/globals.h"

#include <map>

namespace qv {

namespace {

using Hooks = std::map<CalendarTarget, std::function<void()>>;

// These tags are never defined and serve only as template arguments. Openers and reloaders have
// the same value type, so the tag alone tells the two maps apart.
struct CalendarOpenersTag;
struct DayReloadersTag;
struct CurrentDateShowerTag;
struct CalendarMenuTag;

Hooks& openers() { return RunTimeValue<CalendarOpenersTag, Hooks>(); }
Hooks& reloaders() { return RunTimeValue<DayReloadersTag, Hooks>(); }

std::function<void()>& currentDateShower() { return RunTimeHook<CurrentDateShowerTag, void()>(); }
CalendarMenuHook& calendarMenu() { return RunTimeValue<CalendarMenuTag, CalendarMenuHook>(); }

// An empty function stored for a target counts as no hook, so false comes back for it too.
bool Run(const Hooks& hooks, CalendarTarget target)
{
    const auto it = hooks.find(target);
    if (it == hooks.end() || !it->second) return false;
    const std::function<void()> hook = it->second;   // a hook may replace itself
    hook();
    return true;
}

} // namespace

// The comparison is exact, case included: "weighin" matches, "WeighIn" gives None.
CalendarTarget TargetForActivity(const QString& body)
{
    if (body == Activity::Nutrition) return CalendarTarget::Nutrition;
    if (body == Activity::Strength) return CalendarTarget::Strength;
    if (body == Activity::Exercise) return CalendarTarget::Cardio;
    if (body == Activity::Appointment) return CalendarTarget::Note;
    if (body == Activity::WeighIn) return CalendarTarget::WeighIn;
    if (body == Activity::Journal) return CalendarTarget::Journal;
    if (body == Activity::Wellness) return CalendarTarget::Wellness;
    return CalendarTarget::None;
}

// View names are a separate set from activities. A name not listed here, "Strength" among them,
// gives None, and so reloads nothing.
CalendarTarget TargetForView(const QString& view)
{
    if (view == QLatin1String("Nutrition")) return CalendarTarget::Nutrition;
    if (view == QLatin1String("Exercise")) return CalendarTarget::Cardio;
    if (view == QLatin1String("Wellness")) return CalendarTarget::Wellness;
    if (view == QLatin1String("Journal")) return CalendarTarget::Journal;
    return CalendarTarget::None;
}

void SetCalendarOpener(CalendarTarget target, std::function<void()> open) { openers()[target] = std::move(open); }
void SetDayReloader(CalendarTarget target, std::function<void()> reload) { reloaders()[target] = std::move(reload); }
// None is the "no match" answer of the mappings above, so a hook stored under it is not run.
bool OpenCalendarTarget(CalendarTarget target) { return target != CalendarTarget::None && Run(openers(), target); }
bool ReloadCalendarTarget(CalendarTarget target) { return target != CalendarTarget::None && Run(reloaders(), target); }

void SetCurrentDateShower(std::function<void()> show) { currentDateShower() = std::move(show); }

void ShowCurrentDateInMainWindow()
{
    // Called through a copy, as in Run, so the hook may replace itself while running.
    if (const std::function<void()> hook = currentDateShower()) hook();
}

void SetCalendarMenu(CalendarMenuHook menu) { calendarMenu() = std::move(menu); }

void UpdateCalendarMenu(bool onEvent, bool haveSelectedKey, std::optional<QPoint> popupAt)
{
    if (const CalendarMenuHook hook = calendarMenu()) hook(onEvent, haveSelectedKey, popupAt);
}

void ClearCalendarHooks()
{
    openers().clear();
    reloaders().clear();
    currentDateShower() = nullptr;
    calendarMenu() = nullptr;
}

} // namespace qv
