/*
 * Hands the core callbacks that open the recipe windows, and runs the recipe book modally.
 */
#include "recipes/RecipeBook.h"

#include "core/RecipeHooks.h"
#include "recipes/frmRecipe.h"
#include "recipes/frmShop.h"

namespace qv {

void RegisterRecipeBook()
{
    SetRecipeBookOpener([](std::optional<qint64> key) { ShowRecipeBook(key); });
    SetShoppingListsOpener([] { ShowShoppingLists(); });
}

void ShowRecipeBook(std::optional<qint64> key)
{
    // Drops any instance still loaded, so the key goes to a fresh window.
    Unload<frmRecipe>();
    auto* window = DefaultInstance<frmRecipe>();
    window->setOpeningKey(key);
    window->ShowModal();
    Unload<frmRecipe>();
}

} // namespace qv
