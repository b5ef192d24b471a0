// The water a person drinks, as the diary, the day panel and the progress
// window count it: the water of logged foods, and the unit sizes it needs.
#pragma once

#include "records/StoredNumber.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace qv {

// The sizes of units (GetUnitConversion), each name looked up once.
class UnitSizes {
public:
    double operator()(const QString& unit);

private:
    QHash<QString, double> sizes_;   // by name folded to lower case
};

// Whether a diary row is water itself: its name, in lower case, is "water"
// or contains "water,". Such a row is logged by volume.
bool IsWaterItself(const QString& name);

// The water one diary row brings, in the base unit of `units` (grams, which
// is milliliters for water): water itself its amount in its measure, any
// other food its water column taken as milliliters. Each row counts by one
// rule only.
double FoodWater(const QString& name, const QVariant& amount, const QString& measure, const QVariant& water,
                 UnitSizes& sizes);

// The water of foods other than water itself, from their water column (the
// number, or the sum of many rows' numbers), in the base unit: FoodWater's
// rule for such rows.
double WaterColumnWater(double milliliters, UnitSizes& sizes);

} // namespace qv
