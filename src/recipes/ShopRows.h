// Every statement of the shopping-list window: the list names it offers, a
// list's entries in `shopping_cart` (user database), each held by its key
// `cart_id`, and the fill from the foods logged in the nutrition diary, with
// logged recipes expanded into their ingredient lines (program database).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The list names offered: the four fixed names, then the trimmed items of the
// pick list "ShoppingList" in their stored order.
QStringList ShoppingListNames();

// A list name as every statement uses it: cut to 100 characters (at a
// character boundary) and trimmed.
QString ShopListName(const QString& text);

// An entry as stored. `amount` holds its leading number in C form ("2.5 cup").
struct ShopEntry {
    qint64 key = 0;   // cart_id; 0 for an entry not stored yet
    QString food;
    QString amount;
    double price = 0;
    QString isle;
};

// The user's entries of the list (name as ShopListName gives it, matched as
// SameName matches names: "Äpfel" is "äPFEL"), by food name, then key.
QList<ShopEntry> ShopEntries(qint64 user, const QString& list);
// Adds an entry made by hand (`permanent` "N"); its key.
qint64 AddShopEntry(qint64 user, const QString& list, const ShopEntry& entry);
// Gives the user's row `key` the entry's texts and price; false when the user
// has no such row.
bool ReplaceShopEntry(qint64 user, qint64 key, const ShopEntry& entry);
// Deletes the user's row `key` alone.
void DeleteShopEntry(qint64 user, qint64 key);
// Deletes every row of the user's list (the rows ShopEntries lists), in one
// transaction.
void DeleteShopList(qint64 user, const QString& list);

// The entries a fill makes of the foods the user logged from `from` to `to`
// (both included): one per logged food, name, measure and kind, with the
// amounts summed (aisle "1"); a logged recipe gives its ingredient lines in
// their order instead, each amount scaled by the servings logged over the
// recipe's servings (a recipe serving 0 or none counts as serving 1), rounded
// to 2 decimals (aisle empty). A recipe without lines (or deleted since) is
// listed as itself. Prices are 0; keys are 0. Empty when nothing was logged.
QList<ShopEntry> BuildShopEntries(qint64 user, const QDate& from, const QDate& to);

// Writes a fill in one transaction: the list's rows deleted first when
// `clearFirst`, then the entries added (`permanent` left unset). A failure
// leaves the list's rows as they were.
void FillShopList(qint64 user, const QString& list, bool clearFirst, const QList<ShopEntry>& entries);

} // namespace qv
