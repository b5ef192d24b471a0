// The day panel's rows and figures, without the window.
#include "calendar/DayPanelRows.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QSqlQuery>

using namespace qv;
using qv::test::QvTest;

namespace {

// The week figures rely on the weekday: this week runs up to Saturday the 21st, and the 14th
// belongs to the week before.
const QDate Mar15(2026, 3, 15);   // a Sunday

// The helpers insert raw rows for user 1, and food can also write for another user. Their defaults
// let a call name just the values its test is about.
class DayPanelRowsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // Sets the id directly without adding a user row, so tests that need units or targets
        // insert their own User_Info.
        CurrentUserId = QStringLiteral("1");
    }
    // Water comes before protein, fat and carbs in the parameters but last in the insert, so keep
    // the two orders apart when adding a column. Meal 9999 is the number the tests give to saved
    // dishes, which the day's sums leave out.
    void food(const QString& day, const QString& name, double calories, int meal = 1, double amount = 0,
              const QString& measure = QString(), double water = 0, double protein = 0, double fat = 0, double carbs = 0,
              int user = 1)
    {
        Exec(UserDb(),
             "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\", \"Protein\", "
             "\"Fat\", \"Carbs\", \"Water\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {user, day, meal, name, amount, measure, calories, protein, fat, carbs, water});
    }
    void weighIn(const QString& day, double weight, double goal, double bmr, double target)
    {
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals) VALUES (1, ?, ?, ?, ?, ?)",
             {day, weight, goal, bmr, target});
    }
    // Burned calories are stored on a calendar row, so a call also makes its day one that has
    // calendar rows. The expenditure graph depends on that.
    void burned(const QString& day, double calories)
    {
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, cals_burned) VALUES (1, ?, 'Exercise', ?)",
             {day, calories});
    }
    // Distance is a QVariant so that a test can store unreadable text as well as a number. Without
    // a heart rate the column is NULL.
    void cardio(const QString& day, const QVariant& distance, const QString& unit, const QString& duration,
                const QVariant& avghr = QVariant())
    {
        Exec(UserDb(),
             "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration, avghr) VALUES (1, ?, ?, ?, ?, ?)",
             {day, distance, unit, duration, avghr});
    }
    // Sets is a QVariant so that it can be left NULL, which must not be confused with a stored
    // number.
    void lift(const QString& day, const QVariant& sets, double reps, double weight)
    {
        Exec(UserDb(), "INSERT INTO Daily_Weights (User_ID, \"Date\", Sets, reps, weight) VALUES (1, ?, ?, ?, ?)",
             {day, sets, reps, weight});
    }
};

// A base case whose net is 2200.4 - 1700 - 300 = 200.4. The edge cases below copy it and change
// one or two fields, so new values here shift their expected texts too.
CalorieStatusInput WorkedExample()
{
    CalorieStatusInput in;
    in.eaten = 2200.4;
    in.hasGoalRow = true;
    in.targetburn = 500.0;
    in.hasWeighIn = true;
    in.weight = 180.0;
    in.weightgoal = 170.0;
    in.BMR = 1700.0;
    in.targetcals = 2000.0;
    in.burned = 300;
    return in;
}

TEST_F(DayPanelRowsTest, CalorieStatusOfTheWorkedExample)
{
    const CalorieStatus s = ComputeCalorieStatus(WorkedExample());
    EXPECT_EQ(s.lblCalGoal, "2000");
    EXPECT_EQ(s.lblCalsIn, "2200 calories consumed");
    // More was eaten than the goal of 2000, and the remainder stops at 0 instead of going
    // negative.
    EXPECT_EQ(s.lblCalsRemaining, "0 calories remaining");
    EXPECT_EQ(s.lblBMR, "1700");
    EXPECT_EQ(s.lblCalsBurned, "300");
    EXPECT_EQ(s.netCaption, "= Calorie Gain");
    // The net keeps its decimal, unlike the calories eaten. The weight fits 3500 calories to a
    // pound: 200.4 / 3500 = 0.057, shown as 0.06.
    EXPECT_EQ(s.lblCalsNet, "200.4 (0.06 lbs)");
    EXPECT_EQ(s.lblExerciseGoal, "500");
    EXPECT_EQ(s.lblExerciseCalsBurned, "300 calories burned");
    EXPECT_EQ(s.lblexercisecalsremaining, "200 calories remaining");
    EXPECT_EQ(s.lblcurrentweight, "180 lbs current weight");
    EXPECT_EQ(s.lblGoalWeight, "170");
    EXPECT_EQ(s.lblweightdiff, "10 lbs remaining");
    // The bar is the goal as a percentage of the current weight: 170 / 180 = 94.44.
    EXPECT_NEAR(s.barWeight, 94.44, 0.01);
    EXPECT_EQ(s.barCalsMax, 2000);
    // The bar's value may pass its maximum of 2000; it is not cut down to it.
    EXPECT_EQ(s.barCals, 2200);
    EXPECT_EQ(s.barExerciseMax, 500);
}

