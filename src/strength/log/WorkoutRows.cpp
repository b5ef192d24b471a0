/*
 * Loads, saves and deletes strength workouts and does the arithmetic on them: goals, load,
 * calories and estimated maximum. Templates, the exercise library and the grid layouts live in the
 * program database, while logged workouts, goals and the user's settings live in the user
 * database. A logged workout is one calendar row plus Daily_Weights rows that share its key and
 * user, and a template is one workouts row plus workout_exercises rows that share its id. Saving
 * over either one replaces all its lines inside a transaction. Cells are read back as text and
 * turned into numbers only where they are calculated with or stored.
 */
#include "strength/log/WorkoutRows.h"

#include "records/ExerciseLists.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Names are cut once, to what the calendar's and the templates' names hold.
constexpr qsizetype NameLength = 254;
constexpr qsizetype LineTextLength = 100;   // a logged line's goal and comment
// Shorter than a logged line's limit, so a goal of 80 characters is kept whole when logged but is
// cut when the same lines are saved as a template.
constexpr qsizetype TemplateGoalLength = 50;

// A NULL column becomes a null QString, which isEmpty() treats like an empty cell, so callers need
// no NULL check of their own.
QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The user's one-rep-maximum percentages reps1 .. reps16; none without a row.
std::optional<std::array<double, 16>> RepsPercentages(qint64 user)
{
    // The column list is built in repetition order, so index n - 1 of the result holds the
    // percentage for n repetitions. GetGoalValue indexes the array on that basis.
    QStringList columns;
    for (int n = 1; n <= 16; ++n) columns << QStringLiteral("reps%1").arg(n);
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(columns.join(u',')), {user});
    if (!q.next()) return std::nullopt;
    std::array<double, 16> p{};
    for (int n = 0; n < 16; ++n) p[n] = q.value(n).toDouble();
    return p;
}

// A Sets cell: an empty one counts as set 1.
double SetsOf(const QString& cell) { return cell.trimmed().isEmpty() ? 1 : CellNumber(cell); }

