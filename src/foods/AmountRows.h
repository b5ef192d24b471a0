// Every statement the add-food and change-amount dialogs run: the measures
// that convert into a measure, the food an ingredient is made from, and the
// rescaling of a logged diary line.
#pragma once

#include "records/BodyWeight.h"   // DietTargetsOf
#include "records/Units.h"        // MeasuresLike

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace qv {

struct FoodEntry;

// The foods whose name holds every term (letter case ignored for every
// letter; "%" and "_" are plain characters), of any existing category but 65,
// recipe categories included, by name.
QList<FoodEntry> SearchFoods(const QStringList& terms);

// The user's nutrient goals by position (index k - 1); empty without a row.
QVariantList NutrientGoalsOf(const QString& userId);

// A food's fields from its grams on, by name, for the nutrient panel;
// nothing when there is no such food.
std::optional<QList<std::pair<QString, QVariant>>> FoodPanelFields(qint64 foodId);

// A food as the add-food dialog uses it: its reference portion, points and
// nutrient values by position (index k - 1, nulls kept).
struct PortionFood {
    qint64 foodId = 0;
    QString name;
    QVariant amount;
    QString measure;
    double grams = 0;   // what the reference portion weighs; 0 when not known
    QVariant points;
    QVariantList nutrients;
};
std::optional<PortionFood> PortionFoodById(qint64 foodId);

// The points of a logged line after its amount changed: calories / 49.5 +
// fat / 11.5 - fiber / 4.5, to the nearest whole number (a half to even).
double ChangedLinePoints(double calories, double fat, double fiber);

// A diary line of the current user: the `daily_nutrition` row `autoId` of
// meal `mealId`; with no auto_id (0), the first row of the current date with
// that food_id and meal.
struct DiaryLineKey {
    qint64 autoId = 0;
    QString foodId;
    QString mealId;
};
// Gives the line the new amount and measure and multiplies its points, grams
// and nutrient values by `ratio` (nulls stay null, nothing rounded), then
// sets its points from its new calories, fat and fiber. False when no row
// matches (nothing written).
bool RescaleDiaryLine(const DiaryLineKey& line, double newAmount, const QString& newMeasure, double ratio);

} // namespace qv
