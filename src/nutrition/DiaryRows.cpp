/*
 * Keeps the food diary: the user's meals, the foods logged in them and the calendar row that
 * stands for a meal on a day. Foods and recipes are read from the program database, scaled, and
 * written as daily_nutrition rows in the user database. A saved meal is a set of diary rows under
 * SavedMealId and SavedMealDate, so saving, adding and pasting share CopyDiaryRows. The functions
 * that add a food, recipe or saved meal write diary rows alone; AddWithCalendarRow,
 * ScheduleSavedMeal and the paste functions also see to the calendar row. Changes that span
 * several statements run in one Transaction and count once commit is reached.
 */
#include "nutrition/DiaryRows.h"

#include "core/CalendarWriter.h"
#include "platform/Failure.h"
#include "core/Database.h"
#include "core/Shared.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "records/NutrientMath.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "core/globals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// A number column as stored: null and text that is no number read 0.
double Num(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

// Text that is no number counts as empty too, because Num reads it as 0.
bool IsEmptyOrZero(const QVariant& v) { return !v.isValid() || v.isNull() || Num(v) == 0; }

// The condition that finds a meal's calendar row of a day; binds user, day,
// meal id and meal name.
// (The "+" keeps SQLite on the index of the user's days: by activity it would
// read every Nutrition row the user ever had.)
const QString MealRowCondition = QStringLiteral(
    "user_id = ? AND \"Date\" = ? AND +activity = 'Nutrition' "
    "AND (trim(category) = ? OR ((category IS NULL OR trim(category) = '') AND Name = ?))");

// A LIKE pattern that matches `term` anywhere, with the pattern characters
// of the term taken literally (escape character "\").
QString Containing(QString term)
{
    // The backslash has to be escaped first; done later, it would double the backslashes just put
    // before "%" and "_". The term "5%_a" becomes the pattern "%5\%\_a%".
    term.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    term.replace(QLatin1Char('%'), QLatin1String("\\%"));
    term.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + term + QLatin1Char('%');
}

// Expects the id in column 0 and the shown name in column 1, which the SELECTs of the picker
// functions keep to.
QList<PickEntry> Entries(QSqlQuery& q)
{
    QList<PickEntry> out;
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// Inserts a diary row from (column, value) pairs; returns its auto_id.
qint64 InsertDiaryRow(const Columns& fields) { return InsertRow(UserDb(), QStringLiteral("daily_nutrition"), fields); }

// Gives the four columns that place a row in the diary. The callers append the food's own columns
// to this list before they write it.
Columns SlotFields(const MealSlot& slot)
{
    return {{QStringLiteral("user_id"), slot.userId},
            {QStringLiteral("Date"), slot.date},
            {QStringLiteral("meal_id"), slot.mealId},
            {QStringLiteral("meal_name"), slot.mealName}};
}

} // namespace

int NutrientRowCount() { return Scalar(ProgramDb(), QStringLiteral("SELECT COUNT(*) FROM nutrients")).toInt(); }

// --- meals ------------------------------------------------------------------------

QList<UserMeal> MealsOfUser(const QString& userId)
{
    struct Row {
        UserMeal meal;
        QTime time;
    };
    QList<Row> rows;
    // The order by meal_id matters even though the rows are sorted again: the stable sort below
    // keeps it among meals that start at the same time.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT meal_id, meal, starttime, dailypercent FROM user_meals WHERE user_id = ? ORDER BY meal_id"),
                       {userId});
    while (q.next()) {
        const QString start = q.value(2).toString();
        const std::optional<QTime> time = ParseStoredTime(start);
        // A start time that cannot be parsed counts as midnight for sorting, so such a meal comes
        // first. The stored text is still returned unchanged.
        rows.append({{q.value(0).toLongLong(), q.value(1).toString(), start, q.value(3)}, time ? *time : QTime(0, 0)});
    }
    // Times of day are compared as times, never as their stored text.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time < b.time; });
    QList<UserMeal> meals;
    for (const Row& r : rows) meals.append(r.meal);
    return meals;
}

namespace {

// Writes the three standard meals for a user who has no meals yet, and returns false without
// writing for a user who has some. The percentages are in the order breakfast, lunch, supper. The
// count and the inserts share a transaction, so the three meals appear together.
bool AddMeals(const QString& userId, const std::array<int, 3>& percents)
{
    Transaction t(UserDb());
    if (Scalar(UserDb(), QStringLiteral("SELECT COUNT(*) FROM user_meals WHERE user_id = ?"), {userId}).toInt() > 0)
        return false;
    const struct {
        const char* name;
        QTime start;
    } defaults[] = {{"Breakfast", QTime(7, 0)}, {"Lunch", QTime(12, 0)}, {"Supper", QTime(18, 0)}};
    for (size_t i = 0; i < 3; ++i)
        Exec(UserDb(),
             QStringLiteral("INSERT INTO user_meals (user_id, meal, dailypercent, starttime, Show) VALUES (?, ?, ?, ?, 1)"),
             {userId, QString::fromLatin1(defaults[i].name), percents[i], FormatStoredTime(defaults[i].start)});
    t.commit();
    return true;
}

} // namespace

