// The scheduled-nutrition step: the meal mapping, the diary lines and the
// meals' calendar rows, and a second run.
#include "ImportFixture.h"

#include "importprev/DiaryImport.h"

using namespace qv;
using qv::test::ImportTest;

namespace {

// Checks that the diary step turns old diary lines into rows of the current user's diary, with one
// calendar row per meal and day. SetUp makes a current user, the old user 7 with empty log tables,
// and exactly three current meals. A test then adds old meals and lines with oldMeal and oldLine,
// runs ImportNutrition on a new session, and reads the result back through mealId and the row
// counters. Old rows have to be written before the run that should see them.
class DiaryImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the folder that startLogImport writes the old user
        // database into.
        ImportTest::SetUp();
        startLogImport();
        // The meals start from a known list of three, so that name matches, new meal ids and start
        // times depend on no other rows of this user.
        Exec(UserDb(), "DELETE FROM user_meals WHERE user_id = ?", {user()});
        for (const auto& [name, time] : {std::pair{"Breakfast", "07:00 AM"}, std::pair{"Lunch", "12:30 PM"},
                                         std::pair{"Snack 1", "03:00 PM"}})
            Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (?, ?, ?, 1)", {user(), name, time});
    }
    // The binary comparison keeps "lunch", "Lunch" and " Lunch" apart, which the FindMeal test
    // needs to tell an added meal from a found one. A name that has no row reads as 0.
    qint64 mealId(const QString& name)
    {
        return userValue("SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ? COLLATE BINARY", {user(), name})
            .toLongLong();
    }
    void oldMeal(int id, const QString& name, int oldUser = 7)
    {
        oldRow("user_Meals", {{"user_id", oldUser}, {"meal_id", id}, {"meal", name}});
    }
    // The defaults describe a line that should be imported: old user 7, given as text, a date with
    // a time part, and a measure with blanks around it that must be trimmed. Other tests change
    // just the argument they are about.
    void oldLine(int meal, const QString& name, const QString& date = "2014-03-12 00:00:00", const QVariant& oldUser = "7",
                 double amount = 1, const QString& measure = " cup ")
    {
        // Several values are here to be told apart after the import. The food id 999 must not be
        // carried over, Sucrose and Serine are 9 so that a stored 0 proves they were not copied,
        // and the columns left out, such as Protein, stay Null.
        oldRow("daily_nutrition", {{"user_id", oldUser}, {"meal_id", meal}, {"date", date}, {"Name", name},
                                   {"food_id", 999}, {"amount", amount}, {"Measure", measure}, {"points", 2},
                                   {"calories", 95}, {"Fat-Monounsaturated", 1.5}, {"VitaminA", 3}, {"VitaminK", 4},
                                   {"Manganese", 0.25}, {"Sucrose", 9}, {"Serine", 9}, {"GlycemicLoad", 6}});
    }
    int diaryRows() { return userRows("SELECT COUNT(*) FROM daily_nutrition WHERE user_id = ?", {user()}); }
    // Filtering on the activity keeps other calendar rows, such as an appointment, out of the
    // count.
    int nutritionRows() { return userRows("SELECT COUNT(*) FROM calendar WHERE User_ID = ? AND activity = 'Nutrition'", {user()}); }
};

TEST_F(DiaryImportTest, FindMeal)
{
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (?, 'Dinner', '06:00 PM', 1)", {user()});
    MealMap meals(user());
    // One character less or more than the stored name still finds the existing meal, so neither
    // this nor the next lookup adds a row.
    EXPECT_EQ(meals.FindMeal("Snack1"), mealId("Snack 1"));
    EXPECT_EQ(meals.FindMeal("Lunchh"), mealId("Lunch"));
    EXPECT_EQ(meals.FindMeal("Lunch"), mealId("Lunch"));
    const qint64 lower = meals.FindMeal("lunch");   // case counts: a meal of its own
    EXPECT_NE(lower, mealId("Lunch"));
    EXPECT_EQ(lower, mealId("lunch"));
    const qint64 spaced = meals.FindMeal(" Lunch");
    EXPECT_EQ(spaced, mealId(" Lunch"));
    EXPECT_EQ(meals.FindMeal(" Lunch"), spaced);   // added once
    // The two are "lunch" and " Lunch". The near matches and the repeated lookup are not counted.
    EXPECT_EQ(meals.added(), 2);
    // An added meal gets a fixed start time and is shown. The time is not taken from the similar
    // "Lunch", which starts at 12:30 PM.
    EXPECT_EQ(userValue("SELECT starttime FROM user_meals WHERE meal_id = ?", {spaced}), "09:30 AM");
    EXPECT_EQ(userValue("SELECT Show FROM user_meals WHERE meal_id = ?", {spaced}).toInt(), 1);
}

