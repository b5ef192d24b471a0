// The schedule sheet over 52 weeks of a busy user's ten-year history: the
// range reads of ReadScheduleDays and the page written by ScheduleSheet,
// against the bare range reads of the same rows (three statements, every
// value read), same run (goal: a ratio of 2 or less).
#include "HistoryGenerator.h"

#include "BenchTiming.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "plans/ScheduleSheet.h"
#include "plans/ScheduleSheetRows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A generated history is read over one fixed date range in two ways: as the finished schedule
// page, and as plain SELECTs whose values are merely counted. Both sides use the same user, First
// and LastDay, so they cover the same days. The history is generated once before the loop, and the
// two sides alternate within it, their times being summed for the ratio.
const QDate LastDay(2026, 3, 1);
// Both ends count, hence the + 1: 7 * 52 = 364 days, so First lies 363 days before LastDay, on
// 2025-03-03. It is computed from LastDay, which must stay defined above it.
const QDate First = LastDay.addDays(-7 * 52 + 1);

// The same rows, read and dropped.
qint64 BareReads(qint64 user)
{
    // The three values fit each statement's placeholders in order: user, first day, last day.
    // BETWEEN includes both ends, and ISO dates sort as text in date order.
    const QVariantList range{user, First.toString(Qt::ISODate), LastDay.toString(Qt::ISODate)};
    // The plain JOIN returns only calendar entries that have weights rows, while the LEFT JOINs
    // keep cardio without a calendar entry and food without a matching meal, with nulls in the
    // joined columns.
    const char* statements[] = {
        "SELECT c.\"Date\", c.\"key\", c.Name, d.\"Group\", d.exercise, d.Sets, d.reps, d.weight, d.rest, d.goal, "
        "d.Comments, d.Tempo FROM calendar c JOIN Daily_Weights d ON d.\"key\" = c.\"key\" "
        "WHERE c.User_ID = ? AND c.\"Date\" BETWEEN ? AND ? ORDER BY c.\"Date\", c.\"key\", d.WORDER",
        "SELECT e.\"Date\", e.Name, e.Comments, c.starttime, e.starttime, e.distance, e.distanceunit, e.duration, "
        "e.pace, e.SpeedUnit FROM daily_exercise e LEFT JOIN calendar c ON c.\"key\" = e.\"key\" "
        "WHERE e.User_ID = ? AND e.\"Date\" BETWEEN ? AND ? ORDER BY e.\"Date\", e.\"key\", e.WORDER",
        "SELECT n.\"Date\", n.meal_id, m.meal, n.Name, n.amount, n.Measure, n.points, n.Calories, n.Protein, n.Fat, "
        "n.Carbs, n.Fiber FROM daily_nutrition n LEFT JOIN user_meals m ON m.meal_id = n.meal_id "
        "WHERE n.user_id = ? AND n.\"Date\" BETWEEN ? AND ? ORDER BY n.\"Date\", n.meal_id, n.Name"};
    qint64 values = 0;
    for (const char* sql : statements) {
        QSqlQuery q = qv::Exec(qv::UserDb(), QString::fromLatin1(sql), range);
        const int columns = q.record().count();
        // Counting the non-null values makes the loop touch every column, and gives the caller a
        // result to hand to DoNotOptimize.
        while (q.next())
            for (int i = 0; i < columns; ++i) values += q.value(i).isNull() ? 0 : 1;
    }
    return values;
}

void BM_ScheduleSheetOfAYear(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    qv::bench::HistoryOptions options;
    // The history has to end on the range's last day, or the 52 weeks read could lie partly
    // outside the generated days.
    options.lastDay = LastDay;
    const qint64 user = qv::bench::GenerateHistory(options).user;
    double sheetNs = 0;
    double floorNs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        sheetNs += qv::bench::Nanoseconds([&] {
            qv::ScheduleSheetData data;
            data.userName = QStringLiteral("Busy User");
            data.days = qv::ReadScheduleDays(user, First, LastDay, {});
            // Taking the size uses the finished page and supplies page_kb, which reports the last
            // iteration's page.
            bytes = qv::ScheduleSheet(data).size();
        });
        floorNs += qv::bench::Nanoseconds([&] { benchmark::DoNotOptimize(BareReads(user)); });
    }
    state.counters["ratio"] = sheetNs / floorNs;
    state.counters["page_kb"] = double(bytes) / 1024;
    // Closed here because `dir` removes its folder when the function returns.
    qv::CloseDatabases();
}
BENCHMARK(BM_ScheduleSheetOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
