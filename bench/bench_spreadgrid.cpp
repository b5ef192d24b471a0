// The spreadsheet grid under the loads of the logging windows.
//
// Running total: B(r) = B(r-1) + A(r) over 1,000 and 10,000 rows, filled and
// read to its last cell. Goal: time grows linearly with the rows (the 10,000
// rows case about ten times the 1,000 rows case), because every formula is
// evaluated once after a change, never once per reader.
//
// Row deletes: 1,000 single-row deletes from a grid of 10,000 rows. Goal:
// well under 0.1 s; each delete costs the same whatever the rows after it.
#include "platform/SpreadGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void fillRunningTotal(qv::SpreadGrid& grid, int rows)
{
    grid.setRedraw(false);
    grid.setMaxCols(2);
    grid.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        grid.setCellText(1, r, QString::number(r));
        grid.setPosition(2, r);
        grid.setFormula(r == 1 ? QStringLiteral("A1") : QStringLiteral("B%1+A%2").arg(r - 1).arg(r));
    }
    grid.setRedraw(true);
}

void BM_RunningTotal(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        qv::SpreadGrid grid;
        fillRunningTotal(grid, rows);
        const QString last = grid.cellText(2, rows);
        if (last != QString::number(qint64(rows) * (rows + 1) / 2)) state.SkipWithError("wrong total");
        // A change at the top is read again at the bottom.
        grid.setCellText(1, 1, QStringLiteral("2"));
        benchmark::DoNotOptimize(grid.cellText(2, rows));
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_RunningTotal)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_DeleteRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<qv::SpreadGrid>();
        grid->setMaxCols(4);
        grid->setMaxRows(10000);
        grid->setRowHeightTwips(-1, 300);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) grid->deleteRows(1 + (i * 7) % 9000);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteRows)->Unit(benchmark::kMillisecond);

} // namespace
