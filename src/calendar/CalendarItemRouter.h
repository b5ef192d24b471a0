// Where the calendar window sends the person: the window that logged an item
// (by the event's body, its activity), the quick-pick launcher and the note
// dialog; and which child window reloads when the selected day changes.
//
// The windows of other areas register how they are opened and reloaded; a
// target that nothing registered is skipped.
#pragma once

#include <QString>
#include <functional>

namespace qv {

enum class CalendarTarget { None, Nutrition, Strength, Cardio, Note, WeighIn, Journal, Wellness, QuickPick };

// The window that opens an item whose event has this body (activity).
CalendarTarget TargetForActivity(const QString& body);
// The child window that a new day reloads, by the name in CurrentView.
CalendarTarget TargetForView(const QString& view);

// Shows a target: the hook runs after the calendar has set the run-time state
// the target reads (keys, DialogText, CurrentView).
void SetCalendarOpener(CalendarTarget target, std::function<void()> open);
// Reloads a target for the new CurrentDate.
void SetDayReloader(CalendarTarget target, std::function<void()> reload);
// Run the hook; false when none is registered (the call is skipped).
bool OpenCalendarTarget(CalendarTarget target);
bool ReloadCalendarTarget(CalendarTarget target);

} // namespace qv
