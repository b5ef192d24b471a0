// The nutrition diary's statements.
#include "NutritionFixture.h"

#include "core/CalendarWriter.h"
#include "records/NutrientLayout.h"
#include "nutrition/DiaryRows.h"
#include "platform/Failure.h"

#include <QList>

using namespace qv;

namespace {

class DiaryRowsTest : public qv::test::NutritionTest {
protected:
    // Reads one calendar row into a map keyed by column name. A key without a row gives an empty
    // map, whose values read as empty strings and so fail the comparisons.
    QVariantMap row(int key)
    {
        QSqlQuery q = Exec(UserDb(), "SELECT Name, activity, category, starttime, endtime, \"Date\" FROM calendar "
                                     "WHERE \"key\" = ?",
                           {key});
        QVariantMap out;
        if (!q.next()) return out;
        // The values are fetched by position, so this array must keep the order of the SELECT
        // list.
        const char* columns[] = {"Name", "activity", "category", "starttime", "endtime", "Date"};
        for (int i = 0; i < 6; ++i) out[columns[i]] = q.value(i);
        return out;
    }
    // The target most tests write to: the fixture's user on a fixed day. Meal 5 needs no
    // user_meals row, since the slot carries the meal's name itself.
    MealSlot slot(qint64 meal = 5) { return {QString::number(user), "2026-03-05", meal, "Lunch"}; }
    static QStringList names(const QList<PickEntry>& entries)
    {
        QStringList out;
        for (const PickEntry& e : entries) out << e.text;
        return out;
    }
};

TEST_F(DiaryRowsTest, TheFirstFoodOfAMealAddsItsRowOnce)
{
    const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
    QList<int> added;
    // The notifier is shared and outlives the test, while the lambda writes to a local list, so
    // the connection must be cut before the test ends.
    const QMetaObject::Connection c =
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, [&](int k) { added << k; });
    // The day is a variable because AddCalendarRecord can write to it: an empty one comes back
    // filled in.
    QString day = "2026-01-15";
    const std::optional<int> key = AddCalendarRecord(day, QString::number(breakfast), "Breakfast");
    ASSERT_TRUE(key);
    const QVariantMap r = row(*key);
    EXPECT_EQ(r["Name"].toString(), "Breakfast");
    EXPECT_EQ(r["activity"].toString(), "Nutrition");
    EXPECT_EQ(r["category"].toString(), QString::number(breakfast));
    EXPECT_EQ(r["starttime"].toString(), "07:00 AM");
    // The end is the meal's start plus 30 minutes.
    EXPECT_EQ(r["endtime"].toString(), "07:30 AM");
    EXPECT_EQ(added, QList<int>{*key});

    // A second food of the meal, also with the tab's tag padded, adds nothing.
    EXPECT_FALSE(AddCalendarRecord(day, " " + QString::number(breakfast), "Breakfast"));
    // Neither a second row nor a second notification came from the repeated call.
    EXPECT_EQ(calendarRows(), 1);
    EXPECT_EQ(added.size(), 1);
    QObject::disconnect(c);
}

TEST_F(DiaryRowsTest, OnlyTheMealsOwnRowCounts)
{
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    // A workout named like the meal does not stand for it.
    Exec(UserDb(), "INSERT INTO calendar (user_id, \"Date\", activity, Name) VALUES (?, '2026-01-15', 'Strength', 'Lunch')",
         {user});
    QString day = "2026-01-15";
    // The activity is part of the match, so the Strength row does not stop the meal from getting
    // its own.
    EXPECT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    // An older row of the meal without its number does.
    Exec(UserDb(), "INSERT INTO calendar (user_id, \"Date\", activity, Name) VALUES (?, '2026-01-16', 'Nutrition', 'Lunch')",
         {user});
    day = "2026-01-16";
    EXPECT_FALSE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    // The strip reads the same rows.
    const auto older = MealCalendarRow(QString::number(user), "2026-01-16", lunch, "Lunch");
    // The row was inserted without a category, so it can only have been found by its name.
    ASSERT_TRUE(older);
    EXPECT_FALSE(MealCalendarRow(QString::number(user), "2026-01-14", lunch, "Lunch"));
    // Another user's row does not.
    SetCurrentUser(AddUser("Eli"));
    day = "2026-01-15";
    EXPECT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
}

TEST_F(DiaryRowsTest, TimesOfTheRecord)
{
    // A missing or unreadable time falls back to 09:00 AM. The end is 30 minutes later but stays
    // within the day: 11:29 PM just reaches 11:59 PM, while 11:45 PM would pass midnight and is
    // held at 11:59 PM.
    const struct {
        QVariant stored;
        const char *start, *end;
    } cases[] = {{QVariant(), "09:00 AM", "09:30 AM"},      {"", "09:00 AM", "09:30 AM"},
                 {"soon", "09:00 AM", "09:30 AM"},         {"06:45 PM", "06:45 PM", "07:15 PM"},
                 {"11:29 PM", "11:29 PM", "11:59 PM"},     {"11:45 PM", "11:45 PM", "11:59 PM"}};
    int d = 1;
    for (const auto& c : cases) {
        const qint64 meal = addMeal("Snack", c.stored);
        // All these meals are called Snack, so each case gets a day of its own, 2026-02-01
        // onwards, and no earlier row can stand for the meal.
        QString day = QString("2026-02-%1").arg(d++, 2, 10, QChar('0'));
        const std::optional<int> key = AddCalendarRecord(day, QString::number(meal), "Snack");
        ASSERT_TRUE(key);
        EXPECT_EQ(row(*key)["starttime"].toString(), c.start) << c.stored.toString().toStdString();
        EXPECT_EQ(row(*key)["endtime"].toString(), c.end) << c.stored.toString().toStdString();
    }
    // No user_meals row: 09:00 AM; an empty day means the current date.
    QString day;
    const std::optional<int> key = AddCalendarRecord(day, "999", "Gone");
    ASSERT_TRUE(key);
    // The day used is handed back through the argument, so the caller knows where the row went.
    EXPECT_EQ(day, CurrentDate);
    EXPECT_EQ(row(*key)["Date"].toString(), CurrentDate);
    EXPECT_EQ(row(*key)["starttime"].toString(), "09:00 AM");
}

