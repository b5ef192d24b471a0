/*
 * Holds three callbacks through which other areas open the log-in window, open the day fetch and
 * import an exchange page, without depending on the code behind them. Setters fill the slots, and
 * the openers hand their arguments on and return what CallRunTimeHook reports.
 */
#include "core/OnlineHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct OnlineLoginTag;
auto& LoginOpener() { return RunTimeHook<OnlineLoginTag, void(OnlineLoginPurpose, const WorkoutShare*)>(); }
struct DayFetchTag;
auto& DayFetchOpener() { return RunTimeHook<DayFetchTag, void()>(); }
struct ExchangeImporterTag;
auto& ExchangeImporter() { return RunTimeHook<ExchangeImporterTag, void(HtmlViewer*)>(); }
} // namespace

void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose, const WorkoutShare*)> open)
{
    LoginOpener() = std::move(open);
}
bool OpenOnlineLogin(OnlineLoginPurpose purpose, const WorkoutShare* share)
{
    // The workout is handed on as a bare pointer, so it must live until this call returns.
    return CallRunTimeHook(LoginOpener(), purpose, share);
}

void SetDayFetchOpener(std::function<void()> open) { DayFetchOpener() = std::move(open); }
bool OpenDayFetch() { return CallRunTimeHook(DayFetchOpener()); }
// Tells whether a callback is set without running it.
bool DayFetchAvailable() { return bool(DayFetchOpener()); }

void SetExchangePageImporter(std::function<void(HtmlViewer*)> import) { ExchangeImporter() = std::move(import); }
bool ImportExchangePage(HtmlViewer* view) { return CallRunTimeHook(ExchangeImporter(), view); }
bool ExchangeImportAvailable() { return bool(ExchangeImporter()); }

} // namespace qv
