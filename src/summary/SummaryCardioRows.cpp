/*
 * Reads the user's daily_exercise rows for the Cardio page and hands them on as plain Qt values.
 * Each function runs one query and keeps nothing between calls. The order of the entries matters
 * later: AllCardioRows joins only neighbouring entries of one day.
 */
#include "summary/SummaryCardioRows.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qv::summary {

QStringList CardioExerciseNames(qint64 user)
{
    QStringList names;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT DISTINCT Name FROM daily_exercise WHERE User_ID = ? "
                                      "AND trim(Name) <> '' ORDER BY Name"),
                       {user});
    while (q.next()) names << q.value(0).toString();
    return names;
}

QList<CardioEntryValues> CardioEntries(qint64 user, const QString& first, const QString& last,
                                       const std::optional<QString>& name)
{
    QString sql = QStringLiteral("SELECT \"Date\", Name, distance, distanceunit, duration, intensity, calories, avghr, "
                                 "maxhr, zone1, zone2, zone3, zone4, zone5 FROM daily_exercise "
                                 "WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ?");
    QVariantList values{user, first, last};
    if (name) {
        sql += QStringLiteral(" AND Name = ?");
        // The name's placeholder comes last in the statement, so its value has to be appended
        // last.
        values << *name;
    }
    sql += QStringLiteral(" ORDER BY \"Date\", \"key\", daily_exercise_id");
    QSqlQuery q = Exec(UserDb(), sql, values);
    QList<CardioEntryValues> entries;
    while (q.next()) {
        CardioEntryValues e;
        // Cuts off a time after the date, so that entries of one day compare equal as text.
        e.day = q.value(0).toString().left(10);
        e.name = q.value(1).toString();
        e.distance = q.value(2);
        e.distanceUnit = q.value(3).toString();
        e.duration = q.value(4).toString();
        e.intensity = q.value(5);
        e.calories = q.value(6);
        e.avgHr = q.value(7);
        e.maxHr = q.value(8);
        // Columns 9 to 13 hold zone1 to zone5, following the SELECT's order.
        for (int z = 0; z < 5; ++z) e.zones[size_t(z)] = q.value(9 + z);
        entries.append(std::move(e));
    }
    return entries;
}

} // namespace qv::summary
