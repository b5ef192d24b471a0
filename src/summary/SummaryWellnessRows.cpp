#include "summary/SummaryWellnessRows.h"

#include "core/Database.h"
#include "records/TimeOrder.h"

#include <QSqlQuery>
#include <algorithm>

namespace qv::summary {

namespace {

QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QStringList Names(const QString& sql, qint64 user)
{
    QStringList names;
    QSqlQuery q = Exec(UserDb(), sql, {user});
    while (q.next()) names << Text(q.value(0));
    return names;
}

} // namespace

QStringList WatchNames(qint64 user)
{
    return Names(QStringLiteral("SELECT DISTINCT Watch COLLATE BINARY AS w FROM daily_watches WHERE User_ID = ? "
                                "ORDER BY w COLLATE BINARY"),
                 user);
}

QList<WatchRow> WatchRows(qint64 user, const QString& first, const QString& last)
{
    QList<WatchRow> rows;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", Watch, WatchValue FROM daily_watches WHERE User_ID = ? "
                                      "AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_watches_id"),
                       {user, first, last});
    while (q.next()) rows.append({q.value(0).toString().left(10), Text(q.value(1)), Text(q.value(2))});
    return rows;
}

QStringList MedNames(qint64 user)
{
    return Names(QStringLiteral("SELECT DISTINCT med COLLATE BINARY AS m FROM daily_meds WHERE user_id = ? "
                                "ORDER BY m COLLATE BINARY"),
                 user);
}

QList<MedRow> MedRows(qint64 user, const QString& first, const QString& last)
{
    QList<MedRow> lines;
    QList<qint64> ids;
    QList<int> minutes;
    MinutesOfDay minuteOf;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", med, \"time\", amount, amount2, Measure, daily_meds_id FROM daily_meds "
                                      "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_meds_id"),
                       {user, first, last});
    while (q.next()) {
        lines.append({q.value(0).toString().left(10), Text(q.value(1)), Text(q.value(2)).trimmed(), q.value(3),
                      q.value(4), Text(q.value(5))});
        ids << q.value(6).toLongLong();
        minutes << minuteOf(lines.last().time);
    }
    // Days stay in order; within a day, by time of day, then as stored.
    QList<qsizetype> order(lines.size());
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&](qsizetype a, qsizetype b) {
        const int c = CompareTimeOfDay(minutes[a], lines[a].time, minutes[b], lines[b].time);
        return c != 0 ? c < 0 : ids[a] < ids[b];
    };
    for (qsizetype from = 0; from < lines.size();) {
        qsizetype to = from + 1;
        while (to < lines.size() && lines[to].day == lines[from].day) ++to;
        if (!std::is_sorted(order.begin() + from, order.begin() + to, before))
            std::stable_sort(order.begin() + from, order.begin() + to, before);
        from = to;
    }
    QList<MedRow> rows;
    rows.reserve(lines.size());
    for (qsizetype i : order) rows.append(std::move(lines[i]));
    return rows;
}

} // namespace qv::summary