// The shares of the day add up to 100, here and in the setup variant, which moves ten points from
// supper to breakfast.
bool AddDefaultMeals(const QString& userId) { return AddMeals(userId, {20, 30, 50}); }

bool AddSetupDefaultMeals(const QString& userId) { return AddMeals(userId, {30, 30, 40}); }

// Updates the user's meal when the name is found and otherwise adds one with Show set to 1. An
// update leaves Show as it was.
void SaveSetupMeal(const QString& userId, const QString& typedName, const QString& startTime, double percent)
{
    Transaction t(UserDb());
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ? LIMIT 1"),
                       {userId, typedName});
    if (q.next())
        Exec(UserDb(), QStringLiteral("UPDATE user_meals SET meal = ?, starttime = ?, dailypercent = ? WHERE meal_id = ?"),
             {typedName.trimmed(), startTime, percent, q.value(0)});
    else
        Exec(UserDb(),
             QStringLiteral("INSERT INTO user_meals (user_id, meal, starttime, dailypercent, Show) VALUES (?, ?, ?, ?, 1)"),
             {userId, typedName.trimmed(), startTime, percent});
    t.commit();
}

bool MealHasFoods(const QString& userId, qint64 mealId)
{
    return Exec(UserDb(), QStringLiteral("SELECT 1 FROM daily_nutrition WHERE user_id = ? AND meal_id = ? LIMIT 1"),
                {userId, mealId})
        .next();
}

// Removes the meal together with its logged foods and its calendar rows on all days, in one
// transaction, so that no food or calendar row is left pointing to a meal id that is gone.
void DeleteUserMeal(const QString& userId, qint64 mealId)
{
    Transaction t(UserDb());
    // The id is bound as text on purpose: trim() yields text, and SQLite does not treat the text
    // '12' and the integer 12 as equal in such a comparison. The same holds wherever a calendar
    // category is matched.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\" FROM calendar WHERE user_id = ? AND activity = 'Nutrition' "
                                      "AND trim(category) = ?"),
                       {userId, QString::number(mealId)});
    // The keys are read to the end before the first row is removed, so the loop never steps
    // through calendar rows while they are being deleted.
    QList<int> keys;
    while (q.next()) keys << q.value(0).toInt();
    for (int key : keys) RemoveCalendarRow(userId.toLongLong(), key);
    Exec(UserDb(), QStringLiteral("DELETE FROM daily_nutrition WHERE user_id = ? AND meal_id = ?"), {userId, mealId});
    Exec(UserDb(), QStringLiteral("DELETE FROM user_meals WHERE user_id = ? AND meal_id = ?"), {userId, mealId});
    t.commit();
}

// An empty optional means the user has no such meal; a meal whose start time is null gives an
// empty text instead.
std::optional<QString> MealStartTime(const QString& userId, qint64 mealId)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT starttime FROM user_meals WHERE meal_id = ? AND user_id = ?"),
                       {mealId, userId});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Finds the row by meal id in the category or, when the category is blank, by the meal's name. If
// several rows match, the one with the lowest key is taken, so repeated calls settle on the same
// row.
std::optional<MealDayRow> MealCalendarRow(const QString& userId, const QString& day, qint64 mealId,
                                          const QString& mealName)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\", starttime, comment, Complete FROM calendar WHERE %1 "
                                      "ORDER BY \"key\" LIMIT 1")
                           .arg(MealRowCondition),
                       {userId, day, QString::number(mealId), mealName});
    if (!q.next()) return std::nullopt;
    return MealDayRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), Num(q.value(3)) != 0};
}

// Adds the half-hour calendar row of a meal unless the day already has one, in which case the
// result is empty. `day` is also an output: an empty text is replaced by CurrentDate for the
// caller. The row is looked up and written for CurrentUserId, as there is no user parameter.
std::optional<int> AddCalendarRecord(QString& day, const QString& mealId, const QString& mealName)
{
    if (day.isEmpty()) day = CurrentDate;
    const QString meal = mealId.trimmed();
    const QSqlDatabase db = UserDb();
    if (KeptStatement(db, QStringLiteral("SELECT \"key\" FROM calendar WHERE %1 LIMIT 1").arg(MealRowCondition))
            .scalar({CurrentUserId, day, meal, mealName})
            .isValid())
        return std::nullopt;

    // Nine o'clock stands when the meal is not found or its stored time cannot be parsed.
    QTime start(9, 0);
    const QVariant stored = Scalar(db, QStringLiteral("SELECT starttime FROM user_meals WHERE meal_id = ? AND user_id = ? "
                                                      "ORDER BY meal_id LIMIT 1"),
                                   {meal, CurrentUserId});
    if (stored.isValid())
        if (const std::optional<QTime> t = ParseStoredTime(stored.toString())) start = *t;
    const QTime lastEnd(23, 59);
    // QTime wraps at midnight, so a start of 23:40 plus 1800 seconds would end at 00:10, before it
    // began. Starts after 23:29 therefore end at 23:59; a start of 12:00 ends at 12:30.
    const QTime end = start > lastEnd.addSecs(-1800) ? lastEnd : start.addSecs(1800);

    CalendarValues values;
    values.date = day;
    values.activity = Activity::Nutrition;
    values.name = mealName;
    values.category = meal;
    values.startTime = FormatStoredTime(start);
    values.endTime = FormatStoredTime(end);
    return AddCalendarRow(CurrentUserId.toLongLong(), values);
}

