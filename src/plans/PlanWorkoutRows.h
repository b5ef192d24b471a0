// Every statement of the dialogs that add to a plan: planned cardio rows
// (`frmAddtoTraingingPlan`) and the last values of the cardio exercise they
// start from. Every change runs in one Transaction and throws Failure on an
// error, leaving the rows as they were.
#pragma once

#include "plans/PlanRows.h"

#include <QString>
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
    double pace = 0;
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

} // namespace qv