TEST_F(DiaryRowsTest, DefaultMealsComeOnceAndMealsGoByTheirTimeOfDay)
{
    const QString id = QString::number(user);
    EXPECT_TRUE(AddDefaultMeals(id));
    // The result tells whether meals were added; a user who already has some gets no more.
    EXPECT_FALSE(AddDefaultMeals(id));
    EXPECT_EQ(column(UserDb(), "SELECT meal || ' ' || dailypercent || ' ' || starttime || ' ' || Show FROM user_meals "
                               "ORDER BY meal_id"),
              (QVariantList{"Breakfast 20.0 07:00 AM 1", "Lunch 30.0 12:00 PM 1", "Supper 50.0 06:00 PM 1"}));
    // "06:00 PM" sorts before "07:00 AM" as text; a tie keeps the older meal first.
    addMeal("Tea", "12:00 PM");
    addMeal("Night", "11:00 PM");
    QStringList order;
    for (const UserMeal& m : MealsOfUser(id)) order << m.name;
    EXPECT_EQ(order, (QStringList{"Breakfast", "Lunch", "Tea", "Supper", "Night"}));
    // The check is made per user, so the first user's meals do not keep Eli from getting the
    // defaults.
    EXPECT_TRUE(AddDefaultMeals(QString::number(AddUser("Eli"))));
}

TEST_F(DiaryRowsTest, SearchMatchesBothTermsLiterallyOutsideCategory65)
{
    // Foods are found only through a category that exists and is not 65. The two foods added last
    // both contain the searched words and must still stay out.
    const qint64 poultry = addCategory("Poultry");
    Exec(ProgramDb(), "INSERT INTO food_groups (group_id, \"group\", \"type\") VALUES (65, 'Fast Foods', 'Foods')");
    for (const char* name : {"Chicken, breast, roasted", "Breast of chicken soup", "Chicken leg", "Juice 100% orange",
                             "Juice 100 orange", "Cookie_bar", "Cookiesbar", "Farmer's cheese"})
        addFood(poultry, name);
    addFood(65, "Chicken breast nuggets");
    addFood(999, "Chicken breast, no category");

    // Both words must occur, in whichever order and letter case. The characters % and _ stand for
    // themselves: as a wildcard, "e_b" would also find Cookiesbar, and "100%" would also find
    // "Juice 100 orange". Results come sorted by name, where a blank sorts before a comma, so
    // "Chicken leg" precedes "Chicken, breast, roasted".
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"chicken breast", {"Breast of chicken soup", "Chicken, breast, roasted"}},
        {"breast chicken", {"Breast of chicken soup", "Chicken, breast, roasted"}},
        {"  CHICKEN  ", {"Breast of chicken soup", "Chicken leg", "Chicken, breast, roasted"}},
        {"100%", {"Juice 100% orange"}},
        {"e_b", {"Cookie_bar"}},
        {"farmer's", {"Farmer's cheese"}},
        {"x' OR '1'='1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(SearchFoodsByName(c.text)), c.found) << c.text;
}

TEST_F(DiaryRowsTest, PickerListsCategoriesRecipesAndEverySavedMeal)
{
    const qint64 dinners = addCategory("Dinners", "Recipes");
    // The type is written in lower case here and still counts as a recipe category.
    addCategory("All", "recipes");
    Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES ('Untyped', NULL)");
    EXPECT_EQ(names(FoodCategories(true)), (QStringList{"All", "Dinners"}));
    // A category without a type is listed with the foods.
    EXPECT_TRUE(names(FoodCategories(false)).contains("Untyped"));
    EXPECT_FALSE(names(FoodCategories(false)).contains("Dinners"));
    // Sorted by name, Dinners comes after All, and its key is the group's id.
    EXPECT_EQ(FoodCategories(true).last().key, dinners);

    addRecipe("Stew", 4, "Dinners");
    addRecipe("Pie", 8, "Desserts");
    addRecipe("Mash", 2, "All");
    EXPECT_EQ(names(RecipesOfCategory(QString("Dinners"))), QStringList{"Stew"});
    // A category named "All" is a category like any other; no category lists every recipe.
    EXPECT_EQ(names(RecipesOfCategory(QString("All"))), QStringList{"Mash"});
    EXPECT_EQ(names(RecipesOfCategory(std::nullopt)), (QStringList{"Mash", "Pie", "Stew"}));

    const qint64 eli = AddUser("Eli");
    // A saved meal has no table of its own: it is a set of diary rows under SavedMealId and
    // SavedMealDate, held together by meal_name.
    addDiaryRow(SavedMealId, "Toast", SavedMealDate, {}, 1, "slice", {}, user, "Lunchbox");
    addDiaryRow(SavedMealId, "Tea", SavedMealDate, {}, 1, "cup", {}, user, "Lunchbox");
    addDiaryRow(SavedMealId, "Rice", SavedMealDate, {}, 1, "cup", {}, eli, "Eli's bowl");
    // The two Lunchbox rows give one name, and the names of all users are listed.
    EXPECT_EQ(SavedMealNames(), (QStringList{"Eli's bowl", "Lunchbox"}));
}