// --- the food picker ----------------------------------------------------------------

QList<PickEntry> FoodCategories(bool recipes)
{
    // The comparison in parentheses yields 1 or 0 and is matched against the bound flag, so one
    // statement serves both lists. COALESCE makes a null type count as "not a recipe"; without it
    // such groups would be in neither list.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT group_id, \"group\" FROM food_groups "
                                                   "WHERE (COALESCE(\"type\", '') = 'Recipes' COLLATE NOCASE) = ? "
                                                   "ORDER BY \"group\", group_id"),
                       {recipes ? 1 : 0});
    return Entries(q);
}

QList<PickEntry> CategoryFoods(qint64 groupId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT food_id, Name FROM foods WHERE group_id = ? "
                                                   "ORDER BY Name, food_id"),
                       {groupId});
    return Entries(q);
}

// Splits the text at its first blank into at most two parts, and a name must contain both, in
// either order. "chicken breast roasted" looks for "chicken" and for "breast roasted". Empty text
// gives the pattern "%%", which matches all names that are not null. Foods of group 65 are left
// out.
QList<PickEntry> SearchFoodsByName(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    QVariantList values{Containing(blank < 0 ? trimmed : trimmed.left(blank))};
    QString second;
    if (blank >= 0) {
        values << Containing(trimmed.mid(blank + 1));
        second = QStringLiteral(" AND f.Name LIKE ? ESCAPE '\\'");
    }
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT f.food_id, f.Name FROM foods f JOIN food_groups g ON g.group_id = f.group_id "
                                      "WHERE f.Name LIKE ? ESCAPE '\\'%1 AND f.group_id <> 65 ORDER BY f.Name, f.food_id")
                           .arg(second),
                       values);
    return Entries(q);
}

// Without a category the WHERE clause is dropped and the recipes of all categories are listed. An
// empty text is not the same: it looks for recipes whose category is empty.
QList<PickEntry> RecipesOfCategory(const std::optional<QString>& category)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT recipe_id, recipe_name FROM recipe_titles %1 ORDER BY recipe_name, recipe_id")
                           .arg(category ? QStringLiteral("WHERE category = ?") : QString()),
                       category ? QVariantList{*category} : QVariantList{});
    return Entries(q);
}

// There is no condition on the user, so names saved by other users are listed as well.
// AddSavedMealToMeal follows the same rule when it looks for the owner of a name.
QStringList SavedMealNames()
{
    QStringList out;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT DISTINCT meal_name FROM daily_nutrition WHERE meal_id = ? "
                                                "AND meal_name IS NOT NULL ORDER BY meal_name"),
                       {SavedMealId});
    while (q.next()) out << q.value(0).toString();
    return out;
}

std::optional<FoodPortion> FoodPortionOf(qint64 foodId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT amount, Measure, grams FROM foods WHERE food_id = ?"), {foodId});
    if (!q.next()) return std::nullopt;
    return FoodPortion{Num(q.value(0)), q.value(1).toString(), Num(q.value(2))};
}

// A null or unreadable value comes back as 0, unlike an unknown recipe, which gives an empty
// optional. AddRecipeToMeal refuses a recipe that serves 0.
std::optional<double> RecipeServes(qint64 recipeId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT serves FROM recipe_titles WHERE recipe_id = ?"), {recipeId});
    if (!q.next()) return std::nullopt;
    return Num(q.value(0));
}

// --- adding to a meal -----------------------------------------------------------------

