// Statements of the nutrition diary, tested without its window.
//
// A meal is a `user_meals` row of a user, known by its meal_id; the diary's
// rows (`daily_nutrition`) carry the meal_id of the meal they were eaten at.
// Saved meals are rows with meal_id 9999 on 2001-01-01, known by their
// meal_name: a day's queries never return them. The meal id 0 stands for the
// whole day (the Totals tab). Every value is bound; no text reaches SQL.
#pragma once

#include "records/NutrientMath.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

namespace qv {

// The meal_id of the rows of a saved meal, and their day.
inline constexpr qint64 SavedMealId = 9999;
inline const QString SavedMealDate = QStringLiteral("2001-01-01");

// The number of rows of `nutrients`, the two that are no nutrients included
// (the food grid has two columns more than that).
int NutrientRowCount();

// --- meals ------------------------------------------------------------------------

struct UserMeal {
    qint64 id = 0;
    QString name;        // as stored
    QString startTime;   // as stored ("07:00 AM")
    QVariant percent;    // dailypercent as stored
};

// The user's meals in the order of their start times read as times of day
// (a time that cannot be read counts as midnight), ties by meal_id.
QList<UserMeal> MealsOfUser(const QString& userId);

// Gives a user without meals the three default meals: Breakfast (20 % of the
// day's goals, 07:00 AM), Lunch (30 %, 12:00 PM) and Supper (50 %, 06:00 PM),
// shown, in one transaction. False when the user already had meals.
bool AddDefaultMeals(const QString& userId);
// The defaults of the Meal Setup dialog: Breakfast 30 %, Lunch 30 %, Supper
// 40 %, at the same times. False when the user already had meals.
bool AddSetupDefaultMeals(const QString& userId);

// Meal Setup: the user's meal whose name is `typedName` as typed gets the
// trimmed name, the stored time and the percent; without one a meal is added.
void SaveSetupMeal(const QString& userId, const QString& typedName, const QString& startTime, double percent);
// Whether the user logged foods at the meal on any day.
bool MealHasFoods(const QString& userId, qint64 mealId);
// Deletes the user's meal with its foods of every day and its calendar rows
// (through the calendar writer), in one transaction.
void DeleteUserMeal(const QString& userId, qint64 mealId);

// The stored start time of the user's meal; nothing when the user has no
// such meal.
std::optional<QString> MealStartTime(const QString& userId, qint64 mealId);

// The meal's calendar row on a day, as the meal-details strip shows it: the
// day's row of the user with activity "Nutrition" and category = the meal id,
// or, for an older row without a category, Name = the meal's name.
struct MealDayRow {
    int key = 0;
    QString startTime;
    QString comment;
    bool complete = false;
};
std::optional<MealDayRow> MealCalendarRow(const QString& userId, const QString& day, qint64 mealId,
                                          const QString& mealName);

// Makes sure the meal has its calendar row on `day` (empty: CurrentDate, which
// is written back into `day`). The meal's row is the day's row of the current
// user with activity "Nutrition" and category = the meal id, or, for an older
// row without a category, Name = the meal's name; a row of another activity
// with that name (a workout called "Lunch") is not the meal's. When there is
// none, one is added through the calendar writer: Name the meal's name,
// category its id, starttime the meal's time from user_meals ("09:00 AM" when
// the user has no such meal or its time is empty or unreadable), endtime 30
// minutes later (at most "11:59 PM"). Returns the new row's key, read back
// from the insert; nothing when the meal already had its row.
std::optional<int> AddCalendarRecord(QString& day, const QString& mealId, const QString& mealName);

// --- the food picker ----------------------------------------------------------------

// An entry of the picker's lists: its text and its key.
struct PickEntry {
    qint64 key = 0;
    QString text;
};

// The categories of foods (recipes false: every type but 'Recipes') or of
// recipes, by name, keyed by group_id.
QList<PickEntry> FoodCategories(bool recipes);
// The foods of a category by name, keyed by food_id.
QList<PickEntry> CategoryFoods(qint64 groupId);
// The foods whose name holds the search text: the trimmed text split at its
// first blank into two terms (all after the blank, further blanks included,
// is the second), each matched anywhere in the name, letter case ignored,
// "%" and "_" as plain characters. Foods of category 65 and foods without an
// existing category are left out. By name.
QList<PickEntry> SearchFoodsByName(const QString& text);
// The recipes of a recipe category (its name), or every recipe without one,
// keyed by recipe_id, by name.
QList<PickEntry> RecipesOfCategory(const std::optional<QString>& category);
// The distinct names of the saved meals of every user, by name.
QStringList SavedMealNames();

// A food's reference portion, for the amount and measure boxes.
struct FoodPortion {
    double amount = 0;
    QString measure;
    double grams = 0;   // what the reference portion weighs (FoodPortionOf); 0 when not known
};
std::optional<FoodPortion> FoodPortionOf(qint64 foodId);
// The servings the recipe of that key makes; none when it is not stored.
std::optional<double> RecipeServes(qint64 recipeId);

// --- adding to a meal -----------------------------------------------------------------

// Where an add writes: the user, the day and the meal (its id and name).
struct MealSlot {
    QString userId;
    QString date;
    qint64 mealId = 0;
    QString mealName;
};

struct AddOutcome {
    enum Result { Written, NotFound, CannotScale };
    Result result = NotFound;
    QString name;   // the food's or recipe's name (for the message)
    int rows = 0;   // diary rows written
};

// Logs a food: `amount` of `measure` when given, else the food's own
// reference portion (a drop). Every nutrient is the food's value times the
// grams eaten over the grams of its reference portion (a measure missing from
// `units` converts as 1), rounded to 2 places, an empty value 0; `grams` is
// the amount in grams when the measure is a weight unit, else 0; a food
// without points of its own gets the portion's points, one with points leaves
// them empty. Each add is a new row. CannotScale (nothing written) when the
// reference portion converts to 0.
AddOutcome AddFoodToMeal(const MealSlot& slot, qint64 foodId, std::optional<FoodPortion> portion);

// Logs `servings` of the recipe of that key: its totals times servings over
// the servings it makes, 2 places, an empty value 0; Type "recipe", Measure
// "Servings", food_id its recipe_id, Name its stored name. NotFound (nothing
// written) when the recipe is no longer stored. A recipe already logged in the meal that
// day is rewritten with the new amount. CannotScale when it serves 0 or none.
AddOutcome AddRecipeToMeal(const MealSlot& slot, qint64 recipeId, double servings);

// Copies the rows of the saved meal of that name into the meal, unchanged
// but for user, day and meal: the current user's saved meal of that name,
// else the one of the user who saved it first; never two users' rows. One
// transaction.
AddOutcome AddSavedMealToMeal(const MealSlot& slot, const QString& savedMealName);
// Runs `add` (one of the adds above for `slot`) and, when it wrote, makes sure
// of the slot meal's calendar row (AddCalendarRecord): the rows and the
// calendar row land in one transaction or not at all.
AddOutcome AddWithCalendarRow(const MealSlot& slot, const std::function<AddOutcome()>& add);

// Saves the user's foods of the meal on the day as the saved meal `name`:
// the user's earlier saved meal of that name is replaced, in one transaction.
// A meal without foods (and the whole day, meal id 0) saves nothing and
// keeps the earlier one. Returns the rows saved.
int SaveMealAs(const QString& userId, const QString& date, qint64 mealId, const QString& name);
// Deletes the user's saved meal of that name (other users' stay). Returns the
// rows deleted.
int DeleteSavedMeal(const QString& userId, const QString& name);
// Adds the saved meal to the slot's meal and day as AddSavedMealToMeal does,
// and makes sure of the meal's calendar row on that day; one transaction.
// Returns the rows written.
int ScheduleSavedMeal(const MealSlot& slot, const QString& savedMealName);

// The clipboard's pastes. A line: the diary row `autoId` (of any day) copied
// into the slot; nothing when it is gone. A meal: the slot user's rows of the
// meal on `fromDate`. Either makes sure of the slot meal's calendar row, in
// the same transaction, when it copied a row; nothing copied writes nothing.
// Returns the rows written.
int PasteDiaryLine(const MealSlot& slot, qint64 autoId);
int PasteMealLines(const MealSlot& slot, const QString& fromDate, qint64 fromMealId);

// --- the day's foods ---------------------------------------------------------------------

struct DiaryLine {
    qint64 autoId = 0;
    QVariant foodId;
    QString name;
    QVariant amount;
    QString measure;
    QVariant points;
    QVariantList nutrients;   // by position, index k - 1, nulls kept
    QString type;             // "recipe" for a recipe's line
};

// The user's rows of the day, in the order they were logged: those of one
// meal, or with meal id 0 those of every meal of the day (never a saved
// meal's rows).
QList<DiaryLine> DayFoods(const QString& userId, const QString& date, qint64 mealId);

// The points a line shows: its stored points; when they are 0 or empty and
// it has a calories value, calories / 50 + fat / 12 - fiber / 5 to the
// nearest whole number. Invalid when the line has neither.
QVariant ShownPoints(const DiaryLine& line);

// --- intake against the goals, the meals' totals -------------------------------------------

// The sums of every nutrient (by position, index k - 1) over the user's rows
// of the day: one meal's, or with meal id 0 every meal's (never a saved
// meal's). An empty value or text that is no number counts 0. `rows` is the
// number of rows summed.
struct NutrientSums {
    int rows = 0;
    QVector<double> sums;
    double at(int k) const { return k >= 1 && k <= sums.size() ? sums[k - 1] : 0.0; }
};
NutrientSums NutrientIntake(const QString& userId, const QString& date, qint64 mealId);

// The meal's share of the day's goals in percent; nothing when the user has no
// such meal.
std::optional<double> MealDailyPercent(const QString& userId, qint64 mealId);

// The user's daily goal of every nutrient (by position, index k - 1, 0 where
// none is set), from the first nutrient_goals row of the user; nothing when
// the user has none.
std::optional<QVector<double>> UserNutrientGoals(const QString& userId);

// The part of the day's goals a tab stands for: 1 on the Totals tab, else the
// meal's percent / 100, at least 0.01 (also for a meal that has no row).
double MealShare(bool totals, std::optional<double> dailyPercent);

// The goals grid's cells of one nutrient: blank texts stand for empty cells.
// `color` is the Intake cell's background as &HBBGGRR (white when no
// difference is shown): below 16 % off the goal light green, below 26 % light
// yellow, else light red, over and under alike.
struct GoalCells {
    QString intake;
    QString goal;
    QString difference;
    QString percentOfDv;
    qint64 color = 0xFFFFFF;
};
// `dailyGoal` 0 or less: no goal. `dailyValue` 0 or less: no % of DV.
GoalCells GoalLine(double intake, double dailyGoal, double share, double dailyValue);

// The energy split of the grams eaten (EnergyShares) in whole percent, each
// share rounded on its own (they need not add to 100).
EnergySplit EnergySplitOf(double proteinGrams, double fatGrams, double carbsGrams);

// --- changing and deleting logged foods -----------------------------------------------------

// The user's diary row `autoId` of the meal on the day; nothing when there is
// no such row (another meal's, another day's, another user's).
std::optional<DiaryLine> DiaryLineOf(const QString& userId, const QString& date, qint64 mealId, qint64 autoId);

// Deletes the meal's rows of the day: the row `autoId`, or every row of the
// meal with autoId 0. When the meal has no row left on the day and exactly
// one calendar row (category = the meal id), that row goes too, through the
// calendar writer. One transaction: a failure leaves every row as it was.
// Returns the rows deleted and the calendar key removed (0: none).
struct DeleteOutcome {
    int rows = 0;
    int calendarKey = 0;
};
DeleteOutcome DeleteMealFoods(const QString& userId, const QString& date, qint64 mealId, qint64 autoId);

// --- the meal's details ---------------------------------------------------------------------

// Saves the meal strip into the meal's calendar row of the day (found as
// MealCalendarRow finds it): starttime and endtime the stored time (left as
// they are when `time` is none), comment the trimmed notes, Complete the done
// mark. A meal without its row gets one first, as AddCalendarRecord adds it.
// One transaction; the calendar hears of the row after the commit. Returns
// the row's key.
int SaveMealDetails(const QString& userId, const QString& day, qint64 mealId, const QString& mealName,
                    const std::optional<QString>& time, const QString& notes, bool done);

} // namespace qv
