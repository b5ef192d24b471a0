// The food step: which old foods come over, under what name and category,
// with which nutrient values, and what a second run, a missing column and a
// failing insert do.
#include "ImportFixture.h"

using namespace qv;
using qv::test::ImportTest;
using qv::test::OnFile;
using qv::test::OldSql;

namespace {

// Checks that the food step copies old foods and their categories into the program database,
// renaming, skipping and merging them as its rules demand. A test writes the old program database
// with makeProgramDb, oldGroup and oldFood, runs ImportFoods, and reads the current tables back.
// Totals are taken before the run and compared as differences, because the current tables need not
// be empty. The failure tests check which message comes back and that a refused insert leaves no
// food or category behind.
class FoodImportTest : public ImportTest {
protected:
    qint64 groupOf(const QString& name) { return current("SELECT group_id FROM foods WHERE Name = ?", {name}).toLongLong(); }
    QString categoryOf(const QString& name)
    {
        // The category column is named group, an SQL keyword, so it has to be quoted.
        return current("SELECT g.\"group\" FROM foods f JOIN food_groups g ON g.group_id = f.group_id WHERE f.Name = ?",
                       {name})
            .toString();
    }
    // Names in this column compare without regard to case, so the count also finds a food stored
    // as "Fish and chips".
    int foodsNamed(const QString& name) { return count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ?", {name}); }
    int allFoods() { return count(ProgramDb(), "SELECT COUNT(*) FROM foods"); }
    int allCategories() { return count(ProgramDb(), "SELECT COUNT(*) FROM food_groups"); }
};

TEST_F(FoodImportTest, CategoriesRangesNamesAndNutrients)
{
    makeUserDb({{"Ann", 1}});
    makeProgramDb();
    oldGroup(1, "Old Dairy", "Mine");
    oldGroup(120, "Old Dairy", "Other");   // a second old category of the same name
    oldGroup(145, "Old Snacks ");          // kept as stored, not trimmed
    // These sit at the edges of what is imported: ids 1 to 120 and those from 145 up come over,
    // while 0, 121, 144 and a Null id do not. The Null one gives the name "Skipped " with nothing
    // after it.
    for (const QVariant& skipped : {QVariant(0), QVariant(121), QVariant(144), QVariant()})
        oldFood(skipped, "Skipped " + skipped.toString());
    oldFood(1, "Cheese", {{"Vit_A", 7.5}, {"Fat-Monounsaturated", 1.25}, {"calories", 110}, {"Manganese", 0.5}});
    oldFood(120, "Yoghurt");
    oldFood(145, "Fish & Chips ");
    oldFood(145, "Fish and chips");   // the same import name: only the first is added
    oldFood(77, "Mystery A");         // no old category 77
    oldFood(78, "Mystery B");
    // The apostrophe would break a statement that had the name pasted into its text.
    oldFood(1, "Chef's Salad");

    const int foodsBefore = allFoods(), categoriesBefore = allCategories();
    const StepResult r = ImportFoods(session());
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    // Cheese, Yoghurt, Fish & Chips, the two Mysteries and Chef's Salad.
    EXPECT_EQ(r.added, 6);
    // This is the second Fish and chips. The four foods outside the id ranges are in neither
    // number.
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(allFoods(), foodsBefore + 6);
    for (const char* n : {"Skipped 0", "Skipped 121", "Skipped 144", "Skipped "}) EXPECT_EQ(foodsNamed(n), 0) << n;

    // Two old "Old Dairy" give one category, unknown ids share one with an
    // empty name and no type.
    EXPECT_EQ(allCategories(), categoriesBefore + 3);
    // Their old ids are 1 and 120, two categories that share a name and so end up as one.
    EXPECT_EQ(groupOf("Cheese"), groupOf("Yoghurt"));
    EXPECT_EQ(categoryOf("Cheese"), "Old Dairy");
    // The type comes from the first of the two old categories, not from the second, which says
    // "Other".
    EXPECT_EQ(current("SELECT \"type\" FROM food_groups WHERE \"group\" = 'Old Dairy'"), "Mine");
    EXPECT_EQ(categoryOf("Fish and Chips"), "Old Snacks ");
    EXPECT_EQ(groupOf("Mystery A"), groupOf("Mystery B"));
    EXPECT_EQ(categoryOf("Mystery A"), "");
    EXPECT_TRUE(current("SELECT \"type\" FROM food_groups WHERE group_id = ?", {groupOf("Mystery A")}).isNull());

    EXPECT_EQ(foodsNamed("Fish and Chips"), 1);
    // The lower-case search finds the row, and the returned text shows which spelling was stored:
    // that of the first food, with "&" written out and the trailing blank gone.
    EXPECT_EQ(current("SELECT Name FROM foods WHERE Name = 'fish and chips'"), "Fish and Chips");
    EXPECT_EQ(foodsNamed("Chef's Salad"), 1);
    const qint64 cheese = current("SELECT food_id FROM foods WHERE Name = 'Cheese'").toLongLong();
    const auto value = [&](const QString& column) {
        return current("SELECT \"" + column + "\" FROM foods WHERE food_id = ?", {cheese});
    };
    EXPECT_EQ(value("Vitamin A").toDouble(), 7.5);
    EXPECT_EQ(value("Fat-Mononsaturated").toDouble(), 1.25);
    EXPECT_EQ(value("Calories").toDouble(), 110);
    EXPECT_EQ(value("Manganese").toDouble(), 0.5);
    EXPECT_EQ(value("Vitamin K").toDouble(), 0);   // a Null old value
    // The old food has no grams, and Null becomes 0 here, whereas a missing recipe id stays Null.
    EXPECT_EQ(value("grams").toDouble(), 0);
    EXPECT_TRUE(value("recipe_id").isNull());
    EXPECT_EQ(value("amount").toDouble(), 1);
    EXPECT_EQ(value("Measure"), "cup");
    EXPECT_EQ(value("points").toDouble(), 2);

    // The lines: the newest first, the old name as stored.
    EXPECT_EQ(lines, (QStringList{"Adding Food : Chef's Salad", "Adding Food : Mystery B", "Adding Food : Mystery A",
                                  "Adding Food : Fish & Chips ", "Adding Food : Yoghurt", "Adding Food : Cheese",
                                  "Adding Foods..."}));

    // A second run adds nothing.
    const StepResult again = ImportFoods(session());
    EXPECT_TRUE(again.ok());
    // The foods of the first run are now found by their import names, so even "Fish & Chips "
    // meets its renamed self.
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(allFoods(), foodsBefore + 6);
    EXPECT_EQ(allCategories(), categoriesBefore + 3);
    // session() emptied the recorded lines, so this shows the second run alone: the heading and no
    // food.
    EXPECT_EQ(lines, QStringList{"Adding Foods..."});
}

TEST_F(FoodImportTest, ExistingNamesAndCategoriesAreFoundIgnoringCase)
{
    makeProgramDb();
    // SQLite's built-in NOCASE folds only ASCII letters, so the accented names here and below
    // match only if the import does its own folding.
    const qint64 mine = Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES ('Émigré Foods', 'USDA')")
                            .lastInsertId()
                            .toLongLong();
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name) VALUES (?, 'FISH AND CHIPS')", {mine});
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name) VALUES (?, 'CRÈME BRÛLÉE')", {mine});
    oldGroup(3, "émigré foods", "Mine");
    oldGroup(4, " E\u0301MIGRE\u0301 FOODS ", "Mine");   // decomposed letters, blanks around
    oldFood(3, "Fish & Chips");
    oldFood(3, "crème brûlée");
    // The same name again with combining accents, so it must equal the stored composed form after
    // normalising as well as after folding case.
    oldFood(3, "Cre\u0300me bru\u0302le\u0301e");
    oldFood(3, "Pâté");
    oldFood(4, "Soufflé");
    const int categoriesBefore = allCategories();
    const StepResult r = ImportFoods(session());
    EXPECT_EQ(r.added, 2);
    // Fish & Chips and both spellings of crème brûlée are already there; Pâté and Soufflé are the
    // two that are added.
    EXPECT_EQ(r.skipped, 3);
    EXPECT_EQ(groupOf("Pâté"), mine);   // the current category, its type unchanged
    EXPECT_EQ(groupOf("Soufflé"), mine);
    // Old categories 3 and 4 both resolve to the existing one, so none is made.
    EXPECT_EQ(allCategories(), categoriesBefore);
    EXPECT_EQ(current("SELECT \"type\" FROM food_groups WHERE group_id = ?", {mine}), "USDA");
}

