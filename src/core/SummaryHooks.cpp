/*
 * Keeps one callback under its own tag type; registering again replaces it, and an empty function
 * clears it.
 */
#include "core/SummaryHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct SummaryWindowTag;
auto& Shower() { return RunTimeHook<SummaryWindowTag, void()>(); }
} // namespace

void SetSummaryWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasSummaryWindow() { return bool(Shower()); }
bool ShowSummaryWindow() { return CallRunTimeHook(Shower()); }

} // namespace qv
