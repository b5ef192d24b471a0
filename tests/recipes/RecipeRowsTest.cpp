// The recipe book's rows and its schema step, without a window.
#include "RecipeFixture.h"

#include "recipes/RecipeRows.h"

using namespace qv;
using qv::test::RecipeTest;

namespace {

// Checks the recipe book's reading functions and its schema step directly against databases. The
// program database of the fixture serves for categories, unique names and reading by key. The
// upgrade test builds a separate older file, stops it just short of the recipe_book step, fills it
// and then runs the full list of steps.
class RecipeRowsTest : public RecipeTest {
protected:
    static QStringList names(const QList<RecipeListEntry>& entries)
    {
        QStringList out;
        for (const RecipeListEntry& e : entries) out << e.name;
        return out;
    }
};

TEST_F(RecipeRowsTest, ANewProgramDatabaseHasRecipeCategories)
{
    // The whole list is compared in order, so a missing, extra or misplaced category fails.
    EXPECT_EQ(names(RecipeCategories()), (QStringList{"Breakfast", "Desserts", "Drinks", "Main Dishes", "Side Dishes",
                                                     "Snacks", "Soups and Salads"}));
    // Names are unique whatever their letter case.
    addRecipe("Soup");
    EXPECT_THROW(addRecipe("SOUP"), Failure);
}

TEST_F(RecipeRowsTest, TheUpgradeKeepsBothHoldersOfANameAndAddsNoCategoryToAFileWithOne)
{
    const QString file = path("older.mdb");
    const QList<SchemaStep> steps = SchemaSteps(DbKind::Program);
    int stepNumber = 0;
    for (const SchemaStep& s : steps)
        if (s.name == "recipe_book") stepNumber = s.number;
    // Zero means that no step has this name; the older file would then be built from no steps at
    // all.
    ASSERT_GT(stepNumber, 0);
    QList<SchemaStep> before;
    for (const SchemaStep& s : steps)
        if (s.number < stepNumber) before << s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::Program, before);
        // One category of type Recipes is enough for the upgrade to add none of the default ones.
        Exec(db, "INSERT INTO food_groups (\"group\", \"type\") VALUES ('Mine', 'Recipes')");
        // Soup and SOUP clash once letter case is ignored. The upgrade leaves the row with key 1
        // as it is and appends the key to the later one, giving "SOUP (3)".
        Exec(db, "INSERT INTO recipe_titles (recipe_id, recipe_name) VALUES (1, 'Soup'), (2, 'Pie'), (3, 'SOUP')");
        UpgradeSchema(db, DbKind::Program, steps);
        EXPECT_EQ(column(db, "SELECT recipe_name FROM recipe_titles ORDER BY recipe_id"),
                  (QVariantList{"Soup", "Pie", "SOUP (3)"}));
        EXPECT_EQ(column(db, "SELECT \"group\" FROM food_groups WHERE \"type\" = 'Recipes'"), QVariantList{"Mine"});
        EXPECT_THROW(Exec(db, "INSERT INTO recipe_titles (recipe_name) VALUES ('pie')"), Failure);
        db.close();
    }
    // Qt wants no QSqlDatabase object left on a connection that is removed, which is why db lives
    // in the inner block.
    QSqlDatabase::removeDatabase("older");
}

TEST_F(RecipeRowsTest, ARecipeAndItsLinesByKey)
{
    const qint64 pie = addRecipe("Pie", "Desserts", 4, {{1, 800}});
    const qint64 other = addRecipe("Stew");
    const qint64 second = addLine(pie, "Apples", 2, "cup(s)", {{1, 300}}, 1);
    const qint64 first = addLine(pie, "Flour", 1, "cup(s)", {{1, 500}});
    // Apples was added first but now has the higher key, so the expected order, Flour before
    // Apples, follows from the key and not from the order of insertion.
    Exec(ProgramDb(), "UPDATE foods SET food_id = 1000 WHERE food_id = ?", {second});
    addLine(other, "Beef", 1, "pound(s)");

    const std::optional<StoredRecipe> r = RecipeByKey(pie);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Pie");
    EXPECT_EQ(r->serves.toDouble(), 4);
    EXPECT_TRUE(r->prep.isNull());
    // There is one total for each listed nutrient, with position 1 at index 0. A nutrient without
    // a value stays null and does not become zero.
    ASSERT_EQ(r->totals.size(), NutrientList().size());
    EXPECT_EQ(r->totals[0].toDouble(), 800);
    EXPECT_TRUE(r->totals[1].isNull());
    EXPECT_FALSE(RecipeByKey(4242));

    const QList<StoredIngredient> lines = RecipeLines(pie);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].foodId, first);
    EXPECT_EQ(lines[1].name, "Apples");
    EXPECT_EQ(lines[1].nutrients[0].toDouble(), 300);
    EXPECT_TRUE(RecipeLines(4242).isEmpty());
}

} // namespace
