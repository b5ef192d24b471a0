/*
 * Copies recipes from the old program database and writes ingredient rows as a text list into the
 * instructions. importrecipes first builds lookups of food groups, food totals and ingredient
 * lines, then walks recipe_titles once and adds the new recipes inside one transaction.
 * PatchRecipes works on recipes already stored and goes through AppendIngredients, which handles
 * plain and rich text differently. Both paths format their lines with ingredientLines, so an
 * ingredient reads the same either way. PatchRecipes depends on getting the identical string back
 * when nothing had to be added.
 */
#include "importprev/RecipeImport.h"

#include "core/Database.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportRows.h"
#include "platform/Failure.h"
#include "platform/Rtf.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace qv {

namespace {

// A double gets the fewest digits that still read back as the same value, so 0.5 becomes "0.5" and
// 2.0 becomes "2".
QString valueText(const QVariant& v)
{
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// The blanks between the parts are written even when a part is null, so lines keep their shape: 2,
// cup, flour, sifted gives "2 cup flour  sifted", and four nulls give four blanks.
// AppendIngredients compares these lines with stored text, so a change of spacing here makes lists
// written earlier look absent.
QStringList ingredientLines(const QList<IngredientLine>& lines)
{
    QStringList out;
    for (const IngredientLine& l : lines)
        out << valueText(l.amount) + QLatin1Char(' ') + valueText(l.measure) + QLatin1Char(' ') + valueText(l.foodName)
                   + QStringLiteral("  ") + valueText(l.preparation);
    return out;
}

} // namespace

// An empty list still yields the heading, so both callers make sure there are lines before they
// get here.
QString IngredientText(const QList<IngredientLine>& lines)
{
    QString text = QStringLiteral("\r\n\r\nIngredients\r\n\r\n");
    for (const QString& l : ingredientLines(lines)) text += l + QStringLiteral("\r\n");
    return text;
}

QString AppendIngredients(const QString& instructions, const QList<IngredientLine>& lines)
{
    if (!IsRtf(instructions)) {
        const QString text = IngredientText(lines);
        const QString kept = TrimBlanks(instructions);
        // The original is returned, not the trimmed copy, so that PatchRecipes sees no difference
        // and leaves the row alone. The match is on the exact text of the whole list.
        if (kept.endsWith(text)) return instructions;
        return kept + text;
    }
    // Rich text: the list goes in as paragraphs of the document, since text
    // after the document's last brace would never be shown.
    QTextDocument document;
    RtfToDocument(instructions, &document);
    // Each entry is one paragraph; the empty ones stand for the blank lines around the heading in
    // the plain form.
    QStringList paragraphs{QString(), QStringLiteral("Ingredients"), QString()};
    paragraphs << ingredientLines(lines);
    // toPlainText separates paragraphs with a newline, so the tail can be compared paragraph by
    // paragraph. With two ingredients the last five paragraphs must equal the blank, the heading,
    // the blank and the two lines; a shorter document cannot match.
    const QStringList shown = document.toPlainText().split(QLatin1Char('\n'));
    if (shown.size() >= paragraphs.size() && shown.mid(shown.size() - paragraphs.size()) == paragraphs)
        return instructions;
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    for (const QString& p : paragraphs) {
        // The new block comes before the text, otherwise the first entry would run on in the last
        // paragraph of the instructions.
        cursor.insertBlock();
        cursor.insertText(p);
    }
    return DocumentToRtf(&document);
}

// Everything is read and indexed before the transaction opens, so the early returns leave the
// database untouched. A recipe is passed over when its folded name is already taken, and one
// failing row gives up the whole step.
StepResult importrecipes(ImportSession& session)
{
    StepResult result;
    TableSource* source = session.programDb();
    if (!source) return result;   // no previous program database: nothing, quietly (the food step said so)
    const QString file = QFileInfo(session.programDbPath()).fileName();
    session.addLine(QStringLiteral("Adding Recipes..."));
    session.yield();

    const OldTable& recipes = session.programTable(
        QStringLiteral("recipe_titles"),
        {"recipe_id", "recipe_name", "category", "serves", "Source", "photo"});
    // Without names nothing can be compared with the existing recipes, so this is a failure; the
    // other columns only cost a warning.
    if (!recipes.present || !recipes.has(QStringLiteral("recipe_name"))) {
        result.failure = recipes.present
                             ? QStringLiteral("%1: the table recipe_titles has no column recipe_name; no recipe was imported.").arg(file)
                             : QStringLiteral("%1 has no table recipe_titles; no recipe was imported.").arg(file);
        return result;
    }
    if (!recipes.missing.isEmpty())
        result.warnings << QStringLiteral("%1: the table recipe_titles has no column %2; the recipes are imported without it.")
                               .arg(file, recipes.missing.join(QStringLiteral(", ")));

    // The old categories by id, the nutrient totals by food name (the first
    // food of a name), the ingredient lines by recipe.
    const OldTable& groups = session.programTable(QStringLiteral("food_groups"), OldFoodGroupColumns());
    // The first row of an id wins, and rows whose id cannot be read are ignored.
    QHash<qint64, QString> groupNames;
    if (groups.present && groups.has(QStringLiteral("group_id")))
        for (const QVariantList& row : groups.rows)
            if (const auto id = OldId(groups.value(row, QStringLiteral("group_id"))); id && !groupNames.contains(*id))
                groupNames.insert(*id, groups.value(row, QStringLiteral("Group")).toString());

    const OldTable& foods = session.programTable(QStringLiteral("foods"), OldFoodColumns());
    const NutrientMapping nutrients = MapNutrients(foods, QStringLiteral("recipe_titles"));
    // The values point into foods.rows, so that table must not change while the lookup is in use.
    QHash<QString, const QVariantList*> totals;
    if (foods.has(QStringLiteral("Name")))
        for (const QVariantList& row : foods.rows) {
            const QString folded = FoldedName(foods.value(row, QStringLiteral("Name")).toString());
            if (!totals.contains(folded)) totals.insert(folded, &row);
        }

    const OldTable& ingredients = session.programTable(
        QStringLiteral("recipe_ingredients"), {"recipe_id", "amount", "Measure", "food_name", "Preparation"});
    if (!ingredients.present || !ingredients.has(QStringLiteral("recipe_id")))
        result.warnings << QStringLiteral("%1 has no table recipe_ingredients; the recipes are imported without their ingredients.")
                               .arg(file);
    // Lines are appended in table order, which is the order they get in the instructions.
    QHash<qint64, QList<IngredientLine>> linesOf;
    if (ingredients.present && ingredients.has(QStringLiteral("recipe_id")))
        for (const QVariantList& row : ingredients.rows)
            if (const auto id = OldId(ingredients.value(row, QStringLiteral("recipe_id"))))
                linesOf[*id].append({ingredients.value(row, QStringLiteral("amount")),
                                     ingredients.value(row, QStringLiteral("Measure")),
                                     ingredients.value(row, QStringLiteral("food_name")),
                                     ingredients.value(row, QStringLiteral("Preparation"))});

    // These two live outside the try block so that the failure text can name the row being worked
    // on. A failure before the first row reports row 0 and an empty name.
    QString recipeName;
    qsizetype rowNumber = 0;
    try {
        Transaction transaction(ProgramDb());
        RecipeImportRows rows(ProgramDb(), nutrients.targets);
        QSet<QString> names = rows.recipeNames();
        for (const QVariantList& row : recipes.rows) {
            ++rowNumber;
            session.progress(rowNumber, recipes.rows.size());
            session.yield();
            recipeName = recipes.value(row, QStringLiteral("recipe_name")).toString();
            const QString folded = FoldedName(recipeName);
            if (names.contains(folded)) {
                ++result.skipped;
                continue;
            }
            // The category stays null when the old id is unreadable or has no food group.
            QVariant category;
            if (const auto id = OldId(recipes.value(row, QStringLiteral("category"))); id && groupNames.contains(*id))
                category = groupNames.value(*id);
            // A recipe's nutrients come from the food with the same folded name; without such a
            // food the list of values is empty.
            const QVariantList* total = totals.value(folded, nullptr);
            const QVariantList values = total ? nutrients.values(*total) : QVariantList();
            QVariant instructions;
            const auto id = OldId(recipes.value(row, QStringLiteral("recipe_id")));
            if (id && linesOf.contains(*id)) instructions = IngredientText(linesOf.value(*id));
            rows.addRecipe(recipeName, category, recipes.value(row, QStringLiteral("serves")),
                           recipes.value(row, QStringLiteral("Source")), recipes.value(row, QStringLiteral("photo")),
                           instructions, values);
            // Recording the name makes a second old recipe of the same folded name count as
            // skipped instead of being added twice.
            names.insert(folded);
            ++result.added;
        }
        transaction.commit();
    } catch (const Failure& f) {
        qWarning("%s", qPrintable(f.text()));
        result.failure = RowFailureText(QStringLiteral("Error Importing Recipe"), file, QStringLiteral("recipe_titles"),
                                        rowNumber, recipeName, f.description());
        // The commit was not reached, so the recipes counted so far must not be reported as added.
        // The skipped count is kept.
        result.added = 0;
    }
    return result;
}

// All changes go into one transaction, and a Failure is not caught here but passes to the caller.
// The result counts only recipes whose text really changed.
int PatchRecipes(const QSqlDatabase& db)
{
    if (!HasRecipeIngredients(db)) return 0;
    int changed = 0;
    Transaction transaction(db);
    for (const RecipeInstructions& recipe : AllRecipeInstructions(db)) {
        const QList<IngredientLine> lines = RecipeIngredientLines(db, recipe.id);
        // Without this check a recipe that has no ingredients would get a bare heading.
        if (lines.isEmpty()) continue;
        const QString patched = AppendIngredients(recipe.instructions, lines);
        if (patched == recipe.instructions) continue;
        SetRecipeInstructions(db, recipe.id, patched);
        ++changed;
    }
    transaction.commit();
    return changed;
}

} // namespace qv
