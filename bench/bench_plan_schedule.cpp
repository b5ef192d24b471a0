// Laying a year's plan onto the calendar: a 52-week plan of 6 sessions a week
// (4 cardio, 2 strength of 8 lines: 312 calendar rows, 208 `daily_exercise`
// rows, 832 `Daily_Weights` rows) laid onto the calendar of a user with ten
// years of history.
//   BM_LayAYearPlanOntoTheCalendar  LayPlanOntoCalendar, with no window open,
//       against one hand-written transaction inserting the same rows through
//       prepared statements, same run (goal: a ratio of 1.5 or less).
//   BM_CalendarWindowReaction  the windows' reaction to the run's 312
//       announcements, timed apart: the same run with the calendar window open
//       on the plan's first month and the cardio window open (each announced
//       row read and shown, the day panel and the cardio figures refilled
//       once after the run, the month drawn once after), against the run with
//       no window open, alternately in one process; `window_ms` is the
//       difference a run,
//       `lay_ms` the run alone. Each run lays onto the same log: the rows it
//       laid are taken away after it. Recorded, no goal.
#include "HistoryGenerator.h"

#include "BenchTiming.h"
#include "calendar/frmMainCalendar.h"
#include "cardio/frmMainCardio.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/RowWriter.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "plans/PlanRows.h"
#include "plans/PlanScheduleRows.h"
#include "plans/PlanWorkoutRows.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Weeks = 52;
const QDate Start(2026, 1, 5);

qint64 MakePlan()
{
    const qint64 plan = qv::CreatePlan(QStringLiteral("Year"), QString(), QStringLiteral("Training"));
    qv::PlacedStrength strength;
    strength.name = QStringLiteral("Full body");
    strength.toWeek = Weeks;
    strength.days[1] = strength.days[4] = true;
    strength.startTime = QStringLiteral("06:00 PM");
    strength.endTime = QVariant(QMetaType(QMetaType::QString));
    for (int i = 1; i <= 8; ++i)
        strength.lines.append({QStringLiteral("Legs"), QStringLiteral("Exercise %1").arg(i), 3, 10, double(100 + i),
                               QStringLiteral("60"), QStringLiteral("3 x 10"), QStringLiteral("Slow"), QString()});
    qv::PlaceStrengthWorkout(plan, strength);
    qv::Transaction t(qv::ProgramDb());
    for (int week = 1; week <= Weeks; ++week)
        for (const int day : {1, 3, 6, 7})
            qv::InsertRow(qv::ProgramDb(), QStringLiteral("training_plan_detail"),
                          {{QStringLiteral("Plan_ID"), plan}, {QStringLiteral("Type"), QString()},
                           {QStringLiteral("week"), week}, {QStringLiteral("day"), day},
                           {QStringLiteral("Name"), QStringLiteral("Running")},
                           {QStringLiteral("Comments"), QStringLiteral("Easy")},
                           {QStringLiteral("starttime"), QStringLiteral("06:00 AM")},
                           {QStringLiteral("distance"), 5}, {QStringLiteral("distanceunit"), QStringLiteral("miles")},
                           {QStringLiteral("duration"), QStringLiteral("00:45:00")}, {QStringLiteral("pace"), 6.5},
                           {QStringLiteral("SpeedUnit"), QStringLiteral("mph")}, {QStringLiteral("intensity"), 4}});
    t.commit();
    return plan;
}

