// The exchange import's writes: the food columns against the table, the
// category fallback, a failing food rolled back alone, the workout template,
// and the schema step that gives the templates their exchange columns.
#include "core/Database.h"
#include "core/RowWriter.h"
#include "online/ExchangeImport.h"
#include "online/ExchangeRows.h"
#include "support/Fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace qv;
using qv::test::QvTest;

namespace {

// Stores foods, workouts, recipes and training plans through the exchange import's Store
// functions, then reads the program database back with SQL to see what was written and what a
// failure left behind. Foods are kept one at a time, so those before a failing one stay, while a
// workout, a recipe or a plan goes in whole or not at all. Triggers that raise ABORT make the
// database refuse a chosen row. The schema tests instead build a database of an earlier shape in a
// file of its own, fill it, and upgrade it. The derived fixture further down adds a sample recipe
// and short query helpers.
class ExchangeRowsTest : public QvTest {
protected:
    // The program schema's steps before the one of that name.
    static QList<SchemaStep> StepsBefore(const QString& name)
    {
        // The steps are copied in order until the name is met, and that step is left out. An
        // unknown name marks the test as failed but still returns the full list, so a caller that
        // must not go on has to check the result itself.
        const QList<SchemaStep> all = SchemaSteps(DbKind::Program);
        QList<SchemaStep> earlier;
        for (const SchemaStep& s : all) {
            if (s.name == name) return earlier;
            earlier.append(s);
        }
        ADD_FAILURE() << "no step " << name.toStdString();
        return earlier;
    }
    // A complete food row: each column starts at 0, then three positions are overwritten. They
    // count from the table's second column, so 0 is group_id, 2 is Name and 4 is Measure. The
    // group is a QVariant so that a test can pass a value that is no whole number, such as 2.5.
    static Columns Food(const QString& name, const QVariant& group = 1)
    {
        Columns food;
        for (const QString& column : ExchangeFoodColumns()) food.append({column, 0});
        food[0].second = group;
        food[2].second = name;
        food[4].second = "cup(s)";
        return food;
    }
    QVariant foodValue(const QString& name, const QString& column)
    {
        // A column name cannot be bound as a value, so it is quoted into the statement, while the
        // food's name is bound.
        return Scalar(ProgramDb(), QStringLiteral("SELECT %1 FROM foods WHERE Name = ?").arg(QuoteIdentifier(column)), {name});
    }
};

TEST_F(ExchangeRowsTest, TheFoodColumnsAreTheTablesFromItsSecondColumnOn)
{
    const QStringList table = TableColumns(ProgramDb(), "foods");
    const QStringList& columns = ExchangeFoodColumns();
    // The sizes are asserted first because the loop reads table[i + 1]: the last round, i = 74,
    // needs table[75], so the table must have at least 76 columns. Position 0 of the table is the
    // key, which the import does not supply.
    ASSERT_EQ(columns.size(), 75);
    ASSERT_GT(table.size(), 75);
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].compare(table[i + 1], Qt::CaseInsensitive), 0) << columns[i].toStdString();
}

TEST_F(ExchangeRowsTest, FoodsAreAddedEachTimeAndAnUnknownCategoryIsMyFavorites)
{
    // An id taken from the table itself, so this category is known to exist, unlike the 9999 and
    // 2.5 used for the other two foods.
    const qint64 group = Scalar(ProgramDb(), "SELECT MAX(group_id) FROM food_groups").toLongLong();
    // The quote, the semicolon and the comment dashes would end or alter a statement that had the
    // name pasted into it. The row is found again under exactly this text, so the name has to
    // travel as a bound value.
    const QString hostile = "'); DROP TABLE foods;-- 100%";
    const QList<Columns> foods = {Food("Mom's Pie", group), Food("Fish & Chips", 9999), Food(hostile, 2.5)};
    const int before = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    // The second round stores the same three foods again. Foods are not matched by name, so two
    // rounds of three give six new rows and two of each name.
    for (int round = 1; round <= 2; ++round) {
        const ExchangeStoreResult r = StoreExchangeFoods(foods);
        EXPECT_EQ(r.stored, 3);
        EXPECT_FALSE(r.failure);
    }
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), before + 6);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = ? AND recipe_id = 0",
                    {"Mom's Pie", group}),
              2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = 'Fish & Chips' AND group_id = 1"), 2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = 1", {hostile}), 2);
    EXPECT_EQ(foodValue("Mom's Pie", "Measure").toString(), "cup(s)");
}

