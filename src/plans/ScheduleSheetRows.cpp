/*
 * Reads a user's logged strength, cardio and food rows over a range of dates and groups them into
 * days. Each reader runs one query and adds its rows to a shared Days object, which creates a day
 * when a row first needs it. Strength and food rows are grouped by comparing each row with the one
 * before, so those readers depend on the ORDER BY of their queries. Cardio rows are collected
 * first and sorted by start time before they join their day.
 */
#include "plans/ScheduleSheetRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeText.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace qv {

namespace {

QString Text(const QSqlQuery& q, int i) { return StoredValueText(q.value(i)); }

// The days read so far, by date. Rows come in date order, so the day of the
// row before is looked up again only when the stored date text changes.
class Days {
public:
    // The day of the row's first field; none for a row whose date is no date.
    ScheduleDay* of(const QSqlQuery& q)
    {
        // The queries read through here must select the date as their first column.
        const QString text = q.value(0).toString();
        // The null test makes the first row, and any row after one with an unreadable date, go
        // through the parse again instead of trusting the remembered text.
        if (lastDay_ && text == lastText_) return lastDay_;
        lastText_ = text;
        const QDate date = ParseStoredDate(text);
        // The pointer stays good while other days are added, because the map does not move its
        // entries on insertion. Copying the map between reads could break that.
        lastDay_ = date.isValid() ? &at(date) : nullptr;
        return lastDay_;
    }
    // Creates the day on first use and otherwise returns the one an earlier reader began, so the
    // kinds meet in one entry per date.
    ScheduleDay& at(const QDate& date)
    {
        ScheduleDay& day = days_[date];
        day.day = date;
        return day;
    }
    // The map is keyed by date, so the days come out in date order whichever reader added them.
    QList<ScheduleDay> take() const { return days_.values(); }

private:
    QMap<QDate, ScheduleDay> days_;
    QString lastText_;
    ScheduleDay* lastDay_ = nullptr;
};

void ReadStrength(Days& days, const QVariantList& range)
{
    // The inner join drops a calendar row that has no Daily_Weights lines, so no workout is left
    // without lines.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT c.\"Date\", c.\"key\", c.Name, d.\"Group\", d.exercise, d.Sets, d.reps, "
                                      "d.weight, d.rest, d.goal, d.Comments, d.Tempo "
                                      "FROM calendar c JOIN Daily_Weights d ON d.\"key\" = c.\"key\" "
                                      "WHERE c.User_ID = ? AND c.\"Date\" BETWEEN ? AND ? "
                                      "ORDER BY c.\"Date\", c.\"key\", d.WORDER, d.Daily_Weights_id"),
                       range);
    qint64 lastKey = -1;
    while (q.next()) {
        ScheduleDay* day = days.of(q);
        if (!day) continue;
        const qint64 key = q.value(1).toLongLong();
        // Rows of one key are adjacent, so a changed key starts a new workout. The empty test also
        // covers the first row of a day, and ensures that last() below has a workout to return.
        if (key != lastKey || day->workouts.isEmpty()) day->workouts.append({q.value(2).toString(), {}});
        lastKey = key;
        day->workouts.last().lines.append(
            {Text(q, 3), Text(q, 4), Text(q, 5), Text(q, 6), Text(q, 7), Text(q, 8), Text(q, 9), Text(q, 10), Text(q, 11)});
    }
}

void ReadCardio(Days& days, const QVariantList& range)
{
    // The left join keeps entries without a calendar row; their calendar start time is then Null
    // and their own is tried.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT e.\"Date\", e.Name, e.Comments, c.starttime, e.starttime, e.distance, "
                                      "e.distanceunit, e.duration, e.pace, e.SpeedUnit "
                                      "FROM daily_exercise e LEFT JOIN calendar c ON c.\"key\" = e.\"key\" "
                                      "WHERE e.User_ID = ? AND e.\"Date\" BETWEEN ? AND ? "
                                      "ORDER BY e.\"Date\", e.\"key\", e.WORDER, e.daily_exercise_id"),
                       range);
    // The start of each entry of a day, to put the day's entries in order.
    QMap<QDate, QList<std::pair<std::optional<QTime>, ScheduleCardio>>> entries;
    while (q.next()) {
        const QDate date = ParseStoredDate(q.value(0).toString());
        if (!date.isValid()) continue;
        std::optional<QTime> start = ParseStoredTime(q.value(3).toString());
        if (!start) start = ParseStoredTime(q.value(4).toString());
        // A blank pace stays blank instead of turning into 0; a pace of 7.126 is shown as 7.13.
        const QString pace = q.value(8).toString().trimmed();
        ScheduleCardio c{q.value(1).toString(),
                         q.value(2).toString(),
                         start ? FormatStoredTime(*start) : QString(),
                         Text(q, 5),
                         q.value(6).toString(),
                         q.value(7).toString(),
                         pace.isEmpty() ? QString() : PlainNumber(RoundHalfEven(LenientNumberOrZero(pace), 2)),
                         q.value(9).toString()};
        entries[date].append({start, c});
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        auto& list = it.value();
        // Entries without a start go first, and two without one count as equal, which the sort
        // needs for a consistent order. Being stable, it leaves ties in the query's order by key
        // and WORDER. Starts of 9:00, none and 7:30 come out as none, 7:30, 9:00.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            if (!a.first || !b.first) return !a.first && b.first;
            return *a.first < *b.first;
        });
        ScheduleDay& day = days.at(it.key());
        for (const auto& [start, c] : list) day.cardio.append(c);
    }
}

void ReadNutrition(Days& days, const QVariantList& range)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT n.\"Date\", n.meal_id, m.meal, n.Name, n.amount, n.Measure, n.points, "
                                      "n.Calories, n.Protein, n.Fat, n.Carbs, n.Fiber "
                                      "FROM daily_nutrition n LEFT JOIN user_meals m ON m.meal_id = n.meal_id "
                                      "WHERE n.user_id = ? AND n.\"Date\" BETWEEN ? AND ? "
                                      "ORDER BY n.\"Date\", n.meal_id, n.Name, n.auto_id"),
                       range);
    QVariant lastMeal;
    while (q.next()) {
        ScheduleDay* day = days.of(q);
        if (!day) continue;
        const QVariant meal = q.value(1);
        // The empty test matters when a new day opens with the meal the previous day ended on: the
        // meal_id is unchanged, yet the new day needs its own heading.
        if (day->meals.isEmpty() || meal != lastMeal) {
            // The name is Null when the left join finds no user_meals row, and also when that row
            // holds no name.
            const QVariant name = q.value(2);
            day->meals.append({name.isNull() ? QStringLiteral("Daily Foods") : name.toString(), {}});
        }
        lastMeal = meal;
        day->meals.last().foods.append({q.value(3).toString(), Text(q, 4), q.value(5).toString(), Text(q, 6),
                                       Text(q, 7), Text(q, 8), Text(q, 9), Text(q, 10), Text(q, 11)});
    }
}

} // namespace

QList<ScheduleDay> ReadScheduleDays(qint64 user, const QDate& first, const QDate& last, const ScheduleKinds& kinds)
{
    // Bound by position in each query as user, first date, last date, so the placeholders of the
    // three statements must keep that order.
    const QVariantList range{user, FormatStoredDate(first), FormatStoredDate(last)};
    Days days;
    if (kinds.strength) ReadStrength(days, range);
    if (kinds.cardio) ReadCardio(days, range);
    if (kinds.nutrition) ReadNutrition(days, range);
    return days.take();
}

} // namespace qv
