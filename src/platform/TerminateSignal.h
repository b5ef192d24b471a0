// The program's answer to being asked to end from outside: a SIGTERM (a
// shutdown, `kill`, a session ending) or a SIGHUP (its terminal gone). The
// signal is only noted where it arrives (a byte written into a socket pair)
// and handled in the event loop, where `onTerminate` runs as the program's
// own close does: windows save what they hold, files and folders the
// program made are removed, and the program ends with exit code 0.
#pragma once

#include <functional>

namespace qv {

// Installs the handler once per process; a later call replaces
// `onTerminate`. Call it with the application running its event loop next.
void HandleTerminateSignals(std::function<void()> onTerminate);

// Whether such a signal came and waits for the event loop: for work done
// before the loop runs, so that it stops at once.
bool TerminateSignalPending();

} // namespace qv
