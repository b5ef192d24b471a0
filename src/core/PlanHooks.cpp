/*
 * Registering, testing and calling the opener all go through one reference, which Opener() fetches
 * by its tag type.
 */
#include "core/PlanHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct TrainingPlansTag;
auto& Opener() { return RunTimeHook<TrainingPlansTag, void()>(); }
} // namespace

void SetTrainingPlansOpener(std::function<void()> open) { Opener() = std::move(open); }
bool HasTrainingPlansOpener() { return bool(Opener()); }
bool OpenTrainingPlans() { return CallRunTimeHook(Opener()); }

} // namespace qv
