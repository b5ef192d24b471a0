// The food library's statements, without windows.
#include "FoodsFixture.h"

#include "foods/FoodRows.h"

using namespace qv;
using qv::test::FoodsTest;

namespace {

class FoodRowsTest : public FoodsTest {
protected:
    FoodRecord record(const QString& name, qint64 group, const QString& measure = "grams")
    {
        FoodRecord r;
        r.groupId = group;
        r.name = name;
        r.amount = 1.5;
        r.measure = measure;
        r.points = 2;
        r.grams = 30;
        // These are positions 1 to 4. The third is missing on purpose, to show what is stored for
        // a null value, and positions 5 to 84 are not given at all.
        r.nutrients = {120, 4, QVariant(), 20};
        return r;
    }
};

TEST_F(FoodRowsTest, TheShippedCategoriesAndUnits)
{
    QStringList names;
    for (const FoodCategory& c : LibraryCategories()) names << c.name;
    // The blank in front of My Favorites is part of the stored name, and groupId compares exactly,
    // so it must be written here too.
    EXPECT_EQ(names, (QStringList{" My Favorites", "Ingredients", "Supplements"}));
    EXPECT_EQ(groupId(" My Favorites"), 1);
    EXPECT_EQ(groupId("Supplements"), 145);
    addCategory("Cakes", "Recipes");
    // A category of the type Recipes is not one of the library's, so the count stays at 3.
    EXPECT_EQ(LibraryCategories().size(), 3);

    const QStringList measures = FoodMeasures();
    EXPECT_TRUE(measures.contains("ounce(s)"));
    EXPECT_TRUE(measures.contains("cup(s)"));
    EXPECT_FALSE(measures.contains("miles"));
    EXPECT_LT(measures.indexOf("grams"), measures.indexOf("cup(s)"));   // weights first
}

TEST_F(FoodRowsTest, SaveAddsThenUpdatesTheLibraryFoodOfThatName)
{
    const qint64 group = groupId("Ingredients");
    // An ingredient line of a recipe with the same name, without a category. Saving the library
    // food must neither find it nor change it.
    const qint64 recipeLine = addFood(QVariant(), "Bread", 2, "slices", {{1, 150}}, 7);
    // The measure is 40 letters long to show that it is cut to 30 when saved.
    FoodRecord bread = record("Bread", group, QString(40, 'm'));
    const SavedFood first = SaveLibraryFood(bread, std::nullopt);
    ASSERT_EQ(first.outcome, FoodChange::Done);
    EXPECT_NE(first.foodId, recipeLine);
    EXPECT_EQ(food(first.foodId, "Measure").toString(), QString(30, 'm'));
    EXPECT_EQ(food(first.foodId, "amount").toDouble(), 1.5);
    EXPECT_TRUE(food(first.foodId, "recipe_id").isNull());
    EXPECT_EQ(nutrient(first.foodId, 1).toDouble(), 120);
    EXPECT_EQ(nutrient(first.foodId, 3).toDouble(), 0);    // a missing value is 0
    EXPECT_EQ(nutrient(first.foodId, 84).toDouble(), 0);   // beyond the values given

    // The same name in capitals updates the row saved before. A second row would make the later
    // count of foods named Bread wrong or give another id.
    bread.name = "BREAD";
    bread.nutrients = {99};
    const SavedFood second = SaveLibraryFood(bread, std::nullopt);
    EXPECT_EQ(second.foodId, first.foodId);
    EXPECT_EQ(foods("Name = 'Bread'"), 2);   // the library food and the recipe line
    EXPECT_EQ(nutrient(first.foodId, 1).toDouble(), 99);
    EXPECT_EQ(nutrient(recipeLine, 1).toDouble(), 150);

    EXPECT_EQ(DeleteFood(first.foodId), FoodChange::Done);
    EXPECT_EQ(DeleteFood(first.foodId), FoodChange::FoodGone);
    EXPECT_EQ(foods("food_id = ?", {recipeLine}), 1);

    // With its category gone the food is refused, and no row without a valid category is left
    // behind.
    Exec(ProgramDb(), "DELETE FROM food_groups WHERE group_id = ?", {group});
    EXPECT_EQ(SaveLibraryFood(record("Rye", group), std::nullopt).outcome, FoodChange::CategoryGone);
    EXPECT_EQ(foods("Name = 'Rye'"), 0);
}

TEST_F(FoodRowsTest, NamesakesAreFoundByKey)
{
    const qint64 group = groupId("Ingredients");
    const qint64 oats1 = addFood(group, "Oats", 100, "grams", {{1, 380}});
    const qint64 oats2 = addFood(groupId("Supplements"), "oats", 40, "grams", {{1, 150}});
    addFood(addCategory("Porridge", "Recipes"), "Oats", 1, "bowl");
    // Both library foods match when case is ignored; the one added first is given.
    EXPECT_EQ(LibraryFoodId("OATS"), oats1);
    EXPECT_FALSE(LibraryFoodId("Barley").has_value());
    EXPECT_EQ(FoodWithCategory(oats2)->groupName, "Supplements");

    // The food shown is the one written, while it keeps its name.
    FoodRecord r = record("Oats", groupId("Supplements"));
    // The name alone would lead to oats1. The id passed along makes the save go to oats2 and
    // leaves the 380 of oats1 as it was.
    EXPECT_EQ(SaveLibraryFood(r, oats2).foodId, oats2);
    EXPECT_EQ(nutrient(oats1, 1).toDouble(), 380);
    // Once the name differs, the id no longer counts: a new food is made and oats2 keeps its old
    // name and values.
    r.name = "Oat Bran";
    const qint64 bran = SaveLibraryFood(r, oats2).foodId;
    EXPECT_NE(bran, oats2);
    EXPECT_EQ(food(oats2, "Name").toString(), "Oats");   // as saved before

    const SavedFood copy = CopyFood(oats2, group, "Oats2");
    ASSERT_EQ(copy.outcome, FoodChange::Done);
    EXPECT_EQ(food(copy.foodId, "Name").toString(), "Oats2");
    EXPECT_EQ(food(copy.foodId, "group_id").toLongLong(), group);
    // Apart from its id, a copy differs in the category and name it was given; the amounts here
    // and the 84 nutrients below must be equal.
    for (const char* column : {"amount", "Measure", "points", "grams", "recipe_id"})
        EXPECT_EQ(food(copy.foodId, column), food(oats2, column)) << column;
    for (int k = 1; k <= 84; ++k) EXPECT_EQ(nutrient(copy.foodId, k), nutrient(oats2, k)) << k;
    EXPECT_EQ(food(oats2, "group_id").toLongLong(), groupId("Supplements"));

    EXPECT_EQ(MoveFood(oats2, group), FoodChange::Done);
    EXPECT_EQ(food(oats2, "group_id").toLongLong(), group);
    // No category has the id 9999. The food still exists here, while further down the category
    // exists and the food does not, so each outcome has a single cause.
    EXPECT_EQ(MoveFood(oats2, 9999), FoodChange::CategoryGone);
    EXPECT_EQ(CopyFood(oats2, 9999, "x").outcome, FoodChange::CategoryGone);
    Exec(ProgramDb(), "DELETE FROM foods WHERE food_id = ?", {oats2});
    EXPECT_EQ(MoveFood(oats2, group), FoodChange::FoodGone);
    EXPECT_EQ(CopyFood(oats2, group, "x").outcome, FoodChange::FoodGone);
    EXPECT_FALSE(FoodWithCategory(oats2).has_value());

    // Letters of any script fold too: the food shown, else the first of the name.
    const qint64 apples1 = addFood(group, "äpfel", 100, "grams");
    const qint64 apples2 = addFood(groupId("Supplements"), "Äpfel", 100, "grams");
    // SQLite by itself folds the case of ASCII letters only, so a plain NOCASE comparison would
    // not find this name.
    EXPECT_EQ(LibraryFoodId("ÄPFEL"), apples1);
    EXPECT_EQ(SaveLibraryFood(record("äPFEL", groupId("Supplements")), apples2).foodId, apples2);
}

TEST_F(FoodRowsTest, Categories)
{
    addCategory("Bars", "Snacks");
    // A category with a blank name and one with a blank type are added to show that neither the
    // names nor the types list them.
    addCategory("  ", "Snacks");
    addCategory("Chips", "Snacks");
    addCategory("Stews", "Recipes");
    addCategory("Odd", "   ");
    EXPECT_EQ(CategoryTypes(), (QStringList{"Foods", "Snacks", "Recipes"}));
    // Supplements comes before Ingredients here, the reverse of the order that LibraryCategories
    // gives.
    EXPECT_EQ(CategoriesOfType("Foods"), (QStringList{"Supplements", "Ingredients"}));   // never " My Favorites"
    EXPECT_EQ(CategoriesOfType("snacks"), (QStringList{"Bars", "Chips"}));

    // A name that a category has takes the type given; no second row.
    AddCategory("bars", "Foods");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM food_groups WHERE \"group\" = 'Bars'"), 1);
    EXPECT_EQ(CategoriesOfType("Snacks"), (QStringList{"Chips"}));
    EXPECT_EQ(CategoryId("BARS", "Foods"), groupId("Bars"));
    // Name and type must both fit: Bars has moved to Foods and is no longer found under Snacks.
    EXPECT_FALSE(CategoryId("Bars", "Snacks").has_value());
    // Letters of any script fold too: "äPFEL" is the category "Äpfel".
    const qint64 apples = addCategory("Äpfel", "Snacks");
    AddCategory("äPFEL", "Foods");
    // The pattern leaves out the first letter, so a second row in either spelling would be
    // counted.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM food_groups WHERE \"group\" LIKE '%pfel'"), 1);
    EXPECT_EQ(CategoryId("ÄPFEL", "Foods"), apples);
    AddCategory("Nuts", "Snacks");
    EXPECT_EQ(CategoriesOfType("Snacks"), (QStringList{"Chips", "Nuts"}));

    const qint64 chips = groupId("Chips");
    // A food in another category, which shows that the deletion below reaches no further than
    // Chips.
    const qint64 kept = addFood(groupId("Nuts"), "Almonds");
    addFood(chips, "Plain");
    addFood(chips, "Salted");
    EXPECT_EQ(FoodCountOfCategory(chips), 2);
    EXPECT_EQ(DeleteCategory(chips), FoodChange::Done);
    EXPECT_EQ(foods("group_id = ?", {chips}), 0);
    EXPECT_EQ(foods("food_id = ?", {kept}), 1);
    EXPECT_EQ(DeleteCategory(chips), FoodChange::CategoryGone);
}

