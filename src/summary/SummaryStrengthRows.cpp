#include "summary/SummaryStrengthRows.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qv::summary {

QList<StrengthSet> StrengthSets(qint64 user, const QString& first, const QString& last)
{
    // The entries, then their set rows in the same order (day, entry, set
    // row), walked side by side: each entry's texts are read once, not once
    // per set.
    QSqlQuery entries = Exec(UserDb(),
                             QStringLiteral("SELECT \"key\", \"Date\", Name, starttime, endtime FROM calendar "
                                            "WHERE User_ID = ? AND activity = 'Strength' AND \"Date\" BETWEEN ? AND ? "
                                            "ORDER BY \"Date\", \"key\""),
                             {user, first, last});
    QSqlQuery sets = Exec(UserDb(),
                          QStringLiteral("SELECT w.\"key\", w.exercise, w.\"Group\", w.Sets, w.reps, w.weight "
                                         "FROM calendar c JOIN Daily_Weights w ON w.\"key\" = c.\"key\" "
                                         "AND w.User_ID = c.User_ID WHERE c.User_ID = ? AND c.activity = 'Strength' "
                                         "AND c.\"Date\" BETWEEN ? AND ? ORDER BY c.\"Date\", c.\"key\", "
                                         "w.Daily_Weights_id"),
                          {user, first, last});
    QList<StrengthSet> rows;
    bool moreSets = sets.next();
    while (entries.next()) {
        StrengthSet entry;
        entry.key = entries.value(0).toLongLong();
        entry.day = entries.value(1).toString().left(10);
        entry.workout = entries.value(2).toString();
        entry.start = entries.value(3).toString();
        entry.end = entries.value(4).toString();
        bool any = false;
        for (; moreSets && sets.value(0).toLongLong() == entry.key; moreSets = sets.next()) {
            StrengthSet s = entry;
            s.hasSet = true;
            s.exercise = sets.value(1).toString();
            s.group = sets.value(2).toString();
            s.sets = sets.value(3);
            s.reps = sets.value(4);
            s.weight = sets.value(5);
            rows.append(std::move(s));
            any = true;
        }
        if (!any) rows.append(std::move(entry));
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