TEST_F(DiaryRowsTest, AFoodIsScaledFromItsReferencePortion)
{
    const qint64 g = addCategory("Various");
    // calories, protein, fat; fiber (5) left empty.
    const qint64 per100g = addFood(g, "Oats", 100, "grams", {{1, 380}, {2, 13}, {3, 7}, {5, QVariant()}});
    const qint64 perSlice = addFood(g, "Bread", 1, "slice", {{1, 80}});
    const qint64 perCup = addFood(g, "Milk", 1, "cup(s)", {{1, 120}});
    // Points are worked out as calories / 50 + fat / 12 - fiber / 5 and rounded: 250 / 50 + 10 /
    // 12 - 2 / 5 = 5.43, stored as 5.
    const qint64 unscored = addFood(g, "Cake", 100, "grams", {{1, 250}, {3, 10}, {5, 2}});
    // The last argument gives this food points of its own, which leaves the points of its diary
    // row empty.
    const qint64 scored = addFood(g, "Apple", 1, "each", {{1, 95}}, 3);
    // A reference amount of 0 leaves nothing to divide by, which the refused calls further down
    // rely on.
    const qint64 empty = addFood(g, "Nothing", 0, "grams", {{1, 10}});
    // Measures as typed or imported, with blanks around them.
    const qint64 perOunce = addFood(g, "Cheese", 1, "ounce(s) ", {{1, 100}, {3, 5}});
    // One ounce of a food given per 100 grams yields 170.1 of 600 calories, a factor of 0.2835. An
    // ounce is therefore 28.35 grams, and the grams column keeps one decimal of it.
    const qint64 perGram = addFood(g, "Nuts", 100, " Grams", {{1, 600}});

    const struct {
        qint64 food;
        // No portion means the food's own reference amount and measure.
        std::optional<FoodPortion> portion;
        double calories;
        const char *grams, *points;   // as stored ("" for none)
    } cases[] = {
        {per100g, FoodPortion{50, "grams"}, 190, "50", "4"},       // halved: 3.8 + 0.29 - 0 points
        {perSlice, FoodPortion{2, "slice"}, 160, "0", "3"},        // no unit: by the amounts
        {perCup, FoodPortion{2, "cup(s) "}, 240, "0", "5"},         // a volume weighs nothing here
        {perCup, FoodPortion{0.5, "pint(s)"}, 120, "0", "2"},       // a pint is two cups
        {unscored, FoodPortion{100, "grams"}, 250, "100", "5"},     // 5 + 0.833 - 0.4
        {scored, FoodPortion{1, "each"}, 95, "0", ""},              // its own points: none written
        {perOunce, std::nullopt, 100, "28.3", "2"},                 // its own portion, whatever blanks
        {perOunce, FoodPortion{2, "OUNCE(S)"}, 200, "56.7", "5"},
        {perGram, std::nullopt, 600, "100", "12"},
        {perGram, FoodPortion{1, "ounce(s)"}, 170.1, "28.3", "3"},
        {per100g, std::nullopt, 380, "100", "8"},                   // a drop: its own portion
    };
    for (const auto& c : cases) {
        const AddOutcome out = AddFoodToMeal(slot(), c.food, c.portion);
        ASSERT_EQ(out.result, AddOutcome::Written);
        // The row just written is the last one diary() returns, so each case checks its own row
        // while the earlier ones stay in place.
        const qint64 id = diary("auto_id").last().toLongLong();
        EXPECT_DOUBLE_EQ(diaryNutrient(id, 1).toDouble(), c.calories) << id;
        EXPECT_EQ(Scalar(UserDb(), "SELECT grams FROM daily_nutrition WHERE auto_id = ?", {id}).toString(), c.grams) << id;
        EXPECT_EQ(Scalar(UserDb(), "SELECT points FROM daily_nutrition WHERE auto_id = ?", {id}).toString(), c.points)
            << id;
    }
    const qint64 first = diary("auto_id").first().toLongLong();
    // Half of the 13 stored for 100 grams.
    EXPECT_DOUBLE_EQ(diaryNutrient(first, 2).toDouble(), 6.5);
    EXPECT_EQ(diaryNutrient(first, 5), 0.0);   // an empty value is logged as 0
    // The third case passed its measure with a blank at the end, and it is stored without it.
    EXPECT_EQ(diary("Measure")[2], "cup(s)");
    // The last case gave no portion, so the amount logged is the food's reference amount.
    EXPECT_EQ(diary("amount").last(), 100.0);
    EXPECT_EQ(diary("meal_id").first(), 5);
    EXPECT_EQ(diary("meal_name").first(), "Lunch");
    EXPECT_EQ(diary("\"Date\"").first(), "2026-03-05");
    EXPECT_EQ(diary("food_id").first(), per100g);
    EXPECT_EQ(diary("Name").first(), "Oats");

    // The same food twice gives two rows; a portion of nothing cannot be scaled.
    const int before = diaryRows();
    EXPECT_EQ(AddFoodToMeal(slot(), perSlice, FoodPortion{1, "slice"}).result, AddOutcome::Written);
    EXPECT_EQ(diaryRows(), before + 1);
    const AddOutcome none = AddFoodToMeal(slot(), empty, FoodPortion{1, "grams"});
    EXPECT_EQ(none.result, AddOutcome::CannotScale);
    // The outcome carries the food's name even when nothing was written, so a caller can say which
    // food failed.
    EXPECT_EQ(none.name, "Nothing");
    EXPECT_EQ(AddFoodToMeal(slot(), empty, std::nullopt).result, AddOutcome::CannotScale);
    EXPECT_EQ(AddFoodToMeal(slot(), 4242, FoodPortion{1, "grams"}).result, AddOutcome::NotFound);
    // The three refused calls left no row behind.
    EXPECT_EQ(diaryRows(), before + 1);
}

