// Every statement of the dialogs that add to a plan: planned cardio rows
// (`frmAddtoTraingingPlan`) and the last values of the cardio exercise they
// start from; the strength workouts placed in a plan (`frmTPStrength`), the
// templates they are copied from and the exercise list beside them. Every
// change runs in one Transaction and throws Failure on an error, leaving the
// rows as they were.
#pragma once

#include "plans/PlanRows.h"
#include "plans/PlanSheets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv {

// The last values the cardio log left on an exercise of the library.
struct ExerciseLastValues {
    QString instruction;
    double distance = 0;   // the leading number of the stored value
    QString distanceUnit;
};
std::optional<ExerciseLastValues> ReadExerciseLastValues(qint64 exerciseId);

// What the cardio dialog adds: one row for each ticked day of each week of
// the range; distance and pace grow by their step from one row to the next
// when asked.
struct PlannedCardio {
    QString name;
    int fromWeek = 1;
    int toWeek = 1;
    std::array<bool, 7> days{};
    QString instruction;
    QVariant startTime;   // stored form or Null
    QVariant endTime;
    double distance = 0;
    QString distanceUnit;
    bool increaseDistance = false;
    double distanceStep = 0;
    std::optional<double> pace;   // none: the box was left empty
    QString speedUnit;
    bool increasePace = false;
    double paceStep = 0;
    QString time;   // the duration to use when none can be worked out
};
// The rows, by week and day. A row's duration is worked out from its
// distance (converted into the unit of its speed unit) and its pace when
// both are known, else it is `time`.
QList<PlanRow> PlannedCardioRows(const PlannedCardio& plan);

// Adds the rows to the plan as cardio rows without a WORDER.
void AddCardioRows(qint64 planId, const QList<PlanRow>& rows);

// --- strength workouts of a plan ---------------------------------------------

// One exercise line of a workout, as stored.
struct PlanWorkoutLine {
    QString group;
    QString exercise;
    double sets = 0;
    double reps = 0;
    double weight = 0;
    QString rest;
    QString goal;
    QString comments;
    QString tempo;
};

// A workout with its lines by WORDER.
struct PlanWorkout {
    QString name;          // trimmed
    QString description;   // trimmed
    QList<PlanWorkoutLine> lines;
};

// A library template (`workouts`, `workout_exercises`) by its workout_id.
std::optional<PlanWorkout> ReadLibraryWorkout(qint64 workoutId);
// A workout placed in a plan (`tp_workouts`, `tp_workout_exercises`); none
// when it has no lines.
std::optional<PlanWorkout> ReadPlacedWorkout(qint64 workoutId);

// The lines of a placed workout for the plan sheet, by WORDER, each value as
// stored (Null as ""); none when the workout has no lines or is gone.
QList<PlanSheetLine> PlacedWorkoutSheetLines(qint64 workoutId);

// The user's one-repetition maximum of an exercise, by name; 0 without a goal
// row.
double OneRepMaxOf(qint64 user, const QString& exercise);
// The exercise_id of a strength exercise by name.
std::optional<qint64> StrengthExerciseIdByName(const QString& exercise);

// The muscle groups, distinct and in order.
QStringList MuscleGroupNames();

// An entry of the exercise list beside the workout: the exercise with the
// user's goal values (0 without a goal row).
struct GoalListEntry {
    QString exercise;
    double reps = 0;
    double weight = 0;
    double oneRepMax = 0;
    QString group;
};
// Every exercise that is no stretch when `group` is none, else the group's
// own; by exercise name.
QList<GoalListEntry> GoalListOf(qint64 user, const std::optional<QString>& group);

// What placing a workout writes: a copy of the workout on each ticked day of
// each week of the range.
struct PlacedStrength {
    QString name;          // trimmed
    QString description;   // as typed; the copies store it trimmed
    int fromWeek = 1;
    int toWeek = 1;
    std::array<bool, 7> days{};
    QVariant startTime;    // stored form or Null
    QVariant endTime;
    QList<PlanWorkoutLine> lines;
};
// Places the copies in the plan: a copy of the same name on the same plan,
// week and day goes first, with its lines and the plan rows that name it;
// then each copy's `tp_workouts` row, its strength row (Type = its id) and
// its lines numbered 1..n. Returns the number of copies placed.
int PlaceStrengthWorkout(qint64 planId, const PlacedStrength& placed);

// Gives a placed workout its description and replaces its lines, numbered
// 1..n. False when the workout is gone.
bool SavePlacedWorkout(qint64 workoutId, const QString& description, const QList<PlanWorkoutLine>& lines);

} // namespace qv
