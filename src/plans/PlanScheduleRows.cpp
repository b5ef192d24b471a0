/*
 * Lays a range of a plan's weeks onto one user's calendar. Plan rows and the lines of their
 * strength workouts are read from the program database; each row becomes a calendar row in the
 * user database, plus either one cardio entry or the workout's lines. The key returned for the
 * calendar row is written into those details and ties them together. Dates and times come from
 * small functions that depend only on their arguments, and one transaction covers all that is
 * written.
 */
#include "plans/PlanScheduleRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "plans/PlanRows.h"
#include "records/CardioLists.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>

namespace qv {

namespace {

constexpr int PhaseLength = 150;
constexpr int PlanNameLength = 100;
// The length given to an entry whose plan row has no usable end time.
constexpr int EntryMinutes = 45;
constexpr int ProgressMilliseconds = 30;

// The columns of a cardio plan row copied unchanged into its entry.
const char* const CopiedColumns[] = {"distance", "distanceunit", "PlannedDistance", "duration", "PlannedDuration", "pace",
                                     "SpeedUnit", "plannedPace", "intensity", "calories", "Equipment"};
// Bounds the loop that copies these columns by position, so a name added to the array is both
// selected and copied without further change.
constexpr int CopiedCount = int(std::size(CopiedColumns));

// A text column's value as stored: the empty text, never Null, for none.
QString Stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }
QString TextOrEmpty(const QVariant& v) { return Stored(v.isNull() ? QString() : v.toString()); }

std::optional<QTime> TimeOfDay(const QVariant& stored)
{
    if (stored.isNull()) return std::nullopt;
    return ParseStoredTime(stored.toString().trimmed());
}

} // namespace

std::optional<std::pair<int, int>> PlanWeekRange(qint64 planId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT MIN(week), MAX(week) FROM training_plan_detail WHERE Plan_ID = ?"),
                       {planId});
    // MIN and MAX over no rows still return one row, holding Nulls, so a plan without rows is
    // caught by the Null tests and not by next().
    if (!q.next() || q.value(0).isNull() || q.value(1).isNull()) return std::nullopt;
    const int first = q.value(0).toInt();
    const int last = q.value(1).toInt();
    // A week of 0 at either end counts as no range: rows in weeks 0 to 4 give none.
    if (first == 0 || last == 0) return std::nullopt;
    return std::pair{first, last};
}

QStringList TrainingPhases() { return PickListItems(QStringLiteral("TrainingPhase")); }

QDate ScheduledDate(const QDate& start, int baseWeek, int week, int day)
{
    // Day 1 of the base week falls on the start date. With a start of 3 June, base week 2, week 4
    // and day 3, the offset is 14 + 2 = 16 days, giving 19 June.
    return start.addDays(qint64(7) * (week - baseWeek) + (day - 1));
}

std::pair<QString, QString> ScheduledTimes(const QVariant& start, const QVariant& end, const QTime& now)
{
    const std::optional<QTime> from = TimeOfDay(start);
    // Without a start time the stored end is ignored too, since it would have nothing to belong
    // to; the entry runs from `now` for 45 minutes.
    if (!from) return {FormatStoredTime(now), FormatStoredTime(now.addSecs(EntryMinutes * 60))};
    const std::optional<QTime> to = TimeOfDay(end);
    // A start of 07:30 without an end gives 08:15. QTime wraps at midnight, so 23:30 gives 00:15
    // with no change of date.
    return {FormatStoredTime(*from), FormatStoredTime(to ? *to : from->addSecs(EntryMinutes * 60))};
}

