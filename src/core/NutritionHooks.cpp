#include "core/NutritionHooks.h"

#include "core/globals.h"

namespace qv {

namespace {

std::function<void()>& Shower()
{
    static std::function<void()> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

} // namespace

void SetNutritionWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasNutritionWindow() { return bool(Shower()); }

bool ShowNutritionWindow()
{
    const auto hook = Shower();
    if (!hook) return false;
    hook();
    return true;
}

} // namespace qv