TEST_F(DayPanelRowsTest, CalorieStatusEdgeCases)
{
    // With nothing eaten or burned the net is -1500. The text shows it without a sign, so the
    // caption has to say that it is a loss.
    CalorieStatusInput bmrOnly;
    bmrOnly.hasWeighIn = true;
    bmrOnly.BMR = 1500.0;
    struct {
        const char* unit;
        // The unit is compared with regard to case. "lbs" gives 1500 / 3500 = 0.43, while "LBS"
        // gets the kilogram figure 0.19 and still shows its own text.
        const char* net;
    } units[] = {{"lbs", "1500 (0.43 lbs)"}, {"kg", "1500 (0.19 kg)"}, {"LBS", "1500 (0.19 LBS)"}};
    for (const auto& u : units) {
        bmrOnly.unit = u.unit;
        const CalorieStatus s = ComputeCalorieStatus(bmrOnly);
        EXPECT_EQ(s.lblCalsNet, u.net);
        EXPECT_EQ(s.lblCalsIn, "0 calories consumed");
        EXPECT_EQ(s.netCaption, "= Calorie Loss");
    }

    CalorieStatusInput even;   // n = 0
    even.eaten = 300;
    even.burned = 300;
    // A net of exactly 0 falls on the side of the loss.
    EXPECT_EQ(ComputeCalorieStatus(even).netCaption, "= Calorie Loss");
    EXPECT_EQ(ComputeCalorieStatus(even).lblCalsNet, "0 (0 lbs)");

    // Left to eat and to burn: reaching a goal exactly leaves nothing.
    struct {
        double eaten;
        // 1999.6 leaves 0.4, which rounds to 0, and 2001 would leave -1, which is raised to 0.
        const char* left;
    } eats[] = {{2000, "0 calories remaining"}, {2001, "0 calories remaining"}, {1999.6, "0 calories remaining"},
                {1500, "500 calories remaining"}};
    for (const auto& e : eats) {
        CalorieStatusInput in = WorkedExample();
        in.eaten = e.eaten;
        EXPECT_EQ(ComputeCalorieStatus(in).lblCalsRemaining, e.left) << e.eaten;
    }
    CalorieStatusInput burnAll = WorkedExample();
    burnAll.burned = 500;
    EXPECT_EQ(ComputeCalorieStatus(burnAll).lblexercisecalsremaining, "0 calories remaining");

    struct {
        // The smaller weight is divided by the larger, so 150 and 160 give 93.75 whichever of them
        // is the goal. A zero on either side gives 0.
        double weight, goal, bar;
    } bars[] = {{150, 160, 93.75}, {160, 150, 93.75}, {0, 150, 0}, {150, 0, 0}};
    for (const auto& b : bars) {
        CalorieStatusInput in = WorkedExample();
        in.weight = b.weight;
        in.weightgoal = b.goal;
        EXPECT_DOUBLE_EQ(ComputeCalorieStatus(in).barWeight, b.bar);
    }

    // Without a weigh-in every weight text starts over, and no BMR enters the net.
    CalorieStatusInput none;
    none.eaten = 100;
    const CalorieStatus s = ComputeCalorieStatus(none);
    EXPECT_EQ(s.lblBMR, "0");
    EXPECT_EQ(s.lblcurrentweight, "0 lbs current weight");
    // This starting text has the word "weight" in it, which the text computed from a weigh-in, "10
    // lbs remaining", does not.
    EXPECT_EQ(s.lblweightdiff, "0 lbs weight remaining");
    EXPECT_EQ(s.barCalsMax, 0);
    EXPECT_EQ(s.lblCalsNet, "100 (0.03 lbs)");
    EXPECT_EQ(s.netCaption, "= Calorie Gain");
    // A metric user's starting texts are in kilograms.
    none.unit = "kg";
    EXPECT_EQ(ComputeCalorieStatus(none).lblcurrentweight, "0 kg current weight");
    EXPECT_EQ(ComputeCalorieStatus(none).lblweightdiff, "0 kg weight remaining");
    // A goal row whose burn goal holds nothing keeps the "0".
    CalorieStatusInput nullGoal;
    // The row exists but targetburn stays a null QVariant, which must not blank the text.
    nullGoal.hasGoalRow = true;
    EXPECT_EQ(ComputeCalorieStatus(nullGoal).lblExerciseGoal, "0");
}