// Returns the key of the last calendar row added, or none when the range holds no rows. `progress`
// may be empty; otherwise it is called from inside the open transaction.
std::optional<int> LayPlanOntoCalendar(const ScheduleRun& run, const ScheduleProgress& progress)
{
    const std::optional<PlanHeader> header = ReadPlanHeader(run.planId);
    const QString planName = CutText(header ? header->name : QString(), PlanNameLength);
    // A range starting below week 1 still puts week 1 on the start date, so rows of week 0 land in
    // the seven days before it.
    const int baseWeek = run.fromWeek > 1 ? run.fromWeek : 1;
    // Shared by three statements, each of which must take plan, first week and last week in this
    // order.
    const QVariantList range{run.planId, run.fromWeek, run.toWeek};

    // The lines of every strength row of the range, in one read.
    struct Line {
        QString group, exercise, goal, rest, comments, tempo;
        double sets = 0, reps = 0, weight = 0;
    };
    // Keyed by workout id, each list in WORDER order. A workout placed on several days is read
    // once and written for each of them.
    QHash<qint64, QList<Line>> lines;
    {
        // The CAST lets a `Type` with blanks around it match the numeric id. Should it match more
        // than PlacedWorkoutId accepts, the extra lines are simply not looked up.
        QSqlQuery q = Exec(ProgramDb(),
                           QStringLiteral("SELECT e.workout_id, e.\"Group\", e.exercise, e.Sets, e.reps, e.weight, e.rest, "
                                          "e.goal, e.Comments, e.Tempo FROM tp_workout_exercises e "
                                          "WHERE e.workout_id IN (SELECT CAST(trim(d.\"Type\") AS INTEGER) "
                                          "FROM training_plan_detail d WHERE d.Plan_ID = ? AND d.week BETWEEN ? AND ? "
                                          "AND trim(d.\"Type\") <> '') ORDER BY e.workout_id, e.WORDER, "
                                          "e.tp_workout_exercises_id"),
                           range);
        // The braces fill Line in the order of its members, not of the SELECT: goal comes from
        // column 7, ahead of rest from column 6, and the three numbers come last.
        while (q.next())
            lines[q.value(0).toLongLong()].append({TextOrEmpty(q.value(1)), TextOrEmpty(q.value(2)), TextOrEmpty(q.value(7)),
                                                   Stored(TextOrEmpty(q.value(6)).trimmed()),
                                                   Stored(TextOrEmpty(q.value(8)).trimmed()),
                                                   Stored(TextOrEmpty(q.value(9)).trimmed()), StoredNumber(q.value(3)),
                                                   StoredNumber(q.value(4)), StoredNumber(q.value(5))});
    }

    // These seven columns take positions 0 to 6, so the copied ones start at 7: distance is 7 and
    // Equipment, the eleventh, is 17. A column added here shifts the offset used in the loop
    // below.
    QString columns = QStringLiteral("\"Type\", week, \"day\", Name, Comments, starttime, endtime");
    for (const char* c : CopiedColumns) columns += QStringLiteral(", ") + QuoteIdentifier(QString::fromLatin1(c));
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT %1 FROM training_plan_detail WHERE Plan_ID = ? AND week BETWEEN ? AND ? "
                                      "ORDER BY week, \"day\", WORDER, training_plan_detail_id")
                           .arg(columns),
                       range);
    const QString phase = CutText(run.phase, PhaseLength);
    // Uses the same filter as the row query, so `laid` reaches `total` on the last row and
    // triggers the closing progress call.
    const int total = Scalar(ProgramDb(),
                             QStringLiteral("SELECT COUNT(*) FROM training_plan_detail WHERE Plan_ID = ? AND week "
                                            "BETWEEN ? AND ?"),
                             range)
                          .toInt();
    int laid = 0;
    QElapsedTimer sinceProgress;
    std::optional<int> lastKey;
    // Spans all rows, so calendar rows and their details are committed together.
    Transaction t(UserDb());
    if (progress) {
        progress(0, total);
        sinceProgress.start();
    }
    // Told every few tens of milliseconds and once all is laid, never per row.
    const auto entryLaid = [&] {
        ++laid;
        // The timer is started only when there is a callback, so that test must come first. The
        // last row passes whatever the time: 500 rows laid in 100 ms give about four calls after
        // the opening one.
        if (!progress || (laid < total && sinceProgress.elapsed() < ProgressMilliseconds)) return;
        progress(laid, total);
        sinceProgress.restart();
    };
    while (q.next()) {
        const std::optional<qint64> workout = PlacedWorkoutId(q.value(0));
        // Any non-blank `Type` makes a strength entry, even if it is no valid id; "abc" gives a
        // calendar row without lines.
        const bool strength = !q.value(0).isNull() && !q.value(0).toString().trimmed().isEmpty();
        const int week = q.value(1).toInt();
        const int day = q.value(2).toInt();
        const QString storedName = TextOrEmpty(q.value(3));
        const QString comments = TextOrEmpty(q.value(4));
        const QString date = FormatStoredDate(ScheduledDate(run.start, baseWeek, week, day));
        const auto [start, end] = ScheduledTimes(q.value(5), q.value(6), run.now);
        const int key = AddCalendarRow(run.user, {.date = date,
                                                  .activity = strength ? Activity::Strength : Activity::Exercise,
                                                  .name = Stored(storedName.trimmed()),
                                                  .startTime = start,
                                                  .endTime = end,
                                                  .comment = Stored(comments.trimmed()),
                                                  .sendToDevice = false});
        lastKey = key;
        if (!strength) {
            Columns values{{QStringLiteral("User_ID"), run.user},
                           {QStringLiteral("key"), key},
                           {QStringLiteral("Date"), date},
                           {QStringLiteral("Name"), Stored(storedName.trimmed())}};
            // Values pass through as stored, so a Null pace stays Null instead of becoming 0.
            for (int i = 0; i < CopiedCount; ++i) values.append({QString::fromLatin1(CopiedColumns[i]), q.value(7 + i)});
            // For week 2, day 3 of a plan called Base, the comment gains a new line reading "week:
            // 2 day: 3 Base". The numbers are filled in before the texts are joined, so a "%1" in
            // the comments or plan name is left alone.
            values << Columns{{QStringLiteral("Phase"), Stored(phase)},
                              {QStringLiteral("route"), QStringLiteral("")},
                              {QStringLiteral("Comments"), comments + QStringLiteral("\r\nweek: %1 day: %2 ").arg(week).arg(day)
                                                               + planName}};
            InsertRow(UserDb(), QStringLiteral("daily_exercise"), values);
            entryLaid();
            continue;
        }
        // Numbering restarts at 1 for each calendar entry. An id with no lines yields an empty
        // list, so nothing is inserted.
        int worder = 0;
        for (const Line& l : workout ? lines.value(*workout) : QList<Line>{})
            InsertRow(UserDb(), QStringLiteral("Daily_Weights"),
                      {{QStringLiteral("User_ID"), run.user},
                       {QStringLiteral("Date"), date},
                       {QStringLiteral("Name"), storedName},
                       {QStringLiteral("key"), key},
                       {QStringLiteral("Group"), l.group},
                       {QStringLiteral("exercise"), l.exercise},
                       {QStringLiteral("Sets"), l.sets},
                       {QStringLiteral("reps"), l.reps},
                       {QStringLiteral("goal"), l.goal},
                       {QStringLiteral("weight"), l.weight},
                       {QStringLiteral("rest"), l.rest},
                       {QStringLiteral("Comments"), l.comments},
                       {QStringLiteral("Tempo"), l.tempo},
                       {QStringLiteral("Exdone"), 0},
                       {QStringLiteral("WORDER"), ++worder}});
        entryLaid();
    }
    // Reached only once all rows are laid; the key is handed back after the rows it refers to are
    // committed.
    t.commit();
    return lastKey;
}

} // namespace qv
