/*
 * Computes the weigh-in figures: metabolic rate, body mass index, body fat, lean mass and diet
 * goals. The functions keep no state and take their units from a metric flag, converting to the
 * unit their formula expects. Several return no value when the input cannot give a usable result,
 * so callers must check before showing it.
 */
#include "bodyweight/WeighInMath.h"

#include "core/Numbers.h"

#include <cmath>

namespace qv::weighin {

namespace {

// The weight constants are not exact inverses: 100 kg becomes 220 pounds with PoundsPerKg, and
// those become 99.79 kg with KgPerPound.
constexpr double KgPerPound = 0.453592;
constexpr double CmPerInch = 2.54;
constexpr double PoundsPerKg = 2.2;

double ConditionIndexFactor(const QString& condition, const double (&factors)[5])
{
    static const QStringList conditions = {QStringLiteral("Sedentary"), QStringLiteral("Fair"), QStringLiteral("Good"),
                                           QStringLiteral("Very Good"), QStringLiteral("Excellent")};
    const qsizetype i = conditions.indexOf(condition);
    // An unknown condition gets the neutral factor 1.0. "Very Good" has index 3, so 1.5 in
    // HarrisBenedictFactor and 1.35 in OwnEquationFactor.
    return i < 0 ? 1.0 : factors[i];
}

// A density of 1.05 gives 4.57 / 1.05 - 4.142 = 0.2104, or 21.04 percent.
double Siri(double density) { return (4.57 / density - 4.142) * 100; }

} // namespace

double HarrisBenedictFactor(const QString& condition)
{
    static const double f[5] = {1, 1.2, 1.375, 1.5, 1.7};
    return ConditionIndexFactor(condition, f);
}

double OwnEquationFactor(const QString& condition)
{
    static const double f[5] = {0.9, 1, 1.1, 1.35, 1.45};
    return ConditionIndexFactor(condition, f);
}

double HarrisBenedict(double weight, double height, double ageYears, bool woman, bool metric)
{
    // The coefficients expect kilograms and centimetres. A man of 180 pounds, 70 inches and 30
    // years gets about 1876.
    const double w = metric ? weight : weight * KgPerPound;
    const double h = metric ? height : height * CmPerInch;
    if (woman) return 655.0955 + 9.5634 * w + 1.8496 * h - 4.6756 * ageYears;
    return 66.473 + 13.7516 * w + 5.0033 * h - 6.755 * ageYears;
}

double OwnEquation(double weight, double ageYears, bool woman, bool metric)
{
    const double pounds = (metric ? PoundsPerKg : 1.0) * weight;
    const double k = woman ? 11 : 12;
    const double p = woman ? 0.02 : 0.04;
    // For a man of 200 pounds aged 30: 2400 - 96 - 141 = 2163.
    return k * pounds - p * k * pounds - 4.7 * ageYears;
}

QString RateText(double rate)
{
    const double whole = std::round(rate);
    // A rate that rounds to zero or is not finite shows as empty text.
    if (whole == 0 || !std::isfinite(whole)) return QString();
    return QString::number(qint64(whole));
}

std::optional<double> BodyMassIndex(double weight, double height, bool metric)
{
    if (weight == 0 || height == 0) return std::nullopt;
    // The factor 10000 turns square centimetres into square metres, and 703 serves pounds and
    // inches: 180 pounds at 70 inches gives 25.8.
    const double bmi = weight / height / height * (metric ? 10000 : 703);
    if (!std::isfinite(bmi)) return std::nullopt;
    return RoundHalfEven(bmi, 1);
}

double SevenSiteBodyFat(double s, double a, bool man)
{
    const double bd = man ? 1.112 - 0.00043499 * s + 0.00000055 * s * s - 0.00028826 * a
                          : 1.097 - 0.00046971 * s + 0.00000056 * s * s - 0.00012828 * a;
    return RoundHalfEven(Siri(bd), 2);
}

double ThreeSiteBodyFat(double s, double a, bool man)
{
    if (man) {
        // The men's branch converts density with 495 / bd - 450, the women's with Siri; for 1.05
        // they differ, 21.43 against 21.04.
        const double bd = 1.10938 - 0.0008267 * s + 0.0000016 * s * s - 0.0002574 * a;
        return RoundHalfEven(495 / bd - 450, 2);
    }
    const double bd = 1.0994921 - 0.0009929 * s + 0.0000023 * s * s - 0.0001392 * a;
    return RoundHalfEven(Siri(bd), 2);
}

std::optional<double> NavyBodyFatMan(double abdomen, double neck, double height, bool metric)
{
    const double f = metric ? 1 : CmPerInch;
    abdomen *= f;
    neck *= f;
    height *= f;
    // The limits are in centimetres, after conversion, so an abdomen of 15 inches (38.1) gives no
    // result. The last test keeps the logarithm's argument positive.
    if (abdomen < 40 || neck < 20 || height < 36 || abdomen <= neck) return std::nullopt;
    return RoundHalfEven(495 / (1.0324 - 0.19077 * std::log10(abdomen - neck) + 0.15456 * std::log10(height)) - 450, 2);
}

std::optional<double> NavyBodyFatWoman(double waist, double hips, double neck, double height, bool metric)
{
    const double f = metric ? 1 : CmPerInch;
    waist *= f;
    hips *= f;
    neck *= f;
    height *= f;
    // Written as negated comparisons so that NaN is refused as well.
    if (!(waist > 0 && hips > 0 && neck > 0 && height > 0) || !(waist + hips - neck > 0)) return std::nullopt;
    return RoundHalfEven(495 / (1.29579 - 0.35004 * std::log10(waist + hips - neck) + 0.221 * std::log10(height)) - 450,
                         2);
}

std::optional<double> BodyFatFromLeanMass(double weight, double leanMass)
{
    if (!(weight > 0) || !(leanMass > 0)) return std::nullopt;
    return RoundHalfEven(std::abs(100 * (weight - leanMass) / weight), 2);
}

// Inverse of BodyFatFromLeanMass: 200 at 20 percent gives 160, and 160 of 200 gives 20 back.
double LeanMassFromBodyFat(double weight, double bodyFat) { return RoundHalfEven(weight - weight * bodyFat / 100, 2); }

double FrameFactor(const QString& frame)
{
    if (frame == QLatin1String("Medium")) return 1.06;
    if (frame == QLatin1String("Large")) return 1.12;
    return 1;
}

double JamesLeanMass(double weight, double height, bool man, bool metric, double frameFactor)
{
    const double wk = metric ? weight : weight / PoundsPerKg;
    const double hc = metric ? height : height * CmPerInch;
    const double ratio = wk / hc;
    double lbm = man ? 1.10 * wk - 128 * ratio * ratio : 1.07 * wk - 148 * ratio * ratio;
    // The frame factor applies before rounding: a man of 80 kg and 180 cm has 62.72, and a medium
    // frame makes it 66.5.
    lbm *= frameFactor;
    return RoundHalfEven(metric ? lbm : lbm * PoundsPerKg, 1);
}

double PlanDifference(double weight, double goal)
{
    // A goal of 0 means none is set. Otherwise the sign shows direction: 180 towards 170 gives
    // -10.
    if (goal == 0) return 0;
    const double d = RoundHalfEven(goal - weight);
    return d == 0 ? 0 : d;   // no negative zero
}

std::optional<qint64> GoalDays(double remaining, double weeklyRate)
{
    const double daily = weeklyRate / 7;
    // Both amounts must be positive, so a loss has to be passed as a magnitude. For 10 at 1.5 a
    // week the result is 47 days.
    if (!(daily > 0) || !(remaining > 0)) return std::nullopt;
    const double days = RoundHalfEven(remaining / daily);
    // The cap keeps the cast to an integer in range.
    if (!std::isfinite(days) || days > 1e9) return std::nullopt;
    return qint64(days);
}

double DailyCalorieChange(double weeklyRate, bool metric)
{
    const double pounds = metric ? weeklyRate * PoundsPerKg : weeklyRate;
    // Counts 3500 calories to a pound over seven days: 0.5 kg a week is 1.1 pounds, or 550 a day.
    return RoundHalfEven(pounds * 3500 / 7);
}

double GramGoal(double calories, double percent, double caloriesPerGram)
{
    // For example, 40 percent of 2000 calories at 4 per gram is 200 grams.
    return RoundHalfEven(calories * percent / 100 / caloriesPerGram);
}

} // namespace qv::weighin