// The inserts of one save's lines, each statement prepared once for all of them.
class LineInserter {
public:
    // The two forms of the full statement differ only in the trailing reptime column. The flag
    // chosen here also decides in insert() whether a 15th value is bound, so statement and value
    // list must change together.
    explicit LineInserter(bool withRepTime)
        : bare_(UserDb(), QStringLiteral("INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, exercise) "
                                         "VALUES (?, ?, ?, ?, ?)")),
          full_(UserDb(), withRepTime ? QStringLiteral("INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, Exdone, "
                                                       "exercise, \"Group\", Sets, reps, weight, rest, goal, Comments, Tempo, "
                                                       "reptime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                      : QStringLiteral("INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, Exdone, "
                                                       "exercise, \"Group\", Sets, reps, weight, rest, goal, Comments, Tempo) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          withRepTime_(withRepTime)
    {
    }

    // Writes one grid line; `order` is the 1-based grid position the loaders later sort by. The
    // line's checkBox flag picks the statement.
    void insert(qint64 user, int key, const QString& day, int order, const WorkoutLine& line)
    {
        // A line without a Done box stores only its exercise text and its position; the other
        // columns are not named in the statement and take the table's defaults.
        if (!line.checkBox) {
            bare_.run({key, user, day, order, line.exercise});
            return;
        }
        // Values are bound by position, so this order has to match the column list in the
        // constructor. A blank Sets cell goes in as 1 through SetsOf, while reps and weight go
        // through CellNumber.
        QVariantList values = {key,
                               user,
                               day,
                               order,
                               line.done ? 1 : 0,
                               line.exercise,
                               line.group,
                               SetsOf(line.sets),
                               CellNumber(line.reps),
                               CellNumber(line.weight),
                               line.rest,
                               CutText(line.goal, LineTextLength).trimmed(),
                               CutText(line.comments, LineTextLength).trimmed(),
                               line.tempo};
        // reptime is the last column of the longer statement, which is why appending its value is
        // enough.
        if (withRepTime_) values << line.repTime;
        full_.run(values);
    }

private:
    // Both statements are initialized before withRepTime_, in the order of declaration, so the
    // constructor's initializers read the parameter and not the member.
    Statement bare_;
    Statement full_;
    bool withRepTime_;
};

// Holds what a new log entry and a rewrite have in common. Date, activity and category are left
// unset on purpose of the callers: LogWorkoutDay fills all three, RewriteLoggedWorkout at most the
// category.
CalendarValues HeaderValues(const WorkoutHeader& h)
{
    CalendarValues v;
    v.name = CutText(h.name, NameLength);
    v.startTime = h.startTime;
    v.endTime = h.endTime;
    v.comment = h.description;
    v.rating = h.rating;
    // An empty intensity is passed as a QVariant without a value, not as an empty string.
    v.intensity = h.intensity.isEmpty() ? QVariant() : QVariant(h.intensity);
    v.calsBurned = h.calories;
    v.complete = h.complete;
    return v;
}

// Reads by column position, so FetchLoggedLines and FetchTemplateLines must both select these
// eleven columns in this order. Adding a column means changing both queries and this function
// together.
StoredLine ReadLine(const QSqlQuery& q)
{
    StoredLine l;
    l.done = YesNoValue(q.value(0));
    l.exercise = Text(q.value(1));
    l.group = Text(q.value(2));
    l.sets = Text(q.value(3));
    l.reps = Text(q.value(4));
    l.weight = Text(q.value(5));
    l.rest = Text(q.value(6));
    l.goal = Text(q.value(7));
    l.comments = Text(q.value(8));
    l.tempo = Text(q.value(9));
    l.repTime = Text(q.value(10));
    return l;
}

} // namespace

double CellNumber(const QString& text) { return LenientNumberOrZero(text); }

// --- goals --------------------------------------------------------------------

std::optional<ExerciseGoal> FetchGoal(qint64 user, const QString& exercise)
{
    // Should an exercise have several goals, the one with the lowest id counts. NULL numbers come
    // out as 0.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT reps, weight, RM FROM strength_goals WHERE user_id = ? AND exercise = ? "
                                      "ORDER BY strength_goals_id LIMIT 1"),
                       {user, exercise});
    if (!q.next()) return std::nullopt;
    return ExerciseGoal{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

// Kind 1 asks for the goal weight, any other kind for the repetitions. Without a current user or a
// stored goal the answer is 0. With UseIntensity off the stored numbers are returned as they are;
// with it on the weight is worked out from the goal's RM and the user's percentage for that many
// repetitions.
double GetGoalValue(const QString& exercise, int kind)
{
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return 0;
    const std::optional<ExerciseGoal> goal = FetchGoal(*user, exercise);
    if (!goal) return 0;
    if (!UseIntensity) return kind == 1 ? goal->weight : goal->reps;

    // Repetitions are made whole before they serve as an array index; a half goes to the even
    // number, so 8.5 becomes 8.
    const double reps = RoundHalfEven(goal->reps);
    const double max = RoundHalfEven(goal->rm);
    // A user without a User_Info row gets sixteen zeros, which makes the weight 0 for goals of up
    // to 16 repetitions.
    const std::array<double, 16> p = RepsPercentages(*user).value_or(std::array<double, 16>{});
    double percent = 0;
    // Ten repetitions read p[9], the reps10 column. Below 1 no branch applies, percent stays 0 and
    // so does the weight.
    if (reps >= 1 && reps <= 16) percent = RoundHalfEven(p[std::size_t(reps) - 1]);
    else if (reps > 16) percent = std::max(1.0, RoundHalfEven(p[15] + 2 * (reps - 16)));
    // Rounded twice, first to a whole number and then to a multiple of 5. With an RM of 205 and 75
    // percent, 153.75 becomes 154, 154 / 5 = 30.8 becomes 31, and the result is 155.
    const double weight = RoundHalfEven(percent / 100 * max);
    // A multiple of 5, in double precision: no goal can overflow it.
    const double atStep = 5 * RoundHalfEven(weight / 5);
    return kind == 1 ? atStep : reps;
}

QString GoalText(double reps, double weight, const QString& unit)
{
    // Written as a negated comparison so that NaN also gives an empty text, along with zero and
    // negative repetitions.
    if (!(reps > 0)) return QString();
    // A weight under 1 is left out: 12 repetitions give "12 reps", and with a weight of 100 and
    // the unit "lb" they give "12 x 100 lb".
    if (weight < 1) return PlainNumber(reps) + QStringLiteral(" reps");
    return PlainNumber(reps) + QStringLiteral(" x ") + PlainNumber(weight) + QLatin1Char(' ') + unit;
}

// --- load -----------------------------------------------------------------------

double WorkoutLoad(const QList<LoadLine>& lines)
{
    double load = 0;
    for (const LoadLine& line : lines) {
        // Lines not ticked as done and lines with a blank exercise add nothing.
        if (!line.done || line.exercise.trimmed().isEmpty()) continue;
        // A dumbbell exercise counts its weight twice: 10 repetitions at 25 add 2 * 10 * 25 = 500,
        // against 250 for another exercise. Each line counts once; no number of sets enters the
        // sum.
        const double factor = IsDumbbellExercise(line.exercise) ? 2 : 1;
        load += factor * RoundHalfEven(CellNumber(line.reps)) * CellNumber(line.weight);
    }
    return load;
}

QString FormatCalcLoad(double load)
{
    const double hundredths = std::round(load * 100);   // a half away from zero, as a digit pattern rounds
    // Catches amounts that round to nothing, such as 0.004, and negative zero, which would
    // otherwise print with a minus sign.
    if (hundredths == 0) return QStringLiteral(".00");
    QString text = QString::number(hundredths / 100, 'f', 2);
    // Drops the zero before the point but keeps a sign: 0.5 is printed as "0.50" and becomes
    // ".50", and "-0.25" becomes "-.25". A load of 10.5 matches neither prefix and stays "10.50".
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}

QString FormatLoadTotal(double load)
{
    // Rounds first, so a load of 0.4 gives an empty text just as 0 does. Infinity and NaN are also
    // shown as empty.
    const double whole = std::round(load);
    if (whole == 0 || !std::isfinite(whole)) return QString();
    return QString::number(whole, 'f', 0);
}

// --- one-rep maximum and calories ----------------------------------------------

double WorkoutCalories(const QTime& start, const QTime& end, double bodyWeight, int rateThousandths)
{
    // Whole minutes only; leftover seconds are dropped. From 23:30 to 00:30 the difference is
    // -1380 minutes, and adding 1440 gives 60. Equal times give 0, not a full day, and so does an
    // invalid time, for which secsTo returns 0.
    int minutes = start.secsTo(end) / 60;
    if (minutes < 0) minutes += 24 * 60;   // ends on the next day
    // The rate arrives in thousandths: 60 minutes at a body weight of 80 and a rate of 5000 give 1
    // * 80 * 5 = 400.
    return RoundHalfEven(minutes / 60.0 * bodyWeight * (rateThousandths / 1000.0));
}

bool UserRowExists(qint64 user)
{
    // Selecting the constant 1 makes the answer depend on the row alone, whatever its columns
    // hold.
    return Scalar(UserDb(), QStringLiteral("SELECT 1 FROM User_Info WHERE User_ID = ?"), {user}).isValid();
}

std::optional<double> UserMinWeight(qint64 user)
{
    // No value means there is no row for the user; a row with an empty minweight still returns a
    // number. GoalStep falls back to the general setting only in the first case.
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT minweight FROM User_Info WHERE User_ID = ?"), {user});
    if (!q.next()) return std::nullopt;
    return LenientNumberOrZero(Text(q.value(0)));
}

QList<std::pair<QString, int>> UserIntensities(qint64 user)
{
    QList<std::pair<QString, int>> list;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT intensity, \"Desc\", Value FROM user_intensity WHERE User_ID = ? ORDER BY intensity, "
                                      "user_intensity_id"),
                       {user});
    while (q.next()) {
        // Scales to the thousandths that WorkoutCalories divides by again, so a Value of 0.075
        // becomes 75. The check on the next lines keeps the conversion to int within range and
        // turns an infinite or oversized rate into 0.
        const double rate = RoundHalfEven(q.value(2).toDouble() * 1000);
        list.append({Text(q.value(0)) + QLatin1Char(' ') + Text(q.value(1)),
                     std::isfinite(rate) && std::abs(rate) < 2e9 ? int(rate) : 0});
    }
    return list;
}

