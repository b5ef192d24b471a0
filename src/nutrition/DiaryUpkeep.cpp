/*
 * Reads a day's water and a logged food out of the user database, and replaces a user's meal rows
 * in the calendar with ones derived from the diary. The functions share no state and do not call
 * each other. The two readers change nothing; the rebuild alone writes, inside a transaction, and
 * leaves the calendar changes to the calendar writer's calls.
 */
#include "nutrition/DiaryUpkeep.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "records/Units.h"
#include "records/Water.h"
#include "platform/Failure.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace qv {

WaterTotals DayWaterTotals(const QString& userId, const QString& date, const QString& defaultUnit)
{
    WaterTotals out;
    // The caller's unit holds until a non-blank WaterUnit replaces it; should the day have several
    // water rows, the one with the lowest daily_water_id decides both amount and unit.
    QString unit = defaultUnit;
    QSqlQuery day = Exec(UserDb(),
                         QStringLiteral("SELECT Water, WaterUnit FROM daily_water WHERE user_id = ? AND \"Date\" = ? "
                                        "ORDER BY daily_water_id LIMIT 1"),
                         {userId, date});
    if (day.next()) {
        out.day = day.value(0).toDouble();
        const QString stored = day.value(1).toString().trimmed();
        if (!stored.isEmpty()) unit = stored;
    }

    UnitSizes sizes;
    double sum = 0;
    QSqlQuery foods = Exec(UserDb(),
                           QStringLiteral("SELECT Name, amount, Measure, \"Water\" FROM daily_nutrition "
                                          "WHERE user_id = ? AND \"Date\" = ? AND (Name = 'water' OR \"Water\" > 0)"),
                           {userId, date});
    // Water itself is logged by volume; any other food brings its water in grams.
    qint64 terms = 0;
    while (foods.next()) {
        sum += FoodWater(foods.value(0).toString(), foods.value(1), foods.value(2).toString(), foods.value(3), sizes);
        ++terms;
    }
    // The unit's size is looked up only when there is food water to convert, so an unknown unit
    // does no harm on a day without any. With a size of 250, a sum of 500 becomes 2. The day row's
    // own amount is not converted, as it is already in that unit.
    if (sum > 0) {
        const double size = GetUnitConversion(unit);
        // Written as a negation so that a size that is not a number fails here too, as 0 and
        // negative sizes do.
        if (!(size > 0))
            throw Failure(Failure::DivisionByZero, QStringLiteral("The water unit \"%1\" has no size.").arg(unit));
        out.foods = RoundHalfEven(DecimalTotal(sum / size, terms), 2);
    }
    out.total = out.day + out.foods;
    return out;
}

std::optional<LoggedFood> LoggedFoodOfMeal(const QString& userId, const QString& date, qint64 mealId, qint64 foodId)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT * FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? AND meal_id = ? "
                                      "AND food_id = ? ORDER BY auto_id LIMIT 1"),
                       {userId, date, mealId, foodId});
    if (!q.next()) return std::nullopt;
    const QSqlRecord record = q.record();
    LoggedFood food;
    food.autoId = record.value(QStringLiteral("auto_id")).toLongLong();
    // The key, the owner, the day, the meal, the food and its name come first.
    const int firstShown = record.indexOf(QStringLiteral("Type"));
    // indexOf gives -1 when the table has no Type column; the list then starts at column 0 and
    // holds the whole row.
    for (int i = std::max(firstShown, 0); i < record.count(); ++i)
        food.columns.append({record.fieldName(i), record.value(i)});
    food.protein = record.value(QStringLiteral("Protein")).toDouble();
    food.fat = record.value(QStringLiteral("Fat")).toDouble();
    food.carbs = record.value(QStringLiteral("Carbs")).toDouble();
    return food;
}

CalendarRebuild RebuildNutritionCalendar(const QString& userId)
{
    const qint64 user = userId.toLongLong();
    CalendarRebuild out;
    Transaction t(UserDb());

    // The keys are read to the end before the first removal, so the query is not walking the
    // calendar table while its rows go.
    QList<int> keys;
    QSqlQuery old = Exec(UserDb(), QStringLiteral("SELECT \"key\" FROM calendar WHERE user_id = ? AND activity = ? "
                                                  "ORDER BY \"key\""),
                         {userId, Activity::Nutrition});
    while (old.next()) keys << old.value(0).toInt();
    // The rows go, the foods they stand for stay.
    RemoveOptions rowOnly;
    rowOnly.keepDetailRows = true;
    for (int key : keys)
        if (RemoveCalendarRow(user, key, rowOnly)) ++out.removed;

    QList<CalendarValues> meals;
    // DISTINCT folds the foods of a meal into one row: three foods at breakfast and two at lunch
    // on one day give two calendar rows. The join drops diary rows whose meal_id is not among the
    // user's meals.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT DISTINCT a.\"Date\", b.meal_id, b.meal, b.starttime "
                                      "FROM daily_nutrition a JOIN user_meals b "
                                      "ON a.user_id = b.user_id AND a.meal_id = b.meal_id "
                                      "WHERE a.user_id = ? ORDER BY a.\"Date\", b.meal_id"),
                       {userId});
    while (q.next()) {
        CalendarValues values;
        values.date = q.value(0).toString();
        values.activity = Activity::Nutrition;
        values.name = q.value(2).toString();
        values.category = q.value(1).toString();
        // A null start time leaves startTime unset instead of passing on an empty text.
        if (!q.value(3).isNull()) values.startTime = q.value(3).toString();
        meals.append(values);
    }
    for (const CalendarValues& values : meals) {
        AddCalendarRow(user, values);
        ++out.added;
    }
    t.commit();
    return out;
}

} // namespace qv
