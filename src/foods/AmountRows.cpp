/*
 * Reads foods from the program database, and reads and rescales logged lines in the user database.
 * Where a statement lists nutrient columns, it takes them from NutrientColumns and reads the
 * values back by index in that same order, so a select list and its reading loop have to change
 * together. RescaleDiaryLine also depends on the CurrentUserId and CurrentDate globals to find its
 * row.
 */
#include "foods/AmountRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "core/globals.h"
#include "foods/FoodRows.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace qv {

QList<FoodEntry> SearchFoods(const QStringList& terms)
{
    QList<FoodEntry> out;
    QStringList folded;
    for (const QString& t : terms) folded << t.toCaseFolded();
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT f.food_id, f.Name FROM foods f JOIN food_groups g "
                                                   "ON g.group_id = f.group_id WHERE f.group_id <> 65 "
                                                   "ORDER BY f.Name, f.food_id"));
    while (q.next()) {
        const QString name = q.value(1).toString();
        const QString n = name.toCaseFolded();
        // Matching is done here and not in SQL, on case-folded text. With no terms the test is
        // true for each row, so the whole list is returned.
        if (std::all_of(folded.begin(), folded.end(), [&](const QString& t) { return n.contains(t); }))
            out.append({q.value(0).toLongLong(), name});
    }
    return out;
}

QVariantList NutrientGoalsOf(const QString& userId)
{
    const QStringList columns = NutrientColumns(NutrientTable::NutrientGoals);
    QVariantList out;
    // An empty column list would make the SELECT invalid.
    if (columns.isEmpty()) return out;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT %1 FROM nutrient_goals WHERE user_id = ? ORDER BY nutrient_goals_id LIMIT 1")
                           .arg(columns.join(QLatin1Char(','))),
                       {userId});
    // The lowest nutrient_goals_id wins when a user has several rows.
    if (!q.next()) return out;
    for (int i = 0; i < columns.size(); ++i) out << q.value(i);
    return out;
}

// Selects with *, so the column order of the foods table decides which fields are returned and in
// what order.
std::optional<QList<std::pair<QString, QVariant>>> FoodPanelFields(qint64 foodId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT * FROM foods WHERE food_id = ?"), {foodId});
    if (!q.next()) return std::nullopt;
    const QSqlRecord record = q.record();
    QList<std::pair<QString, QVariant>> out;
    // From the field before the first nutrient column (grams) on.
    for (int i = LayoutOf(NutrientTable::Foods).leadingFields - 1; i < record.count(); ++i)
        out.append({record.fieldName(i), q.value(i)});
    return out;
}

std::optional<PortionFood> PortionFoodById(qint64 foodId)
{
    const QStringList columns = NutrientColumns(NutrientTable::Foods);
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT food_id, Name, amount, Measure, points, grams, %1 FROM foods WHERE food_id = ?")
                           .arg(columns.join(QLatin1Char(','))),
                       {foodId});
    if (!q.next()) return std::nullopt;
    PortionFood food;
    food.foodId = q.value(0).toLongLong();
    food.name = q.value(1).toString();
    food.amount = q.value(2);
    food.measure = q.value(3).toString();
    food.points = q.value(4);
    bool weighed = false;
    food.grams = q.value(5).toDouble(&weighed);
    if (!weighed) food.grams = 0;
    // Six fixed columns (0 to 5) precede the nutrients in the SELECT; adding one there shifts this
    // offset.
    for (int i = 0; i < columns.size(); ++i) food.nutrients << q.value(6 + i);
    return food;
}

double ChangedLinePoints(double calories, double fat, double fiber)
{
    // For 200 calories, 10 fat and 3 fiber: 4.04 + 0.87 - 0.67 = 4.24, which gives 4. There is no
    // lower bound, so a line with mostly fiber can come out negative.
    return RoundHalfEven(calories / 49.5 + fat / 11.5 - fiber / 4.5);
}

bool RescaleDiaryLine(const DiaryLineKey& line, double newAmount, const QString& newMeasure, double ratio)
{
    const QSqlDatabase db = UserDb();
    QVariant autoId;
    if (line.autoId > 0) {
        // The user and meal are checked as well as the id, so an id belonging to another user or
        // meal finds nothing.
        autoId = Scalar(db, QStringLiteral("SELECT auto_id FROM daily_nutrition WHERE auto_id = ? AND user_id = ? "
                                           "AND meal_id = ?"),
                        {line.autoId, CurrentUserId, line.mealId.trimmed()});
    } else {
        autoId = Scalar(db, QStringLiteral("SELECT auto_id FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? "
                                           "AND food_id = ? AND meal_id = ? ORDER BY auto_id LIMIT 1"),
                        {CurrentUserId, CurrentDate, line.foodId.trimmed(), line.mealId.trimmed()});
    }
    if (!autoId.isValid() || autoId.isNull()) return false;

    const QStringList nutrients = NutrientColumns(NutrientTable::DailyNutrition);
    QStringList scaled = {QStringLiteral("grams")};
    scaled += nutrients;
    Transaction change(db);
    // Each figure is scaled and rounded to two decimals; an empty one stays empty.
    QSqlQuery q = Exec(db, QStringLiteral("SELECT %1 FROM daily_nutrition WHERE auto_id = ?").arg(scaled.join(QLatin1Char(','))),
                       {autoId});
    q.next();
    QStringList sets = {QStringLiteral("amount = ?"), QStringLiteral("Measure = ?"), QStringLiteral("points = ?")};
    // Kept in step with `sets`, because the placeholders are bound by position. The points at
    // index 2 stay empty until the new nutrient figures are known.
    QVariantList values = {newAmount, newMeasure, QVariant()};
    QHash<QString, double> figures;
    for (int i = 0; i < scaled.size(); ++i) {
        sets << QStringLiteral("%1 = ?").arg(scaled[i]);
        const QVariant old = q.value(i);
        if (old.isNull()) {
            // A null gets no entry in `figures`, so the points formula below counts it as 0.
            values << QVariant();
            continue;
        }
        // With a ratio of 2, 1.333 becomes 2.666 and is stored as 2.67.
        const double figure = RoundHalfEven(old.toDouble() * ratio, 2);
        figures.insert(scaled[i], figure);
        values << figure;
    }
    q.finish();
    const auto figure = [&](int k) { return figures.value(NutrientColumn(NutrientTable::DailyNutrition, k)); };
    // Points come from the rounded new figures, not from scaling the old points.
    values[2] = ChangedLinePoints(figure(NutrientPosition::Energy), figure(NutrientPosition::Fat), figure(NutrientPosition::Fiber));
    // Last in the list, because it fills the placeholder of the WHERE clause.
    values << autoId;
    Exec(db, QStringLiteral("UPDATE daily_nutrition SET %1 WHERE auto_id = ?").arg(sets.join(QLatin1Char(','))), values);
    change.commit();
    return true;
}

} // namespace qv
