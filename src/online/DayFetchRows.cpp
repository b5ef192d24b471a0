/*
 * Stores a fetched day in the user's database within one transaction: workouts, foods, cardio
 * entries, then weigh-ins. Workouts and cardio entries replace the day's items of the same kind
 * and name, foods are added to those already there, and weigh-ins update the day's row or create
 * it. The key returned by AddCalendarRow ties the detail rows to their calendar item. Fields are
 * read by position without a length test, so the records must have come through CutFetchedDay.
 */
#include "online/DayFetchRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/RowWriter.h"

#include <algorithm>

namespace qv {

namespace {

const QString FoodTable = QStringLiteral("daily_nutrition");

// The food table's columns by position and whether each holds a number.
struct FoodColumn {
    QString name;
    bool number = false;
};

// Reads the columns from the table itself, in table order, because WriteFood uses an index into
// this list as the column's position.
QList<FoodColumn> FoodColumnsOf()
{
    QList<FoodColumn> columns;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?) ORDER BY cid"),
                       {FoodTable});
    while (q.next()) {
        const QString type = q.value(1).toString();
        // Parts of the declared type are enough: INTEGER and BIGINT both contain INT. A type with
        // none of these parts, such as TEXT or VARCHAR, is handled as text.
        const bool number = type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
                            type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")) ||
                            type.contains(QLatin1String("NUM"));
        columns.append({q.value(0).toString(), number});
    }
    return columns;
}

// Removes the user's items of the day of that kind and name, with their
// detail rows.
void RemoveNamedItems(qint64 user, const QString& day, const QString& activity, const QString& name)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ? "
                                      "AND Name = ? ORDER BY \"key\""),
                       {user, day, activity, name});
    // The keys are collected before anything is removed, so that the query is not still being read
    // while rows of its own table are deleted.
    QList<int> keys;
    while (q.next()) keys << q.value(0).toInt();
    for (const int key : keys) RemoveCalendarRow(user, key);
}

// The first line's fields 0 to 6 fill the calendar row; then each line adds a Daily_Weights row
// from its name and its fields 7 to 16, with WORDER counting from 1 in the order of the lines. The
// list must not be empty.
void WriteWorkout(qint64 user, const QString& day, const QList<QStringList>& lines)
{
    const QStringList& first = lines.first();
    // Removing first lets the same day be fetched again without doubling its workouts. It also
    // means that of two workouts with the same name in one fetch only the later one stays.
    RemoveNamedItems(user, day, Activity::Strength, first[0]);
    const int key = AddCalendarRow(user, {.date = day,
                                          .activity = Activity::Strength,
                                          .name = first[0],
                                          .startTime = FetchedStartTime(first[1]),
                                          .intensity = QVariant(first[4]),
                                          .calsBurned = FetchedNumber(first[6]),
                                          .complete = FetchedYes(first[5]),
                                          .comment = first[3],
                                          .duration = first[2],
                                          .image = 2});
    int order = 0;
    for (const QStringList& f : lines) {
        InsertRow(UserDb(), QStringLiteral("Daily_Weights"),
                  {{QStringLiteral("User_ID"), user},
                   {QStringLiteral("Date"), day},
                   {QStringLiteral("Name"), f[0]},
                   {QStringLiteral("key"), key},
                   {QStringLiteral("WORDER"), ++order},
                   {QStringLiteral("Exdone"), FetchedNumber(f[7])},
                   {QStringLiteral("Group"), f[8]},
                   {QStringLiteral("exercise"), f[9]},
                   {QStringLiteral("Sets"), f[10]},
                   {QStringLiteral("reps"), f[11]},
                   {QStringLiteral("weight"), f[12]},
                   {QStringLiteral("rest"), f[13]},
                   {QStringLiteral("goal"), f[14]},
                   {QStringLiteral("Comments"), f[15]},
                   {QStringLiteral("Tempo"), f[16]}});
    }
}

