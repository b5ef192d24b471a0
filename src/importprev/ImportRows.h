// Every statement the import from the previous version runs on the current
// program database. A rows object serves one step: its statements are
// prepared once and run per row, inside the step's transaction.
#pragma once

#include "core/Database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qv {

// A name as the "name exists" tests compare it: case folded, so that accented
// capitals match too.
inline QString FoldedName(const QString& name) { return name.toCaseFolded(); }

// The columns of a current table, as it names them, found ignoring case;
// empty entries for names it lacks.
QStringList ExistingColumns(const QSqlDatabase& db, const QString& table, const QStringList& wanted);

class FoodImportRows {
public:
    // `nutrients`: the current nutrient columns the step sets, as `foods`
    // names them.
    FoodImportRows(const QSqlDatabase& db, const QStringList& nutrients);

    // The names of the library's foods, folded.
    QSet<QString> foodNames();
    // Category names, folded, with the lowest `group_id` of each.
    QHash<QString, qint64> categories();
    // Adds a category; its key.
    qint64 addCategory(const QString& group, const QVariant& type);
    // Adds a library food (`grams` 0, no recipe); `nutrients` in the order
    // given to the constructor, null stored as 0.
    void addFood(qint64 groupId, const QString& name, const QVariant& amount, const QVariant& measure,
                 const QVariant& points, const QVariantList& nutrients);

private:
    QSqlDatabase db_;
    Statement category_;
    Statement food_;
    int nutrientCount_;
};

class RecipeImportRows {
public:
    RecipeImportRows(const QSqlDatabase& db, const QStringList& nutrients);

    // The names of the recipe book's recipes, folded.
    QSet<QString> recipeNames();
    // Adds a recipe whole; `nutrients` (null kept) in the order given to the
    // constructor. Its key.
    qint64 addRecipe(const QString& name, const QVariant& category, const QVariant& serves, const QVariant& source,
                     const QVariant& photo, const QVariant& instructions, const QVariantList& nutrients);

private:
    QSqlDatabase db_;
    Statement recipe_;
    int nutrientCount_;
};

// The recipe patch's statements.
bool HasRecipeIngredients(const QSqlDatabase& db);
struct RecipeInstructions {
    qint64 id;
    QString instructions;
};
QList<RecipeInstructions> AllRecipeInstructions(const QSqlDatabase& db);
struct IngredientLine {
    QVariant amount, measure, foodName, preparation;
};
QList<IngredientLine> RecipeIngredientLines(const QSqlDatabase& db, qint64 recipeId);
void SetRecipeInstructions(const QSqlDatabase& db, qint64 recipeId, const QString& instructions);

} // namespace qv
