#include "core/OnlineHooks.h"

#include "core/globals.h"

namespace qv {

namespace {

std::function<void(OnlineLoginPurpose)>& LoginOpener()
{
    static std::function<void(OnlineLoginPurpose)> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

} // namespace

void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose)> open) { LoginOpener() = std::move(open); }

bool OpenOnlineLogin(OnlineLoginPurpose purpose)
{
    const std::function<void(OnlineLoginPurpose)> hook = LoginOpener();
    if (!hook) return false;
    hook(purpose);
    return true;
}

} // namespace qv