TEST_F(ExchangeRowsTest, AFoodTheDatabaseRefusesIsRolledBackAloneAndTheOnesBeforeItStay)
{
    // The third food fails inside the database.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON foods WHEN NEW.Name = 'Bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int before = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    // Each food stands for itself: One and Two are kept, Bad is undone, and the run ends there, so
    // Four is not tried. That gives stored = 2 and failedItem = 3, since items are counted from 1.
    const ExchangeStoreResult r = StoreExchangeFoods({Food("One"), Food("Two"), Food("Bad"), Food("Four")});
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.failedItem, 3);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), before + 2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name IN ('Bad', 'Four')"), 0);
}

TEST_F(ExchangeRowsTest, AWorkoutIsStoredWithItsLinesOrNotAtAll)
{
    // The fields are the name, the description and the category. No group is given here, yet the
    // stored row reads "Total Body", so the import supplies that value itself.
    ExchangeWorkout w{"Push Day", "Pushing", "Legs", {}};
    for (int i = 1; i <= 3; ++i)
        w.lines.append({"Push Day", "Chest", QString("Lift %1").arg(i), 3, 10, 135.5, "8-10", "slow", "60", i});
    const qint64 id = StoreExchangeWorkout(w);
    EXPECT_EQ(id, Scalar(ProgramDb(), "SELECT workout_id FROM workouts WHERE workout_name = 'Push Day'").toLongLong());
    // In SQLite, joining with || gives NULL as soon as one part is NULL, so this one comparison
    // also shows that all three columns were filled.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT \"Group\" || '/' || category || '/' || Workout_Desc FROM workouts WHERE workout_id = ?", {id})
                  .toString(),
              "Total Body/Legs/Pushing");
    EXPECT_EQ(column(ProgramDb(), "SELECT WORDER FROM workout_exercises WHERE workout_id = ? ORDER BY WORDER", {id}),
              (QVariantList{1, 2, 3}));
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workout_exercises WHERE workout_id = ? AND workout_name = 'Push Day' "
                                 "AND Sets = 3 AND reps = 10 AND weight = 135.5 AND goal = '8-10' AND rest = '60'",
                    {id}),
              3);

    // A line the database refuses leaves no workout and no line.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON workout_exercises WHEN NEW.WORDER = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Only the workout's name changes; its three lines stay as they were. The trigger accepts the
    // lines with WORDER 1 and 2 and refuses the third, so the failure comes when part of the
    // workout can already be written.
    w.name = "Pull Day";
    // A refused workout is reported by an exception, not by a result with a failure in it as for
    // foods.
    EXPECT_THROW(StoreExchangeWorkout(w), Failure);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workouts WHERE workout_name = 'Pull Day'"), 0);
    // Counted without a condition, so a line left behind under any workout_id would show. The
    // three rows are those of Push Day.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workout_exercises"), 3);
}

TEST_F(ExchangeRowsTest, AnEarlierProgramDatabaseKeepsItsTemplatesAndGainsTheColumnsEmpty)
{
    QList<SchemaStep> earlier = StepsBefore("exchange_workouts");
    // StepsBefore returns the whole list when it does not find the name. The upgrade below would
    // then have nothing to add, so the test stops here unless the list is really shorter.
    ASSERT_LT(earlier.size(), SchemaSteps(DbKind::Program).size());
    {
        // The inner block ends the life of db before removeDatabase is called. Qt requires that no
        // QSqlDatabase object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path("earlier.mdb"));
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::Program, earlier);
        Exec(db, "INSERT INTO workouts (workout_name, Workout_Desc, category) VALUES ('Legs', 'd', 'Strength Training')");
        Exec(db, "INSERT INTO workout_exercises (workout_id, WORDER, exercise, Sets) VALUES (1, 1, 'Squat', 5)");
        // Without a list of steps the upgrade goes to the current schema. It runs on a database
        // that already holds rows, which is what the checks below depend on.
        UpgradeSchema(db, DbKind::Program);
        EXPECT_EQ(Scalar(db, "SELECT workout_name || category FROM workouts").toString(), "LegsStrength Training");
        // The new columns must be NULL in the old row, not empty text or 0, so a template from
        // before the upgrade can be told from one that was given values.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM workouts WHERE \"Group\" IS NULL AND Beginner IS NULL "
                            "AND Intermediate IS NULL AND Advanced IS NULL"),
                  1);
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM workout_exercises WHERE exercise = 'Squat' AND Sets = 5 "
                            "AND workout_name IS NULL AND intensity IS NULL"),
                  1);
        db.close();
    }
    // Both schema tests use the connection name "earlier", so each one removes it when done.
    QSqlDatabase::removeDatabase("earlier");
}

