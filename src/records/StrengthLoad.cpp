/*
 * Decides which exercises use dumbbells and estimates a one-repetition maximum. IsDumbbellExercise
 * queries the library for one name, while DumbbellExerciseNames reads the whole table once; both
 * leave the spelling test to IsDumbbellEquipment.
 */
#include "records/StrengthLoad.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QSet>
#include <QSqlQuery>

namespace qv {

bool IsDumbbellEquipment(const QString& equipment)
{
    const QString upper = equipment.toUpper();
    return upper == QLatin1String("DUMBBELL") || upper == QLatin1String("DUMBELL");
}

bool IsDumbbellExercise(const QString& exercise)
{
    return IsDumbbellEquipment(Scalar(ProgramDb(),
                                      QStringLiteral("SELECT Equipment FROM strength_exercises WHERE exercise = ? "
                                                     "ORDER BY exercise_id LIMIT 1"),
                                      {exercise})
                                   .toString());
}

QStringList DumbbellExerciseNames()
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT exercise, Equipment FROM strength_exercises ORDER BY exercise_id"));
    QSet<QString> seen;   // by name folded to lower case
    QStringList names;
    while (q.next()) {
        const QString exercise = q.value(0).toString();
        const QString name = exercise.toLower();
        if (seen.contains(name)) continue;
        // The name is marked before its equipment is tested, so a later dumbbell row cannot add an
        // exercise whose first row has other equipment.
        seen.insert(name);
        if (IsDumbbellEquipment(q.value(1).toString())) names << exercise;
    }
    return names;
}

std::optional<double> EstimatedOneRepMax(double reps, double weight)
{
    const double product = 0.0278 * reps;
    const double divisor = 1.0278 - product;
    // One repetition makes the divisor 1 and returns the rounded weight; 10 repetitions at 100
    // give 100 / 0.7498, rounded to 133.
    if (!(divisor > 0)) return std::nullopt;
    return RoundHalfEven(weight / divisor);
}

} // namespace qv
