// How the main window reaches the training plan editor: the plans area
// registers the opener at start; without it the menu item stays disabled.
#pragma once

#include <functional>

namespace qv {

// The training plan editor, shown modal.
void SetTrainingPlansOpener(std::function<void()> open);
bool HasTrainingPlansOpener();
bool OpenTrainingPlans();

} // namespace qv