TEST_F(DiaryRowsTest, ARecipeIsLoggedInServingsOnceAMeal)
{
    // The nutrients are those of the whole recipe, which makes 4 servings: one serving has 800 / 4
    // = 200 calories and 40 / 4 = 10 of nutrient 2.
    const qint64 stew = addRecipe("Stew", 4, "Dinners", {{1, 800}, {2, 40}, {4, QVariant()}});
    // With 0 servings there is no size for one serving, so this recipe cannot be scaled.
    const qint64 air = addRecipe("Air", 0, "Dinners", {{1, 10}});
    AddOutcome out = AddRecipeToMeal(slot(), stew, 1);
    ASSERT_EQ(out.result, AddOutcome::Written);
    const qint64 id = diary("auto_id").last().toLongLong();
    EXPECT_EQ(diaryNutrient(id, 1), 200.0);
    EXPECT_EQ(diaryNutrient(id, 2), 10.0);
    EXPECT_EQ(diaryNutrient(id, 4), 0.0);
    EXPECT_EQ(diary("\"Type\" || ' ' || Measure || ' ' || food_id"), QVariantList{"recipe Servings " + QString::number(stew)});

    // Again in the same meal: the row takes the new amount; another meal gets its own.
    EXPECT_EQ(AddRecipeToMeal(slot(), stew, 2).result, AddOutcome::Written);
    EXPECT_EQ(diary("amount"), QVariantList{2.0});
    // Read through the same auto_id as before: the row was updated in place, to 2 servings of 200.
    EXPECT_EQ(diaryNutrient(id, 1), 400.0);
    EXPECT_EQ(AddRecipeToMeal(slot(6), stew, 1).result, AddOutcome::Written);
    EXPECT_EQ(diaryRows(), 2);

    EXPECT_EQ(AddRecipeToMeal(slot(), air, 1).result, AddOutcome::CannotScale);
    EXPECT_EQ(AddRecipeToMeal(slot(), 4242, 1).result, AddOutcome::NotFound);
    // The stored name is logged, whatever the list showed.
    Exec(ProgramDb(), "UPDATE recipe_titles SET recipe_name = ' Beef Stew ' WHERE recipe_id = ?", {stew});
    // Meal 7 has no row for this recipe yet, so a new one is written and takes the stored name,
    // without its blanks.
    EXPECT_EQ(AddRecipeToMeal(slot(7), stew, 1).result, AddOutcome::Written);
    EXPECT_EQ(diary("Name").last(), "Beef Stew");
    // One row for each of meals 5, 6 and 7; the two refused recipes wrote nothing.
    EXPECT_EQ(diaryRows(), 3);
}

TEST_F(DiaryRowsTest, ASavedMealCopiesOneUsersRows)
{
    const qint64 eli = AddUser("Eli");
    addDiaryRow(SavedMealId, "Rice", SavedMealDate, {{1, 200}}, 1, "cup", 4, eli, "Lunchbox");
    addDiaryRow(SavedMealId, "Toast", SavedMealDate, {{1, 80}}, 2, "slice", 1, user, "Lunchbox");
    // The name differs from the others in letter case only, so this row belongs to the same saved
    // meal and is copied along with Toast.
    addDiaryRow(SavedMealId, "Tea", SavedMealDate, {{1, 2}}, 1, "cup", 0, user, "lunchbox");
    addDiaryRow(SavedMealId, "Soup", SavedMealDate, {{1, 150}}, 1, "bowl", 2, eli, "Eli's bowl");

    // The current user's saved meal of the name, never Eli's too.
    AddOutcome out = AddSavedMealToMeal(slot(), "Lunchbox");
    EXPECT_EQ(out.result, AddOutcome::Written);
    EXPECT_EQ(out.rows, 2);
    // A WHERE condition that picks out the copies: the target user, day and meal of slot().
    const QString day = "user_id = ? AND \"Date\" = '2026-03-05' AND meal_id = 5";
    // The copies keep amount, measure and points but take the meal name of the slot, not that of
    // the saved meal.
    EXPECT_EQ(diary("Name || ' ' || amount || ' ' || Measure || ' ' || points || ' ' || meal_name", day, {user}),
              (QVariantList{"Toast 2.0 slice 1.0 Lunch", "Tea 1.0 cup 0.0 Lunch"}));
    // Another user's saved meal when the current user has none of the name.
    out = AddSavedMealToMeal(slot(), "Eli's bowl");
    // Soup was saved by Eli, yet its copy belongs to the current user.
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(diary("Name", day, {user}).last(), "Soup");
    EXPECT_EQ(AddSavedMealToMeal(slot(), "Nothing saved").result, AddOutcome::NotFound);
    // The saved meals themselves are left as they were.
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE meal_id = 9999"), 4);
}

