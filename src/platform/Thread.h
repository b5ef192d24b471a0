// The one way the program starts a thread of its own. The event loop's net
// (ProgramApplication::notify) covers the window's thread only: what a
// thread's work throws (a std::bad_alloc on a huge reply, a failure) would end
// the program there. A thread started here catches it and hands the reason,
// in words, to `failed` on that same thread, which passes it on to whoever
// asked (a reply, an answer), so the window that asked says it.
#pragma once

#include <QString>
#include <functional>

namespace qv {

// Runs `work` on a detached thread. `failed` runs on that thread when `work`
// throws, with the reason in words; what `failed` throws in turn is dropped.
void StartThread(std::function<void()> work, std::function<void(const QString& why)> failed);

} // namespace qv