TEST_F(DayPanelRowsTest, CalorieStatusReadsTheDayTheLatestWeighInAndLeavesDishesOut)
{
    Exec(UserDb(), "INSERT INTO User_Info (User_ID, Name, personal_measurements) VALUES (1, 'Ann', 'kg')");
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn) VALUES (1, 450)");
    // Toast and Soup make up the 650.5 expected below. The next three differ in meal number, user
    // or day and must stay out.
    food("2026-03-15", "Toast", 400, 1);
    food("2026-03-15", "Soup", 250.5, 2);
    food("2026-03-15", "Saved dish", 9999, 9999);
    food("2026-03-15", "Other user", 700, 1, 0, {}, 0, 0, 0, 0, 2);
    food("2026-03-14", "Yesterday", 800, 1);
    weighIn("2026-03-01", 80, 75, 1600, 2100);
    weighIn("2026-03-10", 79, 75, 1590, 2000);
    // Dated after the day asked for, so it must not be taken although it is the newest.
    weighIn("2026-03-20", 70, 75, 1400, 1800);
    burned("2026-03-15", 120.4);
    burned("2026-03-15", 80);

    const CalorieStatusInput in = ReadCalorieStatusInput("1", Mar15);
    EXPECT_EQ(in.unit, "kg");
    EXPECT_DOUBLE_EQ(in.eaten, 650.5);
    EXPECT_TRUE(in.hasGoalRow);
    EXPECT_EQ(in.targetburn.toDouble(), 450);
    EXPECT_TRUE(in.hasWeighIn);
    EXPECT_EQ(in.BMR.toDouble(), 1590) << "the latest weigh-in on or before the day";
    // 120.4 and 80 make 200.4, handed on as the whole number 200.
    EXPECT_EQ(in.burned, 200);

    const CalorieStatusInput before = ReadCalorieStatusInput("1", QDate(2026, 2, 1));
    EXPECT_FALSE(before.hasWeighIn);
    // A day without foods reads as 0 eaten, not as a missing value.
    EXPECT_EQ(before.eaten, 0);
}

