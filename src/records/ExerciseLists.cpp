#include "records/ExerciseLists.h"

#include "core/Database.h"
#include "core/NameKey.h"

#include <QSqlQuery>

namespace qv {

QList<ExerciseEntry> ListExercises(const QString& category, const std::optional<QString>& group)
{
    // Type and group are names in any letter case of any script, so they are
    // compared here, not by the columns.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT exercise_id, exercise, category, \"Group\" "
                                                   "FROM strength_exercises ORDER BY exercise, exercise_id"));
    const QString type = NameKey(category);
    const std::optional<QString> only = group ? std::optional(NameKey(*group)) : std::nullopt;
    QList<ExerciseEntry> entries;
    while (q.next()) {
        if (q.value(2).isNull() || NameKey(q.value(2).toString()) != type) continue;
        if (only && (q.value(3).isNull() || NameKey(q.value(3).toString()) != *only)) continue;
        entries.append({q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString().trimmed()});
    }
    return entries;
}

} // namespace qv
