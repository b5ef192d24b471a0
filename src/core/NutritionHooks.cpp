#include "core/NutritionHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct NutritionWindowTag;
auto& Shower() { return RunTimeHook<NutritionWindowTag, void()>(); }
} // namespace

void SetNutritionWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasNutritionWindow() { return bool(Shower()); }
bool ShowNutritionWindow() { return CallRunTimeHook(Shower()); }

} // namespace qv