TEST_F(DiaryImportTest, LinesMealRowsAndValues)
{
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount) VALUES (1, 'Apple', 1)");
    // The old line says "Mac & Cheese", so it can find this food only if "&" is read as "and" for
    // the lookup.
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount) VALUES (1, 'Mac and Cheese', 1)");
    const qint64 apple = Scalar(ProgramDb(), "SELECT food_id FROM foods WHERE Name = 'Apple'").toLongLong();
    const qint64 mac = Scalar(ProgramDb(), "SELECT food_id FROM foods WHERE Name = 'Mac and Cheese'").toLongLong();
    // A note named "Lunch" on the day does not stand for the meal.
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2014-03-12', 'Appointment', 'Lunch')",
         {user()});
    oldMeal(1, "Lunch");
    // The current user has no such meal, so the import has to add it before the Soup line can be
    // stored.
    oldMeal(2, "Supper");
    oldMeal(3, "Theirs", 8);
    oldLine(1, " apple ");
    oldLine(1, "Mac & Cheese");
    oldLine(1, "Crème brûlée d'été");
    oldLine(2, "Soup", "2014-03-13 00:00:00");
    oldLine(3, "Not mine");                                // a meal of another old user
    oldLine(9, "No meal");                                 // a meal the old user lacks
    oldLine(1, "Other user", "2014-03-12 00:00:00", "8");
    oldLine(1, "Text id", "2014-03-14 00:00:00", "07");   // the old id is text, read by its number
    oldLine(1, "Bad date", "never");

    const StepResult r = ImportNutrition(session());
    ASSERT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    // The five are apple, Mac & Cheese, Crème brûlée d'été, Soup and Text id. The lines with a
    // foreign meal, a missing meal or another user are dropped without a warning; the unreadable
    // date gives the single warning.
    EXPECT_EQ(r.added, 5);
    EXPECT_EQ(diaryRows(), 5);
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains("date cannot be read"));
    // Six, not five: the line with the bad date is counted as found, though it is not added.
    EXPECT_EQ(lines.last(), "6 Nutrition items found.");
    // Progress lines are put in front, so the first one belongs to the last line added and the
    // count ends up at the bottom.
    EXPECT_EQ(lines.first(), "Adding Text id on 14-Mar-14");

    const qint64 lunch = mealId("Lunch"), supper = mealId("Supper");
    ASSERT_GT(supper, 0);
    EXPECT_EQ(userValue("SELECT starttime FROM user_meals WHERE meal_id = ?", {supper}), "09:30 AM");
    // One row per meal and day: category the meal id, start the meal's time.
    EXPECT_EQ(nutritionRows(), 3);
    // The category is compared as text because the meal id is stored there as a string. The count
    // of 1 also shows that the appointment named "Lunch" did not keep the meal's own row from
    // being added.
    EXPECT_EQ(userRows("SELECT COUNT(*) FROM calendar WHERE User_ID = ? AND activity = 'Nutrition' AND \"Date\" = '2014-03-12' "
                       "AND Name = 'Lunch' AND category = ? AND starttime = '12:30 PM'",
                       {user(), QString::number(lunch)}),
              1);
    EXPECT_EQ(userValue("SELECT starttime FROM calendar WHERE activity = 'Nutrition' AND Name = 'Supper'"), "09:30 AM");

    // Finds a line by its stored name, so looking up "apple" also proves that the blanks of "
    // apple " are gone. The column is quoted since names such as "Vitamin A" contain a blank.
    const auto line = [&](const QString& name, const QString& column) {
        return userValue("SELECT \"" + column + "\" FROM daily_nutrition WHERE Name = ?", {name});
    };
    EXPECT_EQ(line("apple", "food_id").toLongLong(), apple);
    // The line keeps its "&"; only the lookup of the food uses the other spelling.
    EXPECT_EQ(line("Mac & Cheese", "food_id").toLongLong(), mac);
    // No food matches, so the line is kept with food id 0 and not with the old 999.
    EXPECT_EQ(line("Crème brûlée d'été", "food_id").toLongLong(), 0);
    EXPECT_EQ(line("apple", "meal_id").toLongLong(), lunch);
    EXPECT_EQ(line("apple", "meal_name"), "Lunch");
    EXPECT_EQ(line("apple", "Date"), "2014-03-12");
    EXPECT_EQ(line("apple", "Measure"), "cup");
    EXPECT_EQ(line("apple", "amount").toDouble(), 1);
    EXPECT_EQ(line("apple", "points").toDouble(), 2);
    EXPECT_EQ(line("apple", "grams").toDouble(), 0);
    EXPECT_EQ(line("apple", "Calories").toDouble(), 95);
    // The current column is spelled differently from the old "Fat-Monounsaturated", so the value
    // arrives only through the rename list.
    EXPECT_EQ(line("apple", "Fat-Mononsaturated").toDouble(), 1.5);
    EXPECT_EQ(line("apple", "Vitamin A").toDouble(), 3);
    EXPECT_EQ(line("apple", "Vitamin K").toDouble(), 4);
    EXPECT_EQ(line("apple", "Manganese").toDouble(), 0.25);
    EXPECT_EQ(line("apple", "Glycemic Load").toDouble(), 6);
    EXPECT_EQ(line("apple", "Sucrose").toDouble(), 0);   // zeroed, the old value is not read
    EXPECT_EQ(line("apple", "Serine").toDouble(), 0);
    EXPECT_EQ(line("apple", "Proline").toDouble(), 0);
    EXPECT_EQ(line("apple", "Protein").toDouble(), 0);   // a Null old value
}

