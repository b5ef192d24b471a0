// Every statement the food library's windows run on `foods`, `food_groups`
// and `units` (program database).
//
// A library food is a `foods` row in a category whose type is not 'Recipes'.
// Windows hold a food by its food_id; a food handed over by name is the
// library food of that name with the lowest food_id.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace qv {

struct FoodCategory {
    qint64 id = 0;
    QString name;   // `group`
};

struct FoodEntry {
    qint64 id = 0;
    QString name;
};

struct FoodRecord {
    qint64 foodId = 0;
    QVariant groupId;     // null on a recipe ingredient line
    QString groupName;    // the category's `group`
    QString name;
    QVariant amount;
    QString measure;
    QVariant points;
    QVariant grams;
    QVariantList nutrients;   // position k at index k - 1, as stored (null kept)
};

// The categories whose type is not 'Recipes', by name.
QList<FoodCategory> LibraryCategories();
// The foods of a category, by name.
QList<FoodEntry> FoodsOfCategory(qint64 groupId);
// The names of the units whose type is not 'distance', weights first.
QStringList FoodMeasures();

// The food with its category; nothing when there is no such food or its
// category does not exist.
std::optional<FoodRecord> FoodWithCategory(qint64 foodId);
// The library food of that name (as SameName compares names) with the lowest
// food_id.
std::optional<qint64> LibraryFoodId(const QString& name);

// What a save or a change came to.
enum class FoodChange { Done, FoodGone, CategoryGone };

struct SavedFood {
    FoodChange outcome = FoodChange::Done;
    qint64 foodId = 0;
};
// Writes a library food: `food.groupId`, name, amount, measure (cut to 30
// characters), points, grams and the nutrient values (missing positions 0).
// The row written is the food `shownId` when it still has that name, else the
// library food of that name, else a new row. CategoryGone when the category
// no longer exists (nothing written).
SavedFood SaveLibraryFood(const FoodRecord& food, std::optional<qint64> shownId);

// Deletes one food row; FoodGone when it no longer existed.
FoodChange DeleteFood(qint64 foodId);

// Puts the food into another category.
FoodChange MoveFood(qint64 foodId, qint64 destinationGroupId);
// Adds a copy of the food (every field but the key) named `copyName` in the
// destination category; the copied food stays as it was.
SavedFood CopyFood(qint64 foodId, qint64 destinationGroupId, const QString& copyName);

// --- categories --------------------------------------------------------------
// Distinct types that are not blank, in the order the database gives them.
QStringList CategoryTypes();
// The names of the categories of that type but " My Favorites" (id 1), blank
// names left out.
QStringList CategoriesOfType(const QString& type);
// Adds a category, or gives the category of that name (any type, the lowest
// group_id) the type.
void AddCategory(const QString& name, const QString& type);
// The category of that name and type (lowest group_id).
std::optional<qint64> CategoryId(const QString& name, const QString& type);
int FoodCountOfCategory(qint64 groupId);
// Deletes the category and all its foods in one transaction; CategoryGone
// when the category no longer existed (nothing deleted).
FoodChange DeleteCategory(qint64 groupId);

// --- the gram fix-up -----------------------------------------------------------
// Gives every food whose grams read 0 (empty, missing or a text without a
// leading number included) the weight of its reference amount: amount x the
// conversion of its measure's weight unit, to one decimal; 0 when the measure
// is no weight unit. Foods with grams set are not touched. One transaction;
// `yield` is called every few tens of milliseconds. Returns the number of
// foods that got a weight above 0.
int FixGrams(const std::function<void()>& yield = {});

} // namespace qv