// Adds a food to the user's meal of its name; false when there is none.
bool WriteFood(qint64 user, const QString& day, const QStringList& f, const QList<FoodColumn>& columns)
{
    // If the user has several meals of this name, the one with the lowest id takes the food.
    const QVariant meal = Scalar(UserDb(),
                                 QStringLiteral("SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ? "
                                                "ORDER BY meal_id LIMIT 1"),
                                 {user, f[0]});
    // Nothing has been written at this point; the caller notes the meal's name.
    if (!meal.isValid()) return false;
    // Starting values for the columns that are not taken from the record by position; the loop
    // below may still replace one of them.
    Columns values{{QStringLiteral("user_id"), user},
                   {QStringLiteral("Date"), day},
                   {QStringLiteral("meal_id"), meal},
                   {QStringLiteral("Type"), QStringLiteral("Foods")},
                   {QStringLiteral("food_id"), 0}};
    // Field k goes into the column at position k - 3; the last field is not read.
    for (qsizetype k = 8; k < f.size() - 1; ++k) {
        // Field 8 goes to position 5. A record of 12 fields fills positions 5 to 7 and so needs a
        // table of at least 8 columns, which the caller checks before the call.
        const FoodColumn& column = columns[k - 3];
        const QVariant value = column.number ? QVariant(FetchedNumber(f[k])) : QVariant(f[k]);
        // SQLite does not tell column names apart by case, so a column that already has a starting
        // value gets the fetched one in its place rather than being named twice in the insert.
        auto named = std::find_if(values.begin(), values.end(), [&](const auto& v) {
            return v.first.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (named != values.end())
            named->second = value;
        else
            values.append({column.name, value});
    }
    InsertRow(UserDb(), FoodTable, values);
    return true;
}

// Writes one calendar row and one daily_exercise row that share key, name and start time. Fields
// 12 and 21 are used twice, as duration and intensity in both rows. The calories of field 6 go
// into the calendar as a number and into the exercise row as text. Fields 2 to 4 are not read.
void WriteCardio(qint64 user, const QString& day, const QStringList& f)
{
    // As with workouts, the entry replaces the day's earlier ones of the same name; strength items
    // of that name stay, since the activity is part of the match.
    RemoveNamedItems(user, day, Activity::Exercise, f[0]);
    const QString start = FetchedStartTime(f[1]);
    const int key = AddCalendarRow(user, {.date = day,
                                          .activity = Activity::Exercise,
                                          .name = f[0],
                                          .startTime = start,
                                          .intensity = QVariant(f[21]),
                                          .calsBurned = FetchedNumber(f[6]),
                                          .complete = FetchedYes(f[5]),
                                          .comment = QString(""),
                                          .duration = f[12],
                                          .image = FetchedIcon(f[7])});
    Columns values{{QStringLiteral("User_ID"), user}, {QStringLiteral("key"), key},
                   {QStringLiteral("Date"), day},     {QStringLiteral("Name"), f[0]},
                   {QStringLiteral("starttime"), start}, {QStringLiteral("calories"), f[6]}};
    // Fields 8 to 31, as text.
    static const char* const textFields[] = {
        "Comments",  "distance", "distanceunit", "PlannedDistance", "duration", "PlannedDuration", "pace",
        "SpeedUnit", "plannedPace", "cadence",   "warmup",          "recovery", "Phase",           "intensity",
        "Equipment", "route",    "targetHR",     "avghr",           "maxhr",    "zone1",           "zone2",
        "zone3",     "zone4",    "zone5"};
    // Fields 32 to 34, as numbers.
    static const char* const numberFields[] = {"1MinRecovery", "2MinRecovery", "5MinRecovery"};
    // k runs on through both loops: 24 text columns take fields 8 to 31 and 3 number columns take
    // 32 to 34, which is why a record needs 35 fields. The order of the names is the mapping, so
    // adding or moving one shifts the fields of those after it.
    int k = 8;
    for (const char* column : textFields) values.append({QLatin1String(column), f[k++]});
    for (const char* column : numberFields) values.append({QLatin1String(column), FetchedNumber(f[k++])});
    InsertRow(UserDb(), QStringLiteral("daily_exercise"), values);
}

// Writes the day's measurements and targets to WeighIn and the user's goals to WeighIn_Goals.
// Field 10 serves both, as diet in the first and thrudiet in the second. With several records for
// the day, each overwrites the values of the one before.
void WriteWeighIn(qint64 user, const QString& day, const QStringList& f)
{
    Columns weighIn{{QStringLiteral("weight"), f[1]},      {QStringLiteral("BMR"), f[2]},
                    {QStringLiteral("weightgoal"), f[4]},  {QStringLiteral("condition"), f[7]},
                    {QStringLiteral("diet"), f[10]},       {QStringLiteral("Bodyfat"), f[18]},
                    {QStringLiteral("targetcals"), f[28]}, {QStringLiteral("targetburn"), f[29]},
                    {QStringLiteral("targetprot"), f[30]}, {QStringLiteral("targetfat"), f[31]},
                    {QStringLiteral("targetcarbs"), f[32]}, {QStringLiteral("points"), f[33]}};
    const Columns dayKey{{QStringLiteral("user_id"), user}, {QStringLiteral("Date"), day}};
    // The update is tried first, and only a count of 0 rows leads to an insert. bodyfatmeasure is
    // set in the insert alone, so a row that exists keeps its own setting.
    if (UpdateRows(UserDb(), QStringLiteral("WeighIn"), weighIn, dayKey) == 0)
        InsertRow(UserDb(), QStringLiteral("WeighIn"),
                  dayKey + weighIn + Columns{{QStringLiteral("bodyfatmeasure"), QStringLiteral("Use Lean Body Mass")}});

    // The goals are not kept per day: the fetched day becomes their StartDate, even when an older
    // day is fetched after a newer one.
    const Columns goals{{QStringLiteral("StartDate"), day},       {QStringLiteral("goalweight"), f[34]},
                        {QStringLiteral("weeklyloss"), f[9]},     {QStringLiteral("thrudiet"), f[10]},
                        {QStringLiteral("thruexercise"), FetchedNumber(f[11])}, {QStringLiteral("Bodyfat"), f[19]}};
    // The user's goals row with the lowest id is the one updated; further rows are left as they
    // are, and a user without one gets a new row.
    const QVariant first = Scalar(UserDb(),
                                  QStringLiteral("SELECT WeighIn_Goals_id FROM WeighIn_Goals WHERE user_id = ? "
                                                 "ORDER BY WeighIn_Goals_id LIMIT 1"),
                                  {user});
    if (first.isValid())
        UpdateRows(UserDb(), QStringLiteral("WeighIn_Goals"), goals, {{QStringLiteral("WeighIn_Goals_id"), first}});
    else
        InsertRow(UserDb(), QStringLiteral("WeighIn_Goals"), Columns{{QStringLiteral("user_id"), user}} + goals);
}

} // namespace

// The limit that CutFetchedDay takes as foodColumns: a table of 60 columns gives 55, and one with
// fewer than five gives 0 instead of a negative count.
int FoodColumnsFromPosition5() { return std::max(0, int(TableColumns(UserDb(), FoodTable).size()) - 5); }

FetchedDayResult WriteFetchedDay(qint64 user, const QString& day, const FetchedDay& fetched)
{
    FetchedDayResult result;
    Transaction t(UserDb());
    for (const QList<QStringList>& workout : fetched.workouts) WriteWorkout(user, day, workout);
    if (!fetched.foods.isEmpty()) {
        // Read once for all the foods, and only when there are some.
        const QList<FoodColumn> columns = FoodColumnsOf();
        for (const QStringList& food : fetched.foods) {
            // Without this test a record longer than the table would make WriteFood read past the
            // end of columns. The sizes are signed, so a table of fewer than five columns gives a
            // negative limit and each food is passed over. These foods are not reported in the
            // result.
            if (food.size() - 9 > columns.size() - 5) continue;   // checked when cut; the table may have changed
            // WriteFood stands first in the condition so that it runs for each food; the second
            // half only keeps a meal's name from being listed twice.
            if (!WriteFood(user, day, food, columns) && !result.missingMeals.contains(food[0]))
                result.missingMeals.append(food[0]);
        }
    }
    for (const QStringList& entry : fetched.cardio) WriteCardio(user, day, entry);
    for (const QStringList& weighIn : fetched.weighIns) WriteWeighIn(user, day, weighIn);
    // The commit follows the last list, so that the day's records are made permanent together.
    t.commit();
    return result;
}

} // namespace qv