// --- saving -------------------------------------------------------------------------

QString StoredWorkoutTime(const QString& box, const QString& ampm)
{
    // Without an AM/PM part the box is stored as typed, only trimmed. With one, the joined text is
    // put into the stored format if it parses and is otherwise kept as it is, so an odd entry is
    // not lost.
    if (ampm.trimmed().isEmpty()) return box.trimmed();
    const QString both = (box + QLatin1Char(' ') + ampm).trimmed();
    const std::optional<QTime> time = ParseStoredTime(both);
    return time ? FormatStoredTime(*time) : both;
}

// Writes to the selected template if it still exists, else to one that already has this name, else
// to a new one. Returns the id written to, which can differ from `selected`.
qint64 SaveTemplate(std::optional<qint64> selected, const QString& name, const QString& description,
                    const QString& category, const QList<WorkoutLine>& lines)
{
    const QString stored = CutText(name.trimmed(), NameLength);
    Transaction t(ProgramDb());
    QVariant id;
    // The id is looked up again because the selected row may have been deleted since. When it is
    // found, that template takes the new name and the name lookup below is skipped.
    if (selected) id = Scalar(ProgramDb(), QStringLiteral("SELECT workout_id FROM workouts WHERE workout_id = ?"), {*selected});
    if (!id.isValid())
        if (const std::optional<qint64> named = TemplateIdByName(stored)) id = *named;
    qint64 workoutId = 0;
    if (id.isValid()) {
        workoutId = id.toLongLong();
        Exec(ProgramDb(), QStringLiteral("UPDATE workouts SET workout_name = ?, Workout_Desc = ?, category = ? WHERE workout_id = ?"),
             {stored, description.trimmed(), category, workoutId});
    } else {
        workoutId = Exec(ProgramDb(), QStringLiteral("INSERT INTO workouts (workout_name, Workout_Desc, category) VALUES (?, ?, ?)"),
                         {stored, description.trimmed(), category})
                        .lastInsertId()
                        .toLongLong();
    }
    // The old lines are removed and the grid is written anew, so lines deleted or moved in the
    // grid need no matching against stored rows.
    Exec(ProgramDb(), QStringLiteral("DELETE FROM workout_exercises WHERE workout_id = ?"), {workoutId});
    for (int i = 0; i < lines.size(); ++i) {
        const WorkoutLine& l = lines[i];
        // Blank lines are skipped but still count in i + 1: with the second of three lines blank,
        // the WORDER values are 1 and 3. Sorting works with the gap.
        if (l.exercise.trimmed().isEmpty()) continue;
        Exec(ProgramDb(),
             QStringLiteral("INSERT INTO workout_exercises (workout_id, WORDER, exercise, \"Group\", Sets, reps, weight, rest, goal, Tempo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {workoutId, i + 1, l.exercise, l.group, SetsOf(l.sets), CellNumber(l.reps), CellNumber(l.weight), l.rest.trimmed(),
              CutText(l.goal, TemplateGoalLength).trimmed(), l.tempo});
    }
    t.commit();
    return workoutId;
}

