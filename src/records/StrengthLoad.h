// The strength load rules the workout window and the progress window share:
// the equipment factor of an exercise (dumbbell exercises count their load
// twice) and the estimated one-repetition maximum.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// True for the library's dumbbell equipment: "Dumbbell", or "Dumbell" as
// older rows spell it, in any letter case.
bool IsDumbbellEquipment(const QString& equipment);

// True when the library's exercise of that name is done with dumbbells.
bool IsDumbbellExercise(const QString& exercise);

// The equipment factor of every library exercise, read once, for code that
// weighs many sets: 2 for a dumbbell exercise, else 1 (also for a name the
// library does not hold). Names are matched as the library's lookup matches
// them (letter case ignored), the first row of a name deciding.
class EquipmentFactors {
public:
    EquipmentFactors();   // reads `strength_exercises` (program database)
    double factor(const QString& exercise) const;
    // The library's names of the exercises that count twice, as stored.
    QStringList dumbbells() const;

private:
    QHash<QString, bool> dumbbell_;   // by name folded to lower case
    QStringList dumbbellNames_;
};

// The Brzycki estimate weight / (1.0278 - 0.0278 x reps) to a whole number
// (halves to even); none when the divisor is not above 0 (37 repetitions up).
std::optional<double> EstimatedOneRepMax(double reps, double weight);

} // namespace qv
