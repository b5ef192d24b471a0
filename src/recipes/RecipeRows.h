// Every statement of the recipe book: the recipe categories, the recipes of a
// category, and a stored recipe with its ingredient lines. A recipe is held
// by its key (`recipe_id`) in `recipe_titles`; its lines are the `foods` rows
// that carry that key in `recipe_id`.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace qv {

// An entry of the window's lists: its key and its text.
struct RecipeListEntry {
    qint64 key = 0;
    QString name;
};

// The recipe categories (`food_groups` of type 'Recipes'), by name, keyed by
// group_id.
QList<RecipeListEntry> RecipeCategories();

// The recipes whose category is the given name (any text, bound), or every
// recipe without one; by name, then key.
QList<RecipeListEntry> RecipesInCategory(const std::optional<QString>& category);

// A stored recipe as the window shows it.
struct StoredRecipe {
    qint64 key = 0;
    QString name;
    QString category;
    QVariant serves, prep, cook, ready;   // as stored (Null when missing)
    QString instructions;
    QString photo;
    QVariantList totals;                  // by nutrient position (index k - 1)
};
std::optional<StoredRecipe> RecipeByKey(qint64 key);

// An ingredient line as stored.
struct StoredIngredient {
    qint64 foodId = 0;
    QString name;
    QVariant amount;
    QString measure;
    QVariant points;
    QVariantList nutrients;   // by nutrient position (index k - 1)
};
// The lines of a recipe, in the order they were added (food_id).
QList<StoredIngredient> RecipeLines(qint64 key);

// What Save writes: the recipe's own row and its lines.
struct RecipeRecord {
    QString name;       // trimmed and cut by the caller
    QVariant category;  // Null: no category chosen
    double serves = 1;
    double prep = 0, cook = 0, ready = 0;
    QString instructions;   // RTF
    QString photo;
    QList<std::optional<double>> totals;   // by nutrient position; none is Null
};
struct RecipeLine {
    QString name;
    double amount = 1;
    QString measure;
    double points = 0;
    QList<double> nutrients;   // by nutrient position
};
// Writes the recipe in one transaction: the row of `key` is updated (a key
// without a row is a Failure), or a new row is added without one; then the
// lines of that key are replaced by `lines`, in their order. Returns the key.
qint64 SaveRecipe(const RecipeRecord& recipe, const QList<RecipeLine>& lines, std::optional<qint64> key);
// Removes the recipe's row and every `foods` row of its key, in one
// transaction.
void DeleteRecipe(qint64 key);
// The name of another recipe (not `except`) that is one name with `name`
// (letter case in any script and the composition of letters aside).
std::optional<QString> RecipeNameTaken(const QString& name, std::optional<qint64> except);

} // namespace qv
