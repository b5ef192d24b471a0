// The weigh-in window's weight graph over ten years of daily weigh-ins,
// against its floor in the same run: the bare query reading those rows to
// the end. Reported as a ratio, so a graph that reads a row at a time or
// redraws per point shows up whatever the machine.
#include "bodyweight/frmWeighIn.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Chart2D.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate Last(2026, 1, 15);

class History {
public:
    History()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        user_ = qv::Exec(qv::UserDb(), "INSERT INTO User_Info (Name, personal_measurements) VALUES ('Bench', 'lbs')")
                    .lastInsertId()
                    .toLongLong();
        qv::CurrentUserId = QString::number(user_);
        qv::Transaction t(qv::UserDb());
        int k = 0;
        for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(1), ++k)
            qv::Exec(qv::UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, BMR) VALUES (?, ?, ?, 1700)",
                     {user_, d.toString("yyyy-MM-dd"), 180.0 + (k % 40) / 4.0});
        t.commit();
    }
    ~History() { qv::CloseDatabases(); }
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
                           "SELECT \"Date\", weight FROM WeighIn WHERE user_id = ? AND \"Date\" >= ? AND \"Date\" <= ? "
                           "AND weight <> 0 ORDER BY \"Date\"",
                           {user, Last.addYears(-10).toString("yyyy-MM-dd"), Last.toString("yyyy-MM-dd")});
    double sum = 0;
    while (q.next()) sum += q.value(1).toDouble();
    benchmark::DoNotOptimize(sum);
    return double(t.nsecsElapsed());
}

void BM_WeightGraphTenYears(benchmark::State& state)
{
    History history;
    qv::frmWeighIn w;
    w.txtStartDate->setDate(Last.addYears(-10));
    w.txtEndDate->setDate(Last);
    double graphNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.Graph(0);
        graphNs += double(t.nsecsElapsed());
        ++runs;
    }
    state.counters["points"] = w.Graph1->pointCount(1);
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += bareQuery(history.user());
    state.counters["ratio"] = (graphNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_WeightGraphTenYears)->Unit(benchmark::kMillisecond);

} // namespace