TEST_F(DiaryImportTest, SecondRunAddsOnlyWhatIsNew)
{
    oldMeal(1, "Lunch");
    oldLine(1, "Apple");
    oldLine(1, "Apple");   // two identical lines: two rows, once
    oldLine(1, "Pear");
    ASSERT_TRUE(ImportNutrition(session()).ok());
    EXPECT_EQ(diaryRows(), 3);
    // The second session knows nothing of the first, so what is already there must be recognised
    // from the database.
    const StepResult again = ImportNutrition(session());
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.added, 0);
    // Both identical Apple lines count as present, as does Pear: 2 + 1 = 3.
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(diaryRows(), 3);
    EXPECT_EQ(nutritionRows(), 1);

    oldLine(1, "Apple", "2014-03-12 00:00:00", "7", 2);   // another amount: a line of its own
    // The three earlier lines are skipped again and only the one with amount 2 is new, which makes
    // 3 + 1 = 4 rows.
    EXPECT_EQ(ImportNutrition(session()).added, 1);
    EXPECT_EQ(diaryRows(), 4);
}

TEST_F(DiaryImportTest, AFailureLeavesNothing)
{
    oldMeal(1, "Lunch");
    oldMeal(2, "Brunch");
    // Food 3 uses Brunch, a meal the current user lacks, so the meal is added before Food 4 fails
    // and the rollback has a meal to undo as well.
    for (int i = 1; i <= 5; ++i) oldLine(i == 3 ? 2 : 1, "Food " + QString::number(i));
    // A temporary trigger is seen only by the connection that made it, so it works here because
    // the import writes through the same UserDb() connection. It lets Foods 1 to 3 in and refuses
    // the fourth.
    Exec(UserDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.daily_nutrition WHEN NEW.Name = 'Food 4' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const StepResult r = ImportNutrition(session());
    Exec(UserDb(), "DROP TRIGGER temp.refuse");
    EXPECT_FALSE(r.ok());
    // The message must lead to the failing row: step, old file, table, row number and food name,
    // followed by the database's own text.
    EXPECT_TRUE(r.failure.startsWith("Error Importing Nutrition : qvu.mdb, table daily_nutrition, row 4 (\"Food 4\"): "))
        << r.failure.toStdString();
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(nutritionRows(), 0);
    EXPECT_EQ(mealId("Brunch"), 0);   // the meal it added went back too
}

} // namespace
