// Busy: true while a window shows a modal HTML viewer that it opened (the
// Print Nutrition dialog sets it around its report); false at start.
// ResetRunTimeState puts it back to false with the rest of the run-time state.
#pragma once

namespace qv {

extern bool Busy;

} // namespace qv
