// What the recipe share reads of a stored recipe: its own fields, its
// ingredient records and its totals record, each value as the text it is
// sent as (a number in plain form with a point, whatever the locale; an empty
// value as "").
#pragma once

#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

namespace qv {

struct RecipeShare {
    // The recipe's name, instructions (RTF, as stored), category, source,
    // servings and photo file name.
    QStringList recipe;
    // One record per ingredient: the recipe's `recipe_ingredients` rows (the
    // exchange's), every column from `food_id` on but the table's own key;
    // else its ingredient lines in `foods` in that layout (`food_id`, an empty
    // preparation, then `foods` from its name on).
    QList<QStringList> ingredients;
    // The totals: the recipe's own `foods` row (the one filed under a recipe
    // category, as the exchange's import writes it) from its name on; else
    // the recipe's totals in that layout: name, servings, "Servings", 0, 0,
    // then every nutrient.
    QStringList totals;
};

// The share of the recipe of `key`; none when no recipe has that key.
std::optional<RecipeShare> RecipeShareOf(qint64 key);

// Whether the recipe book's name box names a recipe to share: not empty, and
// not the prompt "Enter Recipe" (blanks around it aside).
bool NamesARecipe(const QString& nameText);

// The fields of the share post, in order: Recipe (the recipe's six fields
// joined by "~"), Foods (the ingredient records joined by "|", each record's
// values trimmed and joined by "~"), Totals (each value followed by "~"),
// Username, Password (only with `password`), everyone (1 without a password
// field, 0 with one). A recipe that is not there sends empty values.
QList<std::pair<QString, QString>> RecipeShareFields(const std::optional<RecipeShare>& recipe,
                                                     const QString& userName,
                                                     const std::optional<QString>& password);

} // namespace qv
