// What the recipe share sends of a stored recipe: a recipe of the recipe book
// (its lines and totals), and one the exchange's import brought (its
// ingredient rows and its own foods row), as the post's fields.
#include "RecipeFixture.h"

#include "recipes/RecipeShareRows.h"
#include "records/NutrientLayout.h"

using namespace qv;
using qv::test::RecipeTest;

namespace {

// The post's field values by name.
QMap<QString, QString> Values(const QList<std::pair<QString, QString>>& fields)
{
    // The map keeps one value per name, and looking up an absent name gives an empty string. A
    // field sent empty and a field not sent therefore look alike here, which is why the tests
    // compare Names() as well.
    QMap<QString, QString> out;
    for (const auto& [name, value] : fields) out.insert(name, value);
    return out;
}

QStringList Names(const QList<std::pair<QString, QString>>& fields)
{
    QStringList out;
    for (const auto& f : fields) out << f.first;
    return out;
}

TEST(RecipeShareFieldsTest, TheNameBoxMustNameARecipe)
{
    // Spaces alone count as a name while the empty text does not. The text "Enter Recipe" is
    // refused also with spaces around it, but as a whole text, so "Enter Recipes" passes.
    const std::pair<const char*, bool> cases[] = {
        {"Soup", true}, {"   ", true}, {"", false}, {"Enter Recipe", false}, {" Enter Recipe ", false},
        {"Enter Recipes", true},
    };
    for (const auto& [text, names] : cases) EXPECT_EQ(NamesARecipe(text), names) << text;
}

TEST(RecipeShareFieldsTest, RecordsAreJoinedAndOnlyTheAccountShareHasAPassword)
{
    RecipeShare r;
    r.recipe = {"Pie", "{\\rtf1 a~b}", "Desserts", "", "4", ""};
    r.ingredients = {{" 7 ", " chopped ", "Apple", "2"}, {"8", "", " Flour ", ""}};
    r.totals = {" Pie ", "4", "Servings", "0", "0", ""};
    const auto pub = RecipeShareFields(r, "Alice", std::nullopt);
    EXPECT_EQ(Names(pub), (QStringList{"Recipe", "Foods", "Totals", "Username", "everyone"}));
    const auto v = Values(pub);
    EXPECT_EQ(v["Recipe"], "Pie~{\\rtf1 a~b}~Desserts~~4~");
    // Ingredient values are trimmed, with a tilde between values and a bar between rows. The tilde
    // at the end comes from the second row's empty last value.
    EXPECT_EQ(v["Foods"], "7~chopped~Apple~2|8~~Flour~");
    // Totals follow another rule: nothing is trimmed and a tilde follows each value, the last
    // included, so six values give six tildes.
    EXPECT_EQ(v["Totals"], " Pie ~4~Servings~0~0~~");
    EXPECT_EQ(v["Username"], "Alice");
    EXPECT_EQ(v["everyone"], "1");

    // A null string inside the optional still counts as a password given. Whether the optional
    // holds a value, not its text, decides if Password is sent and if everyone is 0 or 1.
    const auto own = RecipeShareFields(r, "", QString());
    EXPECT_EQ(Names(own), (QStringList{"Recipe", "Foods", "Totals", "Username", "Password", "everyone"}));
    EXPECT_EQ(Values(own)["Password"], "");
    EXPECT_EQ(Values(own)["everyone"], "0");

    // No records, no totals, no recipe: empty values, the fields all there.
    RecipeShare bare;
    bare.recipe = r.recipe;
    EXPECT_EQ(Values(RecipeShareFields(bare, "A", std::nullopt))["Foods"], "");
    EXPECT_EQ(Values(RecipeShareFields(bare, "A", std::nullopt))["Totals"], "");
    const auto none = RecipeShareFields(std::nullopt, "A", std::nullopt);
    EXPECT_EQ(Names(none), Names(pub));
    EXPECT_EQ(Values(none)["Recipe"], "");
}

// Row lengths are worked out from the nutrient layout, so the expectations follow when columns are
// added there.
class RecipeShareRowsTest : public RecipeTest {
protected:
    // The nutrient columns' count.
    static int nutrients() { return int(NutrientColumns(NutrientTable::Foods).size()); }
};

TEST_F(RecipeShareRowsTest, ABookRecipeSendsItsLinesAndItsTotals)
{
    addCategory("Desserts");
    const qint64 pie = addRecipe("Pie & Co = 1+1 100%", "Desserts", 4, {{1, 1.5}, {2, 300}});
    Exec(ProgramDb(), "UPDATE recipe_titles SET Instructions = ?, Source = ?, photo = ? WHERE recipe_id = ?",
         {"{\\rtf1 Bake~well}", "Gran", "pie.jpg", pie});
    const qint64 apple = addLine(pie, " Apple ", 2.5, "cup", {{1, 0.25}});
    const qint64 flour = addLine(pie, "Flour", 1, "cup");
    // A second recipe in the book, so the share has to pick by key.
    addRecipe("Other");

    const std::optional<RecipeShare> r = RecipeShareOf(pie);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recipe, (QStringList{"Pie & Co = 1+1 100%", "{\\rtf1 Bake~well}", "Desserts", "Gran", "4", "pie.jpg"}));
    ASSERT_EQ(r->ingredients.size(), 2);
    // food_id, no preparation, then foods from the name on.
    QStringList first = {QString::number(apple), "", " Apple ", "2.5", "cup", "0", "0", "0.25"};
    while (first.size() < 7 + nutrients()) first << "0";
    EXPECT_EQ(r->ingredients[0], first);
    EXPECT_EQ(r->ingredients[1].value(0), QString::number(flour));
    // The totals in the foods layout: name, servings, "Servings", 0, 0, nutrients.
    ASSERT_EQ(r->totals.size(), 5 + nutrients());
    EXPECT_EQ(r->totals.mid(0, 7), (QStringList{"Pie & Co = 1+1 100%", "4", "Servings", "0", "0", "1.5", "300"}));
    // The recipe's totals were given for nutrients 1 and 2 alone. An unset total is sent empty,
    // unlike an unset nutrient of an ingredient line, which is "0" in the row above.
    EXPECT_EQ(r->totals.value(7), "");   // not summed: Null