AddOutcome AddFoodToMeal(const MealSlot& slot, qint64 foodId, std::optional<FoodPortion> portion)
{
    // The two column lists are paired by position: nutrient i of a food goes into nutrient column
    // i of the diary. A change to the order of one list must be made in the other too, or values
    // land under the wrong nutrient.
    const QStringList foodColumns = NutrientColumns(NutrientTable::Foods);
    const QStringList diaryColumns = NutrientColumnNames(NutrientTable::DailyNutrition);
    QSqlQuery& q =
        KeptStatement(ProgramDb(),
                      QStringLiteral("SELECT food_id, Name, amount, Measure, points, grams %1 FROM foods WHERE food_id = ?")
                          .arg(foodColumns.isEmpty() ? QString() : QLatin1Char(',') + foodColumns.join(QLatin1Char(','))))
            .run({foodId});
    AddOutcome outcome;
    if (!q.next()) return outcome;
    // Read whole, so that the kept statement holds no read open.
    const QSqlRecord row = q.record();
    q.finish();
    outcome.name = row.value(1).toString();
    // The reference portion, and what it weighs when the food gives it.
    const ReferencePortion reference{Num(row.value(2)), row.value(3).toString(), Num(row.value(5))};
    // A drop logs the food's own portion: its values as they are.
    const FoodPortion eaten = portion.value_or(FoodPortion{reference.amount, reference.measure});
    const QString measure = eaten.measure.trimmed();
    // An amount or measure that cannot be related to the reference portion leaves here before
    // anything is written, and the outcome already carries the food's name for a message.
    const std::optional<PortionScale> scale = ScalePortion(reference, eaten.amount, measure);
    if (!scale) {
        outcome.result = AddOutcome::CannotScale;
        return outcome;
    }

    Columns fields = SlotFields(slot);
    fields << std::pair{QStringLiteral("food_id"), row.value(0)} << std::pair{QStringLiteral("Name"), row.value(1)}
           << std::pair{QStringLiteral("amount"), eaten.amount} << std::pair{QStringLiteral("Measure"), measure};
    QVariantList scaled;
    const qsizetype n = std::min(foodColumns.size(), diaryColumns.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The nutrients follow the six fixed columns of the SELECT, hence the offset of 6; adding
        // a fixed column means changing it. With a ratio of 1.5, a stored 12.4 is logged as 18.6.
        const double value = RoundHalfEven(Num(row.value(6 + int(i))) * scale->ratio, 2);
        scaled << value;
        fields << std::pair{diaryColumns[i], QVariant(value)};
    }
    // Grams eaten (0 when the food gives no weight).
    fields << std::pair{QStringLiteral("grams"), QVariant(RoundHalfEven(scale->grams, 1))};
    if (IsEmptyOrZero(row.value(4))) {
        // Works on the scaled values rather than the food's own, so the points belong to the
        // portion eaten.
        auto at = [&](int k) { return Num(NutrientAt(scaled, k)); };
        fields << std::pair{QStringLiteral("points"),
                            QVariant(PortionPoints(at(NutrientPosition::Energy), at(NutrientPosition::Fat),
                                                   at(NutrientPosition::Fiber)))};
    }
    InsertDiaryRow(fields);
    outcome.result = AddOutcome::Written;
    outcome.rows = 1;
    return outcome;
}

// Logs servings of a recipe, with at most one row for a recipe name in a meal of a day: logging it
// again overwrites that row instead of adding to it. One serving followed by two leaves a row of
// two, not three.
AddOutcome AddRecipeToMeal(const MealSlot& slot, qint64 recipeId, double servings)
{
    const QStringList recipeColumns = NutrientColumns(NutrientTable::RecipeTitles);
    const QStringList diaryColumns = NutrientColumnNames(NutrientTable::DailyNutrition);
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT recipe_id, recipe_name, serves %1 FROM recipe_titles WHERE recipe_id = ?")
                           .arg(recipeColumns.isEmpty() ? QString()
                                                        : QLatin1Char(',') + recipeColumns.join(QLatin1Char(','))),
                       {recipeId});
    AddOutcome outcome;
    if (!q.next()) return outcome;
    const QString name = q.value(1).toString().trimmed();
    outcome.name = name;
    const double serves = Num(q.value(2));
    // The nutrients are divided by this number, so 0 is refused, which includes a null that Num
    // read as 0. The second test catches infinity and NaN, which pass the first.
    if (!(serves != 0) || !std::isfinite(serves)) {
        outcome.result = AddOutcome::CannotScale;
        return outcome;
    }
    Columns fields = SlotFields(slot);
    // The food_id column holds the recipe's id here, and Type "recipe" is what tells such a row
    // from a food with the same number.
    fields << std::pair{QStringLiteral("Type"), QVariant(QStringLiteral("recipe"))}
           << std::pair{QStringLiteral("food_id"), q.value(0)} << std::pair{QStringLiteral("Name"), QVariant(name)}
           << std::pair{QStringLiteral("amount"), QVariant(servings)}
           << std::pair{QStringLiteral("Measure"), QVariant(QStringLiteral("Servings"))};
    const qsizetype n = std::min(recipeColumns.size(), diaryColumns.size());
    // The stored nutrients are for the whole recipe. Two servings of a recipe that serves 4 and
    // holds 1200 of a nutrient give 2 * 1200 / 4 = 600. The offset of 3 skips the fixed columns of
    // the SELECT.
    for (qsizetype i = 0; i < n; ++i)
        fields << std::pair{diaryColumns[i], QVariant(RoundHalfEven(servings * Num(q.value(3 + int(i))) / serves, 2))};

    // Begun before the lookup, so that finding the logged row and changing or inserting it happen
    // as one step.
    Transaction t(UserDb());
    // The recipe logged in this meal that day takes the new amount.
    const QVariant logged = Scalar(UserDb(),
                                   QStringLiteral("SELECT auto_id FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? "
                                                  "AND meal_id = ? AND Name = ? AND \"Type\" = 'recipe' "
                                                  "ORDER BY auto_id LIMIT 1"),
                                   {slot.userId, slot.date, slot.mealId, name});
    if (logged.isValid()) {
        UpdateRows(UserDb(), QStringLiteral("daily_nutrition"), fields, {{QStringLiteral("auto_id"), logged}});
    } else {
        InsertDiaryRow(fields);
    }
    t.commit();
    outcome.result = AddOutcome::Written;
    outcome.rows = 1;
    return outcome;
}

