// The rules every food, recipe, diary and goal window applies to nutrient
// values: a nutrient's daily value, the percent of it that an amount is, the
// points of a food, and how a food's energy splits between protein, fat and
// carbohydrate. Rounding sends a half to the even neighbour.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace qv {

// The daily value of a nutrient: 400 for the nutrient named exactly
// "Vitamin D" whatever its RDA; else its RDA when that reads as a number above
// 0; else 0 (none).
double DailyValue(const QString& nutrient, const QVariant& rda);

// 100 x amount / daily value to the nearest whole number; nothing unless both
// are above 0.
std::optional<double> PercentOfDailyValue(double amount, double dailyValue);

// The points of a food's reference portion, as the food editor computes them:
// fat / 11.5 + calories / 49.5 - min(fiber, 4) / 4.5, to the nearest whole
// number (it can be negative).
double FoodPoints(double calories, double fat, double fiber);

// The points of a logged portion of a food that has no points of its own:
// calories / 50 + fat / 12 - fiber / 5, to the nearest whole number.
double PortionPoints(double calories, double fat, double fiber);

// The shares of a food's energy in percent (not rounded): protein and
// carbohydrate count 4 per gram, fat 9. A share is 0 when its grams are not
// above 0; all three are 0 when the energy is not above 0 or any of the three
// values is null.
struct EnergySplit {
    double protein = 0;
    double fat = 0;
    double carbs = 0;
};
EnergySplit EnergyShares(const QVariant& protein, const QVariant& fat, const QVariant& carbs);

// A nutrient amount as the goals panels show one food's values, the digit
// pattern "####.00": two decimals, no digit before the point below 1 (12 ->
// "12.00", 0.5 -> ".50", -0.25 -> "-.25").
QString TwoDecimalsText(double value);

} // namespace qv
