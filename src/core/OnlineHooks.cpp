#include "core/OnlineHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct OnlineLoginTag;
auto& LoginOpener() { return RunTimeHook<OnlineLoginTag, void(OnlineLoginPurpose)>(); }
} // namespace

void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose)> open) { LoginOpener() = std::move(open); }
bool OpenOnlineLogin(OnlineLoginPurpose purpose) { return CallRunTimeHook(LoginOpener(), purpose); }

} // namespace qv
