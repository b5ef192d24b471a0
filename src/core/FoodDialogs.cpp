/*
 * Carries a food line from an ingredient grid or the diary to the dialog callback registered for
 * it. Each entry point first checks that its opener exists and sets RecipeMode for the length of
 * the call; the change-amount paths also fill the shared globals and a target before they call the
 * opener. The diary path reads DialogText as soon as the opener returns, so an opener has to
 * finish its work before returning.
 */
#include "core/FoodDialogs.h"

#include "core/RunTimeHook.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"

namespace qv {

namespace {
struct AddFoodTag;
struct ChangeAmountTag;
auto& AddFoodOpener() { return RunTimeHook<AddFoodTag, void(SpreadGrid*)>(); }
auto& ChangeAmountOpener() { return RunTimeHook<ChangeAmountTag, void(const ChangeAmountTarget&)>(); }

// RecipeMode for the length of a call.
struct InRecipeMode {
    explicit InRecipeMode(bool on) { RecipeMode = on; }
    // Runs also when an opener throws, so the mode cannot stay on after the call. It sets false
    // whatever the mode was before.
    ~InRecipeMode() { RecipeMode = false; }
};
} // namespace

QString ChangeAmountText(const QString& name, const QString& amountCell)
{
    const QString tab = QStringLiteral("\t");
    // Only the first blank splits: "1.5 cup cooked" gives the amount "1.5" and the measure "cup
    // cooked".
    const qsizetype blank = amountCell.indexOf(QLatin1Char(' '));
    if (blank < 0) return name.trimmed() + tab;
    return name.trimmed() + tab + amountCell.left(blank) + tab + amountCell.mid(blank + 1);
}

void SetChangeAmountLine(ChangeAmountTarget& target, const QString& name, const QString& amountCell)
{
    target.name = name.trimmed();
    const qsizetype blank = amountCell.indexOf(QLatin1Char(' '));
    target.amount = blank < 0 ? QString() : amountCell.left(blank);
    target.measure = blank < 0 ? QString() : amountCell.mid(blank + 1);
}

void SetAddFoodOpener(std::function<void(SpreadGrid*)> open) { AddFoodOpener() = std::move(open); }

bool AddIngredients(SpreadGrid* ingredients)
{
    if (!AddFoodOpener() || !ingredients) return false;
    const InRecipeMode recipe(true);
    AddFoodOpener()(ingredients);
    return true;
}

void SetChangeAmountOpener(std::function<void(const ChangeAmountTarget&)> open)
{
    ChangeAmountOpener() = std::move(open);
}

bool ChangeDiaryAmount(qint64 autoId, const QString& foodId, const QString& mealId, const QString& name,
                       const QString& amountCell)
{
    if (!ChangeAmountOpener()) return false;
    const InRecipeMode diary(false);
    ChangeAmountFoodId = foodId;
    ChangeAmountMealId = mealId;
    // Not empty at this point, as the text holds at least one tab; an empty DialogText after the
    // call was therefore set while the opener ran.
    DialogText = ChangeAmountText(name, amountCell);
    ChangeAmountTarget target;
    target.diaryRow = autoId;
    SetChangeAmountLine(target, name, amountCell);
    ChangeAmountOpener()(target);
    return !DialogText.isEmpty();
}

bool ChangeIngredientAmount(SpreadGrid* ingredients)
{
    if (!ChangeAmountOpener() || !ingredients || ingredients->activeRow() <= 0) return false;
    const int row = ingredients->activeRow();
    ingredients->setRow(row);
    ChangeAmountFoodId = ingredients->cellText(IngredientColumn::FoodId, row);
    const QString name = ingredients->cellText(IngredientColumn::Food, row);
    const QString amountCell = ingredients->cellText(IngredientColumn::Amount, row);
    DialogText = ChangeAmountText(name, amountCell);
    const InRecipeMode recipe(true);
    ChangeAmountTarget target;
    // diaryRow stays 0 here, as ingredients stays null in diary mode, so an opener can tell the
    // two uses apart.
    target.ingredients = ingredients;
    SetChangeAmountLine(target, name, amountCell);
    ChangeAmountOpener()(target);
    return true;
}

} // namespace qv