TEST_F(DayPanelRowsTest, StrengthFiguresCountOnlyLinesWithWeightAndReps)
{
    // The load of a line is reps times weight, without the sets: 1000, 880 and 720 here, together
    // 2600.
    lift("2026-03-15", 1, 10, 100);
    lift("2026-03-15", 2, 8, 110);
    lift("2026-03-15", 3, 6, 120);
    lift("2026-03-15", 5, 20, 0);   // body weight: counts nowhere
    lift("2026-03-10", 1, 0, 50);   // no reps: counts nowhere
    lift("2026-03-12", QVariant(), 5, 10);

    const auto day = ReadStrengthDay("1", Mar15);
    // Stops the test when the day is empty, since the lines below dereference the result.
    ASSERT_TRUE(day);
    EXPECT_EQ(day->load.toDouble(), 2600);
    EXPECT_EQ(day->reps.toDouble(), 24);
    EXPECT_EQ(day->setsCounted.toInt(), 3) << "the day counts the lines";
    EXPECT_EQ(day->maxLoad.toDouble(), 1000);
    EXPECT_EQ(day->minLoad.toDouble(), 720);
    // The average is the midpoint of the highest and lowest load, (1000 + 720) / 2 = 860, and not
    // 2600 / 3, which would be 867.
    EXPECT_EQ(day->avgLoad.toDouble(), 860);
    // The sets add up to 1 + 2 + 3 = 6, while setsCounted above is the number of lines, 3.
    EXPECT_EQ(day->chartValue(2), 6) << "the chart adds the sets";
    // The one line of the 10th has no reps, so the day counts as having no strength work.
    EXPECT_FALSE(ReadStrengthDay("1", QDate(2026, 3, 10)));

    const auto history = ReadStrengthHistory("1");
    // The 10th is missing for the same reason, and the remaining days come oldest first.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].day, QDate(2026, 3, 12));
    EXPECT_EQ(history[0].setsCounted.toInt(), 0) << "a line without sets counts no set";
    EXPECT_EQ(history[1].chartValue(5), 860);
}

TEST_F(DayPanelRowsTest, WaterFromMealsAndExtraWaterInItsUnit)
{
    // Counted by its amount, 2 cups, and not by its water content of 150. Orange juice is the
    // contrast: its content of 200 counts, not its cup.
    food("2026-03-15", "Watermelon", 30, 1, 2, "cup(s)", 150);
    food("2026-03-15", "Orange juice", 110, 1, 1, "cup(s)", 200);
    food("2026-03-15", "Bottled water, sparkling", 0, 2, 500, "milliliter(s)", 0);   // no water content: not read
    // The amount of 250 counts here rather than the content of 240.
    food("2026-03-15", "Bottled water, still", 0, 2, 250, "milliliter(s)", 240);
    food("2026-03-15", "Tap Water", 0, 2, 1, "liter(s)", 0);
    food("2026-03-15", "water", 0, 2, 3, "no such unit", 0);
    // 2 cups (the whole amount) + 200 ml + 250 ml + 1 l + 3 grams of an unknown unit.
    const double ml = 2 * 236.5882365 + 200 + 250 + 1000 + 3;
    // The sum is about 1926.18 ml, or 8.14 cups. It is gathered in one unit and rounded once after
    // conversion, so the parts must not be rounded beforehand.
    EXPECT_DOUBLE_EQ(MealsWater("1", Mar15, "milliliter(s)"), RoundHalfEven(ml, 2));
    EXPECT_DOUBLE_EQ(MealsWater("1", Mar15, "cup(s)"), RoundHalfEven(ml / 236.5882365, 2));
    EXPECT_EQ(MealsWater("1", QDate(2026, 3, 16), "cup(s)"), 0);
    // A litre and 15 ml are 1.015 litres: 1.02 as the decimal rounds.
    food("2026-03-17", "water", 0, 2, 1, "liter(s)", 0);
    // The nearest double to 1.015 lies slightly below it, so rounding the binary value would give
    // 1.01. As a decimal it is a tie, which goes to the even digit, 1.02.
    food("2026-03-17", "water", 0, 2, 15, "milliliter(s)", 0);
    EXPECT_EQ(MealsWater("1", QDate(2026, 3, 17), "liter(s)"), 1.02);

    EXPECT_FALSE(ReadExtraWater("1", Mar15));
    SaveExtraWater("1", Mar15, 8, "cup(s)");
    // Saving again must replace the row of that day instead of adding a second one.
    SaveExtraWater("1", Mar15, 8, "cup(s)");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_water"), 1) << "one row per user and day";
    const auto row = ReadExtraWater("1", Mar15);
    // 8 cups are 1892.7 ml, so 1.89 litres: the row keeps the unit it was saved in and is
    // converted for showing.
    EXPECT_EQ(ExtraWaterShown(row, "liter(s)"), 1.89);
    EXPECT_EQ(ExtraWaterShown(row, "cup(s)"), 8);
    Exec(UserDb(), "INSERT INTO daily_water (user_id, \"Date\", Water) VALUES (1, '2026-03-16', 2.5)");
    EXPECT_EQ(ExtraWaterShown(ReadExtraWater("1", QDate(2026, 3, 16)), "liter(s)"), 2.5)
        << "a row without a unit counts in the unit shown";
}