TEST_F(FoodImportTest, AMissingNutrientColumnIsReportedOnceAndReadAsZero)
{
    // The old table is made without this column, while the other nutrients stay and must still be
    // read.
    makeProgramDb("Vit_K");
    oldGroup(1, "Old Dairy");
    oldFood(1, "Cheese", {{"Vit_A", 3}});
    oldFood(1, "Milk");
    const StepResult r = ImportFoods(session());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.added, 2);
    // Two foods were imported but there is one warning: the gap belongs to the table, not to each
    // food.
    EXPECT_EQ(r.warnings, QStringList{"qv.mdb: the table foods has no column Vit_K; those values of the imported foods are 0."});
    EXPECT_EQ(current("SELECT \"Vitamin K\" FROM foods WHERE Name = 'Cheese'").toDouble(), 0);
    EXPECT_EQ(current("SELECT \"Vitamin A\" FROM foods WHERE Name = 'Cheese'").toDouble(), 3);
}

TEST_F(FoodImportTest, WhatTheStepCannotDoWithout)
{
    // No program database beside the user database.
    EXPECT_EQ(ImportFoods(session()).failure, MissingProgramDbText());

    // No foods table, no Name column.
    OnFile(programDb(), [](QSqlDatabase& db) { OldSql(db, "CREATE TABLE food_groups (group_id INTEGER, \"Group\" TEXT)"); });
    // Opening the path creates the file, so the database now exists and only the table is missing.
    EXPECT_EQ(ImportFoods(session()).failure, "qv.mdb has no table foods; no food was imported.");
    OnFile(programDb(), [](QSqlDatabase& db) { OldSql(db, "CREATE TABLE foods (group_id INTEGER, Title TEXT)"); });
    // The foods table is added to the file from the step above, so the order matters: each stage
    // gets one check further than the last.
    EXPECT_EQ(ImportFoods(session()).failure, "qv.mdb: the table foods has no column Name; no food was imported.");
}