// The same rows, written straight: the plan as LayPlanOntoCalendar reads it,
// then one transaction of prepared inserts.
void HandWritten(qint64 user, qint64 plan)
{
    QSqlDatabase db = qv::UserDb();
    db.transaction();
    QSqlQuery cal(db), cardio(db), line(db);
    cal.prepare("INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime, comment, sendtodevice) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    cardio.prepare("INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, PlannedDistance, "
                   "duration, PlannedDuration, pace, SpeedUnit, plannedPace, intensity, calories, Equipment, Phase, route, "
                   "Comments) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    line.prepare("INSERT INTO Daily_Weights (User_ID, \"Date\", Name, \"key\", \"Group\", exercise, Sets, reps, goal, weight, "
                 "rest, Comments, Tempo, Exdone, WORDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        q.exec();
    };
    QSqlQuery lines = qv::Exec(qv::ProgramDb(), QStringLiteral("SELECT workout_id, \"Group\", exercise, Sets, reps, goal, weight, "
                                                              "rest, Comments, Tempo FROM tp_workout_exercises ORDER BY workout_id, WORDER"));
    QHash<qint64, QList<QVariantList>> byWorkout;
    while (lines.next()) {
        QVariantList l;
        for (int i = 1; i < 10; ++i) l << lines.value(i);
        byWorkout[lines.value(0).toLongLong()] << l;
    }
    QSqlQuery rows = qv::Exec(qv::ProgramDb(), QStringLiteral("SELECT \"Type\", week, \"day\", Name, Comments, starttime, distance, "
                                                             "distanceunit, PlannedDistance, duration, PlannedDuration, pace, "
                                                             "SpeedUnit, plannedPace, intensity, calories, Equipment FROM "
                                                             "training_plan_detail WHERE Plan_ID = ? ORDER BY week, \"day\", WORDER"),
                              {plan});
    while (rows.next()) {
        const QString type = rows.value(0).toString();
        const QString date = Start.addDays(7 * (rows.value(1).toInt() - 1) + rows.value(2).toInt() - 1).toString(Qt::ISODate);
        run(cal, {user, date, type.isEmpty() ? QStringLiteral("Exercise") : QStringLiteral("Strength"), rows.value(3),
                  rows.value(5), QStringLiteral("06:45 AM"), rows.value(4), 0});
        const qint64 key = cal.lastInsertId().toLongLong();
        if (type.isEmpty()) {
            QVariantList v{user, key, date, rows.value(3)};
            for (int i = 6; i <= 16; ++i) v << rows.value(i);
            v << QStringLiteral("Base") << QString() << rows.value(4).toString() + QStringLiteral("\r\nweek: 1 day: 1 Year");
            run(cardio, v);
            continue;
        }
        int worder = 0;
        for (const QVariantList& l : byWorkout.value(type.toLongLong()))
            run(line, {user, date, rows.value(3), key, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], 0, ++worder});
    }
    db.commit();
}

struct Setup {
    QTemporaryDir dir;
    qint64 user = 0;
    qint64 plan = 0;
    Setup()
    {
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        user = qv::bench::GenerateHistory({}).user;
        plan = MakePlan();
    }
    ~Setup() { qv::CloseDatabases(); }
    qv::ScheduleRun run() const
    {
        qv::ScheduleRun r;
        r.user = user;
        r.planId = plan;
        r.fromWeek = 1;
        r.toWeek = Weeks;
        r.start = Start;
        r.phase = QStringLiteral("Base");
        r.now = QTime(9, 30);
        return r;
    }
};

void BM_LayAYearPlanOntoTheCalendar(benchmark::State& state)
{
    Setup s;
    double layNs = 0;
    double floorNs = 0;
    for (auto _ : state) {
        layNs += qv::bench::Nanoseconds([&] { qv::LayPlanOntoCalendar(s.run()); });
        floorNs += qv::bench::Nanoseconds([&] { HandWritten(s.user, s.plan); });
    }
    state.counters["ratio"] = layNs / floorNs;
}
BENCHMARK(BM_LayAYearPlanOntoTheCalendar)->Unit(benchmark::kMillisecond);

// The largest calendar key of the log.
qint64 LastKey()
{
    QSqlQuery q = qv::Exec(qv::UserDb(), QStringLiteral("SELECT max(\"key\") FROM calendar"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Takes away the rows laid after `lastKey`: the calendar rows above it and
// the detail rows that carry their keys.
void TakeLaidRows(qint64 lastKey)
{
    for (const char* table : {"Daily_Weights", "daily_exercise", "calendar"})
        qv::Exec(qv::UserDb(), QStringLiteral("DELETE FROM %1 WHERE \"key\" > ?").arg(QLatin1String(table)), {lastKey});
}

void BM_CalendarWindowReaction(benchmark::State& state)
{
    Setup s;
    qv::ShowWorkouts = qv::ShowCardio = true;
    const qint64 lastKey = LastKey();
    double aloneNs = 0;
    double withWindowNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        aloneNs += qv::bench::Nanoseconds([&] { qv::LayPlanOntoCalendar(s.run()); });
        TakeLaidRows(lastKey);

        qv::CurrentDate = qv::FormatStoredDate(Start);
        qv::frmMainCalendar* w = qv::DefaultInstance<qv::frmMainCalendar>();
        w->resize(1000, 700);
        w->ensureLoaded();
        w->Cal->showDay(Start, false);
        w->Cal->grab();
        qv::DefaultInstance<qv::frmMainCardio>()->ensureLoaded();
        QCoreApplication::processEvents();
        withWindowNs += qv::bench::Nanoseconds([&] {
            qv::LayPlanOntoCalendar(s.run());
            QCoreApplication::processEvents();   // the refills asked for by the announcements
            w->Cal->grab();   // the month drawn with the new events
        });
        qv::Unload<qv::frmMainCardio>();
        qv::Unload<qv::frmMainCalendar>();
        QCoreApplication::processEvents();
        TakeLaidRows(lastKey);
        ++runs;
    }
    state.counters["lay_ms"] = aloneNs / double(runs) / 1e6;
    state.counters["window_ms"] = (withWindowNs - aloneNs) / double(runs) / 1e6;
}
BENCHMARK(BM_CalendarWindowReaction)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