namespace {

// Copies the diary rows that `where` selects (its values bound in order) into
// the slot: every column but the key unchanged, user, day, meal id and meal
// name set anew, in the order they were logged. Returns the rows written.
int CopyDiaryRows(const MealSlot& slot, const QString& where, const QVariantList& whereValues)
{
    // Both column lists are built from the table's actual columns, so a column added to
    // daily_nutrition is copied without a change here. For columns user_id, Date and Name the
    // statement selects "?, ?, Name", with the slot's user and date bound to the two marks.
    QStringList columns, selected;
    QVariantList values;
    QSqlQuery info = Exec(UserDb(), QStringLiteral("SELECT name FROM pragma_table_info('daily_nutrition') ORDER BY cid"));
    while (info.next()) {
        const QString column = info.value(0).toString();
        // Leaving out the key lets the database give each copy a new one; copying it would collide
        // with the source row.
        if (column.compare(QLatin1String("auto_id"), Qt::CaseInsensitive) == 0) continue;
        columns << QuoteIdentifier(column);
        const QString lower = column.toLower();
        if (lower == QLatin1String("user_id")) values << slot.userId;
        else if (lower == QLatin1String("date")) values << slot.date;
        else if (lower == QLatin1String("meal_id")) values << slot.mealId;
        else if (lower == QLatin1String("meal_name")) values << slot.mealName;
        else {
            selected << QuoteIdentifier(column);
            continue;
        }
        selected << QStringLiteral("?");
    }
    // The marks in the SELECT list stand before those of the WHERE clause in the statement, so the
    // condition's values have to be bound last.
    values << whereValues;
    return Exec(UserDb(),
                QStringLiteral("INSERT INTO daily_nutrition (%1) SELECT %2 FROM daily_nutrition WHERE %3 ORDER BY auto_id")
                    .arg(columns.join(QLatin1Char(',')), selected.join(QLatin1Char(',')), where),
                values)
        .numRowsAffected();
}

// A meal of a day that can take foods: not the whole day, not a saved meal.
bool IsDayMeal(qint64 mealId) { return mealId != 0 && mealId != SavedMealId; }

} // namespace

AddOutcome AddSavedMealToMeal(const MealSlot& slot, const QString& savedMealName)
{
    AddOutcome outcome;
    outcome.name = savedMealName;
    // Meal id 0 and SavedMealId are no target for foods, so the copy is refused before the
    // database is touched.
    if (!IsDayMeal(slot.mealId)) return outcome;
    // The current user's saved meal of that name, else the first saver's.
    const QVariant owner = Scalar(UserDb(),
                                  QStringLiteral("SELECT user_id FROM daily_nutrition WHERE meal_id = ? AND meal_name = ? "
                                                 "ORDER BY (user_id = ?) DESC, auto_id LIMIT 1"),
                                  {SavedMealId, savedMealName, slot.userId});
    if (!owner.isValid()) return outcome;
    Transaction t(UserDb());
    // Limited to one owner, as two users may have saved different meals under the same name and
    // their foods would otherwise be mixed.
    outcome.rows = CopyDiaryRows(slot, QStringLiteral("meal_id = ? AND meal_name = ? AND user_id = ?"),
                                 {SavedMealId, savedMealName, owner});
    t.commit();
    // No rows copied is reported as not found, which covers a saved meal that vanished between the
    // owner lookup and the copy.
    outcome.result = outcome.rows > 0 ? AddOutcome::Written : AddOutcome::NotFound;
    return outcome;
}

// Runs `add` and, when it wrote something, makes sure the meal has its calendar row. Both happen
// inside one transaction, so a failure that throws in the second step leaves before the commit.
// `add` may open a Transaction of its own, as AddRecipeToMeal does.
AddOutcome AddWithCalendarRow(const MealSlot& slot, const std::function<AddOutcome()>& add)
{
    Transaction t(UserDb());
    const AddOutcome outcome = add();
    if (outcome.result == AddOutcome::Written) {
        // AddCalendarRecord takes the day by reference and may fill it in, so it gets a copy. Its
        // empty result is no error here: the meal already had its row.
        QString day = slot.date;
        AddCalendarRecord(day, QString::number(slot.mealId), slot.mealName);
    }
    t.commit();
    return outcome;
}

