// Where the calendar window sends the person: the window that logged an item
// (by the event's body, its activity), the quick-pick launcher, the note
// dialog and the personal goals; and which child window reloads when the
// selected day changes. Also what the calendar window asks of the main window:
// to show CurrentDate, and the pop-up menu.
//
// The windows of other areas and the main window register these hooks at
// start; a hook that nothing registered is skipped.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

enum class CalendarTarget { None, Nutrition, Strength, Cardio, Note, WeighIn, Journal, Wellness, QuickPick, Goals };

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

// Shows CurrentDate where the main window shows it.
void SetCurrentDateShower(std::function<void()> show);
void ShowCurrentDateInMainWindow();

// The calendar's pop-up menu after a mouse press on the calendar: on an event
// or elsewhere, with or without an item picked since start; `popupAt` (a
// global position) pops the menu up there.
using CalendarMenuHook = std::function<void(bool onEvent, bool haveSelectedKey, std::optional<QPoint> popupAt)>;
void SetCalendarMenu(CalendarMenuHook menu);
void UpdateCalendarMenu(bool onEvent, bool haveSelectedKey, std::optional<QPoint> popupAt);

// Removes every hook above (a fresh start, as for a test).
void ClearCalendarHooks();

} // namespace qv
