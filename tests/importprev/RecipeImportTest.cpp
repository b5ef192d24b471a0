// The recipe step and the recipe patch.
#include "ImportFixture.h"

#include "importprev/ImportRows.h"
#include "importprev/RecipeImport.h"
#include "platform/Rtf.h"

#include <QTextDocument>

using namespace qv;
using qv::test::ImportTest;
using qv::test::OnFile;
using qv::test::OldSql;

namespace {

// Writes old recipes, groups, foods and ingredients, runs importrecipes, and reads recipe_titles
// in the current program database. Old ingredient rows end up as text at the end of the
// Instructions, so AppendIngredients, which builds that text, is also tested alone. PatchRecipes
// does the same for ingredients already stored in the current database. In both places a repeat
// must change nothing.
class RecipeImportTest : public ImportTest {
protected:
    // The column is quoted because names such as "Vitamin A" contain a space; the recipe name is
    // bound because it may hold an apostrophe.
    QVariant recipe(const QString& name, const QString& column)
    {
        return current("SELECT \"" + column + "\" FROM recipe_titles WHERE recipe_name = ?", {name});
    }
    int recipes() { return count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles"); }
};

TEST_F(RecipeImportTest, RecipesLandWholeOnce)
{
    makeProgramDb();
    oldGroup(3, "Cakes");
    // The food with the recipe's name supplies its nutrient totals: 2400 becomes Calories and
    // Vit_A becomes "Vitamin A".
    oldFood(3, "Sponge Cake", {{"calories", 2400}, {"Vit_A", 12}});
    oldRecipe(1, "Sponge Cake", 3);
    oldIngredient(1, 1, "cup", "Flour", "sifted");
    oldIngredient(1, 1, QVariant(), "Flour", QVariant());
    oldIngredient(1, 0.5, "tsp", "Salt", "");
    // The category starts with the valid key 3 but is not a number, so it must give Null and not
    // "Cakes".
    oldRecipe(2, "Plain Bread", "3 or 1=1");   // no category, no totals, no ingredients
    oldRecipe(3, "Mum's Pie", 99);             // no such old group
    oldRecipe(4, "sponge cake", 3);            // the same name: skipped

    // Taken first, so recipes already in the program database do not disturb the counts.
    const int before = recipes();
    const StepResult r = importrecipes(session());
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(recipes(), before + 3);
    EXPECT_EQ(lines, QStringList{"Adding Recipes..."});

    // A line is amount, measure, food, two spaces and preparation. A Null measure or preparation
    // leaves its separators in place, so the second line reads "1", two spaces, "Flour", two
    // spaces.
    EXPECT_EQ(recipe("Sponge Cake", "Instructions"),
              "\r\n\r\nIngredients\r\n\r\n1 cup Flour  sifted\r\n1  Flour  \r\n0.5 tsp Salt  \r\n");
    EXPECT_EQ(recipe("Sponge Cake", "category"), "Cakes");
    EXPECT_EQ(recipe("Sponge Cake", "serves").toDouble(), 4);
    EXPECT_EQ(recipe("Sponge Cake", "Source"), "Gran");
    EXPECT_EQ(recipe("Sponge Cake", "photo"), "cake.jpg");
    EXPECT_EQ(recipe("Sponge Cake", "Calories").toDouble(), 2400);
    EXPECT_EQ(recipe("Sponge Cake", "Vitamin A").toDouble(), 12);
    EXPECT_TRUE(recipe("Plain Bread", "category").isNull());
    // Without a food of the same name the totals stay unknown, so they are Null and not 0.
    EXPECT_TRUE(recipe("Plain Bread", "Calories").isNull());
    EXPECT_TRUE(recipe("Plain Bread", "Instructions").isNull());
    EXPECT_TRUE(recipe("Mum's Pie", "category").isNull());
    // No food, category or ingredient row comes with a recipe.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = 'Sponge Cake'"), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM food_groups WHERE \"group\" = 'Cakes'"), 0);

    const StepResult again = importrecipes(session());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(recipes(), before + 3);
}

// Goes from no file, to a file without recipes, to a table with only key and name, and checks how
// much each one stops.
TEST_F(RecipeImportTest, MissingTables)
{
    // No previous program database: nothing, without a word (the food step
    // before it says the file is missing).
    const StepResult none = importrecipes(session());
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.added, 0);
    EXPECT_TRUE(none.warnings.isEmpty());
    EXPECT_TRUE(lines.isEmpty());
    // Now the file exists but lacks the recipe table, which is a failure, unlike the missing file.
    OnFile(programDb(), [](QSqlDatabase& db) { OldSql(db, "CREATE TABLE foods (Name TEXT)"); });
    EXPECT_EQ(importrecipes(session()).failure, "qv.mdb has no table recipe_titles; no recipe was imported.");
    OnFile(programDb(), [](QSqlDatabase& db) {
        OldSql(db, "CREATE TABLE recipe_titles (recipe_id INTEGER, recipe_name TEXT)");
        OldSql(db, "INSERT INTO recipe_titles VALUES (1, 'Toast')");
    });
    const StepResult r = importrecipes(session());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.added, 1);
    // Missing columns share a single warning, and the missing ingredient table gets its own; Toast
    // is imported all the same.
    EXPECT_EQ(r.warnings,
              (QStringList{"qv.mdb: the table recipe_titles has no column category, serves, Source, photo; the recipes are "
                           "imported without it.",
                           "qv.mdb has no table recipe_ingredients; the recipes are imported without their ingredients."}));
}

