// Units of food measures and distances, and a day's calories burned.
//
// The program database's `units` table gives the size of each unit in the base
// unit of its kind: grams for every food measure, miles for the rows of type
// 'distance'. Speed and pace units are names, not rows: "mph" and "min/mile"
// mean miles, "kph" and "min/km" kilometres.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv {

// The names of the `units` rows of the type of the unit named `measure`
// (letter case ignored), in table order, empty names left out; empty when
// the measure is no unit or its type is empty.
QStringList MeasuresLike(const QString& measure);

// The measures a food is logged or added in: the units of its measure's kind,
// then the weight units when the weight of its reference portion (`grams`) is
// known and its measure is no weight; a measure that is no unit of the list
// (letter case aside) heads it.
QStringList FoodMeasures(const QString& measure, double grams);

// A food's reference portion: the amount of its measure that its values are
// given for, and what that portion weighs in grams (0 when not known).
struct ReferencePortion {
    double amount = 0;
    QString measure;
    double grams = 0;
};

// A portion of a food as a share of its reference portion (the factor of the
// food's values) and its weight in grams.
struct PortionScale {
    double ratio = 1;
    double grams = 0;   // 0 when not known
};

// `amount` of `measure` against the food's reference portion: a weight unit
// goes through the portion's weight when the food is kept in another kind of
// measure; else both come to the base unit of their kind (GetUnitConversion).
// The weight is the amount of a weight unit, else the portion's weight scaled,
// when both measures are of one kind. Nothing when the reference portion comes
// to 0 or the share is no number.
std::optional<PortionScale> ScalePortion(const ReferencePortion& reference, double amount, const QString& measure);

// The names of the `units` rows of `type` ("weight"), in table order, empty
// names left out.
QStringList UnitsOfType(const QString& type);
// The `type` of the unit named `measure` (as SameName compares names); empty
// when the measure is no unit.
QString UnitType(const QString& measure);

// The size of one `unitName` in the base unit of its kind (grams for a food
// measure), or 1 when `units` has no row of that name or its conversion is
// empty. Names are matched as SameName compares them (blanks around a name
// and letter case do not count). "fl oz" is looked up as "fluid ounce(s)",
// and the lvalue form writes that name back into the caller's variable.
double GetUnitConversion(QString& unitName);
double GetUnitConversion(const QString& unitName);

// The entries of the day panel's water unit list, by their index
// (Settings::waterUnit).
QStringList WaterUnits();
// The day panel's water unit for the user (CurrentUserId's form), as its
// index: the one chosen in the panel (Settings::waterUnit), else liters for a
// user who weighs in kilograms and fluid ounces for the others.
int WaterUnitIndex(const QString& userId);
// The unit the day panel logs the user's water in: the list's entry of
// WaterUnitIndex.
QString LoggedWaterUnit(const QString& userId);

// `distance` in `unitName` converted into the distance unit of `targetName`: a
// speed or pace unit ("mph", "min/mile": miles; "kph", "min/km": kilometres,
// exact names) or a distance unit of `units`. A target that is neither leaves
// the distance in miles. An empty unit or target, or a distance of 0, gives
// the distance unchanged; a unit with no row in `units` gives 0. A unit row
// whose conversion is empty is a Failure(InvalidUseOfNull).
double ConvertDistance(double distance, const QString& unitName, const QString& targetName);

// ConvertDistance over a copy of the `units` table read once, for code that
// converts many distances (totals over years of entries). Same rules and
// results; a unit row whose conversion is empty is a Failure(InvalidUseOfNull)
// here too.
class DistanceTable {
public:
    DistanceTable();   // reads `units` (program database)
    double convert(double distance, const QString& unitName, const QString& targetName) const;

private:
    QHash<QString, QVariant> conversions_;   // by NameKey
    // Each name as it was asked for, found once: a table converts the same
    // few names for every entry.
    mutable QHash<QString, std::optional<QVariant>> asked_;
};

// The calories burned that the current user (CurrentUserId) logged on `day`:
// the sum of the day's calendar.cals_burned to the nearest whole number
// (halves to even); 0 when nothing is logged or there is no current user.
qint32 GetCaloriesBurned(const QDate& day);

} // namespace qv
