// The program's entry.
#pragma once

namespace qv {

// Refuses a second instance, prepares the program folder, shows the main
// window and runs the event loop. Returns the exit code.
int Main(int argc, char** argv);

} // namespace qv
