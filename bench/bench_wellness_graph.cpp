// The wellness window's scale graph over ten years of daily ratings, against
// its floor in the same run: the bare query reading those rows to the end.
// Reported as a ratio, so a graph that reads a row at a time or redraws per
// point shows up whatever the machine.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "wellness/frmMainWellness.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate Last(2026, 1, 15);

class Ratings {
public:
    Ratings()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        user_ = qv::Exec(qv::UserDb(), "INSERT INTO User_Info (Name) VALUES ('Bench')").lastInsertId().toLongLong();
        qv::CurrentUserId = QString::number(user_);
        qv::Transaction t(qv::UserDb());
        int k = 0;
        for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(1), ++k)
            qv::Exec(qv::UserDb(),
                     "INSERT INTO daily_wellness (user_id, \"Date\", rating1, rating2, rating3, rating4, rating5, "
                     "rating6, rating7, rating8, rating9) VALUES (?, ?, ?, ?, ?, 5, 5, 5, 5, 5, 5)",
                     {user_, d.toString("yyyy-MM-dd"), 1 + k % 10, 1 + (k / 3) % 10, 1 + (k / 7) % 10});
        t.commit();
    }
    ~Ratings() { qv::CloseDatabases(); }
    qint64 user() const { return user_; }

private:
    QTemporaryDir dir_;
    qint64 user_ = 0;
};

double bareQuery(qint64 user)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = qv::Exec(qv::UserDb(),
                           "SELECT \"Date\", rating1, rating2, rating3, rating4, rating5, rating6, rating7, rating8, "
                           "rating9 FROM daily_wellness WHERE user_id = ? ORDER BY \"Date\"",
                           {user});
    double sum = 0;
    while (q.next()) sum += q.value(1).toDouble() + q.value(2).toDouble() + q.value(3).toDouble();
    benchmark::DoNotOptimize(sum);
    return double(t.nsecsElapsed());
}

void BM_ScaleGraphTenYears(benchmark::State& state)
{
    Ratings ratings;
    qv::frmMainWellness w;
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(w.CheckBox1[i]);
        w.CheckBox1[i]->setChecked(true);
    }
    double graphNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.GraphSlider(0);
        graphNs += double(t.nsecsElapsed());
        ++runs;
    }
    state.counters["points"] = w.Graph1->pointCount(1);
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += bareQuery(ratings.user());
    state.counters["ratio"] = (graphNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_ScaleGraphTenYears)->Unit(benchmark::kMillisecond);

} // namespace
