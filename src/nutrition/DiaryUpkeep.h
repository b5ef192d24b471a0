// Statements of the diary's upkeep procedures: the day's water, one logged
// food of a meal, and the rebuild of a user's meal calendar rows from the
// diary. Every value is bound; no text reaches SQL.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace qv {

// The water of a day, in the unit the day's water was logged in.
struct WaterTotals {
    double day = 0;     // the user's daily_water row of the day (0 without one)
    double foods = 0;   // the water of the day's foods, to 2 places
    double total = 0;   // day + foods
};

// The day's water: the daily_water row's Water, and the water of the day's
// diary rows named "water" or holding water. A row whose name is "water" or
// contains "water," (letter case ignored) counts its amount in its measure,
// any other its water column in milliliters. The foods' water is given in
// the day row's WaterUnit, or in `defaultUnit` when the day has no row or
// the row names no unit.
WaterTotals DayWaterTotals(const QString& userId, const QString& date, const QString& defaultUnit);

// One logged food of a meal on a day: the first row (by auto_id) of the food
// in the meal, its columns from `Type` on by name, with protein, fat and carbs
// as numbers (empty reads 0). Nothing when the meal holds no row of the food.
struct LoggedFood {
    qint64 autoId = 0;
    QList<std::pair<QString, QVariant>> columns;
    double protein = 0;
    double fat = 0;
    double carbs = 0;
};
std::optional<LoggedFood> LoggedFoodOfMeal(const QString& userId, const QString& date, qint64 mealId, qint64 foodId);

// Rebuilds the user's meal calendar rows from the diary: every row of the
// user with activity "Nutrition" goes (its foods stay), then one row is added
// per day and meal on which the user logged food at a meal of their
// user_meals (saved meals have none): Name the meal's name, category its id,
// starttime the meal's start time, no end time. Through the calendar writer,
// in one transaction: a failure leaves every row as it was, and the calendar
// hears of the changes after the commit.
struct CalendarRebuild {
    int removed = 0;
    int added = 0;
};
CalendarRebuild RebuildNutritionCalendar(const QString& userId);

} // namespace qv
