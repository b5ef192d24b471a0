// A chart of 10,000 labelled points (a date under each), filled and laid out
// at three sizes, against the same chart with fitting off (laid out once, as
// QtCharts lays it, its texts not looked at) in the same run. Reported as the
// ratio of the two, so a fit that measures every label or lays the chart out
// pass after pass shows up whatever the machine.
//   BM_ChartFitTenThousand/0  new content each round (a new title): the fit
//                             is found afresh at each size
//   BM_ChartFitTenThousand/1  the same content each round: the fit found for
//                             each size and content is kept
#include "BenchTiming.h"
#include "platform/Chart2D.h"

#include <QDate>
#include <QSize>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

constexpr int Points = 10000;
const QSize Sizes[] = {{907, 232}, {600, 300}, {420, 240}};

void Fill(qv::Chart2D& chart, int round)
{
    const QDate first(1999, 1, 1);
    chart.setRedraw(false);
    chart.clearPointLabels();
    chart.setSeriesCount(0);
    chart.setSeriesCount(1);
    chart.setTitle(QStringLiteral("Total Load - Dumbbell Incline Bench Press, round %1").arg(round));
    chart.setPointCount(1, Points);
    for (int k = 1; k <= Points; ++k) {
        chart.setValue(1, k, 1000 + (k * 37 + round) % 500);
        chart.appendPointLabel(first.addDays(k).toString(QStringLiteral("MMM dd, yyyy")));
    }
    chart.setAxisMin(qv::Chart2D::AxisY, 0);
    chart.setAxisMax(qv::Chart2D::AxisX, Points + 1);
    chart.setAxisMax(qv::Chart2D::AxisY, 1650);
    chart.setRedraw(true);
}

// Fills the chart and lays it out at each size in turn (a chart never shown
// is laid out at its new size when a position is asked for).
double FillAndLayOut(qv::Chart2D& chart, int round)
{
    return Nanoseconds([&] {
        chart.resize(Sizes[0]);
        Fill(chart, round);
        for (const QSize& size : Sizes) {
            chart.resize(size);
            benchmark::DoNotOptimize(chart.plotArea());
        }
    });
}

void BM_ChartFitTenThousand(benchmark::State& state)
{
    const bool sameContent = state.range(0) == 1;
    qv::Chart2D fitted;
    qv::Chart2D bare;
    bare.setFitting(false);
    for (qv::Chart2D* chart : {&fitted, &bare}) chart->setChartType(qv::Chart2D::Line);
    double fittedNs = 0, bareNs = 0;
    int round = 0;
    for (auto _ : state) {
        const int content = sameContent ? 0 : round;
        fittedNs += FillAndLayOut(fitted, content);
        state.PauseTiming();
        bareNs += FillAndLayOut(bare, content);
        state.ResumeTiming();
        ++round;
    }
    state.counters["ratio"] = fittedNs / bareNs;
    state.counters["bareMs"] = bareNs / round / 1e6;
}
BENCHMARK(BM_ChartFitTenThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
