// The cardio window's totals over ten years of daily entries, each against one
// plain aggregate of the same rows in the same run (the ratio): the mileage
// summary, the totals of an extra field's value and the equipment distance.
// Goal: each within 5 times the plain aggregate, so none runs a query or a
// units look-up per entry.
#include "cardio/CardioRows.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

const QDate Last(2026, 1, 15);

// Ten years of daily runs, each done, with a shoe in an extra field.
class History {
public:
    History()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        qv::CurrentUserId = "1";
        qv::Transaction t(qv::UserDb());
        for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(1)) {
            const QString day = d.toString("yyyy-MM-dd");
            const int key = qv::Exec(qv::UserDb(),
                                     "INSERT INTO calendar (User_ID, \"Date\", activity, Name, Complete) "
                                     "VALUES (1, ?, 'Exercise', 'Run', 1)",
                                     {day})
                                .lastInsertId()
                                .toInt();
            qv::Exec(qv::UserDb(),
                     "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, "
                     "Equipment) VALUES (1, ?, ?, 'Run', 5, ?, '00:40:00', 'Pegasus')",
                     {key, day, d.day() % 2 ? "miles" : "km"});
            qv::Exec(qv::UserDb(),
                     "INSERT INTO daily_templates (User_ID, \"Date\", \"key\", Field_Name, field_Value, field_Formula, "
                     "WORDER) VALUES (1, ?, ?, 'Shoe', 'Pegasus', 'Distance/Time', 1)",
                     {day, key});
        }
        t.commit();
    }
    ~History() { qv::CloseDatabases(); }

private:
    QTemporaryDir dir_;
};

// The floor: the sum of every entry's distance, read to the end.
double plainAggregate()
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = qv::Exec(qv::UserDb(), "SELECT distance, duration FROM daily_exercise WHERE User_ID = 1");
    double sum = 0;
    while (q.next()) sum += q.value(0).toDouble() + q.value(1).toString().size();
    benchmark::DoNotOptimize(sum);
    return double(t.nsecsElapsed());
}

void AgainstAggregate(benchmark::State& state, const std::function<void()>& work)
{
    History history;
    double workNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        work();
        workNs += double(t.nsecsElapsed());
        ++runs;
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += plainAggregate();
    state.counters["ratio"] = (workNs / double(runs)) / (floorNs / 5);
}

void BM_CardioSummaryTenYears(benchmark::State& state)
{
    AgainstAggregate(state, [] { benchmark::DoNotOptimize(qv::CardioSummary(1, "Run", Last, "mph")); });
}
void BM_ValueTotalsTenYears(benchmark::State& state)
{
    AgainstAggregate(state, [] { benchmark::DoNotOptimize(qv::ValueTotals(1, "Pegasus", "mph")); });
}
void BM_EquipmentDistanceTenYears(benchmark::State& state)
{
    AgainstAggregate(state, [] { benchmark::DoNotOptimize(qv::EquipmentDistance(1, "Pegasus", "miles")); });
}
BENCHMARK(BM_CardioSummaryTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueTotalsTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EquipmentDistanceTenYears)->Unit(benchmark::kMillisecond);

} // namespace
