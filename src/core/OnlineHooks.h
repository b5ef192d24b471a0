// How other areas reach the online account's log-in window. The online area
// registers the hook at start; until it does, a call is skipped. The hook goes
// back to none with the run-time state.
#pragma once

#include <functional>

namespace qv {

// What the log-in window's Go button sends once the person has logged in.
enum class OnlineLoginPurpose { Workout = 3 };

// The log-in window "To my Quorvane Web Account", shown modal for a purpose.
void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose)> open);
bool OpenOnlineLogin(OnlineLoginPurpose purpose);

} // namespace qv
