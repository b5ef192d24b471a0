/*
 * Turns a range's nutrition sums and water into grid texts, then reads those texts back for the
 * totals and the graph. NutritionDayRows settles each day's water before DayWaterText writes it
 * with its unit. NutritionTotals and BuildNutritionGraph work from the finished cells, so both
 * depend on the column order laid down there.
 */
#include "summary/NutritionTables.h"

#include "core/Numbers.h"
#include "core/TimeText.h"
#include "records/NutrientColors.h"
#include "records/Units.h"
#include "records/Water.h"

namespace qv::summary {

// Entry i heads grid column i + 1, since the hidden column 0 has no header; BuildNutritionGraph
// relies on this offset.
const QStringList& NutritionHeaders()
{
    static const QStringList headers = {
        QStringLiteral("Date"),  QStringLiteral("Calories"),      QStringLiteral("Protein"), QStringLiteral("Fat"),
        QStringLiteral("Carbs"), QStringLiteral("Fiber"),         QStringLiteral("Saturated Fat"),
        QStringLiteral("Sugar"), QStringLiteral("Sodium"),        QStringLiteral("Cholesterol"),
        QStringLiteral("Calcium"), QStringLiteral("Water")};
    return headers;
}

QString ProgressWaterUnit(const QString& setting)
{
    bool ok = false;
    int key = setting.trimmed().toInt(&ok);
    if (!ok) key = 0;
    const QStringList units = WaterUnits();
    return key >= 0 && key < units.size() ? units[key] : QString();
}

double LoggedWaterIn(const LoggedWater& logged, const QString& unit, UnitSizes& size)
{
    if (unit.isEmpty() || logged.unit.isEmpty() || logged.unit.compare(unit, Qt::CaseInsensitive) == 0)
        return logged.water;
    // Goes through base units: times the stored unit's size, then divided by the wanted unit's.
    return RoundHalfEven(logged.water * size(logged.unit) / size(unit), 2);
}

QString DayWaterText(double logged, double foodWater, const QString& unit, UnitSizes& size)
{
    double foods = 0;
    // With no unit name the divisor is 1, so the foods' water stays in base units.
    if (foodWater > 0) foods = foodWater / (unit.isEmpty() ? 1 : size(unit));
    return PlainNumber(logged + RoundHalfEven(foods, 2)) + QLatin1Char(' ') + unit;
}

QList<QStringList> NutritionDayRows(const NutritionSources& s, const QString& unit, UnitSizes& size)
{
    QList<QStringList> rows;
    rows.reserve(s.sumsByDay.size());
    // The sums decide which days get a row; a day with logged water but no entry here is left out.
    for (auto it = s.sumsByDay.cbegin(); it != s.sumsByDay.cend(); ++it) {
        const QString& day = it.key();
        QStringList row;
        row.reserve(NutritionColumns + 1);
        row << day << FormatMediumDate(ParseStoredDate(day));
        for (double sum : it.value()) row << PlainNumber(sum);

        const auto logged = s.waterByDay.constFind(day);
        const double water = logged == s.waterByDay.cend() ? 0 : LoggedWaterIn(*logged, unit, size);
        double foodWater = WaterColumnWater(s.otherFoodWaterByDay.value(day), size);
        for (const WaterFood& f : s.waterFoodsByDay.value(day))
            foodWater += FoodWater(f.name, f.amount, f.measure, f.water, size);
        row << DayWaterText(water, foodWater, unit, size);
        rows.append(row);
    }
    return rows;
}

QStringList NutritionTotals(const QList<QStringList>& rows)
{
    QStringList totals;
    // Starts past the day and the date, so totals[0] belongs to column 2.
    for (int c = 2; c <= NutritionColumns; ++c) {
        DecimalSum sum;
        for (const QStringList& row : rows)
            if (c < row.size()) sum.add(row[c]);
        totals << sum.text();
    }
    return totals;
}

SummaryGraph BuildNutritionGraph(const QList<QStringList>& rows, const QStringList& items, const QList<bool>& ticked)
{
    SummaryGraph g = BuildSummaryGraph(rows, items, ticked);
    // Replaces the day count set by BuildSummaryGraph: 12 grid rows give 10 points on an axis
    // ending at 12.
    g.xMax = int(rows.size());
    // Item k plots column k + 2, whose header names its nutrient,
    // whatever text the person gave the list's entry.
    for (int k = 0; k < items.size(); ++k) g.colors << NutrientColor(NutritionHeaders().value(k + 1));
    return g;
}

} // namespace qv::summary
