/*
 * Gathers a stored recipe from the program database and turns it into the named text fields of a
 * share post. RecipeShareOf reads the recipe's own values, ingredient records and totals, and
 * falls back to other rows when the preferred ones are absent. RecipeShareFields reads nothing
 * itself; it joins the texts of a RecipeShare with separators. NamesARecipe only looks at the text
 * it is given.
 */
#include "recipes/RecipeShareRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qv {

namespace {

// The row's values from column `from` on as text, but the column `skip`.
QStringList Values(const QSqlQuery& q, int from, const QString& skip = QString())
{
    // Positions follow the table's own column order, because the callers pass rows of a SELECT *.
    // Moving a column in the table changes what `from` cuts off and the order of the values sent.
    const QSqlRecord record = q.record();
    QStringList out;
    for (int i = from; i < record.count(); ++i)
        if (skip.isEmpty() || record.fieldName(i).compare(skip, Qt::CaseInsensitive) != 0)
            out << StoredValueText(q.value(i));
    return out;
}

} // namespace

std::optional<RecipeShare> RecipeShareOf(qint64 key)
{
    // The nutrient columns are appended to the six fixed ones, so nutrient i is column 6 + i of
    // `title`; the totals fallback at the end counts on this.
    const QStringList nutrients = NutrientColumns(NutrientTable::RecipeTitles);
    QSqlQuery title = Exec(ProgramDb(),
                           QStringLiteral("SELECT recipe_name, Instructions, category, Source, serves, photo%1 "
                                          "FROM recipe_titles WHERE recipe_id = ?")
                               .arg(nutrients.isEmpty() ? QString() : QLatin1Char(',') + nutrients.join(QLatin1Char(','))),
                           {key});
    if (!title.next()) return std::nullopt;
    RecipeShare share;
    for (int i = 0; i < 6; ++i) share.recipe << StoredValueText(title.value(i));

    // The exchange's ingredient rows: every column but recipe_id (the first)
    // and the row's own key.
    QSqlQuery rows = Exec(ProgramDb(),
                          QStringLiteral("SELECT * FROM recipe_ingredients WHERE recipe_id = ? "
                                         "ORDER BY recipe_ingredients_id"),
                          {key});
    while (rows.next()) share.ingredients << Values(rows, 1, QStringLiteral("recipe_ingredients_id"));

    const QString recipeGroups = QStringLiteral("SELECT group_id FROM food_groups WHERE \"type\" = 'Recipes'");
    QSqlQuery own = Exec(ProgramDb(),
                         QStringLiteral("SELECT * FROM foods WHERE recipe_id = ? AND group_id IN (%1) "
                                        "ORDER BY food_id LIMIT 1")
                             .arg(recipeGroups),
                         {key});
    if (own.next()) share.totals = Values(own, 3);

    // Only reached when recipe_ingredients gave no row, so the two sources are never mixed.
    // group_id IS NULL is asked for by itself, since NOT IN is not true for a NULL and would drop
    // those lines.
    if (share.ingredients.isEmpty()) {
        // The recipe book's lines, in the ingredient records' layout.
        QSqlQuery lines = Exec(ProgramDb(),
                               QStringLiteral("SELECT * FROM foods WHERE recipe_id = ? AND "
                                              "(group_id IS NULL OR group_id NOT IN (%1)) ORDER BY food_id")
                                   .arg(recipeGroups),
                               {key});
        // The empty text holds the place of the preparation; without it every later value would
        // move one position to the left.
        while (lines.next())
            share.ingredients << (QStringList{StoredValueText(lines.value(0)), QString()} + Values(lines, 3));
    }
    // Positions 0 and 4 are the name and the servings read above, and `title` still stands on its
    // one fetched row.
    if (share.totals.isEmpty()) {
        share.totals << share.recipe[0] << share.recipe[4] << QStringLiteral("Servings") << QStringLiteral("0")
                     << QStringLiteral("0");
        for (int i = 0; i < nutrients.size(); ++i) share.totals << StoredValueText(title.value(6 + i));
    }
    return share;
}

bool NamesARecipe(const QString& nameText)
{
    return !nameText.isEmpty() && nameText.trimmed() != QLatin1String("Enter Recipe");
}

QList<std::pair<QString, QString>> RecipeShareFields(const std::optional<RecipeShare>& recipe,
                                                     const QString& userName,
                                                     const std::optional<QString>& password)
{
    QString recipeText, foods, totals;
    if (recipe) {
        recipeText = recipe->recipe.join(QLatin1Char('~'));
        QStringList records;
        // The records {"12", "", " Egg "} and {"13", "", "Milk"} give "12~~Egg|13~~Milk": an empty
        // value keeps its place.
        for (const QStringList& values : recipe->ingredients) {
            QStringList trimmed;
            for (const QString& v : values) trimmed << v.trimmed();
            records << trimmed.join(QLatin1Char('~'));
        }
        foods = records.join(QLatin1Char('|'));
        // Here "~" ends each value instead of standing between two: "Soup" and "4" give "Soup~4~".
        for (const QString& v : recipe->totals) totals += v + QLatin1Char('~');
    }
    QList<std::pair<QString, QString>> fields{{QStringLiteral("Recipe"), recipeText},
                                              {QStringLiteral("Foods"), foods},
                                              {QStringLiteral("Totals"), totals},
                                              {QStringLiteral("Username"), userName}};
    // The presence of the optional counts, not its text: an empty password still sends the field,
    // and everyone is then "0".
    if (password) fields.append({QStringLiteral("Password"), *password});
    fields.append({QStringLiteral("everyone"), password ? QStringLiteral("0") : QStringLiteral("1")});
    return fields;
}

} // namespace qv
