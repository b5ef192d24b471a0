// Statements of the nutrition reports and the Print Nutrition dialog, tested
// without its window. Every value is bound.
#pragma once

#include "nutrition/NutritionReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv {

enum class ReportOrder {
    ByMealTime,   // a day's meals by their start time read as a time, then entry order
    ByMealId,     // a day's meals by meal id
};

// The user's diary rows from `startDate` to `endDate` (both included, taken in
// order whichever comes first; texts read as dates and bound "YYYY-MM-DD"),
// joined with the user's meals for the meal's current name. Saved meals (meal
// id 9999) and rows whose meal has no user_meals row of the user are left
// out. Rows come by day, then as `order` says; within a meal by auto_id.
QList<ReportRow> ReportRows(qint64 user, const QString& startDate, const QString& endDate, ReportOrder order);

// The entries of the nutrient chooser: for every `nutrients` row with a name,
// in the table's order, the name, a tab and its measure.
QStringList NutrientEntries();

// Replaces the user's User_Nutrients rows with one row per entry ("name\tmeasure"),
// Ordered from 0, used "Y", in one transaction.
void SaveUserNutrients(qint64 user, const QStringList& entries);

// A stored day log.
struct DayLog {
    QString day;   // "YYYY-MM-DD"
    QString rtf;
};
// The user's daily_goals rows from `startDate` to `endDate`, both included, by day.
QList<DayLog> DayLogs(qint64 user, const QString& startDate, const QString& endDate);

// The two days of a range as stored dates, in order. A text that is no date is
// kept as it is.
std::pair<QString, QString> OrderedRange(const QString& startDate, const QString& endDate);

// A stored recipe as the diary's recipe card shows it: its row and its
// ingredient lines in the order they were added (food_id).
struct RecipeCardRecord {
    QString name;
    QString photo;
    QVariant category, serves, prep, cook;   // as stored
    QString instructions;                    // RTF, or text; "" when Null
    struct Line {
        QString name;
        QVariant amount;
        QString measure;
    };
    QList<Line> lines;
};
// None when the key has no recipe_titles row.
std::optional<RecipeCardRecord> RecipeCardOf(qint64 recipeId);

} // namespace qv
