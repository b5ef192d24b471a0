// How other areas reach the online area: the online account's log-in window,
// and the import of the exchange pages that the HTML viewer shows. The online
// area registers the hooks at start; until it does, a call is skipped. The
// hooks go back to none with the run-time state.
#pragma once

#include <functional>

namespace qv {

class HtmlViewer;

// What the log-in window's Go button sends once the person has logged in.
enum class OnlineLoginPurpose { Workout = 3 };

// The log-in window "To my Quorvane Web Account", shown modal for a purpose.
void SetOnlineLoginOpener(std::function<void(OnlineLoginPurpose)> open);
bool OpenOnlineLogin(OnlineLoginPurpose purpose);

// The exchange import: the viewer hands it every top-level page of the web
// site that finished loading (never a local page); it reads the page when its
// title is an import title. False when no importer is set.
void SetExchangePageImporter(std::function<void(HtmlViewer* view)> import);
bool ImportExchangePage(HtmlViewer* view);
bool ExchangeImportAvailable();

} // namespace qv
