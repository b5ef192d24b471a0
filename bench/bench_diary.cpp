// The nutrition diary's picker over the shipped food library: the name search
// "chicken breast" and the fill of the largest category, each against its
// floor in the same run (the bare query that reads the same rows). Reported
// as ratios.
#include "BenchTiming.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "foods/FoodLibrary.h"
#include "foods/UsdaImport.h"
#include "nutrition/DiaryRows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

// A program folder with the shipped library imported, for the whole binary.
struct Library {
    QTemporaryDir dir;
    bool ready = false;
    Library()
    {
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        const QString release = qv::ShippedFoodRelease();
        if (!QFile::exists(release)) return;
        qv::ImportUsdaFile(release);
        ready = true;
    }
};

Library& library()
{
    static Library l;
    return l;
}

// Reads every row of a bare statement, as the floor of a picker query.
int ReadAll(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = qv::Exec(qv::ProgramDb(), sql, values);
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        benchmark::DoNotOptimize(q.value(1));
        ++n;
    }
    return n;
}

void BM_SearchChickenBreast(benchmark::State& state)
{
    if (!library().ready) {
        state.SkipWithError("the shipped release is not unpacked");
        return;
    }
    double searchNs = 0, floorNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        searchNs += Nanoseconds([] { benchmark::DoNotOptimize(qv::SearchFoodsByName("chicken breast").size()); });
        state.PauseTiming();
        floorNs += Nanoseconds([] {
            ReadAll("SELECT food_id, Name FROM foods WHERE Name LIKE '%chicken%' AND Name LIKE '%breast%'");
        });
        state.ResumeTiming();
        ++runs;
    }
    state.counters["found"] = double(qv::SearchFoodsByName("chicken breast").size());
    state.counters["ratio"] = searchNs / floorNs;
}
BENCHMARK(BM_SearchChickenBreast)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LargestCategory(benchmark::State& state)
{
    if (!library().ready) {
        state.SkipWithError("the shipped release is not unpacked");
        return;
    }
    const qint64 largest = qv::Scalar(qv::ProgramDb(), "SELECT group_id FROM foods GROUP BY group_id "
                                                       "ORDER BY COUNT(*) DESC LIMIT 1")
                               .toLongLong();
    double fillNs = 0, floorNs = 0;
    for (auto _ : state) {
        fillNs += Nanoseconds([&] { benchmark::DoNotOptimize(qv::CategoryFoods(largest).size()); });
        state.PauseTiming();
        floorNs += Nanoseconds([&] { ReadAll("SELECT food_id, Name FROM foods WHERE group_id = ?", {largest}); });
        state.ResumeTiming();
    }
    state.counters["foods"] = double(qv::CategoryFoods(largest).size());
    state.counters["ratio"] = fillNs / floorNs;
}
BENCHMARK(BM_LargestCategory)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
