/*
 * Keeps the shopping list rows of the user database and builds new ones from the nutrition diary.
 * A fill takes two steps: BuildShopEntries only reads, turning logged foods and recipes into
 * entries, and FillShopList then writes such entries under a list name. Names go through
 * ShopListName before they are stored or looked up, and ShopEntries decides which rows belong to a
 * list, so DeleteShopList relies on it. Changes to existing rows are bound to both the row's key
 * and the user.
 */
#include "recipes/ShopRows.h"

#include "core/Database.h"
#include "core/ListRows.h"
#include "core/NameKey.h"
#include "core/Numbers.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/TimeText.h"

#include <QHash>
#include <QSqlQuery>

namespace qv {

namespace {

const QString Table = QStringLiteral("shopping_cart");

// The amount text of a fill: the number as the program writes it, one blank,
// the measure; a missing value adds no text.
QString AmountText(const QVariant& amount, const QVariant& measure)
{
    // The blank is added even when one side is missing: 2.5 and "cup" give "2.5 cup", a Null
    // amount gives " cup".
    return (amount.isNull() ? QString() : PlainNumber(amount.toDouble())) + QLatin1Char(' ') + measure.toString();
}

// `lines` and `amounts` run in parallel: index i in both is the same ingredient, so they must be
// appended together. Amounts stay QVariant to keep a Null apart from 0.
struct RecipeLines {
    double serves = 1;
    QList<std::pair<QString, QString>> lines;   // name, measure
    QList<QVariant> amounts;
};

RecipeLines ReadRecipe(qint64 recipe)
{
    RecipeLines r;
    const QVariant serves = Scalar(ProgramDb(), QStringLiteral("SELECT serves FROM recipe_titles WHERE recipe_id = ?"),
                                   {recipe});
    // `serves` is later a divisor, so a missing, zero or negative value leaves it at 1.
    if (!serves.isNull() && serves.toDouble() > 0) r.serves = serves.toDouble();
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT Name, amount, Measure FROM foods WHERE recipe_id = ? ORDER BY food_id"),
                       {recipe});
    while (q.next()) {
        r.lines.append({q.value(0).toString(), q.value(2).toString()});
        r.amounts.append(q.value(1));
    }
    return r;
}

} // namespace

QStringList ShoppingListNames()
{
    QStringList names{QStringLiteral("List"), QStringLiteral("Weekly List"), QStringLiteral("Monthly List"),
                      QStringLiteral("Yearly List")};
    for (const ListItemRow& row : ListItems(QStringLiteral("ShoppingList"))) names << row.item.trimmed();
    return names;
}

// Cutting comes before trimming, so a blank left at the end by the cut goes too.
QString ShopListName(const QString& text) { return CutText(text, 100).trimmed(); }

QList<ShopEntry> ShopEntries(qint64 user, const QString& list)
{
    // The list is every row whose name is the list's name in any letter case
    // of any script, so the names are compared here, not by the column.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT cart_id, food_name, amount, price, isle, list_name FROM shopping_cart "
                                      "WHERE user_id = ? ORDER BY food_name, cart_id"),
                       {user});
    // The key is worked out once for the wanted name; each row's name is then brought to the same
    // form. A row with a Null list name belongs to no list, not even one with an empty name.
    const QString key = NameKey(ShopListName(list));
    QList<ShopEntry> out;
    while (q.next()) {
        if (q.value(5).isNull() || NameKey(q.value(5).toString()) != key) continue;
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                    q.value(4).toString()});
    }
    return out;
}

qint64 AddShopEntry(qint64 user, const QString& list, const ShopEntry& e)
{
    return InsertRow(UserDb(), Table,
                     {{QStringLiteral("user_id"), user},
                      {QStringLiteral("list_name"), ShopListName(list)},
                      {QStringLiteral("food_name"), e.food},
                      {QStringLiteral("amount"), e.amount},
                      {QStringLiteral("price"), e.price},
                      {QStringLiteral("isle"), e.isle},
                      {QStringLiteral("permanent"), QStringLiteral("N")}});
}

