#include "importprev/ImportRows.h"

#include "records/NutrientLayout.h"

#include <QSqlQuery>

namespace qv {

namespace {

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names) quoted << QuoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

QString foodInsert(const QStringList& nutrients)
{
    QString sql = QStringLiteral("INSERT INTO foods (group_id, Name, amount, Measure, points, grams");
    if (!nutrients.isEmpty()) sql += QLatin1Char(',') + quotedList(nutrients);
    return sql + QStringLiteral(") VALUES (?,?,?,?,?,0") + (nutrients.isEmpty() ? QString() : QLatin1Char(',') + placeholders(int(nutrients.size())))
           + QLatin1Char(')');
}

QString recipeInsert(const QStringList& nutrients)
{
    QString sql = QStringLiteral("INSERT INTO recipe_titles (recipe_name, category, serves, Source, photo, Instructions");
    if (!nutrients.isEmpty()) sql += QLatin1Char(',') + quotedList(nutrients);
    return sql + QStringLiteral(") VALUES (") + placeholders(6 + int(nutrients.size())) + QLatin1Char(')');
}

} // namespace

QStringList ExistingColumns(const QSqlDatabase& db, const QString& table, const QStringList& wanted)
{
    QStringList have;
    QSqlQuery info = Exec(db, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)));
    while (info.next()) have << info.value(1).toString();
    QStringList out;
    for (const QString& w : wanted) {
        QString found;
        for (const QString& h : have)
            if (h.compare(w, Qt::CaseInsensitive) == 0) found = h;
        out << found;
    }
    return out;
}

FoodImportRows::FoodImportRows(const QSqlDatabase& db, const QStringList& nutrients)
    : db_(db),
      category_(db, QStringLiteral("INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)")),
      food_(db, foodInsert(nutrients)),
      nutrientCount_(int(nutrients.size()))
{
}

QSet<QString> FoodImportRows::foodNames()
{
    QSet<QString> names;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT Name FROM foods"));
    while (q.next()) names.insert(FoldedName(q.value(0).toString()));
    return names;
}

QHash<QString, qint64> FoodImportRows::categories()
{
    QHash<QString, qint64> ids;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT group_id, \"group\" FROM food_groups ORDER BY group_id DESC"));
    while (q.next()) ids.insert(FoldedName(q.value(1).toString()), q.value(0).toLongLong());
    return ids;
}

qint64 FoodImportRows::addCategory(const QString& group, const QVariant& type)
{
    return category_.run({group, type}).lastInsertId().toLongLong();
}

void FoodImportRows::addFood(qint64 groupId, const QString& name, const QVariant& amount, const QVariant& measure,
                             const QVariant& points, const QVariantList& nutrients)
{
    QVariantList values{groupId, name, amount.isNull() ? QVariant(0.0) : amount, measure,
                        points.isNull() ? QVariant(0.0) : points};
    for (int i = 0; i < nutrientCount_; ++i) {
        const QVariant v = nutrients.value(i);
        values << (v.isNull() ? QVariant(0.0) : v);
    }
    food_.run(values);
}

RecipeImportRows::RecipeImportRows(const QSqlDatabase& db, const QStringList& nutrients)
    : db_(db), recipe_(db, recipeInsert(nutrients)), nutrientCount_(int(nutrients.size()))
{
}

QSet<QString> RecipeImportRows::recipeNames()
{
    QSet<QString> names;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT recipe_name FROM recipe_titles"));
    while (q.next()) names.insert(FoldedName(q.value(0).toString()));
    return names;
}

qint64 RecipeImportRows::addRecipe(const QString& name, const QVariant& category, const QVariant& serves,
                                   const QVariant& source, const QVariant& photo, const QVariant& instructions,
                                   const QVariantList& nutrients)
{
    QVariantList values{name, category, serves, source, photo, instructions};
    for (int i = 0; i < nutrientCount_; ++i) values << nutrients.value(i);
    return recipe_.run(values).lastInsertId().toLongLong();
}

bool HasRecipeIngredients(const QSqlDatabase& db)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'recipe_ingredients' COLLATE NOCASE"))
               .toInt()
           > 0;
}

QList<RecipeInstructions> AllRecipeInstructions(const QSqlDatabase& db)
{
    QList<RecipeInstructions> out;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT recipe_id, Instructions FROM recipe_titles ORDER BY recipe_id"));
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<IngredientLine> RecipeIngredientLines(const QSqlDatabase& db, qint64 recipeId)
{
    QList<IngredientLine> out;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT amount, Measure, food_name, Preparation FROM recipe_ingredients "
                                          "WHERE recipe_id = ? ORDER BY rowid"),
                       {recipeId});
    while (q.next()) out.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    return out;
}

void SetRecipeInstructions(const QSqlDatabase& db, qint64 recipeId, const QString& instructions)
{
    Exec(db, QStringLiteral("UPDATE recipe_titles SET Instructions = ? WHERE recipe_id = ?"), {instructions, recipeId});
}

} // namespace qv
