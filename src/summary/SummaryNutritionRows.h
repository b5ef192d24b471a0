// The statements of the progress window's Nutrition page: the range's food
// sums by day, the days' logged water and the water-bearing foods, one query
// per source over the whole range. Days are "YYYY-MM-DD"; every value is bound.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <array>

namespace qv::summary {

// The ten nutrient columns of daily_nutrition that the page sums, in grid order.
inline constexpr int NutrientSums = 10;
using DaySums = std::array<double, NutrientSums>;

// A day's daily_water row.
struct LoggedWater {
    double water = 0;
    QString unit;   // the unit it was typed in; empty for a row made before units were kept
};

// A diary row that holds water.
struct WaterFood {
    QString name;
    QVariant amount;
    QString measure;
    QVariant water;
};

struct NutritionSources {
    // The days with diary rows other than saved dishes (meal 9999): the sums
    // of the ten nutrient columns, each value read by its leading number.
    QMap<QString, DaySums> sumsByDay;
    QHash<QString, LoggedWater> waterByDay;             // the day's first daily_water row
    // The water-bearing diary rows of every meal: those named like water, or
    // whose water column is a text, one by one; the others' positive water
    // column summed per day (milliliters).
    QHash<QString, QList<WaterFood>> waterFoodsByDay;
    QHash<QString, double> otherFoodWaterByDay;
};

NutritionSources ReadNutritionSources(qint64 user, const QString& first, const QString& last);

} // namespace qv::summary

// A diary row's texts and values move in memory as a whole.
Q_DECLARE_TYPEINFO(qv::summary::WaterFood, Q_RELOCATABLE_TYPE);
