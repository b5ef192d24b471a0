// Three small steps of the import from the previous version: the old user's
// appointments, log book (journal entries) and medication and reading lines,
// each added beside what the current user logged, never over it.
#pragma once

#include "importprev/ImportDriver.h"

namespace qv {

// The columns the steps read.
const QStringList& OldAppointmentColumns();   // of the old calendar
const QStringList& OldLogColumns();           // of daily_goals
const QStringList& OldMedColumns();           // of daily_meds

StepResult ImportAppointments(ImportSession& session);
StepResult ImportLog(ImportSession& session);
StepResult ImportWellness(ImportSession& session);

} // namespace qv
