// Every statement of the schedule sheet (`frmPrintSchedule`): a user's
// logged strength workouts, cardio entries and foods over a range of days,
// each kind read once for the whole range.
#pragma once

#include "plans/ScheduleSheet.h"

#include <QDate>
#include <QList>

namespace qv {

// The kinds to read.
struct ScheduleKinds {
    bool strength = true;
    bool cardio = true;
    bool nutrition = true;
};

// The days from `first` to `last` (both included) that have rows of a kind
// asked for, in date order. A strength workout is a calendar row with its
// Daily_Weights lines (by key, lines by WORDER), headed by the calendar row's
// name. A cardio entry's start is its calendar row's starttime, else its own;
// a day's entries go by that time (those without one first), then by key and
// WORDER. Foods go by meal_id and name, each meal named by its user_meals row
// ("Daily Foods" without one). Throws Failure when a read fails.
QList<ScheduleDay> ReadScheduleDays(qint64 user, const QDate& first, const QDate& last, const ScheduleKinds& kinds);

} // namespace qv
