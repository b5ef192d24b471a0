#include "summary/SummaryRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QDate>
#include <QSqlQuery>
#include <optional>

namespace qv::summary {

namespace {

// A stored number; Null and text that holds none read 0.
double Num(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : LenientNumberOrZero(v.toString());
}

// The body unit of the user's profile: "lbs" for "lbs", "kg" otherwise (the
// weigh-in window's reading).
QString BodyUnit(const QVariant& stored)
{
    return stored.toString() == QLatin1String("lbs") ? QStringLiteral("lbs") : QStringLiteral("kg");
}

} // namespace

SummarySources ReadSummarySources(qint64 user, const QString& first, const QString& last)
{
    // Three statements, each prepared once per connection: the window reads
    // the same sources on every load and Refresh.
    const QSqlDatabase db = UserDb();
    SummarySources s;

    // The profile's body unit and the user's first goals row.
    Statement& profile = KeptStatement(
        db, QStringLiteral("SELECT (SELECT personal_measurements FROM User_Info WHERE User_ID = ?), "
                           "(SELECT goalweight FROM WeighIn_Goals WHERE user_id = ? ORDER BY WeighIn_Goals_id LIMIT 1), "
                           "(SELECT Bodyfat FROM WeighIn_Goals WHERE user_id = ? ORDER BY WeighIn_Goals_id LIMIT 1)"));
    {
        QSqlQuery& q = profile.run({user, user, user});
        if (q.next()) {
            s.unit = BodyUnit(q.value(0));
            s.goalWeight = Num(q.value(1));
            s.goalBodyFat = Num(q.value(2));
        } else {
            s.unit = BodyUnit({});
        }
        q.finish();
    }

    // The weigh-ins a day of the range can take: the last before the range
    // (a row without a day sorts first, so it counts only when no dated row
    // is before), those of the range, and, when none is before it, the
    // user's latest of all; in date order. A day's first ten characters are
    // its date: "Date" < first is the same test as on those ten, and the
    // range's end bound (the day after the last) lets the index find the
    // range.
    const QDate lastDate = ParseStoredDate(last);
    const QString dayAfter = lastDate.isValid() ? FormatStoredDate(lastDate.addDays(1)) : last + QChar(0xFFFF);
    Statement& weighIns = KeptStatement(
        db, QStringLiteral("SELECT part, \"Date\", BMR, weight, Bodyfat FROM ("
                           "SELECT * FROM (SELECT 0 AS part, \"Date\", BMR, weight, Bodyfat, WeighIn_id FROM WeighIn "
                           "WHERE user_id = ? AND \"Date\" < ? ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1) "
                           "UNION ALL SELECT * FROM (SELECT 1, \"Date\", BMR, weight, Bodyfat, WeighIn_id FROM WeighIn "
                           "WHERE user_id = ? AND \"Date\" IS NULL ORDER BY WeighIn_id DESC LIMIT 1) "
                           "UNION ALL SELECT 2, \"Date\", BMR, weight, Bodyfat, WeighIn_id FROM WeighIn "
                           "WHERE user_id = ? AND \"Date\" >= ? AND \"Date\" < ? AND substr(\"Date\", 1, 10) <= ? "
                           "UNION ALL SELECT * FROM (SELECT 3, \"Date\", BMR, weight, Bodyfat, WeighIn_id FROM WeighIn "
                           "WHERE user_id = ? ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1)"
                           ") ORDER BY part, \"Date\", WeighIn_id"));
    {
        QSqlQuery& q = weighIns.run({user, first, user, user, first, dayAfter, last, user});
        std::optional<WeighInValues> before, latest;
        QList<WeighInValues> range;
        while (q.next()) {
            const WeighInValues w{q.value(1).toString().left(10), Num(q.value(2)), Num(q.value(3)), Num(q.value(4))};
            switch (q.value(0).toInt()) {
            case 0: before = w; break;
            case 1: if (!before) before = w; break;
            case 2: range.append(w); break;
            default: latest = w; break;
            }
        }
        q.finish();
        if (before) s.weighIns.append(*before);
        s.weighIns += range;
        if (!before && latest && latest->day > last) s.weighIns.append(*latest);
    }

    // The range's days with a calendar row (their calories burned), and
    // the food calories of each day.
    Statement& days = KeptStatement(
        db, QStringLiteral("SELECT 0, \"Date\", total(cals_burned), count(cals_burned) FROM calendar "
                           "WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\" UNION ALL "
                           "SELECT 1, \"Date\", total(Calories), count(Calories) FROM daily_nutrition "
                           "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\""));
    {
        QSqlQuery& q = days.run({user, first, last, user, first, last});
        while (q.next()) {
            const QString day = q.value(1).toString().left(10);
            // The database's binary sums, taken back to their decimal totals.
            const double sum = DecimalTotal(Num(q.value(2)), q.value(3).toLongLong());
            if (q.value(0).toInt() == 0) s.burnedByDay[day] += sum;
            else s.eatenByDay[day] += sum;
        }
        q.finish();
    }
    return s;
}

QList<JournalEntry> JournalEntries(qint64 user, const QString& first, const QString& last)
{
    QList<JournalEntry> entries;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\", \"Date\" FROM calendar WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? "
                                      "AND activity = 'Journal' ORDER BY \"Date\", \"key\""),
                       {user, first, last});
    while (q.next()) entries.append({q.value(0).toLongLong(), q.value(1).toString().left(10)});
    return entries;
}

std::optional<QString> JournalComment(qint64 user, qint64 key)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT comment FROM calendar WHERE User_ID = ? AND \"key\" = ? AND activity = 'Journal'"),
                       {user, key});
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toString();
}

} // namespace qv::summary
