/*
 * Keeps one registered callback that takes a logged entry. A window can ask whether it is there,
 * and OpenHeartRateWindow returns what CallRunTimeHook reports.
 */
#include "core/HeartRateHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct HeartRateWindowTag;
auto& Opener() { return RunTimeHook<HeartRateWindowTag, void(const HeartRateEntry&)>(); }
} // namespace

void SetHeartRateOpener(std::function<void(const HeartRateEntry&)> open) { Opener() = std::move(open); }
bool OpenHeartRateWindow(const HeartRateEntry& entry) { return CallRunTimeHook(Opener(), entry); }
bool HeartRateWindowAvailable() { return bool(Opener()); }

} // namespace qv
