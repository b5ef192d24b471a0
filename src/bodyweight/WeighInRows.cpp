/*
 * Reads and writes the weigh-ins of a user together with what hangs on them: the calendar entry,
 * the current weight in the profile, the plan goals and the nutrient goals. A save or a delete
 * runs in one transaction and first finds out whether the day is the latest, because the standing
 * goals follow the latest weigh-in. Saving an older day stores its row but leaves those goals
 * alone; deleting the latest day rebuilds them from the weigh-in that is now latest. Lookups order
 * by key, so that reading and writing settle on the same goals row when there are several.
 */
#include "bodyweight/WeighInRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "bodyweight/WeighInMath.h"
#include "core/TimeText.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"

#include <cmath>

#include <QSqlQuery>
#include <QSqlRecord>

namespace qv {

namespace {

// The order has to come from the SQL itself, as just the first row is looked at; no row gives
// none.
std::optional<QSqlRecord> FirstRecord(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = Exec(UserDb(), sql, values);
    if (!q.next()) return std::nullopt;
    return q.record();
}

QString Quoted(const QString& name) { return QuoteIdentifier(name); }

// Writes the first of the rows selected by `where` or adds one with `added`
// in front of the values.
void UpdateOrInsert(const QString& table, const QString& keyColumn, const QString& where, const QVariantList& whereValues,
                    const ColumnValues& added, const ColumnValues& values)
{
    // The condition becomes part of the SQL text, so it must be fixed text with its values bound
    // through whereValues. Should several rows match, the one with the lowest key is written and
    // the others stay as they are.
    const QVariant key = Scalar(UserDb(),
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                    .arg(Quoted(keyColumn), Quoted(table), where),
                                whereValues);
    if (key.isValid()) {
        // The columns in `added` are left out of an update: they hold what the condition already
        // matched, such as the user and the date.
        UpdateRows(UserDb(), table, values, {{keyColumn, key}});
        return;
    }
    InsertRow(UserDb(), table, added + values);
}

std::optional<int> WeighInCalendarKey(qint64 user, const QString& day)
{
    // Gives the lowest key when a day has several weigh-in entries. A save changes that one, while
    // a delete asks again until none is left.
    const QVariant key = Scalar(UserDb(),
                                QStringLiteral("SELECT \"key\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? "
                                               "AND activity = ? ORDER BY \"key\" LIMIT 1"),
                                {user, day, Activity::WeighIn});
    if (!key.isValid()) return std::nullopt;
    return key.toInt();
}

} // namespace

const QStringList& WeighInValueColumns()
{
    static const QStringList columns = [] {
        QStringList c = {"weight", "weightgoal", "BMR", "BMI", "rhr", "bpsys", "bpdiast", "Vo2", "sleep",
                         "sleepquality", "mood", "motivation", "condition", "points", "notes", "LossPerWeek",
                         "DietLoss", "ExerciseLoss", "targetcals", "targetburn", "diet", "targetprot", "targetfat",
                         "targetcarbs", "proteingoal", "fatgoal", "carbsgoal", "bodyfatmeasure", "Bodyfat", "sf1",
                         "sf2", "sf3", "sf4", "sf5", "sf6", "sf7", "framesize", "height", "LBM", "image1", "Image2",
                         "Image3", "Image4"};
        // The measurement names are appended from their own list, so a measurement added there is
        // included here too.
        c << MeasurementColumnNames();
        return c;
    }();
    return columns;
}

// The order is binding: the name at index i is graph item 10 + i and must stand at position 10 + i
// of the WeighIn table, which WeighInGraphRows checks.
const QStringList& MeasurementColumnNames()
{
    static const QStringList columns = {"neck",         "shoulders",     "chest",      "stomach",     "waist",
                                        "hips",         "bicep_left",    "bicep_right", "forearm_left", "forearm_right",
                                        "thigh_left",   "thigh_right",   "calf_left",  "calf_right"};
    return columns;
}

// Reads the names from the database rather than from the fixed list, so the two can be compared.
// SQLite counts column positions from 0, and 10 to 23 makes 14 names.
QStringList MeasurementColumnsOfTable()
{
    QStringList names;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("PRAGMA table_info(WeighIn)"));
    while (q.next()) {
        const int position = q.value(0).toInt();
        if (position >= 10 && position <= 23) names << q.value(1).toString();
    }
    return names;
}

