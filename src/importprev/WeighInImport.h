// The weigh-in step of the import from the previous version: the old user's
// weigh-ins become the current user's weigh-ins of their days (a day that
// has one is brought up to date in place, so what this version logged
// beside the weight stays), each with the day's weigh-in calendar row, and
// the old user's first goals row goes onto the current user's goals.
#pragma once

#include "importprev/ImportDriver.h"

namespace qv {

// The columns the step reads of the old weigh-ins and goals.
const QStringList& OldWeighInColumns();
const QStringList& OldWeighInGoalColumns();

// The step.
StepResult ImportWeighIn(ImportSession& session);

} // namespace qv
