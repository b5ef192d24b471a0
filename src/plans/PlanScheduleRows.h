// Laying a range of a plan's weeks onto the calendar of a user
// (`frmTrainingPlanSchedule`): the plan's week range, the training phases,
// the date and time rules of the laid-out entries, and the run itself, which
// writes each entry's calendar row through the core writer and its detail
// rows (`daily_exercise` for a cardio row, `Daily_Weights` for a strength
// row's lines) in one transaction on the user database.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace qv {

// The smallest and largest week of the plan's rows; none when it has no
// rows or either is 0.
std::optional<std::pair<int, int>> PlanWeekRange(qint64 planId);

// The training phases (pick list 'TrainingPhase'), trimmed.
QStringList TrainingPhases();

// The date of a plan row of `week` and `day` when day 1 of week `baseWeek`
// falls on `start`; every later plan week starts 7 days later.
QDate ScheduledDate(const QDate& start, int baseWeek, int week, int day);

// The stored start and end of an entry laid out from a plan row: the row's
// start (or `now` when it has none, or none that reads as a time of day),
// and its end or, without one, the start plus 45 minutes.
std::pair<QString, QString> ScheduledTimes(const QVariant& start, const QVariant& end, const QTime& now);

// One run: the weeks `fromWeek` to `toWeek` of the plan, week `fromWeek`
// (or week 1 when it is below 1) starting on `start`.
struct ScheduleRun {
    qint64 user = 0;
    qint64 planId = 0;
    int fromWeek = 1;
    int toWeek = 1;
    QDate start;
    QString phase;   // written into the cardio entries, cut to 150 characters
    QTime now;       // the time of the entries whose plan row has no start
};

// What a run tells as it goes: the entries laid and the entries of the whole
// range, at its start, every few tens of milliseconds and once all are laid
// (before they land): each call is the moment for the window to show it and
// to handle the events that wait (YieldToEvents).
using ScheduleProgress = std::function<void(int laid, int total)>;

// Writes the entries of the run, by week, day and WORDER; returns the key of
// the last one (none when the range holds no row). All or nothing: a
// failure throws Failure and writes nothing.
std::optional<int> LayPlanOntoCalendar(const ScheduleRun& run, const ScheduleProgress& progress = {});

} // namespace qv
