// The hooks through which areas reach each other and the main window.
#pragma once

namespace qv {

// Registers every hook that core declares for the areas: how the calendar
// opens the notes, the journal, the quick-pick launcher and the personal
// goals; where CurrentDate is shown; the calendar's pop-up menu. Called once
// at start (the main window's constructor); calling it again changes nothing.
void RegisterAreaHooks();

// The calendar's pop-up menu alone (part of RegisterAreaHooks).
void RegisterCalendarMenu();

} // namespace qv
