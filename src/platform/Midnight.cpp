#include "platform/Midnight.h"

#include "platform/Clock.h"

#include <algorithm>

namespace qv {

MidnightWatch::MidnightWatch(QObject* owner, std::function<void()> passed) : QObject(owner), passed_(std::move(passed))
{
    // A coarse timer may fire minutes late over a day's interval.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        passed_();
        arm();
    });
    arm();
}

void MidnightWatch::arm()
{
    const QDateTime now = Clock::now();
    const QDateTime next(now.date().addDays(1), QTime(0, 0));
    // At most an hour apart: a clock put forward or a machine woken from
    // sleep is caught up within the hour; a few milliseconds past midnight
    // so the day has turned when it fires.
    const qint64 ms = next.isValid() ? now.msecsTo(next) + 5 : 3600000;
    timer_.start(int(std::clamp<qint64>(ms, 5, 3600000)));
}

} // namespace qv