    const auto v = Values(RecipeShareFields(r, "Alice", std::nullopt));
    EXPECT_TRUE(v["Foods"].startsWith(QString::number(apple) + "~~Apple~2.5~cup~0~0~0.25~0~"));
    EXPECT_FALSE(v["Foods"].endsWith("~"));
    EXPECT_EQ(v["Foods"].count('|'), 1);
    // The last total is empty, so its own tilde follows directly on the one before it. Five
    // leading values plus the nutrients, each with its tilde, give the count below.
    EXPECT_TRUE(v["Totals"].endsWith("~~"));
    EXPECT_EQ(v["Totals"].count('~'), 5 + nutrients());

    EXPECT_FALSE(RecipeShareOf(pie + 100));
}

TEST_F(RecipeShareRowsTest, AnImportedRecipeSendsItsIngredientRowsAndItsFoodRow)
{
    const qint64 group = addCategory("Soups");
    // The recipe's own total of 9 for nutrient 1 must give way to the 80.5 of its foods row,
    // inserted further down with this recipe's key.
    const qint64 soup = addRecipe("Soup", "Soups", 2, {{1, 9}});
    Exec(ProgramDb(),
         "INSERT INTO recipe_ingredients (recipe_id, food_id, Preparation, food_name, amount, Measure, points, grams, "
         "\"Calories\") VALUES (?, 41, ' chopped ', ' Leek ', 1.5, 'stalk', 0, 90, 12.25)",
         {soup});
    Exec(ProgramDb(),
         "INSERT INTO recipe_ingredients (recipe_id, food_id, Preparation, food_name, amount, Measure) "
         "VALUES (?, 42, NULL, 'Water', 2, 'cup')",
         {soup});
    // A row under the next recipe key, which must stay out of the two rows expected.
    Exec(ProgramDb(), "INSERT INTO recipe_ingredients (recipe_id, food_name) VALUES (?, 'Not this one')", {soup + 1});
    qv::test::InsertWithNutrients(NutrientTable::Foods, {"group_id", "recipe_id", "Name", "amount", "Measure"},
                        {group, soup, " Soup ", 1, "bowl"}, {{1, 80.5}});

    const std::optional<RecipeShare> r = RecipeShareOf(soup);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ingredients.size(), 2);
    // Every column but recipe_id and the row's own key.
    ASSERT_EQ(r->ingredients[0].size(), 7 + nutrients());
    // Seven values come before the nutrients, so 12.25 at index 7 is the first of them. The spaces
    // are still there at this stage; RecipeShareFields() trims them later.
    EXPECT_EQ(r->ingredients[0].mid(0, 9),
              (QStringList{"41", " chopped ", " Leek ", "1.5", "stalk", "0", "90", "12.25", "0"}));
    EXPECT_EQ(r->ingredients[1].mid(0, 5), (QStringList{"42", "", "Water", "2", "cup"}));
    // The food row from its name on, untrimmed.
    ASSERT_EQ(r->totals.size(), 5 + nutrients());
    EXPECT_EQ(r->totals.mid(0, 6), (QStringList{" Soup ", "1", "bowl", "0", "0", "80.5"}));

    const auto v = Values(RecipeShareFields(r, "Alice", std::nullopt));
    EXPECT_TRUE(v["Foods"].startsWith("41~chopped~Leek~1.5~stalk~0~90~12.25~"));
    EXPECT_TRUE(v["Totals"].startsWith(" Soup ~1~bowl~0~0~80.5~"));
}

TEST_F(RecipeShareRowsTest, NumbersKeepThePointInACommaLocale)
{
    // Outside the child the test just runs itself again under the German locale and checks the
    // outcome. The checks below run in that child.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // 1234.5 would show both a grouping point and a decimal comma if it were written the German
    // way.
    const qint64 pie = addRecipe("Pie", "Desserts", 1.5, {{1, 1234.5}});
    addLine(pie, "Apple", 0.5, "cup");
    const std::optional<RecipeShare> r = RecipeShareOf(pie);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recipe.value(4), "1.5");
    EXPECT_EQ(r->ingredients.value(0).value(3), "0.5");
    EXPECT_EQ(r->totals.value(5), "1234.5");
}

} // namespace
