// The progress window as the main window reaches it.
#pragma once

namespace qv {

// Registers the core hook that shows the progress window in front (loading it
// on its first showing). Called once at start.
void RegisterSummary();

} // namespace qv
