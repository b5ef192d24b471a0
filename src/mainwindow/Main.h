// The program's entry.
#pragma once

namespace qv {

class frmMain;

// Loads the main window for the start (frmMain::LoadMain): false when the
// start ends there. What no handler trapped on the way is shown in words.
bool LoadMainWindow(frmMain& main);

// Refuses a second instance, prepares the program folder, shows the main
// window and runs the event loop. Returns the exit code.
int Main(int argc, char** argv);

} // namespace qv