// Adds a new calendar entry with its lines and returns the entry's key. Each call adds another
// entry; nothing here looks for an existing workout on that day.
int LogWorkoutDay(qint64 user, const QString& day, const WorkoutHeader& header, const QList<WorkoutLine>& lines)
{
    Transaction t(UserDb());
    CalendarValues v = HeaderValues(header);
    v.date = day;
    v.activity = Activity::Strength;
    v.category = header.category;
    v.sendToDevice = false;
    // The calendar row has to come first, since its key is what ties each Daily_Weights row to the
    // workout.
    const int key = AddCalendarRow(user, v);
    // Rows logged this way are inserted without a repetition time, unlike those of a rewrite.
    LineInserter inserter(false);
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].exercise.trimmed().isEmpty()) inserter.insert(user, key, day, i + 1, lines[i]);
    t.commit();
    return key;
}

// Replaces the header and lines of an existing entry while keeping its key and day. Returns false,
// before anything is written, if the user has no strength entry with this key.
bool RewriteLoggedWorkout(qint64 user, int key, const WorkoutHeader& header, const QList<WorkoutLine>& lines)
{
    Transaction t(UserDb());
    const std::optional<LoggedWorkout> row = FetchLoggedWorkout(user, key);
    if (!row) return false;
    CalendarValues v = HeaderValues(header);
    // A category already stored wins over the header's; the header's is used only to fill a blank
    // one.
    if (row->category.trimmed().isEmpty()) v.category = header.category;
    ChangeCalendarRow(user, key, v);
    Exec(UserDb(), QStringLiteral("DELETE FROM Daily_Weights WHERE \"key\" = ? AND User_ID = ?"), {key, user});
    qsizetype count = lines.size();
    // Only one blank line at the very end is dropped. Blank lines further up are stored, unlike in
    // LogWorkoutDay: A, blank, B, blank gives three rows with WORDER 1 to 3.
    if (count > 0 && lines.last().exercise.trimmed().isEmpty()) --count;
    LineInserter inserter(true);
    // The lines take the day found in the calendar row, so they stay on the date of their entry.
    for (int i = 0; i < count; ++i) inserter.insert(user, key, row->day, i + 1, lines[i]);
    t.commit();
    return true;
}

