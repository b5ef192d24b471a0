// A hook one area sets and others call (a window's opener, a chooser): empty
// until set, and emptied again by ResetRunTimeState. Every hook of the
// program is made here, so that each is listed (RunTimeHooks) and none
// outlives a reset.
#pragma once

#include "core/globals.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

// A hook as listed: its tag's name and whether it is set.
struct RunTimeHookEntry {
    QString name;
    std::function<bool()> isSet;
};

// Every hook made through RunTimeValue or RunTimeHook in the program's
// libraries, in the order of registration.
const std::vector<RunTimeHookEntry>& RunTimeHooks();

namespace detail {
// The tag's name out of TagSignature<Tag>() (a tag may stay incomplete).
QString RunTimeHookName(const char* signature);
template <class Tag>
const char* TagSignature()
{
    return __PRETTY_FUNCTION__;
}
void RegisterRunTimeHook(RunTimeHookEntry entry, std::function<void()> reset);

template <class Value>
bool HookIsSet(const Value& value)
{
    if constexpr (requires { value.empty(); })
        return !value.empty();
    else
        return static_cast<bool>(value);
}

template <class Tag, class Value>
struct RunTimeHookSlot {
    static Value& value()
    {
        static Value v{};
        return v;
    }
    // Registered at start (not at first use), so the list holds every hook
    // whose code is linked.
    inline static const bool registered = [] {
        RegisterRunTimeHook({RunTimeHookName(TagSignature<Tag>()), [] { return HookIsSet(value()); }},
                            [] { value() = Value{}; });
        return true;
    }();
};
} // namespace detail

// The hook value of `Tag` (a std::function, or a table of them keyed by what
// they serve): empty until set, empty again after ResetRunTimeState.
template <class Tag, class Value>
Value& RunTimeValue()
{
    static_cast<void>(detail::RunTimeHookSlot<Tag, Value>::registered);
    return detail::RunTimeHookSlot<Tag, Value>::value();
}

// The hook of `Tag` (which tells hooks of one signature apart).
template <class Tag, class Signature>
std::function<Signature>& RunTimeHook()
{
    return RunTimeValue<Tag, std::function<Signature>>();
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
