/*
 * Reads, saves and deletes single exercises in the program database and supplies the equipment
 * names an editor offers. FetchExercise turns one row into a StrengthExercise, and SaveExercise
 * writes such a value back, using FindExercise to settle on an existing row when the caller has no
 * id. Saving and deleting each run several statements inside one transaction, because the
 * equipment list and the muscle associations must stay in step with the exercises. Both also
 * announce the change through StrengthLibraryNotifier.
 */
#include "strength/library/StrengthExerciseRows.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"

#include <QSqlQuery>

namespace qv {

namespace {

// FetchExercise reads these columns by position, so the order here and the indexes there must
// change together: 0 is exercise_id, 10 is reptime and 11 to 14 are the four pictures. "Group"
// stands in quotes because it is an SQL keyword.
const QString ExerciseColumns = QStringLiteral(
    "exercise_id, exercise, \"Group\", category, Instruction, Type, Lift, Perc_Lift, Equipment, Tempo, reptime, "
    "image1, Image2, Image3, Image4");

QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

std::optional<StrengthExercise> FetchExercise(qint64 id)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT %1 FROM strength_exercises WHERE exercise_id = ?").arg(ExerciseColumns), {id});
    if (!q.next()) return std::nullopt;
    StrengthExercise e;
    e.id = q.value(0).toLongLong();
    e.exercise = Text(q.value(1));
    e.group = Text(q.value(2));
    e.category = Text(q.value(3));
    e.instruction = Text(q.value(4));
    e.type = q.value(5);
    e.lift = q.value(6);
    e.percLift = q.value(7);
    e.equipment = Text(q.value(8));
    e.tempo = Text(q.value(9));
    e.reptime = q.value(10);
    for (int k = 0; k < 4; ++k) e.images[k] = Text(q.value(11 + k));
    return e;
}

// The database narrows the rows to the category, and SameName then compares the names one by one.
// Rows come in id order, so of several matches the lowest id is returned.
std::optional<qint64> FindExercise(const QString& name, const QString& category)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT exercise_id, exercise FROM strength_exercises WHERE category = ? "
                                      "ORDER BY exercise_id"),
                       {category});
    while (q.next())
        if (SameName(q.value(1).toString(), name)) return q.value(0).toLongLong();
    return std::nullopt;
}

QStringList EquipmentNames()
{
    QStringList names;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Equipment FROM strength_equipment ORDER BY Equipment"));
    while (q.next()) names << Text(q.value(0));
    return names;
}

SaveResult SaveExercise(const StrengthExercise& e, std::optional<qint64> id)
{
    const QSqlDatabase db = ProgramDb();
    Transaction t(db);

    const QString name = e.exercise.trimmed();
    std::optional<qint64> row;
    if (id) {
        // An id whose row is gone leaves `row` empty, and the save then inserts a new row with a
        // new id. The name is looked up only when the caller passes no id.
        if (Scalar(db, QStringLiteral("SELECT 1 FROM strength_exercises WHERE exercise_id = ?"), {*id}).isValid()) row = id;
    } else {
        row = FindExercise(name, e.category);
    }

    const QString equipment = e.equipment.trimmed();
    // Both statements below bind this list by position, so their column order must match it. The
    // update needs one more value, the id for its WHERE clause, which is appended last.
    const QVariantList values = {name,
                                 e.group,
                                 e.category,
                                 e.instruction.trimmed(),
                                 e.type,
                                 e.lift,
                                 CutText(equipment, EquipmentLength),
                                 e.images[0],
                                 e.images[1],
                                 e.images[2],
                                 e.images[3],
                                 e.tempo.trimmed(),
                                 e.reptime,
                                 e.percLift};
    SaveResult result;
    if (row) {
        QVariantList bound = values;
        bound << *row;
        Exec(db,
             QStringLiteral("UPDATE strength_exercises SET exercise = ?, \"Group\" = ?, category = ?, Instruction = ?, "
                            "Type = ?, Lift = ?, Equipment = ?, image1 = ?, Image2 = ?, Image3 = ?, Image4 = ?, "
                            "Tempo = ?, reptime = ?, Perc_Lift = ? WHERE exercise_id = ?"),
             bound);
        result.id = *row;
    } else {
        result.id = Exec(db,
                         QStringLiteral("INSERT INTO strength_exercises (exercise, \"Group\", category, Instruction, Type, "
                                        "Lift, Equipment, image1, Image2, Image3, Image4, Tempo, reptime, Perc_Lift) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values)
                        .lastInsertId()
                        .toLongLong();
    }

    // An equipment name is one name whatever its letter case, in any script.
    if (!equipment.isEmpty()
        && RowsNamed(db, QStringLiteral("strength_equipment"), QStringLiteral("Equipment"), equipment).isEmpty()) {
        Exec(db, QStringLiteral("INSERT INTO strength_equipment (Equipment) VALUES (?)"), {equipment});
        result.equipmentAdded = true;
    }
    StrengthLibraryNotifier::announceChange();
    t.commit();
    return result;
}

void DeleteExercise(qint64 id)
{
    const QSqlDatabase db = ProgramDb();
    Transaction t(db);
    // The associations are keyed by name, not by id, so the name has to be read before the row
    // that holds it is deleted.
    const QVariant name = Scalar(db, QStringLiteral("SELECT exercise FROM strength_exercises WHERE exercise_id = ?"), {id});
    Exec(db, QStringLiteral("DELETE FROM strength_exercises WHERE exercise_id = ?"), {id});
    // This search runs after the delete, so a hit can only be another exercise. If "Row" exists in
    // two categories, deleting one keeps the associations and deleting the second removes them.
    if (name.isValid() && !name.isNull()
        && !Scalar(db, QStringLiteral("SELECT 1 FROM strength_exercises WHERE exercise = ?"), {name}).isValid())
        Exec(db, QStringLiteral("DELETE FROM muscle_associations WHERE exercise = ?"), {name});
    StrengthLibraryNotifier::announceChange();
    t.commit();
}

} // namespace qv
