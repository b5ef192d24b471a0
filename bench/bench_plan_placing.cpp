// Placing a strength workout in a plan: a 10-line workout on three days of
// each of 52 weeks (156 copies) over a plan that already holds those copies,
// so each one is replaced with its lines and its plan row. The placing
// (PlaceStrengthWorkout) against one hand-written transaction of the same
// look-ups, deletes and inserts through prepared statements, same run
// (goal: a ratio of 1.5 or less).
#include "HistoryGenerator.h"

#include "BenchTiming.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "plans/PlanRows.h"
#include "plans/PlanWorkoutRows.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Weeks = 52;
constexpr int Lines = 10;
constexpr int Days[] = {1, 3, 5};

qv::PlacedStrength Workout()
{
    qv::PlacedStrength p;
    p.name = QStringLiteral("Full body");
    p.description = QStringLiteral("Heavy, then light");
    p.fromWeek = 1;
    p.toWeek = Weeks;
    for (const int d : Days) p.days[std::size_t(d - 1)] = true;
    p.startTime = QStringLiteral("06:00 AM");
    p.endTime = QStringLiteral("07:00 AM");
    for (int i = 1; i <= Lines; ++i)
        p.lines.append({QStringLiteral("Legs"), QStringLiteral("Exercise %1").arg(i), 3, 10, double(100 + i), QStringLiteral("60"),
                        QStringLiteral("3 x 10"), QStringLiteral("Slow"), QStringLiteral("2-0-2")});
    return p;
}

void HandWrittenPlacing(qint64 plan, const qv::PlacedStrength& p)
{
    QSqlDatabase db = qv::ProgramDb();
    db.transaction();
    QSqlQuery find(db), delLines(db), delWorkout(db), delRows(db), addWorkout(db), addRow(db), addLine(db);
    find.prepare("SELECT workout_id FROM tp_workouts WHERE workout_name = ? AND Training_Plan_ID = ? AND week = ? AND \"day\" = ?");
    delLines.prepare("DELETE FROM tp_workout_exercises WHERE workout_id = ?");
    delWorkout.prepare("DELETE FROM tp_workouts WHERE workout_id = ?");
    delRows.prepare("DELETE FROM training_plan_detail WHERE trim(\"Type\") = ?");
    addWorkout.prepare("INSERT INTO tp_workouts (workout_name, Workout_Desc, Training_Plan_ID, week, \"day\", WType) "
                       "VALUES (?, ?, ?, ?, ?, ?)");
    addRow.prepare("INSERT INTO training_plan_detail (Plan_ID, \"Type\", week, \"day\", Name, Comments, starttime, endtime, "
                   "duration, distance, distanceunit, pace, SpeedUnit, Equipment, Icon) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    addLine.prepare("INSERT INTO tp_workout_exercises (workout_id, WORDER, \"Group\", exercise, Sets, reps, weight, rest, "
                    "goal, Comments, Tempo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        q.exec();
    };
    for (int week = p.fromWeek; week <= p.toWeek; ++week)
        for (const int day : Days) {
            run(find, {p.name, plan, week, day});
            QList<qint64> ids;
            while (find.next()) ids << find.value(0).toLongLong();
            find.finish();
            for (const qint64 id : ids) {
                run(delLines, {id});
                run(delWorkout, {id});
                run(delRows, {QString::number(id)});
            }
            run(addWorkout, {p.name, p.description, plan, week, day, QStringLiteral("strength")});
            const qint64 id = addWorkout.lastInsertId().toLongLong();
            run(addRow, {plan, QString::number(id), week, day, p.name, p.description, p.startTime, p.endTime,
                         QStringLiteral("00:00"), 0, QString(), 0, QString(), QString(), 0});
            int worder = 0;
            for (const qv::PlanWorkoutLine& l : p.lines)
                run(addLine, {id, ++worder, l.group, l.exercise, l.sets, l.reps, l.weight, l.rest, l.goal, l.comments,
                              l.tempo});
        }
    db.commit();
}

void BM_PlaceAWorkoutOverAYear(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    qv::bench::GenerateHistory({});
    const qint64 plan = qv::CreatePlan(QStringLiteral("Strength year"), QString(), QStringLiteral("Training"));
    const qv::PlacedStrength workout = Workout();
    qv::PlaceStrengthWorkout(plan, workout);
    double placeNs = 0;
    double floorNs = 0;
    for (auto _ : state) {
        placeNs += qv::bench::Nanoseconds([&] { qv::PlaceStrengthWorkout(plan, workout); });
        floorNs += qv::bench::Nanoseconds([&] { HandWrittenPlacing(plan, workout); });
    }
    state.counters["ratio"] = placeNs / floorNs;
    state.counters["copies"] = double(qv::ReadPlanRows(plan).size());
    qv::CloseDatabases();
}
BENCHMARK(BM_PlaceAWorkoutOverAYear)->Unit(benchmark::kMillisecond);

} // namespace
