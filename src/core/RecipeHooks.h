// How the main window opens the recipe book and the shopping lists: the
// recipe area registers the openers at start; without them the menu items
// (and the navigation button) stay disabled.
#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace qv {

// Shows the recipe book modal; with a key, on that recipe (its recipe_id).
void SetRecipeBookOpener(std::function<void(std::optional<qint64> key)> open);
bool HasRecipeBook();
// False when no opener is registered (nothing shown).
bool OpenRecipeBook(std::optional<qint64> key = std::nullopt);

// Shows the shopping-list window modal.
void SetShoppingListsOpener(std::function<void()> open);
bool HasShoppingLists();
// False when no opener is registered (nothing shown).
bool OpenShoppingLists();

// Announces that a recipe was saved (renamed among others) or deleted, once
// the change has landed; lists of recipes held by other windows refill.
class RecipeBookNotifier : public QObject {
    Q_OBJECT
public:
    static RecipeBookNotifier* instance();
    // Emits `changed` after the program database's transaction commits.
    static void announceChange();

signals:
    void changed();

private:
    explicit RecipeBookNotifier(QObject* parent) : QObject(parent) {}
};

} // namespace qv
