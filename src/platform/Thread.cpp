/*
 * Moves both functions into the detached thread, so the caller may return before they run; their
 * captures must own, or otherwise outlast, whatever they use.
 */
#include "platform/Thread.h"

#include "platform/Failure.h"
#include "platform/ProgramApplication.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace qv {

void StartThread(std::function<void()> work, std::function<void(const QString& why)> failed)
{
    std::thread([work = std::move(work), failed = std::move(failed)] {
        try {
            work();
            return;
        } catch (...) {
            const Failure failure = UntrappedFailure(std::current_exception());
            std::fprintf(stderr, "A thread's work failed: %s\n", qPrintable(failure.text()));
            try {
                // An empty `failed` is allowed: the failure is then told on stderr alone.
                if (failed) failed(failure.description());
            } catch (...) {
                // Nothing is left to tell: the work and its report both failed.
            }
        }
    }).detach();
}

} // namespace qv
