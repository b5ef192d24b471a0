/*
 * Keeps two openers apart by their tag types, and passes word of recipe changes through one shared
 * notifier object.
 */
#include "core/RecipeHooks.h"

#include "core/Database.h"
#include "core/RunTimeHook.h"

#include <QCoreApplication>
#include <QPointer>

namespace qv {

namespace {
struct RecipeBookTag;
auto& Opener() { return RunTimeHook<RecipeBookTag, void(std::optional<qint64>)>(); }
struct ShoppingListsTag;
auto& ShopOpener() { return RunTimeHook<ShoppingListsTag, void()>(); }
} // namespace

void SetRecipeBookOpener(std::function<void(std::optional<qint64>)> open) { Opener() = std::move(open); }
bool HasRecipeBook() { return bool(Opener()); }
bool OpenRecipeBook(std::optional<qint64> key) { return CallRunTimeHook(Opener(), key); }

void SetShoppingListsOpener(std::function<void()> open) { ShopOpener() = std::move(open); }
bool HasShoppingLists() { return bool(ShopOpener()); }
bool OpenShoppingLists() { return CallRunTimeHook(ShopOpener()); }

RecipeBookNotifier* RecipeBookNotifier::instance()
{
    static QPointer<RecipeBookNotifier> notifier;   // goes with the application
    // The application object owns the notifier and deletes it; the QPointer then reads null, so a
    // later call makes a new one instead of returning a dangling pointer.
    if (!notifier) notifier = new RecipeBookNotifier(QCoreApplication::instance());
    return notifier;
}

void RecipeBookNotifier::announceChange()
{
    // The notifier is looked up when the callback runs, so no pointer is held while waiting.
    AfterCommit(ProgramDb(), [] { emit instance()->changed(); });
}

} // namespace qv
