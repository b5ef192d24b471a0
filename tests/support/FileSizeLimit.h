// A file system without room, as a process meets it: a limit on the size of
// every file the process writes (RLIMIT_FSIZE), so a write past it fails with
// "File too large" instead of ending the process.
#pragma once

#include <QScopeGuard>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace qv::test {

// Runs `f` while no file of this process can grow past `bytes`, as on a file
// system that fills up partway: a write past it fails ("File too large"), and
// is said as the system says it.
inline void WithRoomToWrite(rlim_t bytes, const std::function<void()>& f)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit room{bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &room);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
    });
    f();
}

// Runs `f` while no file of this process can grow, as on a full file system:
// every write of a byte fails ("File too large"), and is said as the system
// says it.
inline void WithoutRoomToWrite(const std::function<void()>& f) { WithRoomToWrite(0, f); }

} // namespace qv::test
