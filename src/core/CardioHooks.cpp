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

std::function<void()>& LibraryOpener()
{
    static std::function<void()> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

bool Run(const std::function<void()>& hook)
{
    if (!hook) return false;
    const auto copy = hook;
    copy();
    return true;
}

} // namespace

void SetCardioWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasCardioWindow() { return bool(Shower()); }

bool ShowCardioWindow() { return Run(Shower()); }

void SetCardioLibraryOpener(std::function<void()> open) { LibraryOpener() = std::move(open); }
bool HasCardioLibraryOpener() { return bool(LibraryOpener()); }
bool OpenCardioLibrary() { return Run(LibraryOpener()); }

} // namespace qv