TEST_F(DiaryRowsTest, TheDayLeavesOutSavedMealsAndAnotherDaysFoods)
{
    const qint64 a = addDiaryRow(5, "Toast", "2026-03-05");
    const qint64 b = addDiaryRow(6, "Soup", "2026-03-05");
    const qint64 c = addDiaryRow(5, "Tea", "2026-03-05");
    addDiaryRow(5, "Cake", "2026-03-06");
    addDiaryRow(SavedMealId, "Saved", SavedMealDate, {}, 1, "cup", {}, user, "Box");
    // This row lies on the queried day itself, so it is its meal id that keeps it out, not its
    // date.
    addDiaryRow(SavedMealId, "Saved", "2026-03-05", {}, 1, "cup", {}, user, "Box");
    const QString id = QString::number(user);
    auto keys = [](const QList<DiaryLine>& lines) {
        QList<qint64> out;
        for (const DiaryLine& l : lines) out << l.autoId;
        return out;
    };
    EXPECT_EQ(keys(DayFoods(id, "2026-03-05", 5)), (QList<qint64>{a, c}));
    // Meal 0 stands for the whole day.
    EXPECT_EQ(keys(DayFoods(id, "2026-03-05", 0)), (QList<qint64>{a, b, c}));
    // Asking for the very date that saved meals are stored under still gives none of them.
    EXPECT_TRUE(DayFoods(id, SavedMealDate, 0).isEmpty());
    EXPECT_TRUE(DayFoods(QString::number(AddUser("Eli")), "2026-03-05", 0).isEmpty());
}

TEST_F(DiaryRowsTest, ShownPointsWorkThemOutWhenNoneAreStored)
{
    // Stored points other than 0 are shown as they are. Otherwise they are worked out, as in 250 /
    // 50 + 12 / 12 - 5 / 5 = 5. Without calories the stored value stays, be it 0 or empty. The
    // result may be negative: 10 / 50 - 50 / 5 = -9.8, shown as -10.
    const struct {
        QVariant points, calories, fat, fiber, shown;
    } cases[] = {
        {0, 250, 12, 5, 5.0}, {QVariant(), 250, 12, 5, 5.0}, {3, 250, 12, 5, 3},
        {0, QVariant(), 12, 5, 0}, {QVariant(), QVariant(), 1, 1, QVariant()}, {0, 10, 0, 50, -10.0},
    };
    for (const auto& c : cases) {
        DiaryLine line;
        line.points = c.points;
        // The list starts at nutrient 1, so calories, fat and fiber, numbered 1, 3 and 5, sit at
        // positions 0, 2 and 4.
        line.nutrients = {c.calories, 0, c.fat, 0, c.fiber};
        EXPECT_EQ(ShownPoints(line), c.shown) << c.points.toString().toStdString() << " " << c.calories.toString().toStdString();
    }
}

} // namespace