TEST_F(DayPanelRowsTest, MealSumsEnergySplitAndShownMealsInTimeOrder)
{
    food("2026-03-15", "A", 1500, 1, 0, {}, 0, 60, 30, 200);
    food("2026-03-15", "B", 500, 2, 0, {}, 0, 40, 20, 50);
    // Left out by its meal number. Were it counted, there would be three meals and 2900 calories.
    food("2026-03-15", "Dish", 900, 9999, 0, {}, 0, 90, 90, 90);
    const auto meals = ReadMealSums("1", Mar15);
    ASSERT_TRUE(meals);
    EXPECT_EQ(meals->size(), 2);
    const MealSums total = TotalOf(*meals);
    EXPECT_EQ(total.calories, 2000);
    // The order is carbs, fat, protein, at 4, 9 and 4 calories a gram. The meals hold 250, 50 and
    // 100 grams, so 1000, 450 and 400 of 2000 calories: 50, 22.5 and 20 percent. The tie at 22.5
    // goes to the even 22.
    EXPECT_EQ(MealsEnergySplit(total), (std::array<double, 3>{50, 22, 20}));
    // Without calories there is nothing to divide by, so the shares are 0 although the grams are
    // not.
    EXPECT_EQ(MealsEnergySplit(MealSums{0, 10, 10, 10}), (std::array<double, 3>{0, 0, 0}));
    EXPECT_FALSE(ReadMealSums("1", QDate(2026, 3, 16)));

    // Sorted as text, "06:00 PM" would come before "07:00 AM", so the times have to be read first.
    // Lunch is stored with seconds and must still find its place.
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES "
                   "(1, 'Supper', '06:00 PM', 1), (1, 'Breakfast', '07:00 AM', 1), (1, 'Hidden', '08:00 AM', 0), "
                   "(1, 'Lunch', '12:00:00 PM', 1), (2, 'Other', '05:00 AM', 1)");
    QStringList names;
    for (const ShownMeal& m : ReadShownMeals("1")) names << m.name;
    EXPECT_EQ(names, QStringList({"Breakfast", "Lunch", "Supper"}));
}