// Checks the text block for empty, plain and RTF instructions, and that appending it again returns
// the text unchanged.
TEST_F(RecipeImportTest, AppendingTheIngredientsOnce)
{
    const QList<IngredientLine> lines{{1, "cup", "Flour", "sifted"}, {2, QVariant(), "Eggs", QVariant()}};
    const QString text = "\r\n\r\nIngredients\r\n\r\n1 cup Flour  sifted\r\n2  Eggs  \r\n";
    EXPECT_EQ(AppendIngredients(QString(), lines), text);
    // The old text loses its outer spaces before the block is added.
    EXPECT_EQ(AppendIngredients("  Mix well.  ", lines), "Mix well." + text);
    // The block is recognised at the end of the text; this is what makes the patch repeatable.
    EXPECT_EQ(AppendIngredients("Mix well." + text, lines), "Mix well." + text);

    QTextDocument document;
    document.setPlainText("Mix well.");
    const QString rtf = DocumentToRtf(&document);
    // The block must go inside the RTF group: text after the closing brace would not belong to the
    // document.
    const QString patched = AppendIngredients(rtf, lines);
    EXPECT_TRUE(IsRtf(patched));
    EXPECT_TRUE(patched.trimmed().endsWith('}'));
    // Read back as plain text, the line ends are single \n and the last one is gone.
    EXPECT_EQ(RtfToPlainText(patched), "Mix well.\n\nIngredients\n\n1 cup Flour  sifted\n2  Eggs  ");
    EXPECT_EQ(AppendIngredients(patched, lines), patched);
}

TEST_F(RecipeImportTest, ThePatchWritesTheOlderIngredientStore)
{
    Exec(ProgramDb(), "INSERT INTO recipe_titles (recipe_id, recipe_name, Instructions) VALUES (901, 'Stew', 'Cook.')");
    // Soup has no ingredient rows, so its Null instructions must stay Null and it must not be
    // counted.
    Exec(ProgramDb(), "INSERT INTO recipe_titles (recipe_id, recipe_name) VALUES (902, 'Soup')");
    Exec(ProgramDb(), "DROP TABLE IF EXISTS recipe_ingredients");   // a program database without the store
    EXPECT_EQ(PatchRecipes(ProgramDb()), 0);   // no recipe_ingredients table: nothing to do
    Exec(ProgramDb(), "CREATE TABLE recipe_ingredients (recipe_id INTEGER, food_id INTEGER, food_name TEXT, "
                      "amount REAL, Measure TEXT, Preparation TEXT)");
    Exec(ProgramDb(), "INSERT INTO recipe_ingredients VALUES (901, 0, 'Beef', 2, 'lb', 'cubed')");
    // The result is the number of recipes changed: Stew only.
    EXPECT_EQ(PatchRecipes(ProgramDb()), 1);
    EXPECT_EQ(current("SELECT Instructions FROM recipe_titles WHERE recipe_id = 901"),
              "Cook.\r\n\r\nIngredients\r\n\r\n2 lb Beef  cubed\r\n");
    EXPECT_TRUE(current("SELECT Instructions FROM recipe_titles WHERE recipe_id = 902").isNull());
    EXPECT_EQ(PatchRecipes(ProgramDb()), 0);   // never twice
    Exec(ProgramDb(), "DROP TABLE recipe_ingredients");
}

} // namespace