// Items 0 to 9 pick a fixed column and 10 to 23 a measurement; any other number gives an empty
// list. Item 16, for example, is index 6 of the measurements, bicep_left.
QList<GraphRowValues> WeighInGraphRows(qint64 user, int item, const QString& start, const QString& end)
{
    static const QStringList fixed = {"weight", "BMR", "Bodyfat", "rhr", "bpsys", "Vo2", "sleep",
                                      "sleepquality", "mood", "motivation"};
    QString columns;
    if (item >= 0 && item < 10) {
        columns = Quoted(fixed[item]);
        // Item 4 is blood pressure: the diastolic column comes along as a third field and fills
        // the second value of each row, which stays empty for the other items.
        if (item == 4) columns += QStringLiteral(", bpdiast");
    } else if (item >= 10 && item < 24) {
        // The measurement columns stand at positions 10 to 23 of the table.
        const QString name = MeasurementColumnNames()[item - 10];
        // value() gives an empty text past the end of the list, so a table with too few columns
        // also ends in the failure instead of a graph of the wrong column.
        if (MeasurementColumnsOfTable().value(item - 10) != name)
            throw Failure(Failure::DatabaseError, QStringLiteral("the weigh-in table has no column %1 in its place.").arg(name));
        columns = Quoted(name);
    } else {
        return {};
    }
    // Both end days are included, and weigh-ins with a zero or null weight drop out, since in SQL
    // null <> 0 is not true. Dates stored as YYYY-MM-DD sort by day even as text.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", %1 FROM WeighIn WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? "
                                      "AND weight <> 0 ORDER BY \"Date\", WeighIn_id")
                           .arg(columns),
                       {user, start, end});
    QList<GraphRowValues> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1), item == 4 ? q.value(2) : QVariant()});
    return rows;
}

// Goal weight first, then body fat. A missing row and a null column both come out as 0, so 0 has
// to be read as no goal.
std::pair<double, double> GraphGoals(qint64 user)
{
    const auto row = FirstRecord(QStringLiteral("SELECT goalweight, Bodyfat FROM WeighIn_Goals WHERE user_id = ? "
                                                "ORDER BY WeighIn_Goals_id LIMIT 1"),
                                 {user});
    if (!row) return {0, 0};
    return {row->value(0).toDouble(), row->value(1).toDouble()};
}

// The day itself counts, and of two rows on one day the later id wins. Unlike LaterWeighIn, this
// also accepts a row without a weight.
std::optional<QSqlRecord> LatestWeighIn(qint64 user, const QString& day)
{
    return FirstRecord(QStringLiteral("SELECT * FROM WeighIn WHERE user_id = ? AND \"Date\" <= ? "
                                      "ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1"),
                       {user, day});
}

bool HasWeighInOn(qint64 user, const QString& day)
{
    return Scalar(UserDb(), QStringLiteral("SELECT 1 FROM WeighIn WHERE user_id = ? AND \"Date\" = ? LIMIT 1"),
                  {user, day})
        .isValid();
}

// Uses the same conditions and order as WeighInCalendarKey, so the times shown belong to the entry
// that a save would change.
std::optional<WeighInTimes> CalendarTimesOn(qint64 user, const QString& day)
{
    const auto row = FirstRecord(QStringLiteral("SELECT starttime, endtime FROM calendar WHERE User_ID = ? "
                                                "AND \"Date\" = ? AND activity = ? ORDER BY \"key\" LIMIT 1"),
                                 {user, day, Activity::WeighIn});
    if (!row) return std::nullopt;
    return WeighInTimes{row->value(0).toString(), row->value(1).toString()};
}

// Takes the lowest id, which is the row that UpdateOrInsert writes.
std::optional<QSqlRecord> WeighInGoals(qint64 user)
{
    return FirstRecord(QStringLiteral("SELECT * FROM WeighIn_Goals WHERE user_id = ? ORDER BY WeighIn_Goals_id LIMIT 1"),
                       {user});
}

std::optional<QSqlRecord> WeighInProfile(qint64 user)
{
    return FirstRecord(QStringLiteral("SELECT sex, age, personal_measurements, height, currentweight, FitnessLevel "
                                      "FROM User_Info WHERE User_ID = ?"),
                       {user});
}

std::optional<QVariantList> NutrientGoals(qint64 user)
{
    const QStringList columns = NutrientColumns(NutrientTable::NutrientGoals);
    // Without columns the SELECT below would have an empty list and fail as SQL, so this has to
    // come first.
    if (columns.isEmpty()) return std::nullopt;
    const auto row = FirstRecord(QStringLiteral("SELECT %1 FROM nutrient_goals WHERE user_id = ? "
                                                "ORDER BY nutrient_goals_id LIMIT 1")
                                     .arg(columns.join(QLatin1Char(','))),
                                 {user});
    if (!row) return std::nullopt;
    QVariantList goals;
    // The values keep the order of NutrientColumns, so a place in the list stands for a nutrient.
    for (int i = 0; i < row->count(); ++i) goals << row->value(i);
    return goals;
}