TEST_F(DayPanelRowsTest, EndurancePeriodsAndPaces)
{
    cardio("2026-03-15", 10, "km", "00:50:00");
    cardio("2026-03-15", 0, "km", "00:10:00");      // duration only: the day row alone
    cardio("2026-03-21", 5, "km", "00:30:00");      // Saturday of the same week
    cardio("2026-03-14", 3, "km", "00:20:00");      // Saturday before: last week
    cardio("2026-02-27", 2, "km", "00:10:00");      // another month
    cardio("2026-03-16", "abc", "km", "bad time");  // unreadable: counts 0
    // The indexes widen from the day to its week, its month and a span that also takes in
    // February. The week is 10 + 5 = 15 and the month adds the 3 of the 14th.
    const auto p = ReadEndurancePeriods("1", Mar15, "min/km");
    EXPECT_NEAR(p[0].distance, 10, 1e-3);
    // The day has 50 + 10 minutes = 3600 seconds. The entry without distance is dropped from the
    // wider periods, so the week has 50 + 30 minutes = 4800.
    EXPECT_EQ(p[0].seconds, 3600);
    EXPECT_NEAR(p[1].distance, 15, 1e-3);
    EXPECT_EQ(p[1].seconds, 4800);
    EXPECT_NEAR(p[2].distance, 18, 1e-3);
    EXPECT_EQ(p[2].seconds, 6000);
    EXPECT_NEAR(p[3].distance, 20, 1e-3);
    // 3000 seconds are 50 minutes, over 10 km 5 minutes each. The result is a decimal number, so
    // 55 minutes give "5.5" and not "5:30".
    EXPECT_EQ(AveragePaceText(EndurancePeriod{10, 3000}, "min/km"), "5");
    EXPECT_EQ(AveragePaceText(EndurancePeriod{6, 3600}, "mph"), "6");
    EXPECT_EQ(AveragePaceText(EndurancePeriod{10, 3300}, "min/km"), "5.5");
    // Without distance there is no pace, so the text is empty.
    EXPECT_EQ(AveragePaceText(EndurancePeriod{0, 3300}, "min/km"), "");

    // On a Saturday the week reaches back to the Sunday before.
    const auto saturday = ReadEndurancePeriods("1", QDate(2026, 3, 21), "kph");
    EXPECT_NEAR(saturday[1].distance, 15, 1e-3);
    // Early in a month the week takes in the month before; the month does not.
    cardio("2026-04-02", 4, "km", "00:20:00");
    const auto april = ReadEndurancePeriods("1", QDate(2026, 4, 2), "kph");
    EXPECT_NEAR(april[1].distance, 4, 1e-3);
    cardio("2026-03-30", 1, "km", "00:05:00");
    // 2026-04-02 is a Thursday whose week began on 29 March. The entry of the 30th therefore
    // raises the week from 4 to 5, while April stays at 4.
    EXPECT_NEAR(ReadEndurancePeriods("1", QDate(2026, 4, 2), "kph")[1].distance, 5, 1e-3);
    EXPECT_NEAR(ReadEndurancePeriods("1", QDate(2026, 4, 2), "kph")[2].distance, 4, 1e-3);

    // Six miles in one hour, so the speed graph below must show 6 for this day. It is also the
    // sole entry with a heart rate.
    cardio("2026-03-18", 6, "miles", "01:00:00", 150);
    const auto hr = ReadEnduranceGraph("1", 4, "mph");
    ASSERT_EQ(hr.size(), 1) << "entries without a heart rate draw no point";
    EXPECT_EQ(hr[0].value, 150);
    // The other entries draw speed points too, so the day is looked up instead of relying on a
    // position.
    for (const EndurancePoint& speed : ReadEnduranceGraph("1", 1, "mph")) {
        if (speed.day == QDate(2026, 3, 18)) {
            EXPECT_EQ(speed.value, 6);
        }
    }
}

TEST_F(DayPanelRowsTest, DayGraphsTargetsWaterWeightAndExpenditure)
{
    Exec(UserDb(), "INSERT INTO User_Info (User_ID, Name, TargetExCals, TargetCals) VALUES (1, 'Ann', 0, 2500)");
    burned("2026-01-10", 300);
    burned("2026-01-12", 200);
    food("2026-01-10", "Meal", 2000);
    food("2026-01-12", "Meal", 1800);
    food("2026-01-12", "water", 0, 1, 2, "cup(s)");
    food("2026-01-12", "Water", 0, 1, 0.5, "liter(s)");
    // Its amount is too small to draw water, but it makes the 13th a day with food, which adds a
    // third point to the intake and balance graphs.
    food("2026-01-13", "water", 0, 1, 0.001, "milliliter(s)");   // rounds to 0.00: no point
    weighIn("2026-01-11", 180, 170, 1700, 2000);

    const DayGraph spent = ReadDayGraph("1", 0, {});
    ASSERT_EQ(spent.points.size(), 2) << "every date with a calendar row";
    EXPECT_FALSE(spent.points[0].second) << "a target of 0 is not drawn";
    const DayGraph intake = ReadDayGraph("1", 1, {});
    ASSERT_EQ(intake.points.size(), 3);
    EXPECT_EQ(intake.points[0].second.value_or(0), 2500);
    // The target of 2500 lies above the highest intake, 2000, and counts for the height of the
    // axis.
    EXPECT_EQ(intake.largest, 2500);

    const DayGraph cups = ReadDayGraph("1", 2, "cup(s)");
    // The names "water" and "Water" both count and are added up for the 12th: 973.18 ml, which is
    // 4.11 cups or 0.97 litres.
    ASSERT_EQ(cups.points.size(), 1);
    const double ml = 2 * 236.5882365 + 500;
    EXPECT_EQ(cups.points[0].value, RoundHalfEven(ml / 236.5882365, 2));
    EXPECT_EQ(ReadDayGraph("1", 2, "liter(s)").points[0].value, RoundHalfEven(ml / 1000, 2));
    EXPECT_TRUE(cups.fullDates);

    const DayGraph weight = ReadDayGraph("1", 3, {});
    ASSERT_EQ(weight.points.size(), 1);
    // The weigh-in itself stores a goal of 170, but the graph does not draw that one.
    EXPECT_EQ(weight.points[0].second.value_or(-1), 0) << "no goal row: the goal is 0";

    const DayGraph balance = ReadDayGraph("1", 4, {});
    ASSERT_EQ(balance.points.size(), 3);
    EXPECT_EQ(balance.points[0].second.value_or(-1), 300) << "before any weigh-in: the burned calories alone";
    // The weigh-in of the 11th supplies the BMR from then on. The 13th has no burned calories, so
    // 1700 stands alone there.
    EXPECT_EQ(balance.points[1].second.value_or(-1), 1700 + 200);
    EXPECT_EQ(balance.points[2].second.value_or(-1), 1700);
    EXPECT_EQ(balance.largest, 2000) << "the BMR does not raise the axis";
}