// The list name and `permanent` are not among the values set, so the row stays in its list. The
// key inside `e` is not used; `key` picks the row.
bool ReplaceShopEntry(qint64 user, qint64 key, const ShopEntry& e)
{
    return UpdateRows(UserDb(), Table,
                      {{QStringLiteral("food_name"), e.food},
                       {QStringLiteral("amount"), e.amount},
                       {QStringLiteral("price"), e.price},
                       {QStringLiteral("isle"), e.isle}},
                      {{QStringLiteral("cart_id"), key}, {QStringLiteral("user_id"), user}}) > 0;
}

void DeleteShopEntry(qint64 user, qint64 key)
{
    DeleteRows(UserDb(), Table, {{QStringLiteral("cart_id"), key}, {QStringLiteral("user_id"), user}});
}

void DeleteShopList(qint64 user, const QString& list)
{
    Transaction t(UserDb());
    // ShopEntries returns a finished list before the first row is deleted, so the deletes do not
    // disturb a query still being read. When a fill clears first, this runs while FillShopList's
    // own transaction is open on the same database.
    for (const ShopEntry& e : ShopEntries(user, list)) DeleteShopEntry(user, e.key);
    t.commit();
}

QList<ShopEntry> BuildShopEntries(qint64 user, const QDate& from, const QDate& to)
{
    // COUNT(amount) counts the rows with an amount, just those SUM adds up; DecimalTotal gets
    // both. The sum is Null when no row of the group has an amount.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT SUM(amount), Name, Measure, food_id, \"Type\", COUNT(amount) FROM daily_nutrition "
                                      "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? "
                                      "GROUP BY Name, Measure, food_id, \"Type\""),
                       {user, FormatStoredDate(from), FormatStoredDate(to)});
    QList<ShopEntry> out;
    QHash<qint64, RecipeLines> recipes;   // read once per build
    while (q.next()) {
        // The database adds in binary: the sum back to the decimal total of
        // the amounts it added.
        const QVariant sum =
            q.value(0).isNull() ? q.value(0) : QVariant(DecimalTotal(q.value(0).toDouble(), q.value(5).toLongLong()));
        const QString name = q.value(1).toString().trimmed();
        const bool isRecipe = q.value(4).toString().compare(QLatin1String("recipe"), Qt::CaseInsensitive) == 0;
        if (isRecipe && !q.value(3).isNull()) {
            const qint64 recipe = q.value(3).toLongLong();
            auto it = recipes.find(recipe);
            // A recipe can come up in several groups, for instance under different measures. One
            // without lines is kept here too, so it is not read again.
            if (it == recipes.end()) it = recipes.insert(recipe, ReadRecipe(recipe));
            if (!it->lines.isEmpty()) {
                // With 1 serving logged of a recipe that serves 3, the factor is 1/3, and a line
                // with amount 1 becomes 0.33. Equal ingredients of different recipes are not
                // merged; each gives its own entry.
                const double factor = sum.toDouble() / it->serves;
                for (int i = 0; i < it->lines.size(); ++i) {
                    const QVariant amount = it->amounts[i];
                    const QVariant scaled = amount.isNull() ? QVariant() : QVariant(RoundHalfEven(amount.toDouble() * factor, 2));
                    out.append({0, it->lines[i].first.trimmed(), AmountText(scaled, it->lines[i].second), 0, QString()});
                }
                // The ingredient lines replace the recipe's own entry. A recipe without lines does
                // not get here and falls through to be listed under its logged name.
                continue;
            }
        }
        out.append({0, name, AmountText(sum, q.value(2)), 0, QStringLiteral("1")});
    }
    return out;
}

void FillShopList(qint64 user, const QString& list, bool clearFirst, const QList<ShopEntry>& entries)
{
    // Opened before the clearing, so that the deletes and the inserts are committed together by
    // the one commit at the end.
    Transaction t(UserDb());
    if (clearFirst) DeleteShopList(user, list);
    const QString name = ShopListName(list);
    for (const ShopEntry& e : entries)
        InsertRow(UserDb(), Table,
                  {{QStringLiteral("user_id"), user},
                   {QStringLiteral("list_name"), name},
                   {QStringLiteral("food_name"), e.food},
                   {QStringLiteral("amount"), e.amount},
                   {QStringLiteral("price"), e.price},
                   {QStringLiteral("isle"), e.isle}});
    t.commit();
}

} // namespace qv
