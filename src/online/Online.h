// The online area: the import of the exchange pages shown in the HTML viewer.
#pragma once

namespace qv {

// Registers the area's hooks (the viewer's exchange page import); called by
// WireAreas at start.
void RegisterOnline();

} // namespace qv