// Stores a day's meal under a name by copying its rows to SavedMealId and SavedMealDate. The
// result is the number of foods stored; 0 means a blank name, a meal id that is no day meal, or a
// meal without foods.
int SaveMealAs(const QString& userId, const QString& date, qint64 mealId, const QString& name)
{
    if (!IsDayMeal(mealId) || name.trimmed().isEmpty()) return 0;
    Transaction t(UserDb());
    const QString source = QStringLiteral("user_id = ? AND \"Date\" = ? AND meal_id = ?");
    const QVariantList sourceValues{userId, date, mealId};
    // Without foods to store, the saved meal of that name stays.
    if (!Exec(UserDb(), QStringLiteral("SELECT 1 FROM daily_nutrition WHERE %1 LIMIT 1").arg(source), sourceValues).next())
        return 0;
    // A saved meal of the same name, in any letter case, is replaced.
    QSqlQuery saved = Exec(UserDb(),
                           QStringLiteral("SELECT DISTINCT meal_name FROM daily_nutrition WHERE meal_id = ? AND user_id = ?"),
                           {SavedMealId, userId});
    // The spellings are collected first and deleted afterwards by exact text, since SameName does
    // the comparison in C++ and not in SQL. With "Lunch A" stored, saving "lunch a" removes the
    // old spelling. The source rows cannot be hit, because IsDayMeal has ruled out SavedMealId as
    // their meal.
    QStringList replaced;
    while (saved.next())
        if (SameName(saved.value(0).toString(), name)) replaced << saved.value(0).toString();
    for (const QString& old : replaced)
        Exec(UserDb(), QStringLiteral("DELETE FROM daily_nutrition WHERE meal_id = ? AND meal_name = ? AND user_id = ?"),
             {SavedMealId, old, userId});
    const int rows = CopyDiaryRows({userId, SavedMealDate, SavedMealId, name}, source, sourceValues);
    t.commit();
    return rows;
}

// Deletes by exact name and for the given user alone; a meal of the same name saved by another
// user remains and is still listed by SavedMealNames.
int DeleteSavedMeal(const QString& userId, const QString& name)
{
    return Exec(UserDb(), QStringLiteral("DELETE FROM daily_nutrition WHERE meal_id = ? AND meal_name = ? AND user_id = ?"),
                {SavedMealId, name, userId})
        .numRowsAffected();
}

// Unlike AddWithCalendarRow, this adds the meal's calendar row even when no foods were copied, so
// a result of 0 does not mean that the calendar is unchanged.
int ScheduleSavedMeal(const MealSlot& slot, const QString& savedMealName)
{
    Transaction t(UserDb());
    const AddOutcome added = AddSavedMealToMeal(slot, savedMealName);
    QString day = slot.date;
    AddCalendarRecord(day, QString::number(slot.mealId), slot.mealName);
    t.commit();
    return added.rows;
}

// The source row is found by its key alone, whatever day or meal it is in, and CopyDiaryRows gives
// the copy the slot's user, day and meal.
int PasteDiaryLine(const MealSlot& slot, qint64 autoId)
{
    if (!IsDayMeal(slot.mealId) || autoId <= 0) return 0;
    Transaction t(UserDb());
    const int rows = CopyDiaryRows(slot, QStringLiteral("auto_id = ?"), {autoId});
    // A line deleted since it was copied adds nothing, not even the meal's row.
    if (rows == 0) return 0;
    QString day = slot.date;
    AddCalendarRecord(day, QString::number(slot.mealId), slot.mealName);
    t.commit();
    return rows;
}

int PasteMealLines(const MealSlot& slot, const QString& fromDate, qint64 fromMealId)
{
    if (!IsDayMeal(slot.mealId)) return 0;
    Transaction t(UserDb());
    // The source is read for the slot's own user, so this copies between that user's days and
    // meals. A source id of 0 or SavedMealId counts as nothing to paste.
    const int rows = IsDayMeal(fromMealId)
                         ? CopyDiaryRows(slot, QStringLiteral("user_id = ? AND \"Date\" = ? AND meal_id = ?"),
                                         {slot.userId, fromDate, fromMealId})
                         : 0;
    if (rows == 0) return 0;
    QString day = slot.date;
    AddCalendarRecord(day, QString::number(slot.mealId), slot.mealName);
    t.commit();
    return rows;
}

// --- the day's foods ---------------------------------------------------------------------

QList<DiaryLine> DayFoods(const QString& userId, const QString& date, qint64 mealId)
{
    const QStringList nutrients = NutrientColumns(NutrientTable::DailyNutrition);
    QVariantList values{userId, date};
    QString meal = QStringLiteral("meal_id <> ?");
    // Meal id 0 asks for the whole day. The condition then turns into "any meal but SavedMealId",
    // so rows of saved meals stay out of the day; otherwise the same bound place holds the one
    // meal wanted.
    values << (mealId == 0 ? SavedMealId : mealId);
    if (mealId != 0) meal = QStringLiteral("meal_id = ?");
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT auto_id, food_id, Name, amount, Measure, points, Type %1 FROM daily_nutrition "
                                      "WHERE user_id = ? AND \"Date\" = ? AND %2 ORDER BY auto_id")
                           .arg(nutrients.isEmpty() ? QString() : QLatin1Char(',') + nutrients.join(QLatin1Char(',')),
                                meal),
                       values);
    QList<DiaryLine> lines;
    while (q.next()) {
        DiaryLine line{q.value(0).toLongLong(), q.value(1), q.value(2).toString(), q.value(3), q.value(4).toString(),
                       q.value(5), {}, q.value(6).toString()};
        // Seven fixed columns come first in the SELECT. The raw values are kept, so a null
        // nutrient can still be told from a stored 0.
        for (int i = 0; i < nutrients.size(); ++i) line.nutrients << q.value(7 + i);
        lines.append(line);
    }
    return lines;
}

