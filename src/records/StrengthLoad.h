// The strength load rules the workout window and the progress window share:
// the equipment of an exercise (dumbbell exercises count their load
// twice) and the estimated one-repetition maximum.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// True for the library's dumbbell equipment: "Dumbbell", or "Dumbell" as
// older rows spell it, in any letter case.
bool IsDumbbellEquipment(const QString& equipment);

// True when the library's exercise of that name is done with dumbbells.
bool IsDumbbellExercise(const QString& exercise);

// The library's names of its dumbbell exercises, as stored, read once for
// code that weighs many sets (a dumbbell exercise counts its load twice).
// Names are matched as the library's lookup matches them (letter case
// ignored), the first row of a name deciding.
QStringList DumbbellExerciseNames();

// The Brzycki estimate weight / (1.0278 - 0.0278 x reps) to a whole number
// (halves to even); none when the divisor is not above 0 (37 repetitions up).
std::optional<double> EstimatedOneRepMax(double reps, double weight);

} // namespace qv