TEST_F(ExchangeRowsTest, AnEarlierProgramDatabaseKeepsItsRecipesAndGainsTheIngredientStore)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path("earlier.mdb"));
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::Program, StepsBefore("recipe_ingredients"));
        // Confirms the starting point: if the table were already there, the upgrade would prove
        // nothing.
        ASSERT_EQ(count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'recipe_ingredients'"), 0);
        Exec(db, "INSERT INTO recipe_titles (recipe_name, serves) VALUES ('Stew', 4)");
        UpgradeSchema(db, DbKind::Program);
        // The number reads "4.0" because serves is a column of real numbers, and SQLite writes a
        // real with its decimal part when it is joined to text.
        EXPECT_EQ(Scalar(db, "SELECT recipe_name || serves FROM recipe_titles").toString(), "Stew4.0");
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM recipe_ingredients"), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier");
}

TEST_F(ExchangeRowsTest, TheIngredientStoreHasTheFoodColumnsFromPositionThree)
{
    // Ordering by cid gives the columns in table order. Name and type are compared together, so a
    // column of the right name but another type fails too.
    QSqlQuery f = Exec(ProgramDb(), "SELECT name, type FROM pragma_table_info('foods') ORDER BY cid");
    QSqlQuery r = Exec(ProgramDb(), "SELECT name, type FROM pragma_table_info('recipe_ingredients') ORDER BY cid");
    QStringList foods, lines;
    while (f.next()) foods << f.value(0).toString() + ":" + f.value(1).toString();
    while (r.next()) lines << r.value(0).toString() + ":" + r.value(1).toString();
    ASSERT_GT(foods.size(), 80);
    // The ingredient table has four leading columns of its own, then the food columns from
    // position 4 on, then its key. For n food columns that is 4 + (n - 4) + 1 = n + 1.
    ASSERT_EQ(lines.size(), foods.size() + 1);
    EXPECT_EQ(lines.mid(0, 4).join(' ').toStdString(), "recipe_id:INTEGER food_id:INTEGER Preparation:TEXT food_name:TEXT");
    // Taking 5 off the length drops the four leading columns and the key at the end, leaving just
    // the part that must match the food table name for name and in order.
    EXPECT_EQ(lines.mid(4, lines.size() - 5).join(' ').toStdString(), foods.mid(4).join(' ').toStdString());
    EXPECT_EQ(lines.last().toStdString(), "recipe_ingredients_id:INTEGER");
}

// Adds a sample recipe and two shorthands for queries on the program database. Tests that need a
// variation change a copy of Soup(), so its values are the baseline for the expected results
// below.
class ExchangeRecipeRowsTest : public ExchangeRowsTest {
protected:
    static ExchangeRecipe Soup()
    {
        ExchangeRecipe r;
        r.name = "Mom's Soup";
        r.category = "Soups";
        r.serves = 4;
        r.source = "Grandma";
        r.instructions = "Boil it.";
        r.photo = "soup.jpg";
        // Fields go by position from the food's name: 1 is the amount, 2 the measure, 4 the grams,
        // 5 the calories and 6 the protein. A list may stop early, as Carrot does after the
        // calories, and a field may be blank, as its grams are.
        r.ingredients = {{"Carrot", "2", "cup", "0", "", "41"}, {"Dragon Fruit", "1", "each", "0", "100", "60", "1.5"}};
        // The totals use the same positions as an ingredient, so 800 is the calories and 12 the
        // protein. The list ends there, which leaves Fat and the later columns without a value.
        r.totals = {"Mom's Soup", "1", "Servings", "0", "0", "800", "12"};
        return r;
    }
    // The table name is placed in the statement unquoted, so it has to be a plain name.
    int rows(const QString& table) { return count(ProgramDb(), QString("SELECT COUNT(*) FROM %1").arg(table)); }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return Scalar(ProgramDb(), sql, values); }
};