// Stored points win when they are not 0. Otherwise points are worked out from the line's
// nutrients, provided calories are recorded; without them the stored value is returned as it is,
// null or 0, rather than a figure based on nothing.
QVariant ShownPoints(const DiaryLine& line)
{
    const QVariant calories = NutrientAt(line.nutrients, NutrientPosition::Energy);
    const bool hasCalories = calories.isValid() && !calories.isNull() && !calories.toString().isEmpty();
    if (!IsEmptyOrZero(line.points) || !hasCalories) return line.points;
    return PortionPoints(Num(calories), Num(NutrientAt(line.nutrients, NutrientPosition::Fat)),
                         Num(NutrientAt(line.nutrients, NutrientPosition::Fiber)));
}

// --- intake against the goals, the meals' totals ---------------------------------------------

NutrientSums NutrientIntake(const QString& userId, const QString& date, qint64 mealId)
{
    const QStringList nutrients = NutrientColumns(NutrientTable::DailyNutrition);
    QStringList sums;
    // SQLite's total() gives 0.0 where sum() would give null, so a nutrient without values, or a
    // day without rows, needs no special case.
    for (const QString& column : nutrients) sums << QStringLiteral("total(%1)").arg(column);
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT COUNT(*) %1 FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? AND %2")
                           .arg(sums.isEmpty() ? QString() : QLatin1Char(',') + sums.join(QLatin1Char(',')),
                                mealId == 0 ? QStringLiteral("meal_id <> ?") : QStringLiteral("meal_id = ?")),
                       {userId, date, mealId == 0 ? SavedMealId : mealId});
    NutrientSums out;
    // Sized before the query is read, so callers can index the sums by nutrient even when there is
    // no result. Meal id 0 means the whole day without saved meals, as in DayFoods.
    out.sums.fill(0.0, nutrients.size());
    if (!q.next()) return out;
    out.rows = q.value(0).toInt();
    // The database adds in binary; each sum is taken back to the decimal
    // total of the values it added.
    for (int i = 0; i < nutrients.size(); ++i) out.sums[i] = DecimalTotal(Num(q.value(1 + i)), out.rows);
    return out;
}

// Keeps "no such meal" apart from "no share set", which reads 0; MealShare gives both the same
// smallest share.
std::optional<double> MealDailyPercent(const QString& userId, qint64 mealId)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT dailypercent FROM user_meals WHERE user_id = ? AND meal_id = ?"),
                       {userId, mealId});
    if (!q.next()) return std::nullopt;
    return Num(q.value(0));
}

// The goals are in the order of the goal table's nutrient columns, with null read as 0, which
// GoalLine takes as "no goal". An empty optional means the user has no goals row at all.
std::optional<QVector<double>> UserNutrientGoals(const QString& userId)
{
    const QStringList nutrients = NutrientColumns(NutrientTable::NutrientGoals);
    if (nutrients.isEmpty()) return std::nullopt;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT %1 FROM nutrient_goals WHERE user_id = ? ORDER BY rowid LIMIT 1")
                           .arg(nutrients.join(QLatin1Char(','))),
                       {userId});
    if (!q.next()) return std::nullopt;
    QVector<double> goals(nutrients.size(), 0.0);
    for (int i = 0; i < nutrients.size(); ++i) goals[i] = Num(q.value(i));
    return goals;
}

double MealShare(bool totals, std::optional<double> dailyPercent)
{
    if (totals) return 1.0;
    // A stored 30 gives 0.3. A missing, zero or negative percentage is lifted to 0.01, so a meal's
    // share of a goal never drops to nothing.
    return std::max(dailyPercent.value_or(0.0) / 100.0, 0.01);
}

