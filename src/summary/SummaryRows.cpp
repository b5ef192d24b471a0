#include "summary/SummaryRows.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QSqlQuery>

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

} // namespace

QString BodyUnit(qint64 user)
{
    const QVariant unit =
        Scalar(UserDb(), QStringLiteral("SELECT personal_measurements FROM User_Info WHERE User_ID = ?"), {user});
    return unit.toString() == QLatin1String("lbs") ? QStringLiteral("lbs") : QStringLiteral("kg");
}

SummarySources ReadSummarySources(qint64 user, const QString& first, const QString& last)
{
    const QSqlDatabase db = UserDb();
    SummarySources s;
    s.unit = BodyUnit(user);

    QSqlQuery goals = Exec(db,
                           QStringLiteral("SELECT goalweight, Bodyfat FROM WeighIn_Goals WHERE user_id = ? "
                                          "ORDER BY WeighIn_Goals_id LIMIT 1"),
                           {user});
    if (goals.next()) {
        s.goalWeight = Num(goals.value(0));
        s.goalBodyFat = Num(goals.value(1));
    }

    // The weigh-ins a day of the range can take: the last before the range
    // (a row without a day sorts first), those of the range, and, when none
    // is before it, the user's latest of all; in date order.
    const auto readWeighIns = [&](const QString& where, const QString& order, const QVariantList& values) {
        QSqlQuery q = Exec(db,
                           QStringLiteral("SELECT \"Date\", BMR, weight, Bodyfat FROM WeighIn WHERE user_id = ? AND ")
                               + where + QStringLiteral(" ORDER BY ") + order,
                           QVariantList{user} + values);
        QList<WeighInValues> rows;
        while (q.next())
            rows.append({q.value(0).toString().left(10), Num(q.value(1)), Num(q.value(2)), Num(q.value(3))});
        return rows;
    };
    const QString newestFirst = QStringLiteral("\"Date\" DESC, WeighIn_id DESC LIMIT 1");
    s.weighIns = readWeighIns(QStringLiteral("(\"Date\" IS NULL OR substr(\"Date\", 1, 10) < ?)"), newestFirst, {first});
    const bool noneBefore = s.weighIns.isEmpty();
    s.weighIns += readWeighIns(QStringLiteral("substr(\"Date\", 1, 10) BETWEEN ? AND ?"),
                               QStringLiteral("\"Date\", WeighIn_id"), {first, last});
    if (noneBefore) {
        const QList<WeighInValues> latest = readWeighIns(QStringLiteral("1"), newestFirst, {});
        if (!latest.isEmpty() && latest[0].day > last) s.weighIns += latest;
    }

    QSqlQuery days = Exec(db,
                          QStringLiteral("SELECT \"Date\", total(cals_burned) FROM calendar "
                                         "WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\""),
                          {user, first, last});
    while (days.next()) s.burnedByDay[days.value(0).toString().left(10)] += Num(days.value(1));

    QSqlQuery food = Exec(db,
                          QStringLiteral("SELECT \"Date\", total(Calories) FROM daily_nutrition "
                                         "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\""),
                          {user, first, last});
    while (food.next()) s.eatenByDay[food.value(0).toString().left(10)] += Num(food.value(1));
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