TEST_F(ExchangeRecipeRowsTest, ANewRecipeIsFiledWithItsIngredientsTotalsAndCategory)
{
    // A library food, and a recipe line and a recipe row of the same name.
    Exec(ProgramDb(), "INSERT INTO recipe_titles (recipe_id, recipe_name) VALUES (500, 'Stew')");
    // This row matches "Carrot" letter for letter but belongs to recipe 500. The import must pass
    // over it and link the library food, which has recipe_id 0 and differs in letter case.
    Exec(ProgramDb(), "INSERT INTO foods (food_id, group_id, recipe_id, Name) VALUES (9001, 0, 500, 'Carrot')");
    const qint64 carrot = InsertRow(ProgramDb(), "foods", {{"group_id", 1}, {"recipe_id", 0}, {"Name", "carrot"}});
    // The category must not exist yet, otherwise the count of groups + 1 below would not show that
    // the import created it.
    ASSERT_EQ(value("SELECT COUNT(*) FROM food_groups WHERE \"group\" = 'Soups'").toInt(), 0);
    const int groups = rows("food_groups");

    // With std::nullopt the recipe is added as a new one; with a key, the recipe of that key is
    // replaced.
    const ExchangeItemResult result = StoreExchangeRecipe(Soup(), std::nullopt);
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    const qint64 id = result.key;
    EXPECT_EQ(id, FindExchangeRecipe("MOM'S SOUP").value_or(0));
    EXPECT_EQ(rows("food_groups"), groups + 1);
    const qint64 soups = value("SELECT group_id FROM food_groups WHERE \"group\" = 'Soups' AND \"type\" = 'Recipes'").toLongLong();
    // Fat is wrapped in IFNULL because the page gave no value for it, and a single NULL would turn
    // the whole joined text into NULL.
    EXPECT_EQ(value("SELECT category || '|' || serves || '|' || Source || '|' || Instructions || '|' || photo || '|' || Calories "
                    "|| '|' || Protein || '|' || IFNULL(Fat, 'none') FROM recipe_titles WHERE recipe_id = ?", {id})
                  .toString(),
              "Soups|4.0|Grandma|Boil it.|soup.jpg|800.0|12.0|none");

    // The ingredient rows: the library food linked, the missing one added under 1.
    QSqlQuery q = Exec(ProgramDb(), "SELECT food_id, food_name, amount, Measure, grams, Calories, Protein FROM recipe_ingredients "
                                    "WHERE recipe_id = ? ORDER BY recipe_ingredients_id", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), carrot);
    // The row keeps the page's spelling "Carrot" although the linked library food is called
    // "carrot".
    EXPECT_EQ(q.value(1).toString(), "Carrot");
    EXPECT_EQ(q.value(3).toString(), "cup");
    EXPECT_EQ(q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toDouble(), 41);
    ASSERT_TRUE(q.next());
    const qint64 dragon = q.value(0).toLongLong();
    EXPECT_EQ(q.value(6).toDouble(), 1.5);
    EXPECT_FALSE(q.next());
    // The food added for Dragon Fruit takes its grams, calories and protein from the ingredient
    // line. With recipe_id 0 it is a library food, which later imports can link to.
    EXPECT_EQ(value("SELECT group_id || '|' || recipe_id || '|' || Name || '|' || grams || '|' || Calories || '|' || Protein "
                    "FROM foods WHERE food_id = ?", {dragon}).toString(),
              "1|0|Dragon Fruit|100.0|60.0|1.5");

    // The recipe's own row of totals, filed under the category.
    EXPECT_EQ(value("SELECT COUNT(*) || '|' || MAX(group_id) || '|' || MAX(Name) || '|' || MAX(Measure) || '|' || MAX(Calories) "
                    "FROM foods WHERE recipe_id = ?", {id}).toString(),
              QString("1|%1|Mom's Soup|Servings|800.0").arg(soups));
    EXPECT_EQ(value("SELECT COUNT(*) FROM foods WHERE recipe_id = 500").toInt(), 1);   // the other recipe's line stays
}

