// The weigh-in window's formulas, apart from its controls: metabolic rate,
// body-mass index, body fat and lean body mass by the published equations,
// the weight-loss plan and the diet's gram goals.
//
// Weights and lengths come in the body unit of the user's profile
// (`personal_measurements`): `metric` true for kilograms and centimetres,
// false for pounds and inches.
#pragma once

#include "records/Diets.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::weighin {

// --- metabolic rate ---------------------------------------------------------------------

// The activity factors of the condition list ("Sedentary" ... "Excellent");
// any other text, or none, is 1.
double HarrisBenedictFactor(const QString& condition);
double OwnEquationFactor(const QString& condition);

// The Harris-Benedict resting rate R (before the factor), from the weight and
// the height of the profile.
double HarrisBenedict(double weight, double height, double ageYears, bool woman, bool metric);
// The program's own equation (before the factor), on the weight in pounds.
double OwnEquation(double weight, double ageYears, bool woman, bool metric);
// A metabolic rate as the box shows it: the nearest whole number, halves away
// from zero; "" for 0.
QString RateText(double rate);

// --- body-mass index ----------------------------------------------------------------------

// Weight / height² (× 703 for pounds and inches), to one decimal, halves to
// even. None without a weight or a height.
std::optional<double> BodyMassIndex(double weight, double height, bool metric);

// --- body fat (percent, to two decimals) --------------------------------------------

// Jackson-Pollock, seven skinfolds (mm) summed.
double SevenSiteBodyFat(double sum, double ageYears, bool man);
// Jackson-Pollock, three skinfolds summed (man: chest, abdomen, thigh; woman:
// tricep, suprailiac, thigh).
double ThreeSiteBodyFat(double sum, double ageYears, bool man);
// US Navy circumference method. Lengths in the body unit. None when the
// measures cannot be used (too small, abdomen not above the neck).
std::optional<double> NavyBodyFatMan(double abdomen, double neck, double height, bool metric);
std::optional<double> NavyBodyFatWoman(double waist, double hips, double neck, double height, bool metric);
// From the lean body mass: |100 × (weight − lbm) ÷ weight|. None when either is 0.
std::optional<double> BodyFatFromLeanMass(double weight, double leanMass);

// --- lean body mass (to two decimals, the James formula to one) -------------

double LeanMassFromBodyFat(double weight, double bodyFat);
// The frame factor: "Small" 1, "Medium" 1.06, "Large" 1.12, other 1.
double FrameFactor(const QString& frame);
// James: in the body unit, times the frame factor, to one decimal.
double JamesLeanMass(double weight, double height, bool man, bool metric, double frameFactor);

// --- the weight-loss plan -------------------------------------------------------------------

// A weight above this leaves the plan as it is.
inline constexpr double PlanWeightLimit = 600;
// Goal minus weight, to the nearest whole number (halves to even); 0 without a goal.
double PlanDifference(double weight, double goal);
// Days to cover `remaining` at `weeklyRate` per week, to the nearest whole
// number; none when the rate is not above 0 or there is nothing to cover.
std::optional<qint64> GoalDays(double remaining, double weeklyRate);
// Calories per day for a weekly change (in the body unit), halves to even.
double DailyCalorieChange(double weeklyRate, bool metric);

// --- diets and gram goals ---------------------------------------------------------------

// The fixed diets live in core (shared with the diet dialog).
using qv::CustomDiet;
using qv::Diet;
using qv::FixedDietNames;
using qv::FixedDiets;

inline constexpr double ProteinCalories = 4;
inline constexpr double FatCalories = 9;
inline constexpr double CarbsCalories = 4;
// Grams of a nutrient giving `percent` of `calories`, halves to even.
double GramGoal(double calories, double percent, double caloriesPerGram);

} // namespace qv::weighin
