// Every statement the import from the previous version runs on the current
// program and user databases. A rows object serves one step: its statements
// are prepared once and run per row, inside the step's transaction.
#pragma once

#include "core/Database.h"
#include "core/NameKey.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace qv {

// A name as the "name exists" tests compare it: the one name key of the
// program (NameKey), so the import and the windows agree on what one name is.
inline QString FoldedName(const QString& name) { return NameKey(name); }

// The columns of a current table, as it names them, found ignoring case;
// empty entries for names it lacks.
QStringList ExistingColumns(const QSqlDatabase& db, const QString& table, const QStringList& wanted);

class FoodImportRows {
public:
    // `nutrients`: the current nutrient columns the step sets, as `foods`
    // names them.
    FoodImportRows(const QSqlDatabase& db, const QStringList& nutrients);

    // The names of the library's foods, folded.
    QSet<QString> foodNames();
    // Category names, folded, with the lowest `group_id` of each.
    QHash<QString, qint64> categories();
    // Adds a category; its key.
    qint64 addCategory(const QString& group, const QVariant& type);
    // Adds a library food (`grams` 0, no recipe); `nutrients` in the order
    // given to the constructor, null stored as 0.
    void addFood(qint64 groupId, const QString& name, const QVariant& amount, const QVariant& measure,
                 const QVariant& points, const QVariantList& nutrients);

private:
    QSqlDatabase db_;
    Statement category_;
    Statement food_;
    int nutrientCount_;
};

class RecipeImportRows {
public:
    RecipeImportRows(const QSqlDatabase& db, const QStringList& nutrients);

    // The names of the recipe book's recipes, folded.
    QSet<QString> recipeNames();
    // Adds a recipe whole; `nutrients` (null kept) in the order given to the
    // constructor. Its key.
    qint64 addRecipe(const QString& name, const QVariant& category, const QVariant& serves, const QVariant& source,
                     const QVariant& photo, const QVariant& instructions, const QVariantList& nutrients);

private:
    QSqlDatabase db_;
    Statement recipe_;
    int nutrientCount_;
};

// The recipe patch's statements.
bool HasRecipeIngredients(const QSqlDatabase& db);
struct RecipeInstructions {
    qint64 id;
    QString instructions;
};
QList<RecipeInstructions> AllRecipeInstructions(const QSqlDatabase& db);
struct IngredientLine {
    QVariant amount, measure, foodName, preparation;
};
QList<IngredientLine> RecipeIngredientLines(const QSqlDatabase& db, qint64 recipeId);
void SetRecipeInstructions(const QSqlDatabase& db, qint64 recipeId, const QString& instructions);

// --- the libraries of the program database ------------------------------------

// The values of a text column of a table, folded.
QSet<QString> FoldedNames(const QSqlDatabase& db, const QString& table, const QString& column);
// The cardio exercises' template lines: TemplateFieldKey of each.
QString TemplateFieldKey(const QString& exercise, const QString& field);
QSet<QString> TemplateFields(const QSqlDatabase& db);
// True when the database has the table (any letter case).
bool HasTable(const QSqlDatabase& db, const QString& table);
// The columns of a table as it names them, and which are its key.
struct TableColumn {
    QString name;
    bool key = false;
};
QList<TableColumn> KeyedColumns(const QSqlDatabase& db, const QString& table);

// --- the user database ---------------------------------------------------------

// An INSERT of the given columns of a table, prepared once; `add` binds the
// values in that order and returns the new row's key.
class RowInsert {
public:
    RowInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns);
    qint64 add(const QVariantList& values);
    const QStringList& columns() const { return columns_; }

private:
    QStringList columns_;
    Statement insert_;
};

// An UPDATE of the given columns of a table's row by its key column,
// prepared once.
class RowUpdate {
public:
    RowUpdate(const QSqlDatabase& db, const QString& table, const QStringList& columns, const QString& keyColumn);
    void set(const QVariantList& values, qint64 key);

private:
    Statement update_;
};

// The user's weigh-ins by day: the keys (WeighIn_id) of each day's rows.
QHash<QString, QList<qint64>> WeighInsByDay(const QSqlDatabase& db, qint64 user);
void DeleteWeighIn(const QSqlDatabase& db, qint64 weighInId);
// The key of the user's first goals row.
std::optional<qint64> FirstGoalsRow(const QSqlDatabase& db, qint64 user);

// The first calendar key of each day that holds a row of the user of that
// activity.
QHash<QString, int> FirstCalendarKeys(const QSqlDatabase& db, qint64 user, const QString& activity);

// The user's appointments counted by day, start and name (folded).
QString AppointmentKey(const QString& day, const QVariant& start, const QString& name);
QHash<QString, int> AppointmentCounts(const QSqlDatabase& db, qint64 user);

// The user's journal entries: day -> the first entry's key and text.
struct JournalEntry {
    int key = 0;
    QString text;
};
QHash<QString, JournalEntry> JournalEntries(const QSqlDatabase& db, qint64 user);

// The days of the user's 'Wellness' calendar rows.
QSet<QString> WellnessDays(const QSqlDatabase& db, qint64 user);
// The user's medication lines counted by day, time, med, amounts and measure.
QString MedLineKey(const QString& day, const QVariant& time, const QString& med, const QVariant& amount,
                   const QVariant& amount2, const QString& measure);
QHash<QString, int> MedLineCounts(const QSqlDatabase& db, qint64 user);

// A user's calendar rows counted by day, activity and name (the name
// folded): CalendarItemKey gives the key.
QString CalendarItemKey(const QString& day, const QString& activity, const QString& name);
QHash<QString, int> CalendarItemCounts(const QSqlDatabase& db, qint64 user);

// The user's meals in key order: name, key and stored start time.
struct CurrentMeal {
    QString name;
    qint64 id = 0;
    QString startTime;
};
QList<CurrentMeal> UserMeals(const QSqlDatabase& db, qint64 user);
// Adds a meal shown in the diary; its key.
qint64 AddUserMeal(const QSqlDatabase& db, qint64 user, const QString& meal, const QString& startTime);

// The days and meal ids of the user's 'Nutrition' calendar rows, as
// MealDayKey gives them.
QString MealDayKey(const QString& day, const QString& mealId);
QSet<QString> MealDays(const QSqlDatabase& db, qint64 user);

// The user's diary lines counted by day, meal, name, amount and measure
// (names folded): DiaryLineKey gives the key.
QString DiaryLineKey(const QString& day, qint64 mealId, const QString& name, const QVariant& amount,
                     const QString& measure);
QHash<QString, int> DiaryLineCounts(const QSqlDatabase& db, qint64 user);

// The library's foods (not those of recipes): folded name -> the lowest
// food_id of that name.
QHash<QString, qint64> LibraryFoodIds(const QSqlDatabase& programDb);

} // namespace qv
