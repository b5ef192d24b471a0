/*
 * Builds, reads and writes the rows behind a training plan. Planned cardio is first expanded in
 * memory by PlannedCardioRows and then stored by AddCardioRows. A strength workout is copied from
 * the library or a placed one is read back, and PlaceStrengthWorkout writes it once per chosen day
 * as a tp_workouts row, its lines, and a training_plan_detail row. The Type column of that detail
 * row ties them together: it holds the workout's id as text, and is empty for cardio. Plans,
 * workouts and exercises come from the program database, a user's goals from the user database.
 */
#include "plans/PlanWorkoutRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/PlannedPace.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "records/Units.h"

#include <QHash>
#include <QSqlQuery>

namespace qv {

// Gives none only when the id has no row. An exercise without remembered values still returns a
// result, its distance read leniently from text so that an unreadable one counts as 0.
std::optional<ExerciseLastValues> ReadExerciseLastValues(qint64 exerciseId)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT lastinstruction, lastDistance, lastdistanceunit FROM exercises "
                                      "WHERE exercise_id = ?"),
                       {exerciseId});
    if (!q.next()) return std::nullopt;
    return ExerciseLastValues{q.value(0).toString(), LenientNumberOrZero(q.value(1).toString()),
                              q.value(2).toString().trimmed()};
}

// Walks the weeks in order and days 1 to 7 within each, making a row for each ticked day; days[0]
// stands for day 1. A range with fromWeek above toWeek yields an empty list. Nothing is stored
// here, so the caller can look at the rows before passing them to AddCardioRows.
QList<PlanRow> PlannedCardioRows(const PlannedCardio& plan)
{
    QList<PlanRow> rows;
    // Counts the rows made so far, not the weeks, so the steps grow from one training day to the
    // next.
    int n = 0;
    for (int week = plan.fromWeek; week <= plan.toWeek; ++week)
        for (int day = 1; day <= 7; ++day) {
            if (!plan.days[std::size_t(day - 1)]) continue;
            PlanRow r;
            r.week = week;
            r.day = day;
            r.name = plan.name;
            r.comments = plan.instruction;
            r.startTime = plan.startTime;
            r.endTime = plan.endTime;
            // With distance 5, step 1 and two ticked days over two weeks, the rows get 5, 6, 7 and
            // 8. The first row keeps the distance as given because n is still 0.
            r.distance = plan.distance + (plan.increaseDistance ? n * plan.distanceStep : 0);
            r.distanceUnit = plan.distanceUnit;
            // The pace as given, or with its step from the second row on; an
            // empty pace stays empty.
            r.pace = plan.increasePace && n > 0 ? std::optional<double>(plan.pace.value_or(0) + n * plan.paceStep)
                                                : plan.pace;
            r.speedUnit = plan.speedUnit;
            r.duration = plan.time;
            // The typed time stands unless distance, unit and pace are all there to work one out.
            // The distance is first converted for the speed unit, since the pace is stated in that
            // unit. As distance and pace may have grown, the duration is worked out anew for this
            // row. When PlannedDurationSeconds gives none, the typed time stays.
            if (r.distance > 0 && !r.distanceUnit.isEmpty() && r.pace && *r.pace != 0) {
                const double d = ConvertDistance(r.distance, r.distanceUnit, r.speedUnit);
                if (const std::optional<qint64> seconds = PlannedDurationSeconds(d, *r.pace, r.speedUnit))
                    r.duration = FormatDuration(CheckInt32(*seconds));
            }
            rows.append(r);
            ++n;
        }
    return rows;
}

// The empty Type marks these rows as cardio, as a strength row carries its workout's id there. One
// transaction covers the whole list, so the rows land together at the commit.
void AddCardioRows(qint64 planId, const QList<PlanRow>& rows)
{
    Transaction t(ProgramDb());
    for (const PlanRow& r : rows)
        InsertRow(ProgramDb(), QStringLiteral("training_plan_detail"),
                  {{QStringLiteral("Plan_ID"), planId},
                   {QStringLiteral("Type"), QString()},
                   {QStringLiteral("week"), r.week},
                   {QStringLiteral("day"), r.day},
                   {QStringLiteral("Name"), r.name},
                   {QStringLiteral("Comments"), r.comments},
                   {QStringLiteral("starttime"), r.startTime},
                   {QStringLiteral("endtime"), r.endTime},
                   {QStringLiteral("distance"), r.distance},
                   {QStringLiteral("distanceunit"), r.distanceUnit},
                   {QStringLiteral("duration"), r.duration},
                   {QStringLiteral("pace"), PaceValue(r.pace)},
                   {QStringLiteral("SpeedUnit"), r.speedUnit},
                   {QStringLiteral("Equipment"), QString()}});
    t.commit();
}

