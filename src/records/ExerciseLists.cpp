#include "records/ExerciseLists.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qv {

QList<ExerciseEntry> ListExercises(const QString& category, const std::optional<QString>& group)
{
    QSqlQuery q = group
        ? Exec(ProgramDb(),
               QStringLiteral("SELECT exercise_id, exercise FROM strength_exercises WHERE category = ? AND \"Group\" = ? "
                              "ORDER BY exercise, exercise_id"),
               {category, *group})
        : Exec(ProgramDb(),
               QStringLiteral("SELECT exercise_id, exercise FROM strength_exercises WHERE category = ? "
                              "ORDER BY exercise, exercise_id"),
               {category});
    QList<ExerciseEntry> entries;
    while (q.next()) entries.append({q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString().trimmed()});
    return entries;
}

} // namespace qv
