// The start's look for pieces of unfinished writes in the program folder
// (goal: within 0.3 s of the same folder without links) over:
//   plain     the program's folders with a few files each;
//   links     3,000 links in weighin/ to the files of one 3,000-file folder;
//   usr       weighin/ a link to /usr (a large tree elsewhere).
#include "core/Paths.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void touch(const QString& file)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write("x");
}

void Cleanup(benchmark::State& state)
{
    QTemporaryDir home, elsewhere;
    for (const QString& sub : qv::ProgramSubfolders()) {
        if (state.range(0) == 2 && sub == QLatin1String("weighin")) continue;
        QDir().mkpath(home.filePath(sub));
        for (int i = 0; i < 20; ++i) touch(home.filePath(sub + QStringLiteral("/file%1.htm").arg(i)));
    }
    if (state.range(0) == 1) {
        for (int i = 0; i < 3000; ++i) {
            const QString target = elsewhere.filePath(QStringLiteral("photo%1.jpg").arg(i));
            touch(target);
            QFile::link(target, home.filePath(QStringLiteral("weighin/photo%1.jpg").arg(i)));
        }
    } else if (state.range(0) == 2) {
        QFile::link(QStringLiteral("/usr"), home.filePath(QStringLiteral("weighin")));
    }
    for (auto _ : state) benchmark::DoNotOptimize(qv::RemoveUnfinishedWrites(home.path(), qv::ProgramSubfolders()));
}
BENCHMARK(Cleanup)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
