/*
 * Maps the rows of workout_categories to WorkoutType values and back. Reading and writing share
 * one generated column list, so FetchWorkoutType and SaveWorkoutType depend on its order. Types
 * are addressed by name, not by key, and a save or delete therefore reaches every row of that
 * name. Adding a type writes the name alone; SaveWorkoutType fills in the rest afterwards.
 */
#include "strength/library/WorkoutTypeRows.h"

#include "core/Database.h"
#include "core/Shared.h"

#include <QSqlQuery>

namespace qv {

namespace {

// Yields 28 names: 12 captions, 12 show flags, then the kinds of fields 9 to 12. FetchWorkoutType
// reads them by position and SaveWorkoutType binds its values in this order, so a change here has
// to be made in both.
QStringList FieldColumns()
{
    QStringList columns;
    for (int n = 1; n <= 12; ++n) columns << QStringLiteral("caption%1").arg(n);
    for (int n = 1; n <= 12; ++n) columns << QStringLiteral("show%1").arg(n);
    for (int n = 9; n <= 12; ++n) columns << QStringLiteral("type%1").arg(n);
    return columns;
}

} // namespace

QStringList WorkoutTypeNames()
{
    QStringList names;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category FROM workout_categories ORDER BY category"));
    while (q.next()) names << q.value(0).toString();
    return names;
}

QList<std::pair<QString, qint64>> WorkoutTypeKeys()
{
    QList<std::pair<QString, qint64>> types;
    // DISTINCT applies to the pair of name and key, so a name held by two rows with different keys
    // appears twice here, but once in WorkoutTypeNames.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category, category_id FROM workout_categories "
                                                   "ORDER BY category"));
    while (q.next()) types.append({q.value(0).toString(), q.value(1).toLongLong()});
    return types;
}

std::optional<WorkoutType> FetchWorkoutType(const QString& name)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT category, %1 FROM workout_categories WHERE category = ? "
                                      "ORDER BY category_id LIMIT 1")
                           .arg(FieldColumns().join(QStringLiteral(", "))),
                       {name});
    if (!q.next()) return std::nullopt;
    WorkoutType t;
    t.category = q.value(0).toString();
    // Category takes position 0, so the captions start at 1, the flags at 1 + 12 = 13 and the
    // kinds at 13 + 12 = 25.
    for (int k = 0; k < 12; ++k) {
        t.captions[k] = q.value(1 + k).toString();
        // A yes/no column: any value but 0 (an imported -1 too) is set.
        t.shows[k] = !q.value(13 + k).isNull() && q.value(13 + k).toDouble() != 0;
    }
    // kinds[0] belongs to field 9 and kinds[3] to field 12.
    for (int k = 0; k < 4; ++k) t.kinds[k] = q.value(25 + k).toString();
    return t;
}

bool WorkoutTypeExists(const QString& name)
{
    // The names are compared here by SameName instead of in the SQL, so that the result does not
    // hang on how the database folds letters.
    for (const QString& existing : WorkoutTypeNames())
        if (SameName(existing, name)) return true;
    return false;
}

void AddWorkoutType(const QString& name)
{
    Exec(ProgramDb(), QStringLiteral("INSERT INTO workout_categories (category) VALUES (?)"), {name});
}

bool SaveWorkoutType(const WorkoutType& type)
{
    const QStringList columns = FieldColumns();
    QStringList sets;
    for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
    // Filled in the order of FieldColumns, with the category last for the WHERE clause. The name
    // itself is not among the columns set, so this cannot rename a type.
    QVariantList values;
    for (const QString& caption : type.captions) values << caption;
    for (bool shown : type.shows) values << (shown ? 1 : 0);
    for (const QString& kind : type.kinds) values << kind;
    values << type.category;
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("UPDATE workout_categories SET %1 WHERE category = ?").arg(sets.join(QStringLiteral(", "))),
                       values);
    return q.numRowsAffected() > 0;
}

void DeleteWorkoutType(const QString& name)
{
    Exec(ProgramDb(), QStringLiteral("DELETE FROM workout_categories WHERE category = ?"), {name});
}

} // namespace qv
