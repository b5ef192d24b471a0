// The progress window over ten years of a busy user's history, each against
// its floor in the same run: the bare aggregate query that returns the same
// figures. Reported as ratios (goal: 2 or less each), so a page that queries
// per day or redraws per row shows up whatever the machine.
//   BM_OpenDefaultRange   the window's load on its default range (the Summary
//                         page filled) against the day sums of that range
//   BM_SummaryTenYears    the Summary page with the range set to the ten
//                         years: queries, grid, chart model and one redraw
//   BM_LogBookTenYears    the Log Book's list and first entry over ten years
//                         against the bare query of the journal rows
#include "BenchTiming.h"
#include "HistoryGenerator.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using qv::bench::Nanoseconds;

const QDate Last(2026, 1, 15);

class History {
public:
    History()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        user_ = qv::bench::GenerateHistory({.years = 10, .lastDay = Last}).user;
        qv::Clock::setFixed(QDateTime(Last, QTime(9, 0)));
    }
    ~History()
    {
        qv::Clock::clearFixed();
        qv::CloseDatabases();
    }
    qint64 user() const { return user_; }

private:
    QTemporaryDir dir_;
    qint64 user_ = 0;
};

// The Summary page's figures in one statement: per day of the range, the
// calories burned and eaten; then the user's weigh-ins.
double summaryFloor(qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT d, total(b), total(e), count(c) FROM ("
                               "SELECT \"Date\" AS d, cals_burned AS b, 0 AS e, 1 AS c FROM calendar "
                               "WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? UNION ALL "
                               "SELECT \"Date\", 0, Calories, NULL FROM daily_nutrition "
                               "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ?) GROUP BY d",
                               {user, first, last, user, first, last});
        double sum = 0;
        while (q.next()) sum += q.value(1).toDouble() + q.value(2).toDouble();
        QSqlQuery w = qv::Exec(qv::UserDb(), "SELECT \"Date\", BMR, weight, Bodyfat FROM WeighIn WHERE user_id = ? "
                                             "ORDER BY \"Date\"", {user});
        while (w.next()) sum += w.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
    });
}

double journalFloor(qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT \"key\", \"Date\" FROM calendar WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? "
                               "AND activity = 'Journal' ORDER BY \"Date\", \"key\"",
                               {user, first, last});
        qint64 keys = 0;
        QVariant firstKey;
        while (q.next()) {
            if (!firstKey.isValid()) firstKey = q.value(0);
            keys += q.value(0).toLongLong();
        }
        // The first entry's text, as the list shows it.
        QSqlQuery c = qv::Exec(qv::UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {firstKey});
        if (c.next()) keys += c.value(0).toString().size();
        benchmark::DoNotOptimize(keys);
    });
}

void setTenYears(qv::frmMainSummary& w)
{
    const QSignalBlocker start(w.txtStartDate);
    const QSignalBlocker end(w.txtEndDate);
    w.txtStartDate->setDate(Last.addYears(-10));
    w.txtEndDate->setDate(Last);
}

void BM_OpenDefaultRange(benchmark::State& state)
{
    History history;
    double windowNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        windowNs += Nanoseconds([] {
            qv::frmMainSummary w;
            w.ensureLoaded();
            w.Graph1->refresh();
        });
        ++runs;
    }
    double floorNs = 0;
    const QDate first(Last.year(), Last.month(), 1);
    for (int i = 0; i < 5; ++i)
        floorNs += summaryFloor(history.user(), first.toString("yyyy-MM-dd"), Last.addDays(7).toString("yyyy-MM-dd"));
    state.counters["ratio"] = (windowNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_OpenDefaultRange)->Unit(benchmark::kMillisecond);

// A page filled over the ten years, against its floor.
void TenYearPage(benchmark::State& state, const std::function<void(qv::frmMainSummary&)>& fill,
                 const std::function<double(qint64, const QString&, const QString&)>& floor)
{
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    setTenYears(w);
    double pageNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        pageNs += Nanoseconds([&] { fill(w); });
        ++runs;
    }
    state.counters["rows"] = w.SSTotals->maxRows();
    double floorNs = 0;
    for (int i = 0; i < 5; ++i)
        floorNs += floor(history.user(), Last.addYears(-10).toString("yyyy-MM-dd"), Last.toString("yyyy-MM-dd"));
    state.counters["ratio"] = (pageNs / double(runs)) / (floorNs / 5);
}

void BM_SummaryTenYears(benchmark::State& state)
{
    TenYearPage(
        state,
        [](qv::frmMainSummary& w) {
            w.LoadStatus();
            w.Graph1->refresh();
        },
        summaryFloor);
}
BENCHMARK(BM_SummaryTenYears)->Unit(benchmark::kMillisecond);

// The Cardio page over the ten years, against the bare query of the same
// entries in the same range:
//   BM_CardioAllTenYears       the all-cardio table (one row a day) and its chart
//   BM_CardioExerciseTenYears  the busiest exercise's table and its chart
double cardioFloor(qint64 user, const QString& first, const QString& last, const QString& name)
{
    return Nanoseconds([&] {
        QString sql = "SELECT \"Date\", Name, distance, distanceunit, duration, intensity, calories, avghr, maxhr, "
                      "zone1, zone2, zone3, zone4, zone5 FROM daily_exercise WHERE User_ID = ? AND \"Date\" BETWEEN ? "
                      "AND ?";
        QVariantList values{user, first, last};
        if (!name.isEmpty()) {
            sql += " AND Name = ?";
            values << name;
        }
        QSqlQuery q = qv::Exec(qv::UserDb(), sql + " ORDER BY \"Date\", \"key\"", values);
        qint64 size = 0;
        while (q.next())
            for (int c = 0; c < 14; ++c) size += q.value(c).toString().size();
        benchmark::DoNotOptimize(size);
    });
}

void CardioTenYears(benchmark::State& state, bool busiestExercise)
{
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    setTenYears(w);
    w.SetupCardioSummary();
    QString name;
    if (busiestExercise) {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT Name FROM daily_exercise WHERE User_ID = ? GROUP BY Name ORDER BY count(*) DESC "
                               "LIMIT 1",
                               {history.user()});
        if (q.next()) name = q.value(0).toString();
    }
    const int index = busiestExercise ? w.cboSumarySport->findText(name) : 0;
    double pageNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        pageNs += Nanoseconds([&] {
            w.cboSumarySport->setCurrentIndex(index);
            w.cboSumarySport_Click();
            w.Graph2->refresh();
        });
        ++runs;
    }
    state.counters["rows"] = w.SSCardioTotals->maxRows();
    double floorNs = 0;
    for (int i = 0; i < 5; ++i)
        floorNs += cardioFloor(history.user(), Last.addYears(-10).toString("yyyy-MM-dd"), Last.toString("yyyy-MM-dd"),
                               name);
    state.counters["ratio"] = (pageNs / double(runs)) / (floorNs / 5);
}

void BM_CardioAllTenYears(benchmark::State& state) { CardioTenYears(state, false); }
BENCHMARK(BM_CardioAllTenYears)->Unit(benchmark::kMillisecond);

void BM_CardioExerciseTenYears(benchmark::State& state) { CardioTenYears(state, true); }
BENCHMARK(BM_CardioExerciseTenYears)->Unit(benchmark::kMillisecond);

void BM_LogBookTenYears(benchmark::State& state)
{
    TenYearPage(state, [](qv::frmMainSummary& w) { w.LoadLog(); }, journalFloor);
}
BENCHMARK(BM_LogBookTenYears)->Unit(benchmark::kMillisecond);

} // namespace
