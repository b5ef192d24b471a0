// The order of a day's lines by time of day, as the wellness window, the day
// panel and the progress window list them: a stored time ("09:00 AM", also
// 24-hour forms) by the minute of the day, a text that is no time after the
// others in text order, and `tie` for lines at the same time.
#pragma once

#include "core/TimeText.h"

#include <QHash>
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

// The order of two lines' times, from their minutes of the day (MinuteOfDay)
// and texts: negative when a comes first, positive when b does, 0 when they
// tie.
inline int CompareTimeOfDay(int minuteA, const QString& timeA, int minuteB, const QString& timeB)
{
    if ((minuteA < 0) != (minuteB < 0)) return minuteA < 0 ? 1 : -1;
    if (minuteA < 0) return timeA < timeB ? -1 : (timeB < timeA ? 1 : 0);
    return minuteA < minuteB ? -1 : (minuteA > minuteB ? 1 : 0);
}

// Minutes of the day of stored times, each distinct text read once.
class MinutesOfDay {
public:
    int operator()(const QString& time)
    {
        auto known = minutes_.constFind(time);
        if (known == minutes_.constEnd()) known = minutes_.insert(time, MinuteOfDay(time));
        return *known;
    }

private:
    QHash<QString, int> minutes_;
};

template <class Row, class Time, class Tie>
void SortByTimeOfDay(QList<Row>& rows, Time time, Tie tie)
{
    // Each row's time is read once; the rows are then put in the order of a
    // stable sort of their places.
    MinutesOfDay minuteOf;
    QList<QString> times;
    QList<int> minutes;
    times.reserve(rows.size());
    minutes.reserve(rows.size());
    for (const Row& row : rows) {
        times << time(row);
        minutes << minuteOf(times.last());
    }
    QList<qsizetype> order(rows.size());
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = CompareTimeOfDay(minutes[a], times[a], minutes[b], times[b]);
        return c != 0 ? c < 0 : tie(rows[a]) < tie(rows[b]);
    });
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i : order) sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

} // namespace qv
