/*
 * Reads and writes recipes in the program database, where a recipe is one recipe_titles row plus
 * its ingredient rows in foods, joined by recipe_id. The readers turn query rows into structs by
 * column position, so each SELECT list and the indexes below it must change together. Nutrient
 * columns come from the shared layout and are matched to values by index alone. Saving and
 * deleting touch both tables inside one transaction and tell RecipeBookNotifier about the change.
 */
#include "recipes/RecipeRows.h"

#include "core/Database.h"
#include "core/RecipeHooks.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "platform/Failure.h"
#include "records/NutrientLayout.h"

#include <QSqlQuery>

namespace qv {

namespace {

// Expects the id in column 0 and the name in column 1, which both list queries select in that
// order.
QList<RecipeListEntry> Entries(QSqlQuery& q)
{
    QList<RecipeListEntry> out;
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// ", <column>, <column> ..." for a SELECT list, or nothing.
QString ListTail(const QStringList& columns)
{
    // The leading comma lets the tail follow a fixed column directly: columns a and b give ",a,b",
    // and an empty list adds nothing, so the SELECT stays valid either way.
    return columns.isEmpty() ? QString() : QLatin1Char(',') + columns.join(QLatin1Char(','));
}

} // namespace

QList<RecipeListEntry> RecipeCategories()
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT group_id, \"group\" FROM food_groups WHERE \"type\" = 'Recipes' "
                                                   "ORDER BY \"group\", group_id"));
    return Entries(q);
}

QList<RecipeListEntry> RecipesInCategory(const std::optional<QString>& category)
{
    // Without a category every recipe is listed; a category that is given filters, even when it is
    // an empty string. The id in the sort keeps recipes of equal name in a steady order.
    QSqlQuery q = category ? Exec(ProgramDb(),
                                  QStringLiteral("SELECT recipe_id, recipe_name FROM recipe_titles WHERE category = ? "
                                                 "ORDER BY recipe_name, recipe_id"),
                                  {*category})
                           : Exec(ProgramDb(), QStringLiteral("SELECT recipe_id, recipe_name FROM recipe_titles "
                                                              "ORDER BY recipe_name, recipe_id"));
    return Entries(q);
}

std::optional<StoredRecipe> RecipeByKey(qint64 key)
{
    const QStringList nutrients = NutrientColumns(NutrientTable::RecipeTitles);
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT recipe_id, recipe_name, category, serves, prep, cook, ready, Instructions, "
                                      "photo %1 FROM recipe_titles WHERE recipe_id = ?")
                           .arg(ListTail(nutrients)),
                       {key});
    if (!q.next()) return std::nullopt;
    StoredRecipe r;
    r.key = q.value(0).toLongLong();
    r.name = q.value(1).toString();
    r.category = q.value(2).toString();
    // Kept as QVariant, so a NULL in the database stays distinct from a stored 0.
    r.serves = q.value(3);
    r.prep = q.value(4);
    r.cook = q.value(5);
    r.ready = q.value(6);
    r.instructions = q.value(7).toString();
    r.photo = q.value(8).toString();
    // The nine fixed columns take positions 0 to 8, so nutrient 0 is read from 9. A column added
    // before the nutrients must move this offset.
    for (int i = 0; i < nutrients.size(); ++i) r.totals << q.value(9 + i);
    return r;
}

QList<StoredIngredient> RecipeLines(qint64 key)
{
    const QStringList nutrients = NutrientColumns(NutrientTable::Foods);
    // Sorting by food_id gives the lines a fixed order; SaveRecipe inserts them in list order to
    // match.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT food_id, Name, amount, Measure, points %1 FROM foods WHERE recipe_id = ? "
                                      "ORDER BY food_id")
                           .arg(ListTail(nutrients)),
                       {key});
    QList<StoredIngredient> out;
    while (q.next()) {
        StoredIngredient line;
        line.foodId = q.value(0).toLongLong();
        line.name = q.value(1).toString();
        line.amount = q.value(2);
        line.measure = q.value(3).toString();
        line.points = q.value(4);
        // Five fixed columns come first here, so nutrient i sits at position 5 + i.
        for (int i = 0; i < nutrients.size(); ++i) line.nutrients << q.value(5 + i);
        out.append(line);
    }
    return out;
}

