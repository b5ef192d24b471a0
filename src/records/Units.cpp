#include "records/Units.h"

#include "core/Shared.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Failure.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {

namespace {

// Miles in a kilometre, as the program's speeds and paces count them.
constexpr double MilesPerKilometre = 0.62137;
// Miles in a metre, used for "meters" whatever its row holds.
constexpr double MilesPerMetre = 0.00062137;

struct UnitRow {
    QString type;
    QVariant conversion;
};

// The `units` row of that name, as SameName compares names (blanks around it
// and letter case in any script do not count), or nothing when `units` has no
// such row. Every look-up of a unit by its name goes through here. Kept: every
// food logged asks it; the table holds a few dozen units.
std::optional<UnitRow> findUnit(const QString& name)
{
    std::optional<UnitRow> found;
    const QString key = NameKey(name);
    if (key.isEmpty()) return found;
    QSqlQuery& q =
        KeptStatement(ProgramDb(), QStringLiteral("SELECT \"type\", name, conversion FROM units ORDER BY unit_id")).run({});
    while (!found && q.next())
        if (!q.value(1).isNull() && NameKey(q.value(1).toString()) == key) found = UnitRow{q.value(0).toString(), q.value(2)};
    q.finish();
    return found;
}

// The `conversion` of the unit of that name (null when empty), or nothing
// when `units` has no such row.
std::optional<QVariant> findConversion(const QString& name)
{
    const std::optional<UnitRow> unit = findUnit(name);
    if (!unit) return std::nullopt;
    return unit->conversion;
}

bool IsUnit(const QString& name, const QString& unit) { return NameKey(name) == NameKey(unit); }

double required(const QVariant& conversion)
{
    if (conversion.isNull()) throw Failure(Failure::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return conversion.toDouble();
}

// The rules of ConvertDistance over a look-up of a unit's conversion.
template <class Lookup>
double Convert(double distance, const QString& unitName, const QString& targetName, Lookup find)
{
    if (unitName.isEmpty() || distance == 0 || targetName.isEmpty()) return distance;

    const std::optional<QVariant> unit = find(unitName);
    if (!unit) return 0;
    // Each name's key once: the fixed names below are their own keys.
    const QString unitKey = NameKey(unitName);
    const QString targetKey = NameKey(targetName);
    const double factor = unitKey == QLatin1String("meters") ? MilesPerMetre : required(*unit);

    double divisor = 0;
    if (targetKey == QLatin1String("kph") || targetKey == QLatin1String("min/km")) {
        divisor = MilesPerKilometre;
    } else if (targetKey == QLatin1String("mph") || targetKey == QLatin1String("min/mile")) {
        divisor = 1;
    } else if (const std::optional<QVariant> target = find(targetName)) {
        divisor = required(*target);
    }

    double result = distance * factor;
    if (divisor > 0) result /= divisor;
    return result;
}

} // namespace

QString UnitType(const QString& measure)
{
    const std::optional<UnitRow> unit = findUnit(measure);
    return unit ? unit->type : QString();
}

QStringList UnitsOfType(const QString& type)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT name FROM units WHERE \"type\" = ? ORDER BY unit_id"), {type});
    QStringList out;
    while (q.next())
        if (!q.value(0).toString().isEmpty()) out << q.value(0).toString();
    return out;
}

QStringList MeasuresLike(const QString& measure)
{
    const QString type = UnitType(measure);
    return type.isEmpty() ? QStringList() : UnitsOfType(type);
}

QStringList FoodMeasures(const QString& measure, double grams)
{
    const QString type = UnitType(measure);
    QStringList measures = type.isEmpty() ? QStringList() : UnitsOfType(type);
    const QString weight = QStringLiteral("weight");
    if (grams > 0 && type != weight) measures += UnitsOfType(weight);
    const QString key = NameKey(measure);
    if (std::none_of(measures.cbegin(), measures.cend(), [&](const QString& m) { return NameKey(m) == key; }))
        measures.prepend(measure);
    return measures;
}

std::optional<PortionScale> ScalePortion(const ReferencePortion& reference, double amount, const QString& measure)
{
    const double referenceSize = reference.amount * GetUnitConversion(reference.measure);
    if (!(referenceSize != 0) || !std::isfinite(referenceSize)) return std::nullopt;
    const QString weight = QStringLiteral("weight");
    const QString type = UnitType(measure);
    const QString referenceType = UnitType(reference.measure);
    const double size = amount * GetUnitConversion(measure);
    const bool byWeight = reference.grams > 0 && type == weight && referenceType != weight;
    PortionScale scale;
    scale.ratio = size / (byWeight ? reference.grams : referenceSize);
    if (!std::isfinite(scale.ratio)) return std::nullopt;
    if (type == weight) scale.grams = size;
    else if (reference.grams > 0 && type == referenceType) scale.grams = reference.grams * scale.ratio;
    return scale;
}

double GetUnitConversion(QString& unitName)
{
    if (IsUnit(unitName, QStringLiteral("fl oz"))) unitName = QStringLiteral("fluid ounce(s)");
    const std::optional<QVariant> conversion = findConversion(unitName);
    if (!conversion || conversion->isNull()) return 1;
    return conversion->toDouble();
}

double GetUnitConversion(const QString& unitName)
{
    QString name = unitName;
    return GetUnitConversion(name);
}

QStringList WaterUnits()
{
    return {QStringLiteral("fluid ounce(s)"), QStringLiteral("cup(s)"), QStringLiteral("liter(s)")};
}

int WaterUnitIndex(const QString& userId)
{
    const QVariant unit =
        Scalar(UserDb(), QStringLiteral("SELECT personal_measurements FROM User_Info WHERE User_ID = ?"), {userId});
    constexpr int Liters = 2;
    return Settings::waterUnit(unit.toString() == QLatin1String("kg") ? Liters : 0);
}

QString LoggedWaterUnit(const QString& userId)
{
    const QStringList units = WaterUnits();
    return units.value(WaterUnitIndex(userId), units.first());
}

double ConvertDistance(double distance, const QString& unitName, const QString& targetName)
{
    return Convert(distance, unitName, targetName, findConversion);
}

DistanceTable::DistanceTable()
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT name, conversion FROM units ORDER BY unit_id"));
    while (q.next()) {
        const QString name = NameKey(q.value(0).toString());
        if (!conversions_.contains(name)) conversions_.insert(name, q.value(1));
    }
}

double DistanceTable::convert(double distance, const QString& unitName, const QString& targetName) const
{
    return Convert(distance, unitName, targetName, [this](const QString& name) -> std::optional<QVariant> {
        auto known = asked_.constFind(name);
        if (known == asked_.constEnd()) {
            const auto it = conversions_.constFind(NameKey(name));
            known = asked_.insert(name, it == conversions_.constEnd() ? std::nullopt : std::optional<QVariant>(*it));
        }
        return *known;
    });
}

qint32 GetCaloriesBurned(const QDate& day)
{
    const auto user = CurrentUser();
    if (!user) return 0;
    // The sum is read as a number, never through text, so a comma-decimal
    // system keeps the fraction.
    const QVariant sum = Scalar(UserDb(),
                                QStringLiteral("SELECT sum(cals_burned) FROM calendar WHERE User_ID = ? AND \"Date\" = ?"),
                                {*user, FormatStoredDate(day)});
    if (sum.isNull() || !sum.isValid()) return 0;
    return ToInt32(sum.toDouble());
}

} // namespace qv
