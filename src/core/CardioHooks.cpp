#include "core/CardioHooks.h"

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

void SetCardioWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasCardioWindow() { return bool(Shower()); }

bool ShowCardioWindow()
{
    const auto hook = Shower();
    if (!hook) return false;
    hook();
    return true;
}

} // namespace qv
