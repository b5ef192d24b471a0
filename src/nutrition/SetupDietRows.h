// Statements of the diet dialog, tested without its window. Nutrient goals
// are read and written by column name; only names of the table's own columns
// ever reach SQL, quoted.
#pragma once

#include "core/RowWriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace qv {

using NamedValues = Columns;

// The diet columns of the user's User_Info row.
struct DietProfile {
    QString diet;
    QVariant protein;
    QVariant fat;
    QVariant carbs;
    QVariant points;
};
std::optional<DietProfile> ReadDietProfile(qint64 user);

// The column of nutrient_goals that holds the goal of a grid row named `key`
// (the nutrient's name without blanks): the first column after the first whose
// name equals it, ignoring case; "VitaminB6" is held by `VititaminB6`. Empty
// when the table has none.
QString GoalColumnFor(const QString& key, const QStringList& columns);
// The columns of nutrient_goals, in table order.
QStringList NutrientGoalColumns();
// The user's nutrient_goals row, every column by name in table order.
std::optional<NamedValues> ReadNutrientGoals(qint64 user);

// Everything the dialog's Save writes.
struct DietSave {
    QString day;              // the WeighIn row's day, "YYYY-MM-DD"
    QString diet;             // trimmed; cut to 100 characters when stored
    double protein = 0;       // percent of the day's energy
    double fat = 0;
    double carbs = 0;
    double points = 0;        // the daily points goal
    double targetCalories = 0;
    // (grid row key, goal) for every grid row; rows without a column are skipped
    QList<std::pair<QString, double>> goals;
};
// In one transaction: the user's User_Info diet columns (only when the user
// has a row), the day's WeighIn row (added when missing; targetcals), and the
// user's nutrient_goals row (added when missing; each goal by column name,
// points 0). Throws Failure with nothing written.
void SaveDiet(qint64 user, const DietSave& save);

} // namespace qv
