// The USDA import of the shipped SR24 release into a fresh program database,
// against its floor in the same run: the sqlite3 shell reading an SQL dump of
// the resulting `foods` and `food_groups` rows in one transaction. Reported as
// a ratio; goal: at most 2.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "foods/FoodLibrary.h"
#include "foods/UsdaImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void emptyLibrary()
{
    qv::Exec(qv::ProgramDb(), "DELETE FROM foods");
    qv::Exec(qv::ProgramDb(), "DELETE FROM food_groups WHERE \"type\" = 'USDA'");
}

double sqliteShell(const QStringList& arguments, const QString& input = QString())
{
    QProcess shell;
    QElapsedTimer t;
    t.start();
    shell.start(QStringLiteral("sqlite3"), arguments);
    if (!input.isEmpty()) {
        shell.write(input.toUtf8());
        shell.closeWriteChannel();
    }
    shell.waitForFinished(600000);
    return double(t.nsecsElapsed());
}

void BM_UsdaImportAgainstSqlDump(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    const QString release = qv::ShippedFoodRelease();
    if (!QFile::exists(release)) {
        state.SkipWithError("the shipped release is not unpacked");
        return;
    }
    double importNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyLibrary();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(qv::ImportUsdaFile(release).foods);
        importNs += double(t.nsecsElapsed());
        ++runs;
    }
    qv::Exec(qv::ProgramDb(), "PRAGMA wal_checkpoint(TRUNCATE)");

    // The floor: the same rows as an SQL dump, read by the sqlite3 shell into
    // a new file.
    const QString dump = dir.filePath("dump.sql");
    QProcess dumper;
    dumper.setStandardOutputFile(dump);
    dumper.start("sqlite3", {qv::ProgramDbPath, ".dump foods food_groups"});
    dumper.waitForFinished(600000);
    double floorNs = 0;
    for (int i = 0; i < 3; ++i) {
        const QString target = dir.filePath(QStringLiteral("floor%1.db").arg(i));
        floorNs += sqliteShell({target, QStringLiteral(".read ") + dump});
    }
    state.counters["ratio"] = (importNs / double(runs)) / (floorNs / 3);
    qv::CloseDatabases();
    qv::SetProgramFolder(QString());
}
BENCHMARK(BM_UsdaImportAgainstSqlDump)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
