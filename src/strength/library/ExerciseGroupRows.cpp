/*
 * Looks up, adds and deletes muscle groups in the program database, with a single statement behind
 * every function; GroupExists reuses the one in GroupsOfType.
 */
#include "strength/library/ExerciseGroupRows.h"

#include "core/Database.h"
#include "core/Shared.h"

#include <QSqlQuery>

namespace qv {

QStringList GroupsOfType(const QString& category)
{
    QStringList groups;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT \"Group\" FROM \"groups\" WHERE category = ? ORDER BY \"Group\""),
                       {category});
    while (q.next()) groups << q.value(0).toString().trimmed();
    return groups;
}

QStringList AllGroupNames()
{
    QStringList groups;
    // Names stay untrimmed here, unlike in GroupsOfType, so they keep the stored text that
    // GroupInUse and DeleteGroup compare with.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT \"Group\" FROM \"groups\" WHERE \"Group\" IS NOT NULL ORDER BY \"Group\""));
    while (q.next()) groups << q.value(0).toString();
    return groups;
}

bool GroupExists(const QString& category, const QString& group)
{
    // Compared in code, so that SameName's letter case rule applies and not the database's.
    for (const QString& existing : GroupsOfType(category))
        if (SameName(existing, group)) return true;
    return false;
}

void AddGroup(const QString& category, const QString& group)
{
    Exec(ProgramDb(), QStringLiteral("INSERT INTO \"groups\" (category, \"Group\") VALUES (?, ?)"), {category, group});
}

bool GroupInUse(const QString& group)
{
    return Scalar(ProgramDb(), QStringLiteral("SELECT 1 FROM strength_exercises WHERE \"Group\" = ? LIMIT 1"), {group}).isValid();
}

void DeleteGroup(const QString& group)
{
    // There is no category condition, so types that share the name lose it together.
    Exec(ProgramDb(), QStringLiteral("DELETE FROM \"groups\" WHERE \"Group\" = ?"), {group});
}

} // namespace qv
