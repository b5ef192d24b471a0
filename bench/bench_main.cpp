// The one main of every benchmark binary: an offscreen QApplication named as
// the program, then the benchmarks of the binary.
#include "core/Program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::PrepareApplication();
    QApplication app(argc, argv);
    qv::NameApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
