#include "summary/SummaryStrengthRows.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qv::summary {

QList<StrengthSet> StrengthSets(qint64 user, const QString& first, const QString& last)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT c.\"key\", c.\"Date\", c.Name, c.starttime, c.endtime, w.Daily_Weights_id, "
                                      "w.exercise, w.\"Group\", w.Sets, w.reps, w.weight FROM calendar c "
                                      "LEFT JOIN Daily_Weights w ON w.\"key\" = c.\"key\" AND w.User_ID = c.User_ID "
                                      "WHERE c.User_ID = ? AND c.activity = 'Strength' AND c.\"Date\" BETWEEN ? AND ? "
                                      "ORDER BY c.\"Date\", c.\"key\", w.Daily_Weights_id"),
                       {user, first, last});
    QList<StrengthSet> rows;
    while (q.next()) {
        StrengthSet s;
        s.key = q.value(0).toLongLong();
        s.day = q.value(1).toString().left(10);
        s.workout = q.value(2).toString();
        s.start = q.value(3).toString();
        s.end = q.value(4).toString();
        s.hasSet = !q.value(5).isNull();
        s.exercise = q.value(6).toString();
        s.group = q.value(7).toString();
        s.sets = q.value(8);
        s.reps = q.value(9);
        s.weight = q.value(10);
        rows.append(std::move(s));
    }
    return rows;
}

QStringList StrengthExerciseNames(qint64 user)
{
    QStringList names;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT DISTINCT exercise FROM Daily_Weights WHERE User_ID = ? "
                                      "AND trim(exercise) <> '' ORDER BY exercise"),
                       {user});
    while (q.next()) names << q.value(0).toString();
    return names;
}

QList<ExerciseSet> ExerciseSets(qint64 user, const QString& first, const QString& last, const QString& exercise)
{
    // The name of each day's first strength entry (bare column beside min()).
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT w.\"Date\", c.Name, w.exercise, w.Sets, w.reps, w.weight FROM Daily_Weights w "
                                      "JOIN (SELECT \"Date\" AS day, Name, min(\"key\") FROM calendar WHERE User_ID = ? "
                                      "AND activity = 'Strength' AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\") c "
                                      "ON c.day = w.\"Date\" WHERE w.User_ID = ? AND w.exercise = ? "
                                      "AND w.\"Date\" BETWEEN ? AND ? ORDER BY w.\"Date\", w.Sets, w.Daily_Weights_id"),
                       {user, first, last, user, exercise, first, last});
    QList<ExerciseSet> sets;
    while (q.next())
        sets.append({q.value(0).toString().left(10), q.value(1).toString(), q.value(2).toString(), q.value(3),
                     q.value(4), q.value(5)});
    return sets;
}

} // namespace qv::summary
