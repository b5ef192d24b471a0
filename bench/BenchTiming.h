// The time a piece of work takes, for benchmarks that add up the time of the
// program's path and of its floor apart within one run.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace qv::bench {

// Runs the event loop until `done` holds, or `ms` have passed (false then).
inline bool WaitFor(const std::function<bool()>& done, int ms = 120000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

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

// A piece of work and its floor, timed in turn round by round within one
// run, so that both meet the same load (a machine whose other work comes and
// goes changes the speed of both alike); the ratio is the median of the
// rounds' ratios, which a few stalled rounds do not move.
class PairedTimes {
public:
    void add(double workNs, double floorNs)
    {
        work_.push_back(workNs);
        floor_.push_back(floorNs);
        ratios_.push_back(workNs / floorNs);
    }
    double ratio() const { return Median(ratios_); }
    double workNs() const { return Median(work_); }
    double floorNs() const { return Median(floor_); }

private:
    std::vector<double> work_, floor_, ratios_;
};

} // namespace qv::bench