namespace {

TEST(DiaryGoals, GoalLineAgainstAShareOfTheDay)
{
    // The goal shown is the day's goal times the share, 2000 * 0.2 = 400, and the difference is
    // goal minus intake, negative when over. A distance of up to 15 % of that goal is green, up to
    // 25 % yellow, and beyond that red, in both directions. Colours are written as blue, green,
    // red, so 0x8080FF is the red one. The share of the daily value ignores the meal's share: 13 /
    // 65 = 20 %.
    const struct {
        double intake, goal, share, dailyValue;
        const char *shownIntake, *shownGoal, *difference, *percentOfDv;
        qint64 color;
    } cases[] = {
        {460, 2000, 0.2, 0, "460", "400", "-60", "", 0x80FF80},    // 15 % over: green
        {464, 2000, 0.2, 0, "464", "400", "-64", "", 0x80FFFF},    // 16 %: yellow
        {504, 2000, 0.2, 0, "504", "400", "-104", "", 0x8080FF},   // 26 %: red
        {300, 2000, 0.2, 0, "300", "400", "100", "", 0x80FFFF},    // 25 % under: yellow
        {296, 2000, 0.2, 0, "296", "400", "104", "", 0x8080FF},    // 26 % under: red
        {0, 2000, 1, 0, "", "2000", "", "", 0xFFFFFF},             // nothing eaten: the goal alone
        {13, 0, 0.2, 65, "13", "", "", "20", 0xFFFFFF},            // no goal: % of DV still shown
        {13.5, 0, 1, 0, "13.5", "", "", "", 0xFFFFFF},             // no daily value: no % of DV
        {10, 2000, 0.01, 0, "10", "20", "10", "", 0x8080FF},       // a meal of 0 %: 1 % of the day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intake);
        const GoalCells cells = GoalLine(c.intake, c.goal, c.share, c.dailyValue);
        EXPECT_EQ(cells.intake, c.shownIntake);
        EXPECT_EQ(cells.goal, c.shownGoal);
        EXPECT_EQ(cells.difference, c.difference);
        EXPECT_EQ(cells.percentOfDv, c.percentOfDv);
        EXPECT_EQ(cells.color, c.color);
    }
    // The whole day has share 1 whatever percentage is passed with it.
    EXPECT_DOUBLE_EQ(MealShare(true, 20), 1);
    EXPECT_DOUBLE_EQ(MealShare(false, 20), 0.2);
    // A percentage of 0 or none becomes 1 %, which keeps the meal's goal above zero.
    EXPECT_DOUBLE_EQ(MealShare(false, 0), 0.01);
    EXPECT_DOUBLE_EQ(MealShare(false, std::nullopt), 0.01);
}

TEST(DiaryGoals, EnergySplitRoundsEachShareOnItsOwn)
{
    // Grams count 4 calories for protein and carbs and 9 for fat. For 30, 10 and 50 grams that is
    // 120, 90 and 200 of 410, or 29, 22 and 49 %. Since each share is rounded alone, the sum can
    // miss 100: 30 grams of each give 24 + 53 + 24 = 101. No grams at all give three zeros.
    const struct {
        double p, f, c, protein, fat, carbs;
    } cases[] = {{30, 10, 50, 29, 22, 49}, {30, 30, 30, 24, 53, 24}, {0, 0, 0, 0, 0, 0}, {0, 10, 0, 0, 100, 0}};
    for (const auto& c : cases) {
        const EnergySplit split = EnergySplitOf(c.p, c.f, c.c);
        EXPECT_EQ(split.protein, c.protein);
        EXPECT_EQ(split.fat, c.fat);
        EXPECT_EQ(split.carbs, c.carbs);
    }
}

} // namespace

