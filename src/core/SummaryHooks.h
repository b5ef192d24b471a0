// How the main window reaches the progress window: the summary area registers
// the window's shower. A hook nothing registered is skipped.
#pragma once

#include <functional>

namespace qv {

// Shows the progress window in front of the main window's other child windows,
// loading it when it is not loaded. Without it the navigation stays disabled.
void SetSummaryWindowShower(std::function<void()> show);
bool HasSummaryWindow();
bool ShowSummaryWindow();

} // namespace qv
