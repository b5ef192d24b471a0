// Work that a schema step needs beyond its statements, such as filling its
// tables from a file the program ships. It runs inside the upgrade's
// transaction, right after the statements of its step, so the step lands with
// its rows or not at all; a throw fails the upgrade. Each database file runs
// it once: when the step is applied, to a new file or to one made by an
// earlier build.
//
// The program registers follow-ups at start (src/app); a database opened with
// none registered (the tests' fixture databases) gets the step's statements
// alone.
#pragma once

#include "core/Database.h"

#include <functional>

namespace qv {

// `stepName` is the step's file name without its number and ".sql"
// ("food_import" for NNNN_food_import.sql).
void SetSchemaStepFollowUp(DbKind kind, const QString& stepName, std::function<void()> work);
// Runs the follow-up registered for the step, if any.
void RunSchemaStepFollowUp(DbKind kind, const QString& stepName);

} // namespace qv