// --- strength workouts of a plan ---------------------------------------------

namespace {

const QString Lines = QStringLiteral("tp_workout_exercises");
const QString Placed = QStringLiteral("tp_workouts");

// A line from the query's row, whose columns are Group, exercise, Sets,
// reps, weight, rest, goal, Comments, Tempo from column `first` on.
PlanWorkoutLine LineOf(const QSqlQuery& q, int first)
{
    PlanWorkoutLine l;
    l.group = q.value(first).toString();
    l.exercise = q.value(first + 1).toString().trimmed();
    l.sets = StoredNumber(q.value(first + 2));
    l.reps = StoredNumber(q.value(first + 3));
    l.weight = StoredNumber(q.value(first + 4));
    l.rest = q.value(first + 5).toString().trimmed();
    // Group and goal keep their spaces here, unlike the other texts; InsertLines trims the goal
    // when it is stored.
    l.goal = q.value(first + 6).toString();
    l.comments = q.value(first + 7).toString().trimmed();
    l.tempo = q.value(first + 8).toString().trimmed();
    return l;
}

// WORDER is numbered afresh from 1 in list order, which is the order the readers sort by, so
// moving a line in the list is enough to move it in the workout. Runs inside the caller's
// transaction and does not remove earlier lines. The goal is cut to 50 characters before it is
// trimmed, so leading spaces count towards the 50.
void InsertLines(qint64 workoutId, const QList<PlanWorkoutLine>& lines)
{
    int worder = 0;
    for (const PlanWorkoutLine& l : lines)
        InsertRow(ProgramDb(), Lines,
                  {{QStringLiteral("workout_id"), workoutId},
                   {QStringLiteral("WORDER"), ++worder},
                   {QStringLiteral("Group"), l.group},
                   {QStringLiteral("exercise"), l.exercise},
                   {QStringLiteral("Sets"), l.sets},
                   {QStringLiteral("reps"), l.reps},
                   {QStringLiteral("weight"), l.weight},
                   {QStringLiteral("rest"), l.rest.trimmed()},
                   {QStringLiteral("goal"), CutText(l.goal, 50).trimmed()},
                   {QStringLiteral("Comments"), l.comments.trimmed()},
                   {QStringLiteral("Tempo"), l.tempo}});
}

} // namespace

// The head is read by itself, so a template without lines comes back as a workout with an empty
// list, and none means that the template does not exist.
std::optional<PlanWorkout> ReadLibraryWorkout(qint64 workoutId)
{
    QSqlQuery head = Exec(ProgramDb(), QStringLiteral("SELECT workout_name, Workout_Desc FROM workouts WHERE workout_id = ?"),
                          {workoutId});
    if (!head.next()) return std::nullopt;
    PlanWorkout w{head.value(0).toString().trimmed(), head.value(1).toString().trimmed(), {}};
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT \"Group\", exercise, Sets, reps, weight, rest, goal, Comments, Tempo "
                                      "FROM workout_exercises WHERE workout_id = ? ORDER BY WORDER, workout_exercises_id"),
                       {workoutId});
    while (q.next()) w.lines.append(LineOf(q, 0));
    return w;
}

// The inner join gives one row per line with name and description repeated. A placed workout that
// has no lines therefore returns none, just like an id that does not exist.
std::optional<PlanWorkout> ReadPlacedWorkout(qint64 workoutId)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT w.workout_name, w.Workout_Desc, e.\"Group\", e.exercise, e.Sets, e.reps, "
                                      "e.weight, e.rest, e.goal, e.Comments, e.Tempo FROM tp_workouts w "
                                      "JOIN tp_workout_exercises e ON e.workout_id = w.workout_id "
                                      "WHERE w.workout_id = ? ORDER BY e.WORDER, e.tp_workout_exercises_id"),
                       {workoutId});
    std::optional<PlanWorkout> w;
    while (q.next()) {
        // The head is taken from the first row only; the line's columns start after it, at index
        // 2.
        if (!w) w = PlanWorkout{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), {}};
        w->lines.append(LineOf(q, 2));
    }
    return w;
}

