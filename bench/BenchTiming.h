// The time a piece of work takes, for benchmarks that add up the time of the
// program's path and of its floor apart within one run.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace qv::bench {

inline double Nanoseconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed());
}

// The middle of a set of timings (the mean of the two middle ones for an
// even count); 0 for none. One stalled run does not move it.
inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace qv::bench