int GoalStep(qint64 user)
{
    // The user's own minweight comes first, and the general setting serves only when the user has
    // no row.
    const double value = UserMinWeight(user).value_or(Settings::minWeight());
    const double step = RoundHalfEven(value);
    // A step of 0 would divide by zero in the goal calculation. A value of 2.5 gives a step of 2,
    // while 0.5 rounds to 0 and so gives 5.
    if (step == 0 || !std::isfinite(step)) return 5;   // also a step that rounds to 0
    // Limits the step to the range of a signed 16-bit number, which also keeps the conversion to
    // int defined. Negative values pass through.
    return int(std::clamp(step, -32767.0, 32767.0));
}

// Sets each of the user's goals to the logged set with the largest reps * weight and estimates the
// RM from it. Goals whose exercise has no set with both numbers above 0 stay as they were.
void UpdateGoalsFromBestSets(qint64 user, int step)
{
    if (step == 0) step = 5;
    Transaction t(UserDb());
    QSqlQuery goals = Exec(UserDb(), QStringLiteral("SELECT strength_goals_id, exercise FROM strength_goals WHERE user_id = ? "
                                                    "ORDER BY strength_goals_id"),
                           {user});
    // The goals are read to the end before the loop starts, so the updates do not change the table
    // under an open query.
    QList<std::pair<qint64, QString>> rows;
    while (goals.next()) rows.append({goals.value(0).toLongLong(), Text(goals.value(1))});
    for (const auto& [id, exercise] : rows) {
        // Among sets with an equal product the one with the lowest id is taken, which keeps the
        // result the same from run to run.
        QSqlQuery best = Exec(UserDb(),
                              QStringLiteral("SELECT reps, weight FROM Daily_Weights WHERE User_ID = ? AND exercise = ? "
                                             "AND weight > 0 AND reps > 0 ORDER BY reps * weight DESC, Daily_Weights_id LIMIT 1"),
                              {user, exercise});
        if (!best.next()) continue;
        const double reps = best.value(0).toDouble();
        const double weight = best.value(1).toDouble();
        // For 10 repetitions at 100 the estimate is 100 * 1.33 = 133. With a step of 5, 133 / 5 =
        // 26.6 rounds to 27, and the RM stored is 135.
        const double estimate = RoundHalfEven(weight * (1 + 0.033 * reps), 2);
        const double rm = step * RoundHalfEven(estimate / step);
        Exec(UserDb(), QStringLiteral("UPDATE strength_goals SET reps = ?, weight = ?, RM = ? WHERE strength_goals_id = ?"),
             {reps, weight, rm, id});
    }
    t.commit();
}

// --- the loaders ----------------------------------------------------------------------

std::optional<LoggedWorkout> FetchLoggedWorkout(qint64 user, int key)
{
    // The activity is part of the condition, so the key of another kind of calendar entry gives no
    // result. RewriteLoggedWorkout and DeleteLoggedWorkout depend on this to leave such entries
    // alone.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\", \"Date\", Name, category, starttime, endtime, comment, rating, intensity, "
                                      "cals_burned, Complete FROM calendar WHERE \"key\" = ? AND User_ID = ? AND activity = ?"),
                       {key, user, Activity::Strength});
    if (!q.next()) return std::nullopt;
    LoggedWorkout w;
    w.key = q.value(0).toInt();
    // The date is brought into the stored format where it can be parsed; otherwise the text is
    // passed on unchanged. A rewrite puts this same value on its lines.
    const QDate day = ParseStoredDate(Text(q.value(1)));
    w.day = day.isValid() ? FormatStoredDate(day) : Text(q.value(1));
    w.name = Text(q.value(2));
    w.category = Text(q.value(3));
    w.startTime = Text(q.value(4));
    w.endTime = Text(q.value(5));
    w.comment = Text(q.value(6));
    w.rating = Text(q.value(7));
    w.intensity = Text(q.value(8));
    w.calories = Text(q.value(9));
    w.complete = YesNoValue(q.value(10));
    return w;
}