// Recipes, plans, exercises, recipe categories and ingredient foods are found
// by their names in any letter case of any script.
TEST_F(ExchangeRecipeRowsTest, NamesAreFoundInAnyLetterCaseOfAnyScript)
{
    // SQLite's built-in case-insensitive comparison folds only the letters A to Z, so Ü and ü
    // would not match through it. The names here begin with such letters to show that the search
    // does not rest on it.
    const qint64 plan = InsertRow(ProgramDb(), "Training_Plans", {{"Name", "Übergang"}});
    EXPECT_EQ(FindExchangePlan("üBERGANG").value_or(0), plan);
    InsertRow(ProgramDb(), "strength_exercises", {{"exercise", "Überzug"}, {"category", "Kräftigung"}});
    ExchangeExercise pullover;
    pullover.exercise = "üBERZUG";
    pullover.category = "KRÄFTIGUNG";
    // Name and category both differ in letter case from the stored exercise, so both have to be
    // compared without regard to case.
    EXPECT_TRUE(FindExchangeExercise(pullover).has_value());

    const qint64 sweets = InsertRow(ProgramDb(), "food_groups", {{"group", "Süßspeisen"}, {"type", "Recipes"}});
    const qint64 apples = InsertRow(ProgramDb(), "foods", {{"group_id", 1}, {"recipe_id", 0}, {"Name", "äPFEL"}});
    ExchangeRecipe cake = Soup();
    cake.name = "Äpfelkuchen";
    cake.category = "SÜßSPEISEN";
    // Three paths in one recipe: Äpfel is in the library as äPFEL, Zimt is not and is added, and
    // ZIMT must find the food added one line earlier. Foods therefore grow by 2, for Zimt and the
    // row of totals.
    cake.ingredients = {{"Äpfel", "3", "each"}, {"Zimt", "1", "pinch"}, {"ZIMT", "2", "pinch"}};
    const int groups = rows("food_groups");
    const int foods = rows("foods");
    const ExchangeItemResult result = StoreExchangeRecipe(cake, std::nullopt);
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    EXPECT_EQ(FindExchangeRecipe("äPFELKUCHEN").value_or(0), result.key);
    EXPECT_EQ(rows("food_groups"), groups) << "the category is found";
    EXPECT_EQ(value("SELECT group_id FROM foods WHERE recipe_id = ?", {result.key}).toLongLong(), sweets);
    const QVariantList linked = column(ProgramDb(), "SELECT food_id FROM recipe_ingredients WHERE recipe_id = ? "
                                                    "ORDER BY recipe_ingredients_id", {result.key});
    ASSERT_EQ(linked.size(), 3);
    EXPECT_EQ(linked[0].toLongLong(), apples);
    EXPECT_EQ(linked[1], linked[2]) << "a food added for one line serves the next of its name";
    EXPECT_EQ(rows("foods"), foods + 2) << "one food added, one row of totals";
}

