// The heart-rate window on an entry of 100,000 stored samples: opening it
// (to the graph drawn) and saving it, against their floors in the same run: a
// bare Qt dialog showing the same rows in a QTreeWidget and a QLineSeries
// read by one query, and one hand-written transaction of the same
// statements. Reported as ratios of the medians of the rounds (goals: open
// 1.5, save 1.2).
#include "BenchTiming.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "heartrate/HeartRateMath.h"
#include "heartrate/frmHRM.h"
#include "platform/Chart2D.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int SampleCount = 100000;

class Entry {
public:
    Entry()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        user_ = qv::Exec(qv::UserDb(), "INSERT INTO User_Info (Name) VALUES ('Bench')").lastInsertId().toLongLong();
        qv::CurrentUserId = QString::number(user_);
        qv::Exec(qv::UserDb(),
                 "INSERT INTO user_hrm (User_ID, Z1Lower, Z1Upper, Z2Lower, Z2Upper, Z3Lower, Z3Upper, Z4Lower, "
                 "Z4Upper, Z5Lower, Z5Upper, trainingLower, trainingUpper) "
                 "VALUES (?, 115, 140, 141, 160, 161, 170, 171, 180, 181, 190, 115, 140)",
                 {user_});
        key_ = qv::AddCalendarRow(user_, {.date = QStringLiteral("2026-01-15"), .activity = qv::Activity::Exercise,
                                          .name = QStringLiteral("Long Ride")});
        qv::Exec(qv::UserDb(), "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name) VALUES (?, ?, '2026-01-15', 'Long Ride')",
                 {user_, key_});
        QList<qv::HeartRateSample> samples;
        for (int i = 0; i < SampleCount; ++i) samples.append({QString::number(100 + (i * 7) % 90), QString()});
        hrm_ = qv::JoinSamples(samples);
        store();
    }
    ~Entry() { qv::CloseDatabases(); }
    void store()
    {
        qv::Exec(qv::UserDb(), "DELETE FROM daily_hrm");
        qv::Exec(qv::UserDb(),
                 "INSERT INTO daily_hrm (user_id, \"Date\", Length_Interval, exercise, \"key\", hrm) "
                 "VALUES (?, '2026-01-15', '5', 'Long Ride', ?, ?)",
                 {user_, key_, hrm_});
    }
    qint64 user() const { return user_; }
    qint64 key() const { return key_; }
    const QString& hrm() const { return hrm_; }

private:
    QTemporaryDir dir_;
    qint64 user_ = 0;
    qint64 key_ = 0;
    QString hrm_;
};

// The same rows in a bare dialog: one query, a QTreeWidget and a QLineSeries.
double bareOpen(const Entry& e)
{
    return qv::bench::Nanoseconds([&] {
        QDialog d;
        auto* layout = new QHBoxLayout(&d);
        auto* tree = new QTreeWidget(&d);
        tree->setHeaderLabels({QStringLiteral("Heart Rate"), QStringLiteral("Duration")});
        tree->setUniformRowHeights(true);
        auto* series = new QLineSeries;
        QSqlQuery q = qv::Exec(qv::UserDb(), "SELECT Length_Interval, hrm FROM daily_hrm WHERE user_id = ? AND \"key\" = ?",
                               {e.user(), e.key()});
        q.next();
        const QStringList pieces = q.value(1).toString().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        QList<QTreeWidgetItem*> items;
        QList<QPointF> points;
        items.reserve(pieces.size());
        points.reserve(pieces.size());
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            items.append(new QTreeWidgetItem(QStringList{pieces[i], QString()}));
            points.append(QPointF(double(i + 1), pieces[i].toDouble()));
        }
        tree->addTopLevelItems(items);
        series->replace(points);
        auto* chart = new QChart;
        chart->addSeries(series);
        chart->createDefaultAxes();
        auto* view = new QChartView(chart, &d);
        layout->addWidget(tree);
        layout->addWidget(view);
        d.show();
        QApplication::processEvents();
    });
}

double bareSave(const Entry& e)
{
    return qv::bench::Nanoseconds([&] {
        qv::Transaction t(qv::UserDb());
        qv::Exec(qv::UserDb(), "SELECT \"Date\", Name FROM calendar WHERE User_ID = ? AND \"key\" = ?", {e.user(), e.key()});
        qv::Exec(qv::UserDb(), "DELETE FROM daily_hrm WHERE user_id = ? AND \"key\" = ?", {e.user(), e.key()});
        qv::Exec(qv::UserDb(),
                 "INSERT INTO daily_hrm (user_id, \"Date\", Length_Interval, exercise, \"key\", hrm) VALUES (?, ?, ?, ?, ?, ?)",
                 {e.user(), "2026-01-15", "5", "Long Ride", e.key(), e.hrm()});
        qv::Exec(qv::UserDb(),
                 "UPDATE daily_exercise SET targetHR = ?, avghr = ?, maxhr = ?, zone1 = ?, zone2 = ?, zone3 = ?, "
                 "zone4 = ?, zone5 = ?, \"1MinRecovery\" = ?, \"2MinRecovery\" = ?, \"5MinRecovery\" = ? "
                 "WHERE User_ID = ? AND \"key\" = ?",
                 {"115 - 140 bpm", 150, 189, "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", 0, 0, 0,
                  e.user(), e.key()});
        t.commit();
    });
}

void checkpoint() { qv::Exec(qv::UserDb(), "PRAGMA wal_checkpoint(TRUNCATE)"); }

void BM_HeartRateWindow(benchmark::State& state)
{
    Entry e;
    std::vector<double> openNs, saveNs, bareOpenNs, bareSaveNs;
    // One round each way; the first, uncounted, lets SQLite and Qt settle
    // (the first write of the big row costs several times a later one, and
    // would fall on whichever side runs first).
    const auto round = [&](bool counted) {
        QPointer<qv::frmHRM> f;
        const double open = qv::bench::Nanoseconds([&] {
            f = new qv::frmHRM({e.user(), e.key()});
            f->ensureLoaded();
            f->show();
            f->GraphHRM->refresh();
            QApplication::processEvents();
        });
        // A change, as a person makes one, enables Save.
        f->Command1->click();
        // Each save starts on an empty write-ahead log, so the automatic
        // checkpoint (every few big rows) cannot fall on one side only.
        checkpoint();
        const double save = qv::bench::Nanoseconds([&] { f->cmdSave->click(); });
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double bareO = bareOpen(e);
        checkpoint();
        const double bareS = bareSave(e);
        if (!counted) return;
        openNs.push_back(open);
        saveNs.push_back(save);
        bareOpenNs.push_back(bareO);
        bareSaveNs.push_back(bareS);
    };
    round(false);
    for (auto _ : state) round(true);
    // Medians: a run stalled by the disk or another process moves neither side.
    using qv::bench::Median;
    state.counters["samples"] = SampleCount;
    state.counters["open_ms"] = Median(openNs) / 1e6;
    state.counters["save_ms"] = Median(saveNs) / 1e6;
    state.counters["open_ratio"] = Median(openNs) / Median(bareOpenNs);
    state.counters["save_ratio"] = Median(saveNs) / Median(bareSaveNs);
}
BENCHMARK(BM_HeartRateWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
