#include "summary/SummaryWellnessRows.h"

#include "core/Database.h"
#include "records/TimeOrder.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace qv::summary {

namespace {

QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The texts of one range's rows: names, times, measures and values repeat
// from day to day, so each distinct text is kept once and shared by every
// row that holds it; a day is shared by the rows that follow it.
class SharedTexts {
public:
    QString text(const QVariant& v) { return shared(Text(v)); }
    QString shared(const QString& t)
    {
        auto known = pool_.constFind(t);
        if (known == pool_.cend()) known = pool_.insert(t);
        return *known;
    }
    const QString& day(const QVariant& v)
    {
        QString d = v.toString();
        if (d.size() > 10) d.truncate(10);
        if (d != day_) day_ = d;
        return day_;
    }

private:
    QSet<QString> pool_;
    QString day_;
};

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
    SharedTexts texts;
    while (q.next()) rows.append({texts.day(q.value(0)), texts.text(q.value(1)), texts.text(q.value(2))});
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
    QList<int> minutes;
    MinutesOfDay minuteOf;
    SharedTexts texts;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", med, \"time\", amount, amount2, Measure FROM daily_meds "
                                      "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_meds_id"),
                       {user, first, last});
    while (q.next()) {
        lines.append({texts.day(q.value(0)), texts.text(q.value(1)), texts.shared(Text(q.value(2)).trimmed()),
                      q.value(3), q.value(4), texts.text(q.value(5))});
        minutes << minuteOf(lines.last().time);
    }
    // Days stay in order; within a day, by time of day, then as stored (the
    // order the rows came in: a stable sort keeps it).
    QList<qsizetype> order(lines.size());
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&](qsizetype a, qsizetype b) {
        return CompareTimeOfDay(minutes[a], lines[a].time, minutes[b], lines[b].time) < 0;
    };
    bool moved = false;
    for (qsizetype from = 0; from < lines.size();) {
        qsizetype to = from + 1;
        while (to < lines.size() && lines[to].day == lines[from].day) ++to;
        if (!std::is_sorted(order.begin() + from, order.begin() + to, before)) {
            std::stable_sort(order.begin() + from, order.begin() + to, before);
            moved = true;
        }
        from = to;
    }
    if (!moved) return lines;
    QList<MedRow> rows;
    rows.reserve(lines.size());
    for (qsizetype i : order) rows.append(std::move(lines[i]));
    return rows;
}

} // namespace qv::summary