// These columns describe the standing plan. SaveWeighInDay takes them out of the goals of an older
// day; the remaining goal columns are stored whatever the day.
const QStringList& PlanGoalColumns()
{
    static const QStringList columns = {QStringLiteral("StartDate"),  QStringLiteral("goalweight"),
                                        QStringLiteral("weeklyloss"), QStringLiteral("thrudiet"),
                                        QStringLiteral("thruexercise"), QStringLiteral("targetcals"),
                                        QStringLiteral("targetburn"), QStringLiteral("goaldate")};
    return columns;
}

namespace {

// True when the user has a weigh-in with a weight on a day after `day`.
bool LaterWeighIn(qint64 user, const QString& day)
{
    return Scalar(UserDb(), QStringLiteral("SELECT 1 FROM WeighIn WHERE user_id = ? AND \"Date\" > ? "
                                           "AND weight <> 0 LIMIT 1"),
                  {user, day})
        .isValid();
}

// The standing goals become those of the user's latest weigh-in: the plan of
// its page and its intake, gram and points goals; with no weigh-in left the
// nutrient goals go and the plan starts on no day.
void StandOnLatestWeighIn(qint64 user)
{
    // Rows without a weight are passed over, as in LaterWeighIn, so both agree on which weigh-in
    // is the latest.
    const auto latest = FirstRecord(QStringLiteral("SELECT * FROM WeighIn WHERE user_id = ? AND weight <> 0 "
                                                   "ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1"),
                                    {user});
    if (!latest) {
        Exec(UserDb(), QStringLiteral("DELETE FROM nutrient_goals WHERE user_id = ?"), {user});
        // A null StartDate is not later than any day, so the old plan no longer makes a newly
        // saved day count as older in OlderThanStandingGoals.
        Exec(UserDb(), QStringLiteral("UPDATE WeighIn_Goals SET StartDate = NULL WHERE user_id = ?"), {user});
        return;
    }
    // A null column reads as 0 in all the figures below.
    const auto value = [&](const char* column) { return latest->value(QLatin1String(column)).toDouble(); };
    const QString day = latest->value(QStringLiteral("Date")).toString();
    const double weight = value("weight"), goal = value("weightgoal"), rate = value("LossPerWeek");
    const double share = value("DietLoss");
    // Anything but "lbs", a missing profile included, counts as metric.
    const bool metric = Scalar(UserDb(), QStringLiteral("SELECT personal_measurements FROM User_Info WHERE User_ID = ?"),
                               {user})
                            .toString()
                        != QLatin1String("lbs");
    ColumnValues plan{{QStringLiteral("StartDate"), day},
                      {QStringLiteral("goalweight"), goal},
                      {QStringLiteral("weeklyloss"), rate},
                      {QStringLiteral("thrudiet"), share},
                      {QStringLiteral("thruexercise"), value("ExerciseLoss")}};
    // With weight to change, the plan's targetcals is the diet's percentage of the daily change: a
    // change of 500 with a share of 60 gives 300. When goal and weight are equal, the stored
    // targetcals is taken over and targetburn is not written.
    if (goal != weight) {
        plan.append({QStringLiteral("targetcals"), weighin::DailyCalorieChange(rate, metric) * share / 100});
        plan.append({QStringLiteral("targetburn"), value("targetburn")});
    } else {
        plan.append({QStringLiteral("targetcals"), value("targetcals")});
    }
    // The distance is taken without its sign, so a plan to gain weight gets a date as well: 10 to
    // cover at 2 a week is 35 days after the weigh-in. With no rate above 0 or nothing to cover,
    // goaldate is not written.
    if (const auto days = weighin::GoalDays(std::abs(weight - goal), rate))
        plan.append({QStringLiteral("goaldate"), FormatStoredDate(ParseStoredDate(day).addDays(*days))});
    UpdateOrInsert(QStringLiteral("WeighIn_Goals"), QStringLiteral("WeighIn_Goals_id"), QStringLiteral("user_id = ?"),
                   {user}, {{QStringLiteral("user_id"), user}}, plan);

    ColumnValues goals{{QStringLiteral("points"), value("points")}};
    // Without an intake goal on the weigh-in, only the points are written, and an existing row
    // keeps its nutrient figures.
    if (value("targetcals") > 0) {
        const QStringList names = NutrientColumnNames(NutrientTable::NutrientGoals);
        // The nutrient positions count from 1 and the list from 0, hence k - 1.
        const auto column = [&](int k) { return names.value(k - 1); };
        goals.append({column(NutrientPosition::Energy), RoundHalfEven(value("targetcals"))});
        goals.append({column(NutrientPosition::Protein), value("proteingoal")});
        goals.append({column(NutrientPosition::Fat), value("fatgoal")});
        goals.append({column(NutrientPosition::Carbs), value("carbsgoal")});
    }
    UpdateOrInsert(QStringLiteral("nutrient_goals"), QStringLiteral("nutrient_goals_id"), QStringLiteral("user_id = ?"),
                   {user}, {{QStringLiteral("user_id"), user}}, goals);
}

} // namespace

