/*
 * Reads the choices offered for cardio entries: exercises, categories, units and pick lists come
 * from the program database, effort levels from the user's own. Each call runs its query again and
 * keeps nothing, and a query without rows gives an empty list.
 */
#include "records/CardioLists.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QSqlQuery>

namespace qv {

namespace {

// Takes a query already run and reads it to its end. Null becomes an empty text, and blank items
// stay in the list as empty ones.
QStringList FirstColumn(QSqlQuery q, bool trimmed = false)
{
    QStringList out;
    while (q.next()) out << (trimmed ? q.value(0).toString().trimmed() : q.value(0).toString());
    return out;
}

} // namespace

QList<CardioLibraryExercise> ExercisesOfCategory(const QString& category)
{
    // The same flag picks the statement and its values, because the number of values must match
    // the placeholders. The comparison with 'Default' also leaves out exercises whose name is
    // null.
    const bool all = category == QLatin1String("All");
    QSqlQuery q = Exec(ProgramDb(),
                       all ? QStringLiteral("SELECT exercise_id, Name FROM exercises WHERE Name <> 'Default' ORDER BY Name")
                           : QStringLiteral("SELECT exercise_id, Name FROM exercises WHERE category = ? AND Name <> 'Default' "
                                            "ORDER BY Name"),
                       all ? QVariantList{} : QVariantList{category});
    QList<CardioLibraryExercise> out;
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QStringList CardioCategories()
{
    return FirstColumn(Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category FROM exercise_categories "
                                                        "WHERE category IS NOT NULL ORDER BY category")));
}

QStringList DistanceUnitNames()
{
    return FirstColumn(Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT name FROM units WHERE type = 'distance' ORDER BY name")));
}

QStringList PickListItems(const QString& list)
{
    return FirstColumn(Exec(ProgramDb(), QStringLiteral("SELECT item FROM lists WHERE list = ? ORDER BY list_id"), {list}),
                       true);
}

QList<IntensityLevel> IntensityLevels(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT intensity, \"Desc\", Value FROM user_intensity WHERE User_ID = ? "
                                                "ORDER BY intensity"),
                       {user});
    QList<IntensityLevel> out;
    while (q.next()) {
        // A rate typed as text reads by its leading number, an empty one as 0.
        const QVariant rate = q.value(2);
        // A stored 4 arrives as LongLong and 4.5 as Double, and both are used directly; anything
        // else, null included, goes through its text.
        const bool isNumber = rate.typeId() == QMetaType::Double || rate.typeId() == QMetaType::LongLong;
        out.append({q.value(0).toInt(), q.value(1).toString(), isNumber ? rate.toDouble() : LenientNumberOrZero(rate.toString())});
    }
    return out;
}

} // namespace qv
