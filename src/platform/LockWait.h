// The wait for another program: a lock it holds (a database another Quorvane
// or a sqlite3 shell writes to), or its answer (a print server's to a job).
// Shown, answering, cancellable, and the only save while it lasts.
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace qv {

// Waits for a lock another program holds, trying `attempt` about every 50 ms
// until it gives true: the wait pointer at once and the windows repainted
// (the person's clicks and keys kept for later); once the wait passes
// `boxAfterMs`, the message `text` with Cancel (object name "writerWait"),
// which then takes the input. True when `attempt` succeeded, false on Cancel.
// A wait ends as by Cancel when the program is asked to end meanwhile
// (QCoreApplication::exit, CancelLockWaits). A wait that begins while one
// runs shares its box and its Cancel, and handles events as the first does.
bool WaitForLock(const std::function<bool()>& attempt, const QString& text, int boxAfterMs = 1000);

// Waits as WaitForLock does, until `answered` gives true (asked about every
// 50 ms), for another program's answer; its box is named `boxName`. True when
// the answer came, false on Cancel (or the program's end).
bool WaitForAnswer(const std::function<bool()>& answered, const QString& text, const QString& boxName,
                   int boxAfterMs = 1000);

// Whether a wait for a lock or an answer runs now.
bool WaitingForLock();

// Ends every wait running now as its Cancel does.
void CancelLockWaits();

// While one lives, a wait for a lock ends at once as by Cancel: the program's
// end on a signal saves what it can without waiting for another program.
class NoLockWaits {
public:
    NoLockWaits();
    ~NoLockWaits();
    NoLockWaits(const NoLockWaits&) = delete;
    NoLockWaits& operator=(const NoLockWaits&) = delete;
};

// While one lives, the work given to AfterLockWait waits for it as for a
// wait: a long change of the database that handles events in its midst
// holds one from its first events to its end, so that a signal's answer
// neither unloads the window beneath it nor saves into it.
class WorkUnderWay {
public:
    WorkUnderWay();
    ~WorkUnderWay();
    WorkUnderWay(const WorkUnderWay&) = delete;
    WorkUnderWay& operator=(const WorkUnderWay&) = delete;
};

// Runs `work` now; while a wait for a lock runs (or work is under way, see
// WorkUnderWay), once it has ended (from the event loop), so that nothing
// the wait lets through saves inside it. Work asked again for the same
// `context` during one wait runs once, as last asked; none runs when
// `context` is gone by then.
void AfterLockWait(QObject* context, std::function<void()> work);

} // namespace qv
