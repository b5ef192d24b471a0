// The rows behind the calendar window's day panel: every statement the panel
// runs, and the figures it derives from them, for one user (the key as
// CurrentUserId holds it) and one day ("YYYY-MM-DD"). The window only shows
// what these return.
#pragma once

#include "records/Units.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv {

// --- calorie status -------------------------------------------------------------------

struct CalorieStatusInput {
    QString unit = QStringLiteral("lbs");   // personal_measurements of the user's row
    double eaten = 0;                        // calories of the day's foods, saved dishes left out
    bool hasGoalRow = false;                 // the user has a WeighIn_Goals row
    QVariant targetburn;                     // its targetburn
    bool hasWeighIn = false;                 // a weigh-in on or before the day
    QVariant weight, weightgoal, BMR, targetcals;
    qint32 burned = 0;                       // calories burned by the day's logged items
};

// The texts and bars of the "Calorie Totals" tab. Every field is set by each
// fill, so a day without a weigh-in shows the starting texts.
struct CalorieStatus {
    QString lblCalGoal = QStringLiteral("0");
    QString lblCalsIn = QStringLiteral("0 calories consumed");
    QString lblCalsRemaining = QStringLiteral("0 calories remaining");
    QString lblBMR = QStringLiteral("0");
    QString lblCalsBurned = QStringLiteral("0");
    QString netCaption = QStringLiteral("= Calorie Loss");   // Label3(13)
    QString lblCalsNet = QStringLiteral("0");
    QString lblExerciseGoal = QStringLiteral("0");
    QString lblExerciseCalsBurned = QStringLiteral("0 calories burned");
    QString lblexercisecalsremaining = QStringLiteral("0 calories remaining");
    QString lblGoalWeight = QStringLiteral("0");
    QString lblcurrentweight = QStringLiteral("0 lbs current weight");
    QString lblweightdiff = QStringLiteral("0 lbs weight remaining");
    double barCalsMax = 0, barCals = 0;
    double barExerciseMax = 0, barExercise = 0;
    double barWeight = 0;   // of a maximum of 100
};

CalorieStatusInput ReadCalorieStatusInput(const QString& userId, const QDate& day);
CalorieStatus ComputeCalorieStatus(const CalorieStatusInput& in);

// --- strength --------------------------------------------------------------------------

// One day's figures over the lines that count (weight and reps above 0).
struct StrengthFigures {
    QDate day;
    QVariant load, reps, setsCounted, maxLoad, minLoad, avgLoad, setsSum;
    // The figure of the strength list's entry (0 Total Load ... 5 Avg Load);
    // the chart's sets figure is the sum of the sets.
    double chartValue(int entry) const;
};

std::optional<StrengthFigures> ReadStrengthDay(const QString& userId, const QDate& day);
QList<StrengthFigures> ReadStrengthHistory(const QString& userId);

// --- water and meals -----------------------------------------------------------------


struct ExtraWater {
    double water = 0;
    QString unit;   // the unit it was typed in; empty for rows that came without one
};
std::optional<ExtraWater> ReadExtraWater(const QString& userId, const QDate& day);
// The day's extra water in `shownUnit`, rounded to 2 decimals (0 without a row).
double ExtraWaterShown(const std::optional<ExtraWater>& row, const QString& shownUnit);
// Stores the day's extra water, typed in `unit` (one row per user and day).
void SaveExtraWater(const QString& userId, const QDate& day, double water, const QString& unit);
// Water taken in with the day's foods, in `shownUnit`, rounded to 2 decimals.
double MealsWater(const QString& userId, const QDate& day, const QString& shownUnit);

struct MealSums {
    double calories = 0, protein = 0, fat = 0, carbs = 0;
};
// The day's sums by meal id (saved dishes left out); nothing when the day has
// no food.
std::optional<QHash<qint64, MealSums>> ReadMealSums(const QString& userId, const QDate& day);
MealSums TotalOf(const QHash<qint64, MealSums>& meals);
// The shares of energy (carbs, fat, protein) in whole percent of the calories.
std::array<double, 3> MealsEnergySplit(const MealSums& total);

struct ShownMeal {
    qint64 id = 0;
    QString name;
};
// The user's shown meals in the order of their times of day.
QList<ShownMeal> ReadShownMeals(const QString& userId);

// --- endurance ---------------------------------------------------------------------

struct EndurancePeriod {
    double distance = 0;
    qint32 seconds = 0;
};
// The four periods around the day: the day, its week from Sunday, its month
// and its year; distances in the distance unit of `paceUnit`.
std::array<EndurancePeriod, 4> ReadEndurancePeriods(const QString& userId, const QDate& day, const QString& paceUnit);
// The average pace or speed column of a period ("" when it has none).
QString AveragePaceText(const EndurancePeriod& period, const QString& paceUnit);

struct EndurancePoint {
    QDate day;
    double value = 0;
};
// One point per cardio entry whose measure (0 Distance ... 4 Average Heart
// Rate) is above 0, in date order.
QList<EndurancePoint> ReadEnduranceGraph(const QString& userId, int measure, const QString& paceUnit);

// --- day-total graphs ----------------------------------------------------------------

struct GraphPoint {
    QDate day;
    double value = 0;
    std::optional<double> second;   // series 2
};
struct DayGraph {
    QList<GraphPoint> points;
    double largest = 0;
    bool fullDates = false;   // labels with the year
};
// The graph of the list's entry (0 calories burned, 1 intake, 2 water in
// `waterUnit`, 3 weight, 4 intake against expenditure).
DayGraph ReadDayGraph(const QString& userId, int index, const QString& waterUnit);

// "DD/MM" (or "DD/MM/YYYY") joined by the date separator of the locale.
QString DayMonthLabel(const QDate& day, bool withYear = false);
// A hover text: the point's label, ":" and the value to 2 decimals with the
// locale's decimal separator.
QString HoverText(const QString& label, double value);

// --- goals and wellness ----------------------------------------------------------------

struct DayGoalRow {
    qint64 id = 0;
    QString goal;
    QDate target;   // invalid when there is none
    bool achieved = false;
};
QList<DayGoalRow> ReadGoals(const QString& userId);
// Marks the user's goal achieved on `day`, or not achieved for an invalid day.
void SetGoalAchieved(const QString& userId, qint64 goalId, const QDate& day);

} // namespace qv
