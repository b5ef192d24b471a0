/*
 * Restores the shared run-time state to its start values, then runs the registered resets in the
 * order they were registered.
 */
#include "core/globals.h"

#include "core/Busy.h"

#include "core/Program.h"

#include <vector>

namespace qv {

bool Busy = false;

namespace {
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void ResetRunTimeState()
{
    // Assigned in place, so the global references stay bound.
    detail::runTime = RunTimeState();
    Busy = false;
    ResetProgramEnding();
    const auto list = resets();   // a reset may register another
    for (const auto& reset : list) reset();
}

void OnRunTimeStateReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

} // namespace qv