TEST_F(ExchangeRecipeRowsTest, AReplacedRecipeKeepsItsNameAndCategoryAndGetsNewRows)
{
    const qint64 id = StoreExchangeRecipe(Soup(), std::nullopt).key;
    ASSERT_GT(id, 0);
    // The book's own lines of the recipe, and a stored category no row names.
    Exec(ProgramDb(), "INSERT INTO foods (group_id, recipe_id, Name) VALUES (0, ?, 'Book line')", {id});
    // The stored category now differs both from the one on the page and from any category row.
    // Replacing must keep "Old Soups" and create its row, and must not create one for "Stews".
    Exec(ProgramDb(), "UPDATE recipe_titles SET category = 'Old Soups' WHERE recipe_id = ?", {id});

    ExchangeRecipe other = Soup();
    other.name = "mom's soup";
    other.category = "Stews";
    other.serves = 2;
    other.source = "Web";
    other.instructions = "Simmer.";
    // An empty photo replaces the old one, and the totals below stop before the protein, so the
    // stored 12 must become NULL. Values missing from the new page are not carried over from the
    // old recipe.
    other.photo = "";
    other.ingredients = {{"Dragon Fruit", "3", "each"}};
    other.totals = {"Mom's Soup", "1", "Servings", "0", "0", "300"};
    // Counted after the book line was added. Dragon Fruit is already in the library from the first
    // import, so linking it adds no food, and the net change is two rows gone and one new.
    const int foods = rows("foods");
    const ExchangeItemResult result = StoreExchangeRecipe(other, id);
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    EXPECT_EQ(result.key, id);
    EXPECT_EQ(value("SELECT recipe_name || '|' || category || '|' || serves || '|' || Source || '|' || Instructions || '|' || "
                    "photo || '|' || Calories || '|' || IFNULL(Protein, 'none') FROM recipe_titles WHERE recipe_id = ?", {id})
                  .toString(),
              "Mom's Soup|Old Soups|2.0|Web|Simmer.||300.0|none");
    EXPECT_EQ(value("SELECT COUNT(*) FROM food_groups WHERE \"group\" = 'Stews'").toInt(), 0);
    const qint64 old = value("SELECT group_id FROM food_groups WHERE \"group\" = 'Old Soups' AND \"type\" = 'Recipes'").toLongLong();
    EXPECT_GT(old, 0);
    EXPECT_EQ(column(ProgramDb(), "SELECT food_name || ':' || amount FROM recipe_ingredients WHERE recipe_id = ?", {id}),
              (QVariantList{"Dragon Fruit:3.0"}));
    EXPECT_EQ(column(ProgramDb(), "SELECT Name || ':' || group_id || ':' || Calories FROM foods WHERE recipe_id = ?", {id}),
              (QVariantList{QString("Mom's Soup:%1:300.0").arg(old)}));
    EXPECT_EQ(rows("foods"), foods - 1);   // the book line and the old totals row went, one totals row came
}

TEST_F(ExchangeRecipeRowsTest, ARecordThatCannotBeStoredChangesNothing)
{
    const qint64 id = StoreExchangeRecipe(Soup(), std::nullopt).key;
    const QStringList tables = {"recipe_titles", "recipe_ingredients", "foods", "food_groups"};
    // The row counts reveal anything added or removed, and the recipe's serves and source reveal
    // an edit in place. It is a lambda so that the same state can be read again after each
    // attempt.
    auto snapshot = [&] {
        QStringList all;
        for (const QString& t : tables) all << QString::number(rows(t));
        all << value("SELECT serves || Source FROM recipe_titles WHERE recipe_id = ?", {id}).toString();
        return all;
    };
    const QStringList before = snapshot();
    const int lineColumns = int(TableColumns(ProgramDb(), "recipe_ingredients").size()) - 4;   // from position 3, the key left out

    struct Bad { QList<QStringList> ingredients; QStringList totals; QString failure; };
    const QString none = " Nothing of the page was stored.";
    // Ingredients are numbered from 1 but fields from 0, the name being field 0. The number cases
    // differ in kind: 1e999 is too large for a double and so counts as no number, while 1e308 is a
    // valid double that fails the range check, as does 1e26 for protein with its wider range.
    const Bad bad[] = {
        {{{"Carrot"}, QStringList(lineColumns + 1, "1")}, {},
         QString("The ingredient \"1\" (ingredient 2 of the page) has %1 fields; it can have %2.")
                 .arg(lineColumns + 1)
                 .arg(lineColumns)
             + none},
        {{{"Carrot", "2", "cup", "0", "0", "lots"}}, {},
         "The ingredient \"Carrot\" (ingredient 1 of the page), field 5 (Calories): \"lots\" is not a number." + none},
        {{}, {"Soup", "1", "x", "0", "0", "1e999"},
         "The recipe's totals, field 5 (Calories): \"1e999\" is not a number." + none},
        {{}, {"Soup", "1", "x", "0", "0", "1e308"},
         "The recipe's totals, field 5 (Calories): 1e308 is outside 0 to 500000." + none},
        {{{"Carrot", "2", "cup", "0", "0", "41", "1e26"}}, {},
         "The ingredient \"Carrot\" (ingredient 1 of the page), field 6 (Protein): 1e26 is outside 0 to 500000000." + none},
    };
    for (const Bad& b : bad) {
        // Each bad record is tried both as a replacement and as a new recipe, since the two write
        // differently and either could leave something behind.
        for (const std::optional<qint64>& replaced : {std::optional<qint64>(id), std::optional<qint64>()}) {
            ExchangeRecipe r = Soup();
            if (!replaced) r.name = "New Soup";
            // A new category, and 9 servings, make a partial write visible: the first would add a
            // category row for a new recipe, the second would alter the replaced one.
            r.category = "Brand New";
            r.serves = 9;
            r.ingredients = b.ingredients;
            r.totals = b.totals;
            const ExchangeItemResult result = StoreExchangeRecipe(r, replaced);
            EXPECT_EQ(result.failure, b.failure);
            EXPECT_EQ(snapshot(), before) << b.failure.toStdString();
        }
    }
    EXPECT_FALSE(FindExchangeRecipe("New Soup"));
}

