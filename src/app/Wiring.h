// Wires the areas together: every hook through which one area reaches
// another area's windows or the main window is registered here, once, before
// the main window shows. Areas know only the hooks declared in core.
#pragma once

namespace qv {

// Registers every hook that core declares for the areas: how the calendar
// opens the notes, the journal, the quick-pick launcher and the personal
// goals; where CurrentDate is shown; the calendar's pop-up menu. Calling it
// again changes nothing.
void WireAreas();

// Registers what the program does at start beyond the hooks: filling a new
// program database's food library from the shipped USDA release. The tests'
// fixture databases go without it.
void WireStartUp();

} // namespace qv
