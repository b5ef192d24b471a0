// The program's entry.
#pragma once

#include <optional>

namespace qv {

class frmMain;

// The start's first step: takes the one-instance lock. None when it is held
// and the start goes on; else the exit code the start ends with: 0 when
// another instance runs (at once, without a word), 1 when the lock cannot be
// made, after a message box that says why.
std::optional<int> TakeInstanceLock();

// Loads the main window for the start (frmMain::LoadMain): false when the
// start ends there. What no handler trapped on the way is shown in words.
bool LoadMainWindow(frmMain& main);

// Refuses a second instance, prepares the program folder, shows the main
// window and runs the event loop. Returns the exit code.
int Main(int argc, char** argv);

} // namespace qv
