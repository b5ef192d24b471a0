// The calendar's day panel over ten years of daily rows, each against its
// floor, reported as a ratio in the same run:
//  - the water graph and the intake-against-expenditure graph against one
//    grouped query of the same rows (goal: within 3 times the grouped query,
//    so the graphs never run a query per day);
//  - Chart2D taking 10,000 points with its redraw held, against a bare
//    QLineSeries::replace of the same points (goal: within 5 times).
#include "calendar/DayPanelRows.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "platform/Chart2D.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Ten years of days with foods, water, logged items and a weekly weigh-in.
void fillHistory()
{
    qv::Transaction t(qv::UserDb());
    const QDate last(2026, 1, 15);
    for (QDate d = last.addYears(-10); d <= last; d = d.addDays(1)) {
        const QString day = d.toString("yyyy-MM-dd");
        for (int meal = 1; meal <= 3; ++meal)
            qv::Exec(qv::UserDb(),
                     "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\") "
                     "VALUES (1, ?, ?, 'Food', 1, 'cup(s)', 600)",
                     {day, meal});
        qv::Exec(qv::UserDb(),
                 "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\") "
                 "VALUES (1, ?, 1, 'water', 2, 'cup(s)', 0)",
                 {day});
        qv::Exec(qv::UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, cals_burned) VALUES (1, ?, 'Exercise', 300)",
                 {day});
        if (d.dayOfWeek() == Qt::Monday)
            qv::Exec(qv::UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, BMR) VALUES (1, ?, 180, 1700)", {day});
    }
    t.commit();
}

// The floor: one grouped query over the same rows, read to the end.
double groupedQuery()
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = qv::Exec(qv::UserDb(),
                           "SELECT \"Date\", sum(\"Calories\") FROM daily_nutrition WHERE user_id = ? GROUP BY \"Date\" "
                           "ORDER BY \"Date\"",
                           {1});
    double sum = 0;
    while (q.next()) sum += q.value(1).toDouble();
    benchmark::DoNotOptimize(sum);
    return double(t.nsecsElapsed());
}

class History {
public:
    History()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        fillHistory();
        qv::CurrentUserId = "1";
    }
    ~History() { qv::CloseDatabases(); }

private:
    QTemporaryDir dir_;
};

void GraphAgainstGroupedQuery(benchmark::State& state, int index)
{
    History history;
    double graphNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(qv::ReadDayGraph("1", index, "cup(s)"));
        graphNs += double(t.nsecsElapsed());
        ++runs;
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += groupedQuery();
    state.counters["ratio"] = (graphNs / double(runs)) / (floorNs / 5);
}

void BM_WaterGraphTenYears(benchmark::State& state) { GraphAgainstGroupedQuery(state, 2); }
void BM_BalanceGraphTenYears(benchmark::State& state) { GraphAgainstGroupedQuery(state, 4); }
BENCHMARK(BM_WaterGraphTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceGraphTenYears)->Unit(benchmark::kMillisecond);

constexpr int Points = 10000;

double bareReplace()
{
    QChartView view;
    auto* series = new QLineSeries();
    view.chart()->addSeries(series);
    QList<QPointF> points;
    points.reserve(Points);
    QElapsedTimer t;
    t.start();
    for (int k = 1; k <= Points; ++k) points.append(QPointF(k, k % 97));
    series->replace(points);
    return double(t.nsecsElapsed());
}

void BM_Chart2DTenThousandPoints(benchmark::State& state)
{
    double chartNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        qv::Chart2D chart;
        chart.setChartType(qv::Chart2D::Line);
        QElapsedTimer t;
        t.start();
        chart.setRedraw(false);
        chart.setSeriesCount(1);
        chart.setPointCount(1, Points);
        for (int k = 1; k <= Points; ++k) chart.setValue(1, k, k % 97);
        chart.setRedraw(true);
        chartNs += double(t.nsecsElapsed());
        ++runs;
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += bareReplace();
    state.counters["ratio"] = (chartNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_Chart2DTenThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace
