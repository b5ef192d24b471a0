// Logging one day's strength workout of 30 sets through WorkoutRows and the
// core calendar writer, against a hand-written single transaction that
// inserts the same calendar row and 30 rows through one prepared statement,
// measured in the same run and reported as a ratio (goal: under 1.5).
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "strength/log/WorkoutRows.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both writers loop to this count, so changing it keeps the calendar row and line count equal on
// the two sides of the ratio.
constexpr int Sets = 30;

// Builds the lines once, outside the timed loop. Their values mirror the literals in HandWritten's
// second INSERT, so a change to one belongs in the other too.
QList<qv::WorkoutLine> Lines()
{
    QList<qv::WorkoutLine> lines;
    for (int i = 1; i <= Sets; ++i) {
        qv::WorkoutLine l;
        l.checkBox = true;
        l.done = true;
        l.exercise = QStringLiteral("Bench Press");
        l.group = QStringLiteral("Chest");
        // The set number is the one field that differs from line to line; HandWritten binds the
        // same 1 to 30.
        l.sets = QString::number(i);
        l.reps = QStringLiteral("10");
        l.weight = QStringLiteral("135");
        l.rest = QStringLiteral("60");
        l.goal = QStringLiteral("10 x 135 lbs");
        l.tempo = QStringLiteral("3-1-2");
        lines.append(l);
    }
    return lines;
}

// The floor: the same rows in one transaction, one prepared statement.
double HandWritten()
{
    // The clock starts before the transaction and both prepares and is read after the commit, so
    // the floor carries the full cost of storing the day.
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = qv::UserDb();
    db.transaction();
    QSqlQuery c(db);
    c.prepare("INSERT INTO calendar (User_ID, \"Date\", activity, Name, category, starttime, endtime, comment, rating, "
              "intensity, cals_burned, Complete, sendtodevice) VALUES (1, '2026-01-15', 'Strength', 'Push', "
              "'Strength Training', '09:00 AM', '10:00 AM', '', 'Good', '3 Hard', 250, 1, 0)");
    c.exec();
    // The key is read before the next insert, because SQLite keeps just the latest row id per
    // connection and the Daily_Weights rows would replace it.
    const QVariant key = c.lastInsertId();
    QSqlQuery q(db);
    q.prepare("INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, Exdone, exercise, \"Group\", Sets, reps, weight, "
              "rest, goal, Comments, Tempo) VALUES (?, 1, '2026-01-15', ?, 1, 'Bench Press', 'Chest', ?, 10, 135, '60', "
              "'10 x 135 lbs', '', '3-1-2')");
    for (int i = 1; i <= Sets; ++i) {
        q.bindValue(0, key);
        q.bindValue(1, i);
        q.bindValue(2, i);
        q.exec();
    }
    db.commit();
    return double(t.nsecsElapsed());
}

void BM_LogWorkoutDayThirtySets(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    // These fields match the calendar literals in HandWritten.
    qv::WorkoutHeader header;
    header.name = QStringLiteral("Push");
    header.startTime = QStringLiteral("09:00 AM");
    header.endTime = QStringLiteral("10:00 AM");
    header.rating = QStringLiteral("Good");
    header.intensity = QStringLiteral("3 Hard");
    header.calories = 250;
    header.complete = true;
    header.category = QStringLiteral("Strength Training");
    const QList<qv::WorkoutLine> lines = Lines();
    double rowsNs = 0;
    double floorNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(qv::LogWorkoutDay(1, QStringLiteral("2026-01-15"), header, lines));
        rowsNs += double(t.nsecsElapsed());
        // The floor runs in each iteration against the same growing database, so both sides meet
        // similar table sizes. The benchmark's own milliseconds therefore cover both writers, and
        // the ratio alone separates them.
        floorNs += HandWritten();
        ++runs;
    }
    state.counters["ratio"] = rowsNs / floorNs;
    qv::CloseDatabases();
}
BENCHMARK(BM_LogWorkoutDayThirtySets)->Unit(benchmark::kMillisecond);

} // namespace
