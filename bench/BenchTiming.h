// The time a piece of work takes, for benchmarks that add up the time of the
// program's path and of its floor apart within one run.
#pragma once

#include <QElapsedTimer>
#include <functional>

namespace qv::bench {

inline double Nanoseconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed());
}

} // namespace qv::bench
