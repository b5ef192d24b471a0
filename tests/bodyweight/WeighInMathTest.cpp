// The weigh-in formulas against values worked out by hand from the published
// equations (Harris-Benedict, Jackson-Pollock, US Navy, James).
#include "bodyweight/WeighInMath.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace qv::weighin;

namespace {

TEST(WeighInMath, MetabolicRates)
{
    // Harris-Benedict: R before the factor, then the box's text.
    EXPECT_NEAR(HarrisBenedict(180, 70, 30, false, false), 1876.18, 0.01);
    EXPECT_EQ(RateText(HarrisBenedictFactor("Good") * HarrisBenedict(180, 70, 30, false, false)), "2580");
    EXPECT_EQ(RateText(HarrisBenedict(140, 64, 40, true, false)), "1376");
    EXPECT_EQ(RateText(HarrisBenedict(70, 175, 30, false, true)), "1702");
    // The program's own equation, on pounds.
    EXPECT_EQ(RateText(OwnEquationFactor("Good") * OwnEquation(180, 30, false, false)), "2126");
    EXPECT_EQ(RateText(OwnEquation(70, 20, true, true)), "1566");
    // Factors: an unknown condition or none is 1.
    EXPECT_EQ(HarrisBenedictFactor("Poor"), 1);
    EXPECT_EQ(OwnEquationFactor(""), 1);
    EXPECT_EQ(OwnEquationFactor("Sedentary"), 0.9);
    // Whole numbers with halves away from zero; 0 is an empty box, a minus sign kept.
    EXPECT_EQ(RateText(2.5), "3");
    EXPECT_EQ(RateText(0.4), "");
    EXPECT_EQ(RateText(-12.5), "-13");
}

TEST(WeighInMath, BodyMassIndexFollowsTheBodyUnit)
{
    EXPECT_EQ(BodyMassIndex(180, 70, false), 25.8);
    EXPECT_EQ(BodyMassIndex(70, 175, true), 22.9);
    // The imperial figures read as metric would give nonsense: the unit is the body's.
    EXPECT_NEAR(*BodyMassIndex(180, 70, true), 367.3, 0.05);
    EXPECT_FALSE(BodyMassIndex(0, 70, false));
    EXPECT_FALSE(BodyMassIndex(180, 0, false));
}

TEST(WeighInMath, BodyFat)
{
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    for (const Case& c : {Case{"7-site man", SevenSiteBodyFat(100, 30, true), 14.77},
                          Case{"7-site woman", SevenSiteBodyFat(100, 30, false), 20.30},
                          Case{"3-site man", ThreeSiteBodyFat(45, 30, true), 13.61},
                          Case{"3-site woman (published constant)", ThreeSiteBodyFat(45, 30, false), 18.86},
                          Case{"navy man, cm", *NavyBodyFatMan(86.36, 38.1, 177.8, true), 17.43},
                          Case{"navy man, inches", *NavyBodyFatMan(34, 15, 70, false), 17.43},
                          Case{"navy woman, inches", *NavyBodyFatWoman(28, 38, 13, 64, false), 26.35},
                          Case{"from lean mass", *BodyFatFromLeanMass(200, 160), 20}})
        EXPECT_NEAR(c.got, c.expected, 0.005) << c.what;
    // Unusable measures give nothing.
    EXPECT_FALSE(NavyBodyFatMan(15, 34, 70, false));     // neck above the abdomen
    EXPECT_FALSE(NavyBodyFatMan(34, 15, 10, false));     // 25.4 cm tall
    EXPECT_FALSE(NavyBodyFatWoman(0, 38, 13, 64, false));
    EXPECT_FALSE(BodyFatFromLeanMass(0, 60));
    EXPECT_FALSE(BodyFatFromLeanMass(80, 0));
}

TEST(WeighInMath, LeanBodyMass)
{
    EXPECT_NEAR(JamesLeanMass(180, 70, true, false, FrameFactor("Medium")), 146.7, 1e-9);
    EXPECT_NEAR(JamesLeanMass(60, 165, false, true, FrameFactor("Small")), 44.6, 1e-9);
    EXPECT_NEAR(LeanMassFromBodyFat(80, 20), 64, 1e-9);
    EXPECT_EQ(FrameFactor("Large"), 1.12);
    EXPECT_EQ(FrameFactor(""), 1);
}

TEST(WeighInMath, Plan)
{
    EXPECT_EQ(PlanDifference(180, 170), -10);
    EXPECT_EQ(PlanDifference(170, 180), 10);
    EXPECT_EQ(PlanDifference(180, 0), 0);
    EXPECT_EQ(PlanDifference(180, 180.5), 0);   // a half goes to the even neighbour
    EXPECT_EQ(PlanDifference(180, 181.5), 2);
    EXPECT_EQ(DailyCalorieChange(1, false), 500);
    EXPECT_EQ(DailyCalorieChange(0.25, false), 125);
    EXPECT_EQ(DailyCalorieChange(0.5, true), 550);
    EXPECT_EQ(GoalDays(3, 1), 21);
    EXPECT_EQ(GoalDays(10, 1), 70);        // every positive remaining change gets its date
    EXPECT_EQ(GoalDays(40000, 0.25), 1120000);
    EXPECT_FALSE(GoalDays(0, 1));
    EXPECT_FALSE(GoalDays(3, 0));
}

TEST(WeighInMath, DietsAndGramGoals)
{
    ASSERT_EQ(FixedDiets().size(), 8);
    EXPECT_EQ(FixedDietNames().at(CustomDiet), "Custom");
    EXPECT_EQ(GramGoal(2000, 30, ProteinCalories), 150);
    EXPECT_EQ(GramGoal(2000, 20, FatCalories), 44);
    EXPECT_EQ(GramGoal(2000, 50, CarbsCalories), 250);
    EXPECT_EQ(GramGoal(1800, 60, FatCalories), 120);
    EXPECT_EQ(GramGoal(100, 50, ProteinCalories), 12);   // 12.5 to the even neighbour
    EXPECT_EQ(GramGoal(2010, 30, ProteinCalories), 151);
}

} // namespace