// A day is older when a weighed day follows it or when the plan starts after it. Both comparisons
// are strict, so saving the latest day again still updates the goals.
bool OlderThanStandingGoals(qint64 user, const QString& day)
{
    return LaterWeighIn(user, day)
           || Scalar(UserDb(), QStringLiteral("SELECT 1 FROM WeighIn_Goals WHERE user_id = ? AND StartDate > ? LIMIT 1"),
                     {user, day})
                  .isValid();
}

// Stores the goals in any case, and the weigh-in with its calendar entry only when storeWeighIn is
// set; without it the result keeps its defaults. Both `later` and `older` must be read before the
// first write, because the goals and the weigh-in written below would change what those queries
// find.
SavedWeighIn SaveWeighInDay(qint64 user, const WeighInSave& save)
{
    Transaction t(UserDb());
    SavedWeighIn saved;

    // The current weight is the latest weigh-in's: an older day's leaves it.
    const bool later = LaterWeighIn(user, save.day);
    // So do the standing goals: they follow the latest weigh-in by date, and
    // a day older than it (or than the plan's start) leaves them as stored.
    const bool older = OlderThanStandingGoals(user, save.day);
    ColumnValues goalColumns = save.goals;
    // Names are compared without regard to case, as SQLite treats column names, so a differently
    // written plan column cannot slip past and move the standing plan.
    if (older)
        goalColumns.removeIf([](const auto& column) { return PlanGoalColumns().contains(column.first, Qt::CaseInsensitive); });
    UpdateOrInsert(QStringLiteral("WeighIn_Goals"), QStringLiteral("WeighIn_Goals_id"), QStringLiteral("user_id = ?"),
                   {user}, {{QStringLiteral("user_id"), user}}, goalColumns);

    if (save.storeWeighIn) {
        if (save.currentWeight && !later)
            Exec(UserDb(), QStringLiteral("UPDATE User_Info SET currentweight = ? WHERE User_ID = ?"),
                 {*save.currentWeight, user});
        // The user and day pick the row, so saving a day again rewrites its weigh-in instead of
        // adding a second.
        UpdateOrInsert(QStringLiteral("WeighIn"), QStringLiteral("WeighIn_id"),
                       QStringLiteral("user_id = ? AND \"Date\" = ?"), {user, save.day},
                       {{QStringLiteral("user_id"), user}, {QStringLiteral("Date"), save.day}}, save.weighIn);

        CalendarValues times{.startTime = save.startTime, .endTime = save.endTime, .comment = save.comment};
        // An existing entry was found by its user, date and activity, so just the times and the
        // comment are handed over; a new one needs date, name and activity as well.
        if (const auto key = WeighInCalendarKey(user, save.day)) {
            ChangeCalendarRow(user, *key, times);
            saved.calendarKey = *key;
            saved.calendarChanged = true;
        } else {
            times.date = save.day;
            times.name = QStringLiteral("WeighIn");
            times.activity = Activity::WeighIn;
            saved.calendarKey = AddCalendarRow(user, times);
        }
    }

    if (!older) {
        ColumnValues goals{{QStringLiteral("points"), save.points}};
        const QStringList columns = NutrientColumnNames(NutrientTable::NutrientGoals);
        // Every nutrient column is written, and one beyond the end of save.nutrientGoals becomes
        // 0. The caller must therefore pass the full list in column order, or stored goals are
        // overwritten with 0.
        for (int k = 0; k < columns.size(); ++k) goals.append({columns[k], save.nutrientGoals.value(k, 0.0).toDouble()});
        UpdateOrInsert(QStringLiteral("nutrient_goals"), QStringLiteral("nutrient_goals_id"), QStringLiteral("user_id = ?"),
                       {user}, {{QStringLiteral("user_id"), user}}, goals);
    }

    t.commit();
    return saved;
}

// Returns whether the day had a weigh-in. Its calendar entries are removed even when it had none,
// one per round of the loop, which ends because each round deletes the entry it has just found.
bool DeleteWeighInDay(qint64 user, const QString& day)
{
    Transaction t(UserDb());
    // Both answers must be taken before the delete, since afterwards the day's row is gone. The
    // goals are rebuilt only if no weighed day follows, as otherwise they belong to that later
    // weigh-in.
    const bool had = HasWeighInOn(user, day);
    const bool latest = had && !LaterWeighIn(user, day);
    while (const auto key = WeighInCalendarKey(user, day)) RemoveCalendarRow(user, *key);
    Exec(UserDb(), QStringLiteral("DELETE FROM WeighIn WHERE user_id = ? AND \"Date\" = ?"), {user, day});
    // The goals the deleted weigh-in set give way to those of the one now latest.
    if (latest) StandOnLatestWeighIn(user);
    t.commit();
    return had;
}

} // namespace qv