TEST_F(FoodImportTest, AFailingInsertRollsTheStepBack)
{
    makeProgramDb();
    oldGroup(1, "Old Dairy");
    oldFood(1, "Cheese");
    oldFood(1, "Milk");
    oldFood(1, "Butter");
    // The trigger lives in this connection, which the import shares. Cheese and Milk go in first,
    // so there is something to roll back when Butter is refused.
    Exec(ProgramDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.foods WHEN NEW.Name = 'Butter' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Taken before the run, so that equality afterwards covers both the two foods and the category
    // made for them.
    const int foods = allFoods(), categories = allCategories();
    const StepResult r = ImportFoods(session());
    Exec(ProgramDb(), "DROP TRIGGER temp.refuse");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.failure.startsWith("Error Importing Food : qv.mdb, table foods, row 3 (\"Butter\"): ")) << r.failure.toStdString();
    EXPECT_EQ(allFoods(), foods);
    EXPECT_EQ(allCategories(), categories);
}

TEST_F(FoodImportTest, OldIdsAndNames)
{
    // Each case separates two questions: whether the value reads as an id, and whether that id is
    // imported. 121 is a valid id that is left out, while the text "3 or 1=1" is no id at all,
    // although it starts with a digit. The text "7" and the real number 2.0 do count.
    const struct {
        QVariant value;
        bool imported;
        std::optional<qint64> id;
    } cases[] = {{QVariant(), false, std::nullopt}, {0, false, 0},     {1, true, 1},       {120, true, 120},
                 {121, false, 121},                 {144, false, 144}, {145, true, 145},   {-3, false, -3},
                 {2.0, true, 2},                    {"3 or 1=1", false, std::nullopt},     {"7", true, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(ImportedFoodGroup(c.value), c.imported) << c.value.toString().toStdString();
        EXPECT_EQ(OldId(c.value), c.id) << c.value.toString().toStdString();
    }
    // Both "&" are replaced, not just the first, and the outer blanks go.
    EXPECT_EQ(ImportFoodName("  Salt & Pepper & Co  "), "Salt and Pepper and Co");
    EXPECT_EQ(ImportFoodName("\tTab"), "\tTab");   // blanks only
    // Pins the size of the rename list, so a nutrient dropped or added by accident shows up here.
    EXPECT_EQ(NutrientRenames().size(), 67);
}

} // namespace
