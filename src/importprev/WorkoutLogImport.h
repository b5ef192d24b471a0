// The workout-log step of the import from the previous version: the old
// user's logged workouts and cardio entries (and every other kind of calendar
// item but appointments, endurance and nutrition entries) become calendar
// rows of the current user, with the exercise lines of strength workouts and
// the details and extra fields of cardio entries under each new row's key.
#pragma once

#include "importprev/ImportDriver.h"

#include <QDate>
#include <QTime>
#include <optional>

namespace qv {

// The day of an old date or date-time value ("YYYY-MM-DD HH:MM:SS" from the
// reader); invalid when it cannot be read.
QDate OldDay(const QVariant& value);
// The time of day of an old time value ("1899-12-30 23:30:00", "23:30",
// "11:30 PM"); nothing for Null or a text that is no time.
std::optional<QTime> OldTimeOfDay(const QVariant& value);
// Minutes in an old duration text "h:mm[:ss]" (any number of hour digits),
// to two decimals: "1:30:00" and "01:30:00" give 90; Null or "" give 0;
// nothing for a text that cannot be read.
std::optional<double> OldDurationMinutes(const QVariant& value);
// The number at the start of an old text ("3 Hard" gives 3), 0 for none.
double LeadingNumber(const QVariant& value);
// An old value for a number column: Null stays Null, a yes/no value is 1
// or 0, a text gives its leading number ("3 Hard" gives 3).
QVariant OldNumber(const QVariant& value);
// An old value as the current tables store it: a yes/no value 1 or 0, a
// Jet time of day ("1899-12-30 01:30:00") as "01:30:00", else unchanged.
QVariant StoredOldValue(const QVariant& value);

// The columns the step reads of the old calendar and of the old detail
// tables.
const QStringList& OldCalendarColumns();
const QStringList& OldWeightColumns();
const QStringList& OldExerciseColumns();
const QStringList& OldTemplateColumns();

// The text of the message shown when the old file lacks a column the step
// reads.
QString WorkoutVersionText();

// The step.
StepResult ImportStrength(ImportSession& session);

} // namespace qv
