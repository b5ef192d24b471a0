// How the recipe book and the nutrition diary open the food library's
// add-food and change-amount dialogs. The food library registers the openers
// at start; a call with nothing registered is skipped.
//
// The hand-over globals are kept as the dialogs expect them: RecipeMode is set
// while a dialog serves the recipe book, ChangeAmountFoodId and
// ChangeAmountMealId name the line, which the dialog gets in its target; and
// DialogText holds it as "name<TAB>amount<TAB>measure" for the caller (and is
// "" after the dialog when nothing is to be reloaded).
//
// An ingredient grid has the recipe book's columns: 0 the food_id (row
// header), 1 "Category", 2 "Food", 3 "Amount" (amount, one blank, measure),
// 4 "Points", then nutrient k of the nutrient list in column 4 + k.
#pragma once

#include <QString>
#include <functional>

namespace qv {

class SpreadGrid;

namespace IngredientColumn {
inline constexpr int FoodId = 0;
inline constexpr int Category = 1;
inline constexpr int Food = 2;
inline constexpr int Amount = 3;
inline constexpr int Points = 4;
inline constexpr int FirstNutrient = 5;   // nutrient k in column 4 + k
} // namespace IngredientColumn

// The line as the change-amount dialog takes it: the trimmed name, a tab, and
// the amount cell split at its first blank into amount, tab, measure; a cell
// without a blank gives the name and one tab.
QString ChangeAmountText(const QString& name, const QString& amountCell);

// The add-food dialog, shown modal with RecipeMode set; every press of its add
// button appends a row to `ingredients`.
void SetAddFoodOpener(std::function<void(SpreadGrid* ingredients)> open);
// False when no opener is registered (nothing shown).
bool AddIngredients(SpreadGrid* ingredients);

// What the change-amount dialog changes: a diary row (its daily_nutrition
// auto_id) or the active row of an ingredient grid, and the line as it shows:
// the food's name, its amount and its measure, each as it is (a name may hold
// any character).
struct ChangeAmountTarget {
    qint64 diaryRow = 0;
    SpreadGrid* ingredients = nullptr;
    QString name;
    QString amount;
    QString measure;
};
// The target's name, amount and measure: the trimmed name, and the amount cell
// split at its first blank; a cell without a blank gives no amount or measure.
void SetChangeAmountLine(ChangeAmountTarget& target, const QString& name, const QString& amountCell);
void SetChangeAmountOpener(std::function<void(const ChangeAmountTarget& target)> open);

// Diary mode: the line of `daily_nutrition` row `autoId` of the meal `mealId`
// (its tab's tag; "0" for Totals). True when the caller is to reload its
// meal (DialogText not empty afterwards).
bool ChangeDiaryAmount(qint64 autoId, const QString& foodId, const QString& mealId, const QString& name,
                       const QString& amountCell);
// Recipe mode: the active row of the ingredient grid; nothing when it is 0
// or less. True when the dialog was shown (the recipe book then enables its
// save button, whatever the dialog did).
bool ChangeIngredientAmount(SpreadGrid* ingredients);

} // namespace qv
