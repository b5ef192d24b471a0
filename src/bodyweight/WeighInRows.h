// Every statement of the weigh-in window: the user's weigh-ins (`WeighIn`),
// the standing goal (`WeighIn_Goals`), the nutrient goals (`nutrient_goals`),
// the profile columns the window reads and the day's 'weighin' calendar row.
// Every value is bound; calendar rows are written through the core writer.
#pragma once

#include "core/RowWriter.h"

#include "records/Diets.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>
#include <utility>

namespace qv {

using ColumnValues = Columns;

// The columns of a `WeighIn` row the window writes after `user_id` and
// `Date`, in the order it writes them (weight ... calf_right).
const QStringList& WeighInValueColumns();
// The fourteen body-measurement columns, in the order of the window's rows.
const QStringList& MeasurementColumnNames();
// The names of the `WeighIn` columns at positions 10 to 23 of the table.
QStringList MeasurementColumnsOfTable();

// The rows of graph item `item` (0 to 23): the day and the item's one or two
// columns of the user's weigh-ins from `start` to `end` (both included)
// whose weight is not 0, in date order. Items 10 to 23 read the measurement
// columns by position; the list's text never reaches SQL.
struct GraphRowValues {
    QString day;
    QVariant first;
    QVariant second;
};
QList<GraphRowValues> WeighInGraphRows(qint64 user, int item, const QString& start, const QString& end);
// The user's goal weight and goal body fat (0 without a row or a value).
std::pair<double, double> GraphGoals(qint64 user);

// The user's latest weigh-in on or before `day`: every column by name.
std::optional<QSqlRecord> LatestWeighIn(qint64 user, const QString& day);
// True when the user has a weigh-in of exactly that day.
bool HasWeighInOn(qint64 user, const QString& day);

// `starttime` and `endtime` of the user's first 'weighin' calendar row of the
// day (Null columns as empty texts).
struct WeighInTimes {
    QString start;
    QString end;
};
std::optional<WeighInTimes> CalendarTimesOn(qint64 user, const QString& day);

// SavedDiets and DietPercentages: core/Diets.h.

// The user's `WeighIn_Goals` row (the first), every column, by name and position.
std::optional<QSqlRecord> WeighInGoals(qint64 user);

// The profile columns the window reads: sex, age, personal_measurements,
// height, currentweight, FitnessLevel.
std::optional<QSqlRecord> WeighInProfile(qint64 user);

// The user's nutrient goals by nutrient position (1 first); none without a row.
std::optional<QVariantList> NutrientGoals(qint64 user);

// Everything one save of the window writes.
struct WeighInSave {
    QString day;                        // "YYYY-MM-DD"
    ColumnValues goals;                 // WeighIn_Goals columns but user_id
    bool storeWeighIn = true;           // the day's WeighIn row and calendar row
    ColumnValues weighIn;               // WeighInValueColumns(), in order
    std::optional<double> currentWeight;   // User_Info.currentweight, when given and no later day has a weigh-in
    QString comment;                    // the calendar row's comment
    QString startTime;                  // stored forms ("07:15 AM")
    QString endTime;
    QVariantList nutrientGoals;         // by position from 1
    double points = 0;
};
struct SavedWeighIn {
    int calendarKey = 0;        // the day's 'weighin' row (0 when not stored)
    bool calendarChanged = false;   // an existing row was rewritten
};
// The WeighIn_Goals columns of the weight-loss plan.
const QStringList& PlanGoalColumns();

// True when the standing goals follow a later day than `day`: a weigh-in
// with a weight after it, or a plan that starts after it.
bool OlderThanStandingGoals(qint64 user, const QString& day);

// Writes the goal row, the day's weigh-in (added or changed), the current
// weight, the day's calendar row (through the core writer) and the nutrient
// goals in one transaction. The standing goals (the plan's columns, the
// nutrient goals, the points goal) follow the latest weigh-in by date: a day
// older than it, or than the plan's start, leaves them as stored. Throws
// Failure with nothing written.
SavedWeighIn SaveWeighInDay(qint64 user, const WeighInSave& save);

// Removes the user's weigh-in of the day with its calendar row, in one
// transaction. When it was the latest, the standing goals become those of
// the weigh-in now latest (none when none is left). True when a weigh-in
// was there.
bool DeleteWeighInDay(qint64 user, const QString& day);

} // namespace qv