TEST_F(DayPanelRowsTest, LabelsAndHoverTextsFollowTheLocale)
{
    // The parent process checks the default locale, then starts this same test again in a German
    // one. It must return afterwards, because the last check holds in the child process alone.
    if (!test::InLocaleChild()) {
        EXPECT_EQ(DayMonthLabel(QDate(2026, 1, 15)), "15/01");
        EXPECT_EQ(DayMonthLabel(QDate(2026, 1, 15), true), "15/01/2026");
        EXPECT_EQ(HoverText("15/01", 2.5), "15/01:2.5");
        // 0.125 is a tie at two decimals and goes to the even digit, 0.12.
        EXPECT_EQ(HoverText("x", 0.125), "x:0.12");
        EXPECT_EQ(HoverText("x", 2000), "x:2000");
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    EXPECT_EQ(HoverText(DayMonthLabel(QDate(2026, 1, 15)), 2.5), "15.01:2,5");
}

TEST_F(DayPanelRowsTest, GoalsAreTickedByKeyAndUser)
{
    // WORDER runs against the order of insertion, so the list starts with the second row. Its goal
    // text has blanks around it that must be trimmed.
    Exec(UserDb(), "INSERT INTO Goals (User_ID, WORDER, goal, targetdate, AchievedDate) VALUES "
                   "(1, 2, 'Run 10k', '2026-03-25', NULL), (1, 1, '  Don''t smoke ', NULL, '2026-01-01'), "
                   "(2, 1, 'Run 10k', NULL, NULL)");
    const QList<DayGoalRow> goals = ReadGoals("1");
    ASSERT_EQ(goals.size(), 2);
    EXPECT_EQ(goals[0].goal, "Don't smoke");
    EXPECT_TRUE(goals[0].achieved);
    // A NULL target date is read as an invalid QDate.
    EXPECT_FALSE(goals[0].target.isValid());
    EXPECT_EQ(goals[1].target, QDate(2026, 3, 25));

    SetGoalAchieved("1", goals[1].id, Mar15);
    // The key belongs to user 1. Without the check on the user this would overwrite the date
    // 2026-01-01.
    SetGoalAchieved("2", goals[0].id, Mar15);   // another user's key changes nothing
    // Sorted by key, so in order of insertion and not in that of the goals list. NULL is turned
    // into a word to make it comparable.
    EXPECT_EQ(column(UserDb(), "SELECT ifnull(AchievedDate, 'none') FROM Goals ORDER BY Goals_id"),
              QVariantList({"2026-03-15", "2026-01-01", "none"}));
    // An invalid date takes the tick away again by storing NULL.
    SetGoalAchieved("1", goals[1].id, QDate());
    EXPECT_TRUE(column(UserDb(), "SELECT AchievedDate FROM Goals WHERE Goals_id = ?", {goals[1].id})[0].isNull());
}

} // namespace
