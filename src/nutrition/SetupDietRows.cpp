/*
 * Loads and stores a user's diet settings, which lie in three tables: energy shares and points in
 * User_Info, the day's calorie target in WeighIn and the nutrient goals in nutrient_goals. The
 * goal columns are asked of the database, then GoalColumnFor matches grid keys to them and
 * SaveDiet builds its UPDATE from the matches. SaveDiet's commit has to stay behind the last of
 * its writes.
 */
#include "nutrition/SetupDietRows.h"

#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "core/Shared.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace qv {

namespace {

// A number for a text column: whole numbers bound as integers, so the column
// holds "30" and not "30.0".
QVariant StoredNumber(double value)
{
    // The bound of 1e15 keeps the cast within qint64, and infinity or NaN stays a double. So 30.0
    // is bound as 30, while 12.5 is bound as it is.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) return qint64(value);
    return value;
}

} // namespace

std::optional<DietProfile> ReadDietProfile(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT diet, protein, fat, carbs, points FROM User_Info WHERE User_ID = ?"),
                       {user});
    if (!q.next()) return std::nullopt;
    return DietProfile{q.value(0).toString(), q.value(1), q.value(2), q.value(3), q.value(4)};
}

QString GoalColumnFor(const QString& key, const QStringList& columns)
{
    // Without this mapping the B6 goal would find no column and SaveDiet would skip it.
    const QString wanted = key == QLatin1String("VitaminB6") ? QStringLiteral("VititaminB6") : key;
    if (wanted.isEmpty()) return QString();
    // Starts at 1, so a key can't select the table's first column as a goal.
    for (qsizetype i = 1; i < columns.size(); ++i)
        if (columns[i].compare(wanted, Qt::CaseInsensitive) == 0) return columns[i];
    return QString();
}

QStringList NutrientGoalColumns()
{
    const QSqlRecord record = UserDb().record(QStringLiteral("nutrient_goals"));
    QStringList out;
    for (int i = 0; i < record.count(); ++i) out << record.fieldName(i);
    return out;
}

std::optional<NamedValues> ReadNutrientGoals(qint64 user)
{
    // Picks the row with the lowest id, the same one SaveDiet updates.
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM nutrient_goals WHERE user_id = ? "
                                                "ORDER BY nutrient_goals_id LIMIT 1"),
                       {user});
    if (!q.next()) return std::nullopt;
    const QSqlRecord record = q.record();
    NamedValues out;
    for (int i = 0; i < record.count(); ++i) out.append({record.fieldName(i), q.value(i)});
    return out;
}

void SaveDiet(qint64 user, const DietSave& s)
{
    Transaction t(UserDb());
    Exec(UserDb(),
         QStringLiteral("UPDATE User_Info SET diet = ?, protein = ?, fat = ?, carbs = ?, points = ? WHERE User_ID = ?"),
         {CutText(s.diet.trimmed(), 100), StoredNumber(s.protein), StoredNumber(s.fat), StoredNumber(s.carbs),
          StoredNumber(s.points), user});

    // Looks for the day's row first, so that saving twice on a day updates its target and adds no
    // second row.
    const QVariant weighIn = Scalar(UserDb(),
                                    QStringLiteral("SELECT WeighIn_id FROM WeighIn WHERE user_id = ? AND \"Date\" = ? "
                                                   "ORDER BY WeighIn_id LIMIT 1"),
                                    {user, s.day});
    if (weighIn.isValid() && !weighIn.isNull())
        Exec(UserDb(), QStringLiteral("UPDATE WeighIn SET targetcals = ? WHERE WeighIn_id = ?"),
             {s.targetCalories, weighIn});
    else
        Exec(UserDb(), QStringLiteral("INSERT INTO WeighIn (user_id, \"Date\", targetcals) VALUES (?, ?, ?)"),
             {user, s.day, s.targetCalories});

    QVariant goals = Scalar(UserDb(),
                            QStringLiteral("SELECT nutrient_goals_id FROM nutrient_goals WHERE user_id = ? "
                                           "ORDER BY nutrient_goals_id LIMIT 1"),
                            {user});
    // A user without a goals row gets one holding just the user id; its new key then serves the
    // UPDATE below.
    if (!goals.isValid() || goals.isNull())
        goals = Exec(UserDb(), QStringLiteral("INSERT INTO nutrient_goals (user_id) VALUES (?)"), {user}).lastInsertId();
    const QStringList columns = NutrientGoalColumns();
    // Placeholders and values must grow in step: 0 for points, then the goals, then the row's key.
    // Two matched goals make three placeholders in SET and four values. Starting with points also
    // keeps SET filled when no goal has a column.
    QStringList sets{QStringLiteral("points = ?")};
    QVariantList values{0};
    QStringList used;
    for (const auto& [key, goal] : s.goals) {
        const QString column = GoalColumnFor(key, columns);
        // When two keys lead to the same column, the first goal is kept, as a column may not be
        // set twice.
        if (column.isEmpty() || used.contains(column)) continue;
        used << column;
        sets << QuoteIdentifier(column) + QStringLiteral(" = ?");
        values << goal;
    }
    values << goals;
    Exec(UserDb(), QStringLiteral("UPDATE nutrient_goals SET %1 WHERE nutrient_goals_id = ?").arg(sets.join(", ")),
         values);
    t.commit();
}

} // namespace qv
