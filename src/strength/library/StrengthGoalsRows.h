// The rules behind a user's strength goals (the strength standard, suggested
// repetitions and weights, the one-rep maximum) and the rows they read and
// write: the user's best logged set and the `strength_goals` rows.
#pragma once

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QString>
#include <array>
#include <optional>

namespace qv {

// The estimated one-rep bench press, dead lift and squat of a strength level
// ("Weak" .. "Extremely Strong"), in pounds, or in kilograms (pounds / 2.2 to
// the nearest whole number, halves to even); none for any other level.
std::optional<std::array<double, 3>> StrengthStandard(const QString& level, bool kilograms);

// The suggested goal repetitions of an exercise type: by experience
// ("Beginner"/"Intermediate" 10, "Advanced" 8, else 0), by strength level for
// "Isometric" (10, 15, 20, 30, 40), 5 for "Stretching". Texts compare exactly.
double SetReps(const QString& type, const QString& experience, const QString& strengthLevel);

// What the suggested goal weight reads from the window.
struct WeightBasis {
    double benchPress = 0;
    double deadLift = 0;
    double squat = 0;
    QString strengthLevel;
    QString experience;
    QString sex;       // "M" or "F"
    int userAge = 0;   // above 34: the older offsets
};

// The suggested goal weight for an exercise done at `percent` of its
// associated lift (matched in any letter case). No goal when the percent is
// not above 0 or the result is not above 0.
std::optional<double> SetWeight(double percent, const QString& lift, const WeightBasis& basis);

// The one-rep maximum of a set (Brzycki): a single repetition keeps the
// weight; otherwise weight / (1.0278 - 0.0278 x reps) brought to a multiple of
// `unit` (halves to even). None when the result is not above 0 or the
// divisor is not. `unit` is a whole number from 1 to 32767.
std::optional<double> OneRepMax(double reps, double weight, int unit);

// The user's best logged set of an exercise: the greatest reps x weight among
// sets with both above 0, the earliest row on a tie.
struct LoggedSet {
    double reps = 0;
    double weight = 0;
};
std::optional<LoggedSet> BestSet(qint64 userId, const QString& exercise);

// True when the user has any goal row.
bool HasStrengthGoals(qint64 userId);

// The training settings of a user's `User_Info` row.
struct TrainingSettings {
    // A value left out (none) keeps what the row holds.
    std::optional<double> benchPress;
    std::optional<double> deadLift;
    std::optional<double> squat;
    bool useIntensity = false;
    bool prefill = false;        // AutoGoals and Prefill
    bool autoWeight = false;
    QString strengthLevel;
    std::optional<QString> fitnessLevel;   // none: the stored word stays
    QString workoutIn;           // "lbs" or "kg"
    // A value left out (none) keeps what the row holds.
    std::optional<double> minWeight;
    std::optional<double> rest;
    std::array<std::optional<double>, 16> repsPercent{};
    std::optional<QString> category;
};

// One goal row as the settings window lists it.
struct StrengthGoal {
    qint64 exerciseId = 0;
    QString exercise;
    double reps = 0;
    double weight = 0;
    double rm = 0;
};

// The user's training columns by name (WorkoutIn, benchpress, deadlift,
// squat, StrengthLevel, FitnessLevel, UseIntensity, AutoGoals, Autoweight,
// minweight, rest, reps1 .. reps16); none when the user has no row.
std::optional<QVariantMap> LoadTrainingSettings(qint64 userId);

// The exercises that take goals: every library row whose type is not
// "Stretch" (a row without a type neither), in name order; names as stored.
struct GoalExercise {
    qint64 id = 0;
    QString name;
};
QList<GoalExercise> GoalExercises();

// The user's goals by exercise_id (the first row of each).
QMap<qint64, StrengthGoal> StoredGoals(qint64 userId);

// What the suggested goals read of a library exercise: the first row of that
// name. Perc_Lift Null counts 0.
struct GoalBasis {
    QString type;
    QString lift;
    double percent = 0;
};
std::optional<GoalBasis> ExerciseGoalBasis(const QString& name);

// Stores the settings (when the user has a row) and replaces the user's goals
// by `goals`, all in one transaction: a failure leaves both as they were.
void SaveTrainingSettings(qint64 userId, const TrainingSettings& settings, const QList<StrengthGoal>& goals);

} // namespace qv