QList<StoredLine> FetchLoggedLines(qint64 user, int key)
{
    QList<StoredLine> lines;
    // The row id settles the order of lines that share a WORDER.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Exdone, exercise, \"Group\", Sets, reps, weight, rest, goal, Comments, Tempo, reptime "
                                      "FROM Daily_Weights WHERE User_ID = ? AND \"key\" = ? ORDER BY WORDER, Daily_Weights_id"),
                       {user, key});
    while (q.next()) lines.append(ReadLine(q));
    return lines;
}

std::optional<WorkoutTemplate> FetchTemplate(qint64 id)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT workout_id, workout_name, category, Workout_Desc FROM workouts "
                                                   "WHERE workout_id = ?"),
                       {id});
    if (!q.next()) return std::nullopt;
    return WorkoutTemplate{q.value(0).toLongLong(), Text(q.value(1)), Text(q.value(2)), Text(q.value(3))};
}

QList<StoredLine> FetchTemplateLines(qint64 id)
{
    QList<StoredLine> lines;
    // The constant 0 stands in the place of Exdone, so ReadLine can serve both tables and a
    // template's lines load as not done. The join returns nothing for lines whose workouts row is
    // gone.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT 0, e.exercise, e.\"Group\", e.Sets, e.reps, e.weight, e.rest, e.goal, e.Comments, "
                                      "e.Tempo, e.reptime FROM workouts w JOIN workout_exercises e ON e.workout_id = w.workout_id "
                                      "WHERE w.workout_id = ? ORDER BY e.WORDER, e.workout_exercises_id"),
                       {id});
    while (q.next()) lines.append(ReadLine(q));
    return lines;
}

std::optional<qint64> TemplateIdByName(const QString& name)
{
    // Where several templates match, the first id returned is used. SaveTemplate takes an empty
    // result as the sign to insert a new template.
    const QVariantList ids = RowsNamed(ProgramDb(), QStringLiteral("workouts"), QStringLiteral("workout_name"), name);
    if (ids.isEmpty()) return std::nullopt;
    return ids.first().toLongLong();
}

void DeleteTemplate(qint64 id)
{
    // Lines and header are deleted in one transaction, so a template does not remain with only one
    // half removed.
    Transaction t(ProgramDb());
    Exec(ProgramDb(), QStringLiteral("DELETE FROM workout_exercises WHERE workout_id = ?"), {id});
    Exec(ProgramDb(), QStringLiteral("DELETE FROM workouts WHERE workout_id = ?"), {id});
    t.commit();
}

bool DeleteLoggedWorkout(qint64 user, int key)
{
    Transaction t(UserDb());
    // Checks that the key belongs to a strength entry of this user before RemoveCalendarRow is
    // called.
    if (!FetchLoggedWorkout(user, key)) return false;
    RemoveCalendarRow(user, key);   // takes the workout's Daily_Weights rows with it
    t.commit();
    return true;
}

std::optional<GridLayout> FetchGridLayout(const QString& category)
{
    // The result is read by position from SELECT *, so the column order of workout_categories
    // matters: inserting or moving a column would shift the captions and flags.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT * FROM workout_categories WHERE category = ? ORDER BY category_id LIMIT 1"),
                       {category});
    if (!q.next()) return std::nullopt;
    GridLayout layout;
    for (int i = 0; i < 11; ++i) {
        // Captions are columns 2 to 12 and their show flags columns 14 to 24; column 13 is not
        // read. Caption i and flag i describe the same grid column.
        layout.captions[std::size_t(i)] = Text(q.value(i + 2));
        layout.shows[std::size_t(i)] = YesNoValue(q.value(i + 14));
    }
    return layout;
}

// --- the side panel and the library -------------------------------------------------------

QStringList WorkoutTypes()
{
    QStringList types;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category FROM workout_categories ORDER BY category"));
    while (q.next()) types << Text(q.value(0));
    return types;
}

QStringList MuscleGroups(const QString& category)
{
    QStringList groups;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT \"Group\" FROM \"groups\" WHERE category = ? ORDER BY \"Group\""), {category});
    while (q.next()) groups << Text(q.value(0)).trimmed();
    return groups;
}

QList<ListEntry> ExercisesOf(const QString& category, const QString& group)
{
    QList<ListEntry> list;
    // "All" removes the group condition instead of being looked up as a group name.
    const std::optional<QString> only = group == QLatin1String("All") ? std::nullopt : std::optional<QString>(group);
    for (const ExerciseEntry& e : ListExercises(category, only)) list.append({e.name, e.id});
    return list;
}