// With a key the existing recipe is overwritten, without one a new row is inserted; either way the
// recipe's id is returned. Totals and line nutrients must be in the order of the column names
// fetched here.
qint64 SaveRecipe(const RecipeRecord& recipe, const QList<RecipeLine>& lines, std::optional<qint64> key)
{
    const QStringList titleNutrients = NutrientColumnNames(NutrientTable::RecipeTitles);
    const QStringList lineNutrients = NutrientColumnNames(NutrientTable::Foods);
    const QString titles = QStringLiteral("recipe_titles");
    const QString foods = QStringLiteral("foods");
    Columns row = {{QStringLiteral("recipe_name"), recipe.name},
                   {QStringLiteral("category"), recipe.category},
                   {QStringLiteral("serves"), recipe.serves},
                   {QStringLiteral("Instructions"), recipe.instructions},
                   {QStringLiteral("photo"), recipe.photo},
                   {QStringLiteral("prep"), recipe.prep},
                   {QStringLiteral("cook"), recipe.cook},
                   {QStringLiteral("ready"), recipe.ready}};
    for (int i = 0; i < titleNutrients.size(); ++i) {
        const std::optional<double> total = recipe.totals.value(i);
        // A total that is not known is written as a NULL of type double, not as 0, so it can't be
        // mistaken for a real zero. value(i) also covers a list shorter than the columns.
        row << std::pair{titleNutrients[i], total ? QVariant(*total) : QVariant(QMetaType(QMetaType::Double))};
    }

    Transaction t(ProgramDb());
    qint64 id = 0;
    if (key) {
        id = *key;
        // No row updated means the recipe has gone since it was loaded. Throwing here, before the
        // foods rows are touched, avoids storing lines that belong to no title.
        if (UpdateRows(ProgramDb(), titles, row, {{QStringLiteral("recipe_id"), id}}) == 0)
            throw Failure(Failure::DatabaseError, QStringLiteral("the recipe is no longer in the recipe book"));
        // The old lines are removed and the whole list is inserted again below, so a food_id read
        // before a save must not be used after it.
        DeleteRows(ProgramDb(), foods, {{QStringLiteral("recipe_id"), id}});
    } else {
        id = InsertRow(ProgramDb(), titles, row);
    }
    for (const RecipeLine& line : lines) {
        Columns values = {{QStringLiteral("recipe_id"), id},
                          {QStringLiteral("Name"), line.name},
                          {QStringLiteral("amount"), line.amount},
                          {QStringLiteral("Measure"), line.measure},
                          {QStringLiteral("points"), line.points}};
        for (int i = 0; i < lineNutrients.size(); ++i) values << std::pair{lineNutrients[i], QVariant(line.nutrients.value(i))};
        InsertRow(ProgramDb(), foods, values);
    }
    RecipeBookNotifier::announceChange();
    t.commit();
    return id;
}

// Title and lines go in one transaction, so a failure between the two deletes can't leave
// ingredients without their recipe. A key that matches nothing is not reported.
void DeleteRecipe(qint64 key)
{
    Transaction t(ProgramDb());
    DeleteRows(ProgramDb(), QStringLiteral("recipe_titles"), {{QStringLiteral("recipe_id"), key}});
    DeleteRows(ProgramDb(), QStringLiteral("foods"), {{QStringLiteral("recipe_id"), key}});
    RecipeBookNotifier::announceChange();
    t.commit();
}

std::optional<QString> RecipeNameTaken(const QString& name, std::optional<qint64> except)
{
    // Names are compared in code because SameName decides what counts as equal, so every title is
    // read.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT recipe_id, recipe_name FROM recipe_titles"));
    while (q.next()) {
        // Skips the recipe being edited, which may keep its own name.
        if (except && q.value(0).toLongLong() == *except) continue;
        const QString other = q.value(1).toString();
        // Returns the name as stored, which may be spelled differently from the one asked about.
        if (SameName(other, name)) return other;
    }
    return std::nullopt;
}

} // namespace qv