TEST_F(DiaryRowsTest, IntakeSumsAMealOrTheWholeDayAndGoalsAreTheUsersFirstRow)
{
    const QString me = QString::number(user);
    addDiaryRow(5, "Egg", "2026-03-05", {{3, 10.4}});
    // The empty value for nutrient 1 adds 0 to the sum and does not spoil it.
    addDiaryRow(5, "Ham", "2026-03-05", {{3, 10.4}, {1, QVariant()}});
    addDiaryRow(6, "Rice", "2026-03-05", {{3, 2.5}});
    // On the same day but under SavedMealId, so its 100 must not show up in the day's sum.
    addDiaryRow(SavedMealId, "Saved", "2026-03-05", {{3, 100}});
    addDiaryRow(5, "Other day", "2026-03-06", {{3, 100}});
    const NutrientSums breakfast = NutrientIntake(me, "2026-03-05", 5);
    EXPECT_EQ(breakfast.rows, 2);
    EXPECT_DOUBLE_EQ(breakfast.at(3), 20.8);
    EXPECT_DOUBLE_EQ(breakfast.at(1), 0);
    const NutrientSums day = NutrientIntake(me, "2026-03-05", 0);
    EXPECT_EQ(day.rows, 3);
    // Egg and Ham give 20.8 and Rice 2.5, together 23.3.
    EXPECT_DOUBLE_EQ(day.at(3), 23.3);
    // The row count is what tells a day without foods from one whose foods add up to 0.
    EXPECT_EQ(NutrientIntake(me, "2026-03-07", 0).rows, 0);

    EXPECT_FALSE(UserNutrientGoals(me));
    Exec(UserDb(), QString("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, 2000)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, 1)), {user});
    // A second row for the same user, with another value, shows that the first one is used.
    Exec(UserDb(), QString("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, 9)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, 1)), {user});
    const auto goals = UserNutrientGoals(me);
    ASSERT_TRUE(goals);
    // Goals are counted from 0, so nutrient 1 is at position 0, whereas NutrientSums above is
    // asked by the nutrient's own number.
    EXPECT_DOUBLE_EQ(goals->at(0), 2000);
    EXPECT_DOUBLE_EQ(goals->at(1), 0);

    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    Exec(UserDb(), "UPDATE user_meals SET dailypercent = 30 WHERE meal_id = ?", {lunch});
    EXPECT_EQ(MealDailyPercent(me, lunch), 30.0);
    // A meal that does not exist gives no value, which MealShare then takes as 1 %.
    EXPECT_FALSE(MealDailyPercent(me, lunch + 1));
}

TEST_F(DiaryRowsTest, DeletingAFoodTakesOnlyItsRowAndTheLastTakesTheMealsCalendarRow)
{
    const QString me = QString::number(user);
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    const QString day = "2026-03-05";
    const qint64 first = addDiaryRow(lunch, "Apple", day);
    const qint64 second = addDiaryRow(lunch, "Apple", day);   // the same food twice
    const qint64 elsewhere = addDiaryRow(lunch + 1, "Apple", day);
    // AddCalendarRecord needs a string it may change, so it gets a copy of the constant day.
    QString d = day;
    const std::optional<int> key = AddCalendarRecord(d, QString::number(lunch), "Lunch");
    ASSERT_TRUE(key);
    QList<int> removed;
    const QMetaObject::Connection c = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowRemoved,
                                                       [&](int k) { removed << k; });

    // The Totals tab and another meal's row change nothing.
    EXPECT_EQ(DeleteMealFoods(me, day, 0, first).rows, 0);
    // The row exists, but in another meal; the id alone is not enough to delete it.
    EXPECT_EQ(DeleteMealFoods(me, day, lunch, elsewhere).rows, 0);
    EXPECT_FALSE(DiaryLineOf(me, day, 0, first));
    ASSERT_TRUE(DiaryLineOf(me, day, lunch, second));

    DeleteOutcome out = DeleteMealFoods(me, day, lunch, first);
    EXPECT_EQ(out.rows, 1);
    // Key 0 means no calendar row was removed: the second Apple still keeps the meal on that day.
    EXPECT_EQ(out.calendarKey, 0);
    EXPECT_EQ(diary("auto_id"), (QVariantList{second, elsewhere}));
    EXPECT_EQ(calendarRows(), 1);

    out = DeleteMealFoods(me, day, lunch, second);
    // With the last food gone the calendar row goes too, and its key is both returned and
    // announced by rowRemoved.
    EXPECT_EQ(out.calendarKey, *key);
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_EQ(removed, QList<int>{*key});
    EXPECT_EQ(diary("auto_id"), QVariantList{elsewhere});
    QObject::disconnect(c);
}

TEST_F(DiaryRowsTest, DeletingAMealsFoodsKeepsTwoCalendarRowsAndFailsWhole)
{
    const QString me = QString::number(user);
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    const QString day = "2026-03-05";
    addDiaryRow(lunch, "Apple", day);
    addDiaryRow(lunch, "Pear", day);
    CalendarValues values;
    values.date = day;
    values.activity = Activity::Nutrition;
    values.name = "Lunch";
    values.category = QString::number(lunch);
    // AddCalendarRow inserts without looking for an existing row, unlike AddCalendarRecord, which
    // is how the meal gets two rows here.
    AddCalendarRow(user, values);
    AddCalendarRow(user, values);

    // Food id 0 means all foods of the meal.
    EXPECT_EQ(DeleteMealFoods(me, day, lunch, 0).rows, 2);
    EXPECT_EQ(calendarRows(), 2) << "two rows of one meal both stay";

    addDiaryRow(lunch, "Apple", day);
    // Brings the meal back to one calendar row, so that the next delete does reach the calendar
    // and runs into the trigger.
    Exec(UserDb(), "DELETE FROM calendar WHERE \"key\" = (SELECT MAX(\"key\") FROM calendar)");
    // A failing calendar delete keeps the food as well.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE DELETE ON calendar BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(DeleteMealFoods(me, day, lunch, 0), Failure);
    // The food and the calendar row are deleted in one transaction, so the refused second step
    // brings the food back.
    EXPECT_EQ(diaryRows(), 1);
    EXPECT_EQ(calendarRows(), 1);
}

TEST_F(DiaryRowsTest, SaveMealDetailsKeepsTheTimesWhenNoneIsGiven)
{
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    const QString me = QString::number(user);
    // No calendar row exists yet, so one is added with the meal's own time and an end 30 minutes
    // later.
    const int key = SaveMealDetails(me, "2026-03-05", lunch, "Lunch", std::nullopt, "  soup ", false);
    EXPECT_EQ(row(key)["starttime"].toString(), "12:00 PM");
    EXPECT_EQ(row(key)["endtime"].toString(), "12:30 PM");
    // The same key comes back: the existing row is updated, not joined by a second one.
    EXPECT_EQ(SaveMealDetails(me, "2026-03-05", lunch, "Lunch", QString("01:00 PM"), "", true), key);
    EXPECT_EQ(row(key)["starttime"].toString(), "01:00 PM");
    // A time given by the caller is used as both start and end.
    EXPECT_EQ(row(key)["endtime"].toString(), "01:00 PM");
    EXPECT_EQ(calendarRows(), 1);
}

TEST_F(DiaryRowsTest, DeletingAMealLandsWholeOrNotAtAll)
{
    const QString me = QString::number(user);
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    addDiaryRow(lunch, "Soup", "2026-03-05");
    QString day = "2026-03-05";
    ASSERT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    EXPECT_TRUE(MealHasFoods(me, lunch));
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE DELETE ON user_meals BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger refuses only the user_meals row, so the foods and the calendar row can be intact
    // afterwards only if all three deletes stand or fall together.
    EXPECT_THROW(DeleteUserMeal(me, lunch), Failure);
    EXPECT_EQ(diaryRows(), 1);
    EXPECT_EQ(calendarRows(), 1);
    Exec(UserDb(), "DROP TRIGGER refuse");
    // Without the trigger the same call goes through and takes the meal's foods and calendar row
    // along.
    DeleteUserMeal(me, lunch);
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_FALSE(MealHasFoods(me, lunch));
}

TEST_F(DiaryRowsTest, SavingAMealReplacesTheUsersOwnOrNothing)
{
    const QString me = QString::number(user);
    const qint64 other = AddUser("Sam");
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    addDiaryRow(SavedMealId, "Old", SavedMealDate, {}, 1, "cup", {}, user, "Box");
    // The same name under another user; it has to survive both the saving and the deleting below.
    addDiaryRow(SavedMealId, "Sams", SavedMealDate, {}, 1, "cup", {}, other, "Box");
    addDiaryRow(lunch, "Rice", "2026-03-05", {{1, 200}}, 2, "cup");

    // No foods in the meal, the Totals tab, a failing insert: the old one stays.
    EXPECT_EQ(SaveMealAs(me, "2026-03-06", lunch, "Box"), 0);
    // Meal 0 is the Totals tab, which cannot be saved as a meal even though the day has foods.
    EXPECT_EQ(SaveMealAs(me, "2026-03-05", 0, "Box"), 0);
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_nutrition BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SaveMealAs(me, "2026-03-05", lunch, "Box"), Failure);
    Exec(UserDb(), "DROP TRIGGER refuse");
    // The insert was refused, and the row it was to replace is still there, so replacing is all or
    // nothing.
    EXPECT_EQ(diary("Name", "meal_name = 'Box'"), (QVariantList{"Old", "Sams"}));

    EXPECT_EQ(SaveMealAs(me, "2026-03-05", lunch, "Box"), 1);
    // Old was removed and Rice added as the newest row, hence after Sams.
    EXPECT_EQ(diary("Name", "meal_name = 'Box'"), (QVariantList{"Sams", "Rice"}));
    EXPECT_EQ(diary("amount", "meal_name = 'Box' AND user_id = ?", {user}), QVariantList{2});
    EXPECT_EQ(SavedMealNames(), QStringList{"Box"});

    // Deleting takes the current user's rows only.
    EXPECT_EQ(DeleteSavedMeal(me, "Box"), 1);
    EXPECT_EQ(diary("Name", "meal_name = 'Box'"), QVariantList{"Sams"});

    // A name in another letter case of any script is the same saved meal.
    addDiaryRow(SavedMealId, "Old", SavedMealDate, {}, 1, "cup", {}, user, "Äpfel");
    // SQLite by itself folds the case of ASCII letters only, so a plain NOCASE comparison would
    // not see Ä and ä as equal and would leave the Old row behind.
    EXPECT_EQ(SaveMealAs(me, "2026-03-05", lunch, "äPFEL"), 1);
    // The replaced rows take the spelling given last.
    EXPECT_EQ(diary("Name || ' ' || meal_name", "meal_id = ? AND user_id = ?", {SavedMealId, user}),
              QVariantList{"Rice äPFEL"});
}

TEST_F(DiaryRowsTest, PastesCopyTheCopiedRowsAndMakeSureOfTheCalendarRow)
{
    const QString me = QString::number(user);
    const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    addDiaryRow(breakfast, "Milk", "2026-03-04", {{1, 100}}, 1, "cup");
    // Two rows of one food on one day, told apart only by auto_id and by their amounts, 1 and 2.
    const qint64 second = addDiaryRow(breakfast, "Milk", "2026-03-04", {{1, 200}}, 2, "cup");
    const MealSlot target{me, "2026-03-05", lunch, "Lunch"};

    // Exactly the copied line, of two of the same food.
    EXPECT_EQ(PasteDiaryLine(target, second), 1);
    // Amount 2 shows that the second Milk was copied and not the first.
    EXPECT_EQ(diary("amount", "\"Date\" = '2026-03-05'"), QVariantList{2});
    // The paste also gave the target meal its calendar row, which no earlier step had created.
    EXPECT_EQ(calendarRows(), 1);
    // Gone: nothing pasted, the row stays one.
    Exec(UserDb(), "DELETE FROM daily_nutrition WHERE auto_id = ?", {second});
    // A line is copied from the diary at the moment of pasting, so one deleted since then has
    // nothing to give.
    EXPECT_EQ(PasteDiaryLine(target, second), 0);
    EXPECT_EQ(calendarRows(), 1);
    // Nor does it give a day without foods a row for the empty meal.
    EXPECT_EQ(PasteDiaryLine({me, "2026-03-07", lunch, "Lunch"}, second), 0);
    // Here it is the source day that has no foods; the target day must not get a calendar row
    // either.
    EXPECT_EQ(PasteMealLines({me, "2026-03-07", lunch, "Lunch"}, "2026-03-01", breakfast), 0);
    EXPECT_EQ(calendarRows(), 1);

    // A meal: the target user's rows of that meal and day, in order.
    EXPECT_EQ(PasteMealLines(target, "2026-03-04", breakfast), 1);
    EXPECT_EQ(diary("amount", "\"Date\" = '2026-03-05'"), (QVariantList{2, 1}));
    const MealSlot someoneElse{QString::number(AddUser("Sam")), "2026-03-05", lunch, "Lunch"};
    // The source rows are looked up under the target's user, and Sam has none on that day.
    EXPECT_EQ(PasteMealLines(someoneElse, "2026-03-04", breakfast), 0);
    // Nothing goes into the whole day or a saved meal.
    EXPECT_EQ(PasteMealLines({me, "2026-03-05", 0, "Totals"}, "2026-03-04", breakfast), 0);
    // One Milk left on 4 March and the two pasted on 5 March.
    EXPECT_EQ(diaryRows(), 3);
}
