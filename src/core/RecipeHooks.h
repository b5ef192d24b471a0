// How the main window opens the recipe book: the recipe book registers its
// opener at start; without it the menu item stays disabled.
#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace qv {

// Shows the recipe book modal; with a key, on that recipe (its recipe_id).
void SetRecipeBookOpener(std::function<void(std::optional<qint64> key)> open);
bool HasRecipeBook();
// False when no opener is registered (nothing shown).
bool OpenRecipeBook(std::optional<qint64> key = std::nullopt);

} // namespace qv
