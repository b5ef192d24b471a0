// Start-up and the end of the program.
#pragma once

#include <QString>

namespace qv {

// Application-wide set-up needed before the QApplication exists (WebEngine).
void PrepareApplication();
// Names the application (message-box titles, folders) once it exists.
void NameApplication();

// Ends the program at once: nothing more is written or asked.
void EndProgram(int exitCode = 0);
// True once EndProgram was called.
bool ProgramEnding();
void ResetProgramEnding();   // tests

// The single-instance lock in the program folder: true when this process
// holds it (or now took it). False when another instance runs, or when the
// lock cannot be made; then `failure` says so in words, naming the folder and
// the reason, and is empty when another instance runs. A lock whose owner is
// not a running instance (no process number in it, a process that ended, a
// number now used by another program) is taken over. Taking it removes the
// pieces that writes killed in an earlier run left there.
bool AcquireInstanceLock(QString* failure = nullptr);
void ReleaseInstanceLock();

} // namespace qv
