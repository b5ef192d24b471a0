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
// lock cannot be taken; then `failure` says so in words, naming the lock file
// and the reason, and is empty when another instance runs. The lock is the
// system's lock on the file, held only by a running instance: whatever a run
// that ended left in it is taken over, and of starts at once exactly one gets
// it. Where the file system has no such lock, the lock is the file itself,
// made by one start alone and naming its owner; one whose owner no longer
// runs is taken over. A lock file is removed only by the run that holds it.
bool AcquireInstanceLock(QString* failure = nullptr);
void ReleaseInstanceLock();

// Tests stand in for the system's lock call (flock) with that of a file
// system without it; null puts the system's back.
void SetSystemLockCall(int (*call)(int fd, int operation));

} // namespace qv
