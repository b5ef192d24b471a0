/*
 * Keeps the registered weigh-in opener in a RunTimeHook slot selected by its own tag type; all
 * three functions reach it through opener().
 */
#include "core/WeighInHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct WeighInOpenerTag;
auto& opener() { return RunTimeHook<WeighInOpenerTag, void(bool)>(); }
} // namespace

void SetWeighInOpener(std::function<void(bool modal)> open) { opener() = std::move(open); }

bool OpenWeighIn(bool modal) { return CallRunTimeHook(opener(), modal); }

bool WeighInAvailable() { return bool(opener()); }

} // namespace qv