// Fills the cells of one nutrient and leaves a cell unset when its number is 0. With an intake of
// 45, a daily goal of 60 and a share of 0.5, the goal is 30, the difference -15 and the intake 50
// percent off, which falls in the last colour band.
GoalCells GoalLine(double intake, double dailyGoal, double share, double dailyValue)
{
    GoalCells cells;
    if (intake != 0) cells.intake = PlainNumber(intake);
    double goal = 0;
    if (dailyGoal != 0) {
        goal = RoundHalfEven(dailyGoal * share);
        cells.goal = PlainNumber(goal);
    }
    // The rounded goal is tested, not the daily one: a small share can round to 0, and the
    // division below must not run then. Such a goal is still shown, without difference or colour.
    if (intake != 0 && goal != 0) {
        cells.difference = PlainNumber(RoundHalfEven(goal - intake));
        // Too much and too little count alike. The distance is rounded to one decimal before it is
        // compared, so 15.96 becomes 16.0 and already falls in the second band.
        const double off = RoundHalfEven(std::abs(intake / goal * 100.0 - 100.0), 1);
        cells.color = off < 16 ? 0x80FF80 : off < 26 ? 0x80FFFF : 0x8080FF;
    }
    if (const std::optional<double> percent = PercentOfDailyValue(intake, dailyValue)) cells.percentOfDv = PlainNumber(*percent);
    return cells;
}

EnergySplit EnergySplitOf(double proteinGrams, double fatGrams, double carbsGrams)
{
    const EnergySplit shares = EnergyShares(proteinGrams, fatGrams, carbsGrams);
    // Each share is rounded on its own, so the three need not add up to exactly the total of the
    // unrounded shares.
    return {RoundHalfEven(shares.protein), RoundHalfEven(shares.fat), RoundHalfEven(shares.carbs)};
}

// --- changing and deleting logged foods -------------------------------------------------------

std::optional<DiaryLine> DiaryLineOf(const QString& userId, const QString& date, qint64 mealId, qint64 autoId)
{
    // Refused here because DayFoods would read 0 as the whole day and could return a line from
    // another meal.
    if (mealId == 0 || mealId == SavedMealId) return std::nullopt;
    // Going through DayFoods checks the user, day and meal along with the key, so a key that
    // belongs elsewhere, or was deleted meanwhile, gives an empty result.
    for (const DiaryLine& line : DayFoods(userId, date, mealId))
        if (line.autoId == autoId) return line;
    return std::nullopt;
}

// Deletes one logged food, or all foods of the meal when autoId is 0. Once the meal has no foods
// left that day, its calendar row goes as well, within the same transaction.
DeleteOutcome DeleteMealFoods(const QString& userId, const QString& date, qint64 mealId, qint64 autoId)
{
    DeleteOutcome out;
    if (mealId == 0 || mealId == SavedMealId) return out;
    const QString meal = QStringLiteral("user_id = ? AND \"Date\" = ? AND meal_id = ?");
    Transaction t(UserDb());
    QVariantList values{userId, date, mealId};
    QString sql = QStringLiteral("DELETE FROM daily_nutrition WHERE ") + meal;
    if (autoId != 0) {
        sql += QStringLiteral(" AND auto_id = ?");
        values << autoId;
    }
    out.rows = Exec(UserDb(), sql, values).numRowsAffected();
    // Asked after the delete, since it is the remaining rows that decide whether the calendar row
    // stays.
    const bool left =
        Exec(UserDb(), QStringLiteral("SELECT 1 FROM daily_nutrition WHERE ") + meal + QStringLiteral(" LIMIT 1"),
             {userId, date, mealId})
            .next();
    if (!left) {
        // Two rows are enough to tell a single match from several, hence the limit of 2. The key
        // is reported in the outcome only if the removal succeeded.
        QSqlQuery q = Exec(UserDb(),
                           QStringLiteral("SELECT \"key\" FROM calendar WHERE user_id = ? AND \"Date\" = ? "
                                          "AND activity = 'Nutrition' AND trim(category) = ? LIMIT 2"),
                           {userId, date, QString::number(mealId)});
        QList<int> keys;
        while (q.next()) keys << q.value(0).toInt();
        // Two rows of one meal cannot be told apart: both stay.
        if (keys.size() == 1 && RemoveCalendarRow(userId.toLongLong(), keys.first())) out.calendarKey = keys.first();
    }
    t.commit();
    return out;
}

// --- the meal's details -----------------------------------------------------------------------

int SaveMealDetails(const QString& userId, const QString& day, qint64 mealId, const QString& mealName,
                    const std::optional<QString>& time, const QString& notes, bool done)
{
    Transaction t(UserDb());
    int key = 0;
    if (const std::optional<MealDayRow> row = MealCalendarRow(userId, day, mealId, mealName)) {
        key = row->key;
    } else {
        QString onDay = day;
        const std::optional<int> added = AddCalendarRecord(onDay, QString::number(mealId), mealName);
        // A row was not found and yet could not be added, so there is no key to write to; throwing
        // leaves before the commit.
        if (!added) throw Failure(0, QStringLiteral("The meal's calendar row could not be added."));
        key = *added;
    }
    CalendarValues values;
    // A given time becomes both start and end, which replaces the half hour that AddCalendarRecord
    // sets. Without one, neither is set in the values passed on.
    if (time) {
        values.startTime = *time;
        values.endTime = *time;
    }
    values.comment = notes.trimmed();
    values.complete = done;
    ChangeCalendarRow(userId.toLongLong(), key, values);
    t.commit();
    return key;
}

} // namespace qv