// Takes the values as display text instead of numbers, for the printed sheet. An unknown id gives
// an empty list, which PlanSheet prints as a row without a workout table.
QList<PlanSheetLine> PlacedWorkoutSheetLines(qint64 workoutId)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT \"Group\", exercise, Sets, reps, weight, rest, goal, Comments, Tempo "
                                      "FROM tp_workout_exercises WHERE workout_id = ? "
                                      "ORDER BY WORDER, tp_workout_exercises_id"),
                       {workoutId});
    QList<PlanSheetLine> lines;
    while (q.next()) {
        const auto v = [&q](int i) { return StoredValueText(q.value(i)); };
        // Filled by position: the SELECT's column order has to stay that of the fields in
        // PlanSheetLine.
        lines.append({v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)});
    }
    return lines;
}

// When an exercise has several goals, the one with the lowest strength_goals_id counts, the same
// choice GoalListOf makes. The statement is kept for reuse, as the look-up may be repeated line by
// line.
double OneRepMaxOf(qint64 user, const QString& exercise)
{
    Statement& s = KeptStatement(UserDb(), QStringLiteral("SELECT RM FROM strength_goals WHERE user_id = ? AND exercise = ? "
                                                          "ORDER BY strength_goals_id LIMIT 1"));
    return StoredNumber(s.scalar({user, exercise.trimmed()}));
}

std::optional<qint64> StrengthExerciseIdByName(const QString& exercise)
{
    const QVariant id = Scalar(ProgramDb(), QStringLiteral("SELECT exercise_id FROM strength_exercises WHERE exercise = ? "
                                                           "ORDER BY exercise_id LIMIT 1"),
                               {exercise.trimmed()});
    // Both an invalid value and a database NULL count as not found, so neither turns into id 0.
    return id.isValid() && !id.isNull() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

QStringList MuscleGroupNames()
{
    QStringList out;
    // Group is a reserved word in SQL, hence the quotes around it here and in the other queries.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT \"Group\" FROM \"groups\" WHERE \"Group\" IS NOT NULL "
                                                   "ORDER BY \"Group\""));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Goals and exercises lie in different databases, so they are joined in memory by exercise id. A
// given group lists its exercises of whatever type, stretches included; without one, stretches are
// left out.
QList<GoalListEntry> GoalListOf(qint64 user, const std::optional<QString>& group)
{
    struct Goal {
        double reps = 0, weight = 0, rm = 0;
    };
    QHash<qint64, Goal> goals;
    // QHash::insert overwrites, so reading from the highest id down leaves the lowest. With goal
    // rows 4 and 9 for one exercise, 9 goes in first and 4 then replaces it.
    QSqlQuery g = Exec(UserDb(), QStringLiteral("SELECT exercise_id, reps, weight, RM FROM strength_goals WHERE user_id = ? "
                                                "ORDER BY strength_goals_id DESC"),
                       {user});
    // The first row of an exercise wins, as a look-up by id finds it.
    while (g.next())
        goals.insert(g.value(0).toLongLong(), {StoredNumber(g.value(1)), StoredNumber(g.value(2)), StoredNumber(g.value(3))});
    // The test for NULL is needed because comparing NULL with 'Stretch' is not true in SQL, and
    // exercises without a type would drop out of the list.
    QSqlQuery q = group ? Exec(ProgramDb(),
                               QStringLiteral("SELECT exercise, exercise_id, \"Group\" FROM strength_exercises "
                                              "WHERE \"Group\" = ? ORDER BY exercise"),
                               {*group})
                        : Exec(ProgramDb(), QStringLiteral("SELECT exercise, exercise_id, \"Group\" FROM strength_exercises "
                                                           "WHERE \"Type\" IS NULL OR \"Type\" <> 'Stretch' ORDER BY exercise"));
    QList<GoalListEntry> out;
    while (q.next()) {
        // An exercise for which the user has no goal gets a default Goal, so it is listed with
        // zeros.
        const Goal goal = goals.value(q.value(1).toLongLong());
        out.append({q.value(0).toString().trimmed(), goal.reps, goal.weight, goal.rm, q.value(2).toString().trimmed()});
    }
    return out;
}