// A category and its foods go in one change: when the category cannot be
// deleted, its foods stay too.
TEST_F(FoodRowsTest, DeletingACategoryIsOneChange)
{
    AddCategory("Chips", "Snacks");
    const qint64 chips = groupId("Chips");
    addFood(chips, "Plain");
    addFood(chips, "Salted");
    // The trigger makes the deletion of the category fail. RAISE(ABORT) undoes only the statement
    // it stops, so foods deleted by an earlier statement come back only if the whole transaction
    // is rolled back.
    Exec(ProgramDb(), "CREATE TRIGGER keep BEFORE DELETE ON food_groups BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(DeleteCategory(chips), Failure);
    EXPECT_EQ(foods("group_id = ?", {chips}), 2);
    Exec(ProgramDb(), "DROP TRIGGER keep");
    EXPECT_EQ(DeleteCategory(chips), FoodChange::Done);
    EXPECT_EQ(foods("group_id = ?", {chips}), 0);
}

TEST_F(FoodRowsTest, FixGramsWeighsWhatAWeightUnitGives)
{
    const qint64 g = groupId("Ingredients");
    const qint64 hundred = addFood(g, "Rice", 100, "grams");
    // The blanks around the unit are there on purpose: it must still be recognised, and 1.5 ounces
    // give 42.5 grams.
    const qint64 ounces = addFood(g, "Cheese", 1.5, " ounce(s) ");
    const qint64 cup = addFood(g, "Milk", 1, "cup(s)");
    const qint64 serving = addFood(g, "Pie", 1, "slice");
    const qint64 set = addFood(g, "Beans", 100, "grams");
    Exec(ProgramDb(), "UPDATE foods SET grams = 7 WHERE food_id = ?", {set});
    // Grams that are NULL, and further down a text that is no number, count as not set and are
    // worked out like a 0.
    const qint64 empty = addFood(g, "Salt", 2, "grams");
    Exec(ProgramDb(), "UPDATE foods SET grams = NULL WHERE food_id = ?", {empty});
    const qint64 text = addFood(g, "Sugar", 3, "grams");
    Exec(ProgramDb(), "UPDATE foods SET grams = 'none' WHERE food_id = ?", {text});

    int yields = 0;
    // The four are Rice, Cheese, Salt and Sugar. A cup and a slice have no fixed weight, and Beans
    // already has a value.
    EXPECT_EQ(FixGrams([&] { ++yields; }), 4);
    EXPECT_EQ(food(hundred, "grams").toDouble(), 100);
    EXPECT_EQ(food(ounces, "grams").toDouble(), 42.5);
    EXPECT_EQ(food(cup, "grams").toDouble(), 0);
    EXPECT_EQ(food(serving, "grams").toDouble(), 0);
    EXPECT_EQ(food(set, "grams").toDouble(), 7);   // set, even wrongly, is left alone
    EXPECT_EQ(food(empty, "grams").toDouble(), 2);
    EXPECT_EQ(food(text, "grams").toDouble(), 3);

    // A food left at 0 is tried again by the next run.
    Exec(ProgramDb(), "UPDATE foods SET Measure = 'kilogram(s)' WHERE food_id = ?", {cup});
    // Milk is now 1 kilogram and gets 1000 grams. Pie is still measured in slices, and the others
    // are set already, so one food is changed.
    EXPECT_EQ(FixGrams(), 1);
    EXPECT_EQ(food(cup, "grams").toDouble(), 1000);
}

} // namespace
