// The online area: the import of the exchange pages shown in the HTML viewer,
// and the online account's log-in window.
#pragma once

namespace qv {

// Registers the area's hooks (the viewer's exchange page import, the log-in
// window's and the day fetch's openers); called by WireAreas at start.
void RegisterOnline();

} // namespace qv
