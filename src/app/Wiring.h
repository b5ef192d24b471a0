// Wires the areas together: every hook through which one area reaches
// another area's windows is registered here, once, before the main window
// shows. Areas know only the hooks declared in core.
#pragma once

namespace qv {

void WireAreas();

} // namespace qv
