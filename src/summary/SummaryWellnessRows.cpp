#include "summary/SummaryWellnessRows.h"

#include "core/Database.h"
#include "records/TimeOrder.h"

#include <QSqlQuery>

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
    struct Line {
        MedRow row;
        qint64 id = 0;
    };
    QList<Line> lines;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", med, \"time\", amount, amount2, Measure, daily_meds_id FROM daily_meds "
                                      "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_meds_id"),
                       {user, first, last});
    while (q.next())
        lines.append({{q.value(0).toString().left(10), Text(q.value(1)), Text(q.value(2)).trimmed(), q.value(3),
                       q.value(4), Text(q.value(5))},
                      q.value(6).toLongLong()});
    // Days stay in order; within a day, by time of day.
    QList<MedRow> rows;
    rows.reserve(lines.size());
    for (qsizetype from = 0; from < lines.size();) {
        qsizetype to = from;
        while (to < lines.size() && lines[to].row.day == lines[from].row.day) ++to;
        QList<Line> day = lines.mid(from, to - from);
        SortByTimeOfDay(day, [](const Line& l) { return l.row.time; }, [](const Line& l) { return l.id; });
        for (const Line& l : day) rows.append(l.row);
        from = to;
    }
    return rows;
}

} // namespace qv::summary
