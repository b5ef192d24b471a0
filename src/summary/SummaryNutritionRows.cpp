#include "summary/SummaryNutritionRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "records/Water.h"

#include <QSqlQuery>

namespace qv::summary {

namespace {

// The nutrient columns in grid order.
const QStringList& Columns()
{
    static const QStringList columns = {
        QStringLiteral("\"Calories\""), QStringLiteral("\"Protein\""),       QStringLiteral("\"Fat\""),
        QStringLiteral("\"Carbs\""),    QStringLiteral("\"Fiber\""),         QStringLiteral("\"Fat-Saturated\""),
        QStringLiteral("\"Sugar\""),    QStringLiteral("\"Sodium\""),        QStringLiteral("\"Cholesterol\""),
        QStringLiteral("\"Calcium\"")};
    return columns;
}

// A stored value that is no number (a text from an older import) compares
// above any number, the largest included: "x <= 9e999" holds for numbers
// only, "x > 9e999" for texts only. Comparisons cost the database far less
// than a typeof() call per value.
QString IsNumber(const QString& column) { return column + QStringLiteral(" <= 9e999"); }
QString IsText(const QString& column) { return column + QStringLiteral(" > 9e999"); }

// Rows of meals other than saved dishes (meal 9999); a row without a meal
// counts in none of the sums.
const QString Eaten = QStringLiteral("meal_id <> 9999");

// A food named like water: its water is counted by the whole rule
// (FoodWater), in C++.
const QString NamedWater = QStringLiteral("Name LIKE '%water%'");

QString DaySumsStatement()
{
    // Per day: [1..10] the nutrient sums of the eaten rows, numbers only;
    // [11] whether an eaten row holds a nutrient text; [12] the count of
    // eaten rows (a day with none gets no grid row); [13] the water column
    // of the foods not named like water that hold a positive number of it
    // (milliliters, as FoodWater counts them); [14] whether the day has a
    // food named like water or a water text, read one by one below.
    QString sql = QStringLiteral("SELECT \"Date\"");
    QString texts;
    for (const QString& column : Columns()) {
        sql += QStringLiteral(", total(CASE WHEN %1 AND %2 THEN %3 END)").arg(Eaten, IsNumber(column), column);
        if (!texts.isEmpty()) texts += QStringLiteral(" OR ");
        texts += IsText(column);
    }
    sql += QStringLiteral(", max(%1 AND (%2)), count(CASE WHEN %1 THEN 1 END)").arg(Eaten, texts);
    sql += QStringLiteral(", total(CASE WHEN \"Water\" > 0 AND %1 AND NOT (%2) THEN \"Water\" END)")
               .arg(IsNumber(QStringLiteral("\"Water\"")), NamedWater);
    sql += QStringLiteral(", max(%1 OR %2)").arg(NamedWater, IsText(QStringLiteral("\"Water\"")));
    return sql + QStringLiteral(" FROM daily_nutrition WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? GROUP BY \"Date\"");
}

} // namespace

NutritionSources ReadNutritionSources(qint64 user, const QString& first, const QString& last)
{
    const QSqlDatabase db = UserDb();
    NutritionSources s;

    // One pass over the range's diary rows gives the day sums, the water of
    // ordinary foods, and whether any day needs its rows read one by one.
    QSqlQuery sums = Exec(db, DaySumsStatement(), {user, first, last});
    bool anyText = false;
    bool anyWaterRows = false;
    while (sums.next()) {
        const QString day = sums.value(0).toString().left(10);
        const double otherWater = sums.value(NutrientSums + 3).toDouble();
        if (otherWater != 0) s.otherFoodWaterByDay[day] += otherWater;
        anyWaterRows = anyWaterRows || sums.value(NutrientSums + 4).toInt() != 0;
        if (sums.value(NutrientSums + 2).toInt() == 0) continue;
        DaySums& sum = s.sumsByDay[day];
        // The database adds in binary: each sum back to the decimal total of
        // the day's values.
        const qint64 eaten = sums.value(NutrientSums + 2).toLongLong();
        for (int i = 0; i < NutrientSums; ++i) sum[i] += DecimalTotal(sums.value(i + 1).toDouble(), eaten);
        anyText = anyText || sums.value(NutrientSums + 1).toInt() != 0;
    }
    const QString range = QStringLiteral("FROM daily_nutrition WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ");
    if (anyText) {
        QString texts;
        for (const QString& column : Columns()) {
            if (!texts.isEmpty()) texts += QStringLiteral(" OR ");
            texts += IsText(column);
        }
        QSqlQuery rows = Exec(db, QStringLiteral("SELECT \"Date\", ") + Columns().join(QStringLiteral(", ")) +
                                      QLatin1Char(' ') + range + QStringLiteral("AND ") + Eaten +
                                      QStringLiteral(" AND (") + texts + QLatin1Char(')'),
                              {user, first, last});
        while (rows.next()) {
            DaySums& day = s.sumsByDay[rows.value(0).toString().left(10)];
            for (int i = 0; i < NutrientSums; ++i) {
                const QVariant v = rows.value(i + 1);
                const int type = v.typeId();
                if (type == QMetaType::QString || type == QMetaType::QByteArray) day[i] += StoredNumber(v);
            }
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

    if (!anyWaterRows) return s;
    QSqlQuery foods = Exec(db,
                           QStringLiteral("SELECT \"Date\", Name, amount, Measure, \"Water\" ") + range +
                               QStringLiteral("AND (") + NamedWater + QStringLiteral(" OR ") +
                               IsText(QStringLiteral("\"Water\"")) + QStringLiteral(") ORDER BY \"Date\", auto_id"),
                           {user, first, last});
    // The rows come by day: a day's list is gathered, then stored once.
    QString day;
    QList<WaterFood> dayFoods;
    const auto store = [&] {
        if (dayFoods.isEmpty()) return;
        auto known = s.waterFoodsByDay.find(day);
        if (known == s.waterFoodsByDay.end()) s.waterFoodsByDay.insert(day, std::move(dayFoods));
        else known->append(dayFoods);
        dayFoods = QList<WaterFood>();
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
