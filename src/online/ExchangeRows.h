// Every statement of the exchange import: the rows a page gives (an
// ExchangeImportPlan) written to the program database.
#pragma once

#include "online/ExchangeImport.h"
#include "platform/Failure.h"

#include <optional>

namespace qv {

// How a write ended: the items stored and, when one failed, which (from 1)
// and why. The items before a failed one stay.
struct ExchangeStoreResult {
    int stored = 0;
    int failedItem = 0;
    std::optional<Failure> failure;
};

// Adds the foods in one transaction, each in a savepoint of its own, so a
// food that fails is rolled back alone and the import ends there. A category
// number that names no food category (or is no whole number) files the food
// under 1, " My Favorites".
ExchangeStoreResult StoreExchangeFoods(const QList<Columns>& foods);

// Adds the workout template and its lines in one transaction; returns the
// new workout_id. Throws Failure when the database refuses a row (nothing is
// then written).
qint64 StoreExchangeWorkout(const ExchangeWorkout& workout);

// True when the library holds an exercise of that name in that category
// (letter case aside), the category as it would be stored.
bool ExchangeExerciseExists(const ExchangeExercise& exercise);
// Adds the exercise; returns its exercise_id. Throws Failure when the
// database refuses it.
qint64 StoreExchangeExercise(const ExchangeExercise& exercise);

} // namespace qv
