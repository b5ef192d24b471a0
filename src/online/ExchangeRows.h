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

// The picture names (image1 to Image4) of the library's exercise of that
// name in that category (as SameName compares names), the category as it would be
// stored; nullopt when the library holds none.
std::optional<QStringList> FindExchangeExercise(const ExchangeExercise& exercise);
// Adds the exercise; returns its exercise_id. Throws Failure when the
// database refuses it.
qint64 StoreExchangeExercise(const ExchangeExercise& exercise);

// How a recipe's or a plan's write ended: its key, or why a record of the
// page could not be stored (the record and field named); nothing is written
// then.
struct ExchangeItemResult {
    qint64 key = 0;
    QString failure;
};

// The key of the recipe of that name (as SameName compares names), if any.
std::optional<qint64> FindExchangeRecipe(const QString& name);
// Adds the recipe, or replaces the one of key `replaced` (its name and
// category kept), in one transaction: the title row with the totals, the
// recipe category when missing, the ingredient rows (each linked to the
// library food of its name, which is added under 1 when missing) and the
// recipe's own foods row, which replaces every foods row of the recipe. The
// ingredient and totals fields fill the columns by position, as the tables
// order them; a number column takes a number written wholly (empty is 0).
// Throws Failure when the database refuses a row (nothing is then written).
ExchangeItemResult StoreExchangeRecipe(const ExchangeRecipe& recipe, std::optional<qint64> replaced);

// The key of the training plan of that name (as SameName compares names), if
// any.
std::optional<qint64> FindExchangePlan(const QString& name);
// Adds the plan with its entries, or replaces every entry of the plan of key
// `replaced` (its description set, its name and category kept), in one
// transaction; returns the plan's key. Throws Failure when the database
// refuses a row (nothing is then written).
qint64 StoreExchangeTrainingPlan(const ExchangeTrainingPlan& plan, std::optional<qint64> replaced);

} // namespace qv
