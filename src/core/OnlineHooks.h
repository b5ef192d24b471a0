// How other areas reach the online area: the online account's log-in window,
// the window that fetches a day from the account, and the import of the exchange pages that the HTML viewer shows. The online
// area registers the hooks at start; until it does, a call is skipped. The
// hooks go back to none with the run-time state.
#pragma once

#include <functional>

namespace qv {

class HtmlViewer;
struct WorkoutShare;   // records/WorkoutShare.h

// What the log-in window's Go button sends once the person has logged in:
// nothing chosen, the current day's log, or the workout handed over.
enum class OnlineLoginPurpose { Idle = 0, DayLog = 2, Workout = 3 };

// The log-in window "Login to Quorvane Online", shown modal for a purpose;
// `share` is the workout that Go sends for OnlineLoginPurpose::Workout.
// Returns once the window has closed; false when no window is set.
void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose, const WorkoutShare*)> open);
bool OpenOnlineLogin(OnlineLoginPurpose purpose, const WorkoutShare* share = nullptr);

// The window that fetches the current day from the online account, shown
// modal; returns once it has closed. False when no window is set.
void SetDayFetchOpener(std::function<void()> open);
bool OpenDayFetch();
bool DayFetchAvailable();

// The exchange import: the viewer hands it every top-level page of the web
// site that finished loading (never a local page); it reads the page when its
// title is an import title. False when no importer is set.
void SetExchangePageImporter(std::function<void(HtmlViewer* view)> import);
bool ImportExchangePage(HtmlViewer* view);
bool ExchangeImportAvailable();

} // namespace qv
