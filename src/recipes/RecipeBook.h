// The recipe area's entry points: the hooks through which the main window
// opens the recipe book and the shopping lists.
#pragma once

#include <QtGlobal>
#include <optional>

namespace qv {

// Registers the recipe book with the core's hooks (core/RecipeHooks.h).
// Called once at start.
void RegisterRecipeBook();

// Shows the recipe book modal, built anew, on a recipe when a key is given.
void ShowRecipeBook(std::optional<qint64> key);

} // namespace qv
