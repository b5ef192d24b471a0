// Date-time arithmetic as the clock on the wall reads it. A calendar item
// keeps its times of day and its length when it moves: on the days summer
// time begins or ends, counting real seconds (QDateTime::secsTo, addSecs)
// would add or take an hour, and a time of day the change skips (02:30 on
// the spring day) is an invalid local date-time whose date() and time() are
// still the ones given. These work on date() and time() alone.
#pragma once

#include <QDateTime>

namespace qv {

// Seconds from `a` to `b` on the wall clock (negative when `b` reads earlier).
inline qint64 WallSecsTo(const QDateTime& a, const QDateTime& b)
{
    return a.date().daysTo(b.date()) * 86400 + a.time().secsTo(b.time());
}

// The date and time of day the wall clock reads `secs` after `a`, in `a`'s
// time spec.
inline QDateTime WallAddSecs(const QDateTime& a, qint64 secs)
{
    const qint64 total = a.time().msecsSinceStartOfDay() / 1000 + secs;
    const qint64 days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    QDateTime r = a;
    r.setDate(a.date().addDays(days));
    r.setTime(QTime::fromMSecsSinceStartOfDay(int((total - days * 86400) * 1000)));
    return r;
}

// The same date and time of day on the wall clock.
inline bool SameWallTime(const QDateTime& a, const QDateTime& b) { return a.date() == b.date() && a.time() == b.time(); }

} // namespace qv