QList<ListEntry> Supersets()
{
    QList<ListEntry> list;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT workout_name FROM workouts WHERE category = 'SuperSet' "
                                                   "ORDER BY workout_name, workout_id"));
    while (q.next()) list.append({Text(q.value(0)).trimmed(), std::nullopt});
    return list;
}

QList<ListEntry> TemplatesOf(const QString& category)
{
    // The type is a name in any letter case of any script, compared here.
    QList<ListEntry> list;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT workout_name, workout_id, category FROM workouts "
                                                   "WHERE category IS NOT NULL ORDER BY workout_name, workout_id"));
    // The key of the wanted type is built once, ahead of the loop, and compared with each row's.
    const QString type = NameKey(category);
    while (q.next())
        if (NameKey(q.value(2).toString()) == type) list.append({Text(q.value(0)).trimmed(), q.value(1).toLongLong()});
    return list;
}

std::optional<LibraryExercise> FetchLibraryExercise(qint64 id)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT exercise_id, exercise, \"Group\", Instruction, Tempo, reptime, image1, Image2, Image3, "
                                      "Image4, lastsets, lastreps, lastweight, lastaddreps, lastaddweight FROM strength_exercises "
                                      "WHERE exercise_id = ?"),
                       {id});
    if (!q.next()) return std::nullopt;
    LibraryExercise e;
    e.id = q.value(0).toLongLong();
    e.name = Text(q.value(1));
    e.group = Text(q.value(2));
    e.instruction = Text(q.value(3));
    e.tempo = Text(q.value(4));
    e.repTime = Text(q.value(5));
    // The four images are columns 6 to 9 of this query. In FetchExerciseDescription they begin at
    // column 8, so the two offsets are not interchangeable.
    for (int k = 0; k < 4; ++k) e.images[std::size_t(k)] = Text(q.value(6 + k));
    e.lastSets = Text(q.value(10));
    e.lastReps = Text(q.value(11));
    e.lastWeight = Text(q.value(12));
    // The two increments are numbers, with NULL read as 0, whereas the last sets, reps and weight
    // stay text and can be empty.
    e.lastAddReps = q.value(13).toDouble();
    e.lastAddWeight = q.value(14).toDouble();
    return e;
}

QString UserRestText(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT rest FROM User_Info WHERE User_ID = ?"), {user});
    // A missing user row and an empty rest setting both give an empty text; the caller cannot tell
    // them apart.
    return q.next() ? Text(q.value(0)) : QString();
}

std::optional<ExerciseDescription> FetchExerciseDescription(const QString& name)
{
    // Finds the exercise by name instead of id; if the name occurs more than once, the lowest id
    // is used, the same choice ExerciseIdByName makes.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT exercise, \"Group\", Beginner, Intermediate, Advanced, Equipment, MinorGroups, "
                                      "Instruction, image1, Image2, Image3, Image4 FROM strength_exercises "
                                      "WHERE exercise = ? ORDER BY exercise_id LIMIT 1"),
                       {name});
    if (!q.next()) return std::nullopt;
    ExerciseDescription e;
    e.name = Text(q.value(0));
    e.group = Text(q.value(1));
    e.beginner = YesNoValue(q.value(2));
    e.intermediate = YesNoValue(q.value(3));
    e.advanced = YesNoValue(q.value(4));
    e.equipment = Text(q.value(5));
    e.minorGroups = Text(q.value(6));
    e.instruction = Text(q.value(7));
    for (int k = 0; k < 4; ++k) e.images[std::size_t(k)] = Text(q.value(8 + k));
    return e;
}

std::optional<qint64> ExerciseIdByName(const QString& name)
{
    const QVariant id = Scalar(ProgramDb(), QStringLiteral("SELECT exercise_id FROM strength_exercises WHERE exercise = ? "
                                                           "ORDER BY exercise_id LIMIT 1"),
                               {name});
    if (!id.isValid()) return std::nullopt;
    return id.toLongLong();
}

void StoreLastValues(qint64 id, const QString& sets, const QString& reps, const QString& weight)
{
    // The texts are stored as given, without conversion to numbers. An id that does not exist
    // changes no row and is not reported.
    Exec(ProgramDb(), QStringLiteral("UPDATE strength_exercises SET lastsets = ?, lastreps = ?, lastweight = ? WHERE exercise_id = ?"),
         {sets, reps, weight, id});
}

} // namespace qv
