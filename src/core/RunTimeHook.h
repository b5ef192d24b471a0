// A hook one area sets and others call (a window's opener, a chooser): empty
// until set, and emptied again by ResetRunTimeState.
#pragma once

#include "core/globals.h"

#include <functional>
#include <utility>

namespace qv {

// The hook of `Tag` (which tells hooks of one signature apart).
template <class Tag, class Signature>
std::function<Signature>& RunTimeHook()
{
    static std::function<Signature> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

// Calls a hook through a copy (the call may set the hook anew); false when it
// is not set.
template <class Signature, class... Args>
bool CallRunTimeHook(const std::function<Signature>& hook, Args&&... args)
{
    if (!hook) return false;
    const std::function<Signature> copy = hook;
    copy(std::forward<Args>(args)...);
    return true;
}

} // namespace qv
