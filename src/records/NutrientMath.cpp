/*
 * Holds the arithmetic for daily values, points and energy shares. Values from the database pass
 * through StoredNumber, so text in a number column still counts. Percentages and points are
 * rounded with RoundHalfEven, while energy shares keep their fractions.
 */
#include "records/NutrientMath.h"

#include "core/Numbers.h"
#include "records/StoredNumber.h"

#include <algorithm>

namespace qv {

double DailyValue(const QString& nutrient, const QVariant& rda)
{
    if (nutrient == QLatin1String("Vitamin D")) return 400;
    const double value = StoredNumber(rda);
    return value > 0 ? value : 0;
}

std::optional<double> PercentOfDailyValue(double amount, double dailyValue)
{
    // Written as negated comparisons so that NaN is turned away too, along with a zero divisor.
    if (!(amount > 0) || !(dailyValue > 0)) return std::nullopt;
    return RoundHalfEven(100 * amount / dailyValue);
}

double FoodPoints(double calories, double fat, double fiber)
{
    return RoundHalfEven(fat / 11.5 + calories / 49.5 - std::min(fiber, 4.0) / 4.5);
}

double PortionPoints(double calories, double fat, double fiber)
{
    return RoundHalfEven(calories / 50 + fat / 12 - fiber / 5);
}

EnergySplit EnergyShares(const QVariant& protein, const QVariant& fat, const QVariant& carbs)
{
    for (const QVariant* v : {&protein, &fat, &carbs})
        if (!v->isValid() || v->isNull()) return {};
    const double p = StoredNumber(protein);
    const double f = StoredNumber(fat);
    const double c = StoredNumber(carbs);
    // 25 g protein, 20 g fat and 30 g carbohydrate give 100 + 180 + 120 = 400, hence shares of 25,
    // 45 and 30.
    const double energy = 4 * p + 4 * c + 9 * f;
    if (!(energy > 0)) return {};
    EnergySplit split;
    if (p > 0) split.protein = 100 * 4 * p / energy;
    if (f > 0) split.fat = 100 * 9 * f / energy;
    if (c > 0) split.carbs = 100 * 4 * c / energy;
    return split;
}

QString TwoDecimalsText(double value)
{
    QString s = QString::number(value, 'f', 2);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

} // namespace qv
