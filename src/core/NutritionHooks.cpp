/*
 * Two callbacks, one that shows the diary and one that prepares its menu, are kept here so that
 * callers and implementers meet only through std::function; storing a callback replaces the one
 * before it.
 */
#include "core/NutritionHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
// The tag gives the hook an instantiation of its own, whatever its signature.
struct NutritionWindowTag;
auto& Shower() { return RunTimeHook<NutritionWindowTag, void()>(); }
struct NutritionMenuTag;
auto& Menu() { return RunTimeHook<NutritionMenuTag, void(bool, bool, std::optional<QPoint>)>(); }
} // namespace

void SetNutritionWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasNutritionWindow() { return bool(Shower()); }
bool ShowNutritionWindow() { return CallRunTimeHook(Shower()); }

void SetNutritionMenu(std::function<void(bool, bool, std::optional<QPoint>)> prepare) { Menu() = std::move(prepare); }
bool PrepareNutritionMenu(bool hasRows, bool onFoodRow, std::optional<QPoint> popupAt)
{
    return CallRunTimeHook(Menu(), hasRows, onFoodRow, popupAt);
}

} // namespace qv