// Returns the number of days written: weeks 2 to 3 with two days ticked give 4. Placing a workout
// again under the same name on the same plan day replaces the earlier one, while workouts of other
// names on that day stay. The whole range is one transaction.
int PlaceStrengthWorkout(qint64 planId, const PlacedStrength& placed)
{
    Transaction t(ProgramDb());
    Statement& earlier = KeptStatement(ProgramDb(), QStringLiteral("SELECT workout_id FROM tp_workouts WHERE workout_name = ? "
                                                                   "AND Training_Plan_ID = ? AND week = ? AND \"day\" = ?"));
    int placedCount = 0;
    for (int week = placed.fromWeek; week <= placed.toWeek; ++week)
        for (int day = 1; day <= 7; ++day) {
            if (!placed.days[std::size_t(day - 1)]) continue;
            QSqlQuery& found = earlier.run({placed.name, planId, week, day});
            // The ids are collected and the query finished before anything is deleted, so the rows
            // being read do not change underneath it and the kept statement is free for the next
            // day.
            QList<qint64> replaced;
            while (found.next()) replaced << found.value(0).toLongLong();
            found.finish();
            // Clears the lines, the workout and its plan row. The plan row is found through its
            // Type, so the id is compared as text, trimmed in case it was stored with padding.
            for (const qint64 id : replaced) {
                DeleteRows(ProgramDb(), Lines, {{QStringLiteral("workout_id"), id}});
                DeleteRows(ProgramDb(), Placed, {{QStringLiteral("workout_id"), id}});
                Exec(ProgramDb(), QStringLiteral("DELETE FROM training_plan_detail WHERE trim(\"Type\") = ?"),
                     {QString::number(id)});
            }
            // Goes in first, because its new id is needed by both the plan row and the lines. The
            // name is stored exactly as the look-up above compares it; trimming it in one place
            // only would stop a later placing from finding this row.
            const qint64 id = InsertRow(ProgramDb(), Placed,
                                        {{QStringLiteral("workout_name"), placed.name},
                                         {QStringLiteral("Workout_Desc"), placed.description.trimmed()},
                                         {QStringLiteral("Training_Plan_ID"), planId},
                                         {QStringLiteral("week"), week},
                                         {QStringLiteral("day"), day},
                                         {QStringLiteral("WType"), QStringLiteral("strength")}});
            // Type carries the link to the workout. Distance, pace and duration mean nothing for
            // strength work and get zero values.
            InsertRow(ProgramDb(), QStringLiteral("training_plan_detail"),
                      {{QStringLiteral("Plan_ID"), planId},
                       {QStringLiteral("Type"), QString::number(id)},
                       {QStringLiteral("week"), week},
                       {QStringLiteral("day"), day},
                       {QStringLiteral("Name"), placed.name.trimmed()},
                       {QStringLiteral("Comments"), placed.description},
                       {QStringLiteral("starttime"), placed.startTime},
                       {QStringLiteral("endtime"), placed.endTime},
                       {QStringLiteral("duration"), QStringLiteral("00:00")},
                       {QStringLiteral("distance"), 0},
                       {QStringLiteral("distanceunit"), QStringLiteral("")},
                       {QStringLiteral("pace"), 0},
                       {QStringLiteral("SpeedUnit"), QStringLiteral("")},
                       {QStringLiteral("Equipment"), QStringLiteral("")},
                       {QStringLiteral("Icon"), 0}});
            InsertLines(id, placed.lines);
            ++placedCount;
        }
    t.commit();
    return placedCount;
}

// Replaces the description and the full set of lines of one placed workout, leaving its name, week
// and day alone. An empty list removes the lines, after which ReadPlacedWorkout returns none for
// this id.
bool SavePlacedWorkout(qint64 workoutId, const QString& description, const QList<PlanWorkoutLine>& lines)
{
    Transaction t(ProgramDb());
    // The update doubles as the check that the workout still exists. With no row changed it
    // returns before the lines are touched, so none are written for a workout that is gone.
    if (UpdateRows(ProgramDb(), Placed, {{QStringLiteral("Workout_Desc"), description.trimmed()}},
                   {{QStringLiteral("workout_id"), workoutId}})
        == 0)
        return false;
    // Old lines must go before the new ones come in, as both carry the same workout_id and the
    // delete would take the new ones too.
    DeleteRows(ProgramDb(), Lines, {{QStringLiteral("workout_id"), workoutId}});
    InsertLines(workoutId, lines);
    t.commit();
    return true;
}

} // namespace qv