TEST_F(ExchangeRowsTest, APlanIsAddedOrItsEntriesReplacedWhole)
{
    ExchangeTrainingPlan plan{"Base 5K", "Running", "Eight weeks", {}};
    // The numbers in front are the week and the day, and the last is the position in the plan. The
    // units and the word "easy" are not read back below.
    for (int i = 1; i <= 3; ++i) plan.entries.append({1, i, QString("Run %1").arg(i), "easy", 3.5, "km", 9, "km/h", "00:30:00", i});
    const qint64 id = StoreExchangeTrainingPlan(plan, std::nullopt);
    EXPECT_EQ(FindExchangePlan("base 5k").value_or(0), id);
    // The doubled colon after the name is an empty Type. It must be stored as empty text, because
    // a NULL would make the joined value NULL. The duration brings two colons of its own.
    EXPECT_EQ(column(ProgramDb(), "SELECT Name || ':' || \"Type\" || ':' || week || ':' || \"day\" || ':' || distance || ':' || "
                                  "speed || ':' || duration || ':' || WORDER FROM training_plan_detail WHERE Plan_ID = ? "
                                  "ORDER BY WORDER", {id}),
              (QVariantList{"Run 1::1:1:3.5:9.0:00:30:00:1", "Run 2::1:2:3.5:9.0:00:30:00:2", "Run 3::1:3:3.5:9.0:00:30:00:3"}));

    // Replaced: every old entry goes, the description changes, name and category stay.
    ExchangeTrainingPlan again{"BASE 5K", "Cycling", "Six weeks", {{2, 5, "Tempo", "", 5, "mi", 0, "", "", 1}}};
    // Passing the key replaces the plan and returns the same key. The new name differs only in
    // letter case and the category is another one, and neither is taken over.
    EXPECT_EQ(StoreExchangeTrainingPlan(again, id), id);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Name || '|' || category || '|' || \"Desc\" FROM Training_Plans WHERE Plan_ID = ?", {id})
                  .toString(),
              "Base 5K|Running|Six weeks");
    EXPECT_EQ(column(ProgramDb(), "SELECT Name FROM training_plan_detail WHERE Plan_ID = ?", {id}), (QVariantList{"Tempo"}));

    // A row the database refuses leaves the plan as it was.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON training_plan_detail WHEN NEW.WORDER = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Three entries are offered and the third is refused. By then the replacement may already have
    // removed Tempo and changed the description, so both must come back, which the two checks
    // below confirm.
    EXPECT_THROW(StoreExchangeTrainingPlan(plan, id), Failure);
    EXPECT_EQ(column(ProgramDb(), "SELECT Name FROM training_plan_detail WHERE Plan_ID = ?", {id}), (QVariantList{"Tempo"}));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT \"Desc\" FROM Training_Plans WHERE Plan_ID = ?", {id}).toString(), "Six weeks");
}

} // namespace
