#include "summary/SummaryNutritionRows.h"

#include "core/Database.h"
#include "records/Water.h"

#include <QSqlQuery>

namespace qv::summary {

namespace {

// The nutrient columns in grid order.
const QString Columns =
    QStringLiteral("\"Calories\", \"Protein\", \"Fat\", \"Carbs\", \"Fiber\", \"Fat-Saturated\", \"Sugar\", "
                   "\"Sodium\", \"Cholesterol\", \"Calcium\"");

QString NumberSums()
{
    // Numbers are summed by the database; a text (an older import) is left to
    // the leading-number rule below.
    QString sums;
    for (const QString& column : Columns.split(QStringLiteral(", "))) {
        if (!sums.isEmpty()) sums += QStringLiteral(", ");
        sums += QStringLiteral("total(CASE WHEN typeof(%1) = 'text' THEN NULL ELSE %1 END)").arg(column);
    }
    return sums;
}

QString TextCondition()
{
    QString condition;
    for (const QString& column : Columns.split(QStringLiteral(", "))) {
        if (!condition.isEmpty()) condition += QStringLiteral(" OR ");
        condition += QStringLiteral("typeof(%1) = 'text'").arg(column);
    }
    return condition;
}

} // namespace

NutritionSources ReadNutritionSources(qint64 user, const QString& first, const QString& last)
{
    const QSqlDatabase db = UserDb();
    NutritionSources s;
    const QString food = QStringLiteral("FROM daily_nutrition WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? "
                                        "AND meal_id <> 9999 ");

    // The day sums say whether any of the range's values is a text, so the
    // range is read again for those only when there are some.
    QSqlQuery sums = Exec(db, QStringLiteral("SELECT \"Date\", ") + NumberSums() + QStringLiteral(", max(") +
                                  TextCondition() + QStringLiteral(") ") + food + QStringLiteral("GROUP BY \"Date\""),
                          {user, first, last});
    bool anyText = false;
    while (sums.next()) {
        DaySums& day = s.sumsByDay[sums.value(0).toString().left(10)];
        for (int i = 0; i < NutrientSums; ++i) day[i] += sums.value(i + 1).toDouble();
        anyText = anyText || sums.value(NutrientSums + 1).toInt() != 0;
    }
    if (anyText) {
        QSqlQuery texts = Exec(db, QStringLiteral("SELECT \"Date\", ") + Columns + QLatin1Char(' ') + food +
                                       QStringLiteral("AND (") + TextCondition() + QLatin1Char(')'),
                               {user, first, last});
        while (texts.next()) {
            DaySums& day = s.sumsByDay[texts.value(0).toString().left(10)];
            for (int i = 0; i < NutrientSums; ++i)
                if (texts.value(i + 1).typeId() == QMetaType::QString) day[i] += StoredNumber(texts.value(i + 1));
        }
    }

    QSqlQuery water = Exec(db,
                           QStringLiteral("SELECT \"Date\", Water, WaterUnit FROM daily_water "
                                          "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_water_id"),
                           {user, first, last});
    while (water.next()) {
        const QString day = water.value(0).toString().left(10);
        if (!s.waterByDay.contains(day))
            s.waterByDay.insert(day, {StoredNumber(water.value(1)), water.value(2).toString().trimmed()});
    }

    QSqlQuery foods = Exec(db,
                           QStringLiteral("SELECT \"Date\", Name, amount, Measure, \"Water\" FROM daily_nutrition "
                                          "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? "
                                          "AND (Name LIKE '%water%' OR \"Water\" > 0) ORDER BY \"Date\", auto_id"),
                           {user, first, last});
    // The rows come by day: a day's list is gathered, then stored once.
    QString day;
    QList<WaterFood> dayFoods;
    dayFoods.reserve(8);
    const auto store = [&] {
        if (dayFoods.isEmpty()) return;
        auto known = s.waterFoodsByDay.find(day);
        if (known == s.waterFoodsByDay.end()) s.waterFoodsByDay.insert(day, std::move(dayFoods));
        else known->append(dayFoods);
        dayFoods = QList<WaterFood>();
        dayFoods.reserve(8);
    };
    while (foods.next()) {
        const QString rowDay = foods.value(0).toString().left(10);
        if (rowDay != day) {
            store();
            day = rowDay;
        }
        dayFoods.append({foods.value(1).toString(), foods.value(2), foods.value(3).toString(), foods.value(4)});
    }
    store();
    return s;
}

} // namespace qv::summary
