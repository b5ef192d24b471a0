// Every statement of the training plan editor and its add and copy dialogs:
// the plans (`Training_Plans`), their types (`training_categories`), their
// rows (`training_plan_detail`), the workouts placed in them (`tp_workouts`,
// `tp_workout_exercises`), all in the program database, and the lists the
// editor offers (the picker's exercises and workouts, the user's equipment).
//
// Plans are shared by every user. Every change runs in one Transaction and
// throws Failure on an error, leaving the rows as they were.
#pragma once

#include "records/StoredNumber.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv {

// The most characters a plan's description holds.
inline constexpr int PlanDescriptionLength = 254;

// The workout a strength row places, from its `Type` text (or a grid's row
// header): a positive whole number; none for anything else (a cardio row).
std::optional<qint64> PlacedWorkoutId(const QVariant& type);

struct PlanEntry {
    qint64 id = 0;
    QString name;   // trimmed
};
// Every plan with a name, by name.
QList<PlanEntry> PlanList();
// The plans a copy may go to: every plan with a name but `planId`.
QList<PlanEntry> CopyTargets(qint64 planId);
// True when a plan has that name; letter case in any script and blanks at
// either end do not count.
bool PlanNameExists(const QString& name);

// Adds the three plan types when missing, gives "Training" to every plan
// without a type, and returns the types in order.
QStringList PreparePlanTypes();
// The plan types in order.
QStringList PlanTypes();

struct PlanHeader {
    QString name;   // trimmed
    QString description;   // trimmed, "" for none
    QString category;
};
std::optional<PlanHeader> ReadPlanHeader(qint64 planId);

// Adds a plan: its name trimmed and cut to 100 characters, its description
// trimmed, one week. Returns the new Plan_ID.
qint64 CreatePlan(const QString& name, const QString& description, const QString& category);

// One row of a plan as stored. Times are in the stored form or Null.
struct PlanRow {
    QString type;   // "" for a cardio row, else the placed workout's id
    int week = 0;
    int day = 0;
    QString name;
    QString comments;
    QVariant startTime;
    QVariant endTime;
    double distance = 0;
    QString distanceUnit;
    QString duration;
    std::optional<double> pace;   // none: no pace was given (Null)
    QString speedUnit;
    int intensity = 0;
    QString equipment;
    double icon = 0;
    QVariant worder;   // read only; the save numbers the rows
};
// A row's pace as stored: none for Null or an empty text; and back.
std::optional<double> StoredPace(const QVariant& stored);
QVariant PaceValue(const std::optional<double>& pace);

// The plan's rows by week, day and WORDER (rows without a WORDER first).
QList<PlanRow> ReadPlanRows(qint64 planId);

// Saves the plan as the editor shows it: the header, then its rows replaced
// by `rows` numbered 1..n in WORDER (cardio columns only on cardio rows).
// The workouts in `removedWorkouts` (rows the person removed) go with their
// lines when they belong to this plan and no row of any plan names them any
// more. One transaction.
void SavePlan(qint64 planId, const PlanHeader& header, const QList<PlanRow>& rows,
              const QList<qint64>& removedWorkouts = {});

// Deletes the plan, its rows and the workouts its strength rows name that
// belong to it and that no other plan's row names, with their lines.
void DeletePlan(qint64 planId);

// Copies every row of `source` into `target` (all columns but the key, with
// the target's Plan_ID), first erasing the target's rows when asked. The
// copies name the source's workouts.
void CopyPlanRows(qint64 source, qint64 target, bool eraseTarget);

// The distinct non-blank equipment of the user's logged cardio entries, in
// the order the database returns them.
QStringList UserEquipment(qint64 user);

// The picker: workout types, by name, and the workout templates of one.
QStringList WorkoutCategoryNames();
struct WorkoutEntry {
    qint64 id = 0;
    QString name;   // trimmed
};
QList<WorkoutEntry> WorkoutsOfCategory(const QString& category);

} // namespace qv
