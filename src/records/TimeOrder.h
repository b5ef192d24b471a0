// The order of a day's lines by time of day, as the wellness window, the day
// panel and the progress window list them: a stored time ("09:00 AM", also
// 24-hour forms) by the minute of the day, a text that is no time after the
// others in text order, and `tie` for lines at the same time.
#pragma once

#include "core/TimeText.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace qv {

// Minutes of the day of a stored time; -1 for a text that is no time of day.
inline int MinuteOfDay(const QString& time)
{
    const auto t = ParseStoredTime(time);
    return t ? t->hour() * 60 + t->minute() : -1;
}

template <class Row, class Time, class Tie>
void SortByTimeOfDay(QList<Row>& rows, Time time, Tie tie)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int ma = MinuteOfDay(time(a));
        const int mb = MinuteOfDay(time(b));
        if ((ma < 0) != (mb < 0)) return mb < 0;
        if (ma < 0 && time(a) != time(b)) return time(a) < time(b);
        if (ma != mb) return ma < mb;
        return tie(a) < tie(b);
    });
}

} // namespace qv
