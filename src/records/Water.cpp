/*
 * Computes the water of a diary row, choosing between amount times unit size and the water column;
 * both branches share the caller's cache of unit sizes.
 */
#include "records/Water.h"

#include "core/Numbers.h"
#include "records/Units.h"

namespace qv {

double UnitSizes::operator()(const QString& unit)
{
    const QString key = unit.toLower();
    auto it = sizes_.find(key);
    // unit is const, so this picks the GetUnitConversion overload that leaves the caller's text
    // alone.
    if (it == sizes_.end()) it = sizes_.insert(key, GetUnitConversion(unit));
    return *it;
}

bool IsWaterItself(const QString& name)
{
    const QString lower = name.toLower();
    // The comma matters: "water, sparkling" and "coconut water, raw" match, "watermelon" does not.
    return lower == QLatin1String("water") || lower.contains(QLatin1String("water,"));
}

double FoodWater(const QString& name, const QVariant& amount, const QString& measure, const QVariant& water,
                 UnitSizes& sizes)
{
    if (IsWaterItself(name)) return StoredNumber(amount) * sizes(measure);
    return WaterColumnWater(StoredNumber(water), sizes);
}

double WaterColumnWater(double milliliters, UnitSizes& sizes)
{
    return milliliters * sizes(QStringLiteral("milliliter(s)"));
}

} // namespace qv
