// Start-up costs: opening (and on first start creating) both databases, and
// reading the window settings. Goal: an existing pair of databases opens in
// well under 50 ms, so start-up does not grow with the size of a user's log.
#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_CreateDatabases(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        qv::CloseDatabases();
    }
}
BENCHMARK(BM_CreateDatabases)->Unit(benchmark::kMillisecond);

static void BM_OpenExistingDatabases(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    qv::CloseDatabases();
    for (auto _ : state) {
        qv::OpenDatabases();
        qv::CloseDatabases();
    }
}
BENCHMARK(BM_OpenExistingDatabases)->Unit(benchmark::kMillisecond);

static void BM_ReadWindowSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    for (int i = 0; i < 200; ++i) qv::WriteIni("Window", QStringLiteral("Key%1").arg(i), QString::number(i));
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::ReadIni("Window", "Style"));
        benchmark::DoNotOptimize(qv::ReadIni("Window", "Color"));
        benchmark::DoNotOptimize(qv::ReadIni("Window", "newsbar"));
    }
}
BENCHMARK(BM_ReadWindowSettings)->Unit(benchmark::kMicrosecond);
