/*
 * Keeps one process-wide list of hooks in order of registration, and has each hook's reset run
 * with the rest of the run-time state.
 */
#include "core/RunTimeHook.h"

namespace qv {

namespace {
std::vector<RunTimeHookEntry>& entries()
{
    // Built on the first call, so a hook that registers itself during static initialisation finds
    // a ready list whichever source file is initialised first.
    static std::vector<RunTimeHookEntry> list;
    return list;
}
} // namespace

const std::vector<RunTimeHookEntry>& RunTimeHooks() { return entries(); }

namespace detail {

QString RunTimeHookName(const char* signature)
{
    // "... [with Tag = qv::{anonymous}::CardioWindowTag]" (GCC) or "...;".
    const QString text = QString::fromUtf8(signature);
    const QString marker = QStringLiteral("Tag = ");
    const qsizetype from = text.indexOf(marker);
    if (from < 0) return text;
    qsizetype to = text.indexOf(QLatin1Char(';'), from);
    if (to < 0) to = text.lastIndexOf(QLatin1Char(']'));
    return text.mid(from + marker.size(), to < 0 ? -1 : to - from - marker.size()).trimmed();
}

void RegisterRunTimeHook(RunTimeHookEntry entry, std::function<void()> reset)
{
    entries().push_back(std::move(entry));
    OnRunTimeStateReset(std::move(reset));
}

} // namespace detail

} // namespace qv
