// The training plan editor over a 52-week plan of 6 rows a week (312 rows),
// for a user with ten years of cardio entries (whose equipment the editor
// lists):
// - Save (SavePlan: the header, the rows replaced) against one hand-written
//   transaction that deletes and inserts the same rows through one prepared
//   statement, same run (goal: a ratio of 1.5 or less);
// - the editor's LoadTP, in a program folder holding the shipped icons as the
//   program's start lays it out, against the bare reads of its rows and its
//   two lists, ratio recorded (laying out the grid's cells dominates).
#include "HistoryGenerator.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/RowWriter.h"
#include "core/globals.h"
#include "plans/PlanRows.h"
#include "plans/frmTrainingPlans.h"
#include "records/CardioLists.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Weeks = 52;
constexpr int RowsPerWeek = 6;

qint64 MakePlan()
{
    const qint64 plan = qv::CreatePlan(QStringLiteral("Marathon"), QStringLiteral("A year"), QStringLiteral("Training"));
    qv::Transaction t(qv::ProgramDb());
    for (int week = 1; week <= Weeks; ++week)
        for (int i = 0; i < RowsPerWeek; ++i)
            qv::InsertRow(qv::ProgramDb(), QStringLiteral("training_plan_detail"),
                          {{QStringLiteral("Plan_ID"), plan}, {QStringLiteral("Type"), QString()},
                           {QStringLiteral("week"), week}, {QStringLiteral("day"), i + 1},
                           {QStringLiteral("Name"), QStringLiteral("Running")},
                           {QStringLiteral("Comments"), QStringLiteral("Easy")},
                           {QStringLiteral("starttime"), QStringLiteral("06:00 AM")},
                           {QStringLiteral("distance"), 5 + i}, {QStringLiteral("distanceunit"), QStringLiteral("miles")},
                           {QStringLiteral("duration"), QStringLiteral("00:45:00")}, {QStringLiteral("pace"), 6.5},
                           {QStringLiteral("SpeedUnit"), QStringLiteral("mph")}, {QStringLiteral("intensity"), 4},
                           {QStringLiteral("Equipment"), QStringLiteral("Trail shoes")}, {QStringLiteral("Icon"), 0},
                           {QStringLiteral("WORDER"), (week - 1) * RowsPerWeek + i + 1}});
    t.commit();
    return plan;
}

double HandWrittenSave(qint64 plan, const QList<qv::PlanRow>& rows)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = qv::ProgramDb();
    db.transaction();
    QSqlQuery u(db);
    u.prepare("UPDATE Training_Plans SET Name = ?, \"Desc\" = ?, category = ? WHERE Plan_ID = ?");
    u.addBindValue(QStringLiteral("Marathon"));
    u.addBindValue(QStringLiteral("A year"));
    u.addBindValue(QStringLiteral("Training"));
    u.addBindValue(plan);
    u.exec();
    QSqlQuery d(db);
    d.prepare("DELETE FROM training_plan_detail WHERE Plan_ID = ?");
    d.addBindValue(plan);
    d.exec();
    QSqlQuery q(db);
    q.prepare("INSERT INTO training_plan_detail (Plan_ID, \"Type\", week, \"day\", Name, Comments, starttime, endtime, "
              "distance, distanceunit, duration, pace, SpeedUnit, intensity, Equipment, Icon, WORDER) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int worder = 0;
    for (const qv::PlanRow& r : rows) {
        const QVariantList values{plan,        r.type,        r.week,       r.day,       r.name,      r.comments,
                                  r.startTime, r.endTime,     r.distance,   r.distanceUnit, r.duration, qv::PaceValue(r.pace),
                                  r.speedUnit, r.intensity,   r.equipment,  r.icon,      ++worder};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        q.exec();
    }
    db.commit();
    return double(t.nsecsElapsed());
}

double ThroughSavePlan(qint64 plan, const QList<qv::PlanRow>& rows)
{
    QElapsedTimer t;
    t.start();
    qv::SavePlan(plan, {QStringLiteral("Marathon"), QStringLiteral("A year"), QStringLiteral("Training")}, rows);
    return double(t.nsecsElapsed());
}

struct Setup {
    QTemporaryDir dir;
    qint64 plan = 0;
    Setup()
    {
        qv::SetProgramFolder(dir.path());
        // The editor with its shipped pictures (Icons/plan_remove.svg in the
        // rows' picture column), as the program's start lays them out.
        qv::InstallSharedResources();
        qv::OpenDatabases();
        qv::bench::GenerateHistory({});
        plan = MakePlan();
    }
    ~Setup() { qv::CloseDatabases(); }
};

void BM_SaveAYearPlan(benchmark::State& state)
{
    Setup s;
    const QList<qv::PlanRow> rows = qv::ReadPlanRows(s.plan);
    double saveNs = 0;
    double floorNs = 0;
    for (auto _ : state) {
        saveNs += ThroughSavePlan(s.plan, rows);
        floorNs += HandWrittenSave(s.plan, rows);
    }
    state.counters["ratio"] = saveNs / floorNs;
}
BENCHMARK(BM_SaveAYearPlan)->Unit(benchmark::kMillisecond);

void BM_LoadAYearPlan(benchmark::State& state)
{
    Setup s;
    if (!QFile::exists(qv::ProgramPath(QStringLiteral("Icons/plan_remove.svg")))) {
        state.SkipWithError("the shipped icons are not in the program folder");
        return;
    }
    qv::frmTrainingPlans* f = qv::DefaultInstance<qv::frmTrainingPlans>();
    f->ensureLoaded();
    f->cboPlans->setCurrentIndex(f->cboPlans->findData(s.plan));
    const qint64 user = qv::CurrentUserId.toLongLong();
    double loadNs = 0;
    double floorNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f->LoadTP();
        loadNs += double(t.nsecsElapsed());
        t.restart();
        benchmark::DoNotOptimize(qv::ReadPlanRows(s.plan));
        benchmark::DoNotOptimize(qv::IntensityLevels(user));
        benchmark::DoNotOptimize(qv::UserEquipment(user));
        floorNs += double(t.nsecsElapsed());
    }
    state.counters["ratio"] = loadNs / floorNs;
    qv::Unload<qv::frmTrainingPlans>();
}
BENCHMARK(BM_LoadAYearPlan)->Unit(benchmark::kMillisecond);

} // namespace
