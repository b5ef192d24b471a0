#include "core/RunTimeHook.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace qv {

namespace {
std::vector<RunTimeHookEntry>& entries()
{
    static std::vector<RunTimeHookEntry> list;
    return list;
}
} // namespace

const std::vector<RunTimeHookEntry>& RunTimeHooks() { return entries(); }

namespace detail {

QString RunTimeHookName(const char* mangledTagName)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledTagName, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : mangledTagName);
}

void RegisterRunTimeHook(RunTimeHookEntry entry, std::function<void()> reset)
{
    entries().push_back(std::move(entry));
    OnRunTimeStateReset(std::move(reset));
}

} // namespace detail

} // namespace qv
