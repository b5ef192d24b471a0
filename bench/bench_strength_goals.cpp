// The training settings window over a large library and ten years of sets,
// each against its floor, reported as a ratio in the same run:
//  - "Fill My Goals from Saved Workouts" for 200 exercises over about
//    100,000 logged sets, against one plain read of those sets;
//  - opening the window on 500 more exercises than the library starts with,
//    against reading them alone.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Form.h"
#include "strength/library/StrengthGoalsRows.h"
#include "strength/library/frmStrengthGoals.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString exerciseName(int n) { return QStringLiteral("Exercise %1").arg(n, 3, 10, QLatin1Char('0')); }

// A user with a library of `exercises` strength exercises; with `history`,
// ten years of three workouts a week, 16 of the 200 first exercises a
// workout, four sets each (about 100,000 sets).
class Library {
public:
    Library(int exercises, bool history)
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        {
            qv::Transaction t(qv::ProgramDb());
            for (int n = 1; n <= exercises; ++n)
                qv::Exec(qv::ProgramDb(),
                         "INSERT INTO strength_exercises (exercise, \"Group\", category, Type) "
                         "VALUES (?, 'Chest', 'Strength Training', 'Free Weights')",
                         {exerciseName(n)});
            t.commit();
        }
        user_ = qv::Exec(qv::UserDb(), "INSERT INTO User_Info (Name, sex, WorkoutIn, FitnessLevel, minweight, rest) "
                                       "VALUES ('Ann', 'M', 'lbs', 'Good', 5, 60)")
                    .lastInsertId()
                    .toLongLong();
        qv::CurrentUserId = QString::number(user_);
        qv::CurrentUserSex = QStringLiteral("M");
        qv::WeightUnit = QStringLiteral("lbs");
        qv::WorkoutCategory = QStringLiteral("Strength Training");
        if (history) fillSets();
    }
    ~Library()
    {
        qv::Form::unloadAll();
        qv::CloseDatabases();
    }
    qint64 user() const { return user_; }

private:
    void fillSets()
    {
        qv::Transaction t(qv::UserDb());
        const QDate last(2026, 1, 15);
        int workout = 0;
        for (QDate d = last.addYears(-10); d <= last; d = d.addDays(1)) {
            if (d.dayOfWeek() % 2 == 0 || d.dayOfWeek() == 7) continue;   // Monday, Wednesday, Friday
            const QString day = d.toString(QStringLiteral("yyyy-MM-dd"));
            for (int e = 0; e < 16; ++e) {
                const QString exercise = exerciseName(1 + (workout * 16 + e) % 200);
                for (int set = 1; set <= 4; ++set)
                    qv::Exec(qv::UserDb(),
                             "INSERT INTO Daily_Weights (User_ID, \"Date\", exercise, Sets, reps, weight) "
                             "VALUES (?, ?, ?, ?, ?, ?)",
                             {user_, day, exercise, set, 6 + (workout + set) % 7, 50 + (workout * 5 + e) % 150});
            }
            ++workout;
        }
        t.commit();
    }

    QTemporaryDir dir_;
    qint64 user_ = 0;
};

double plainReadOfSets(qint64 user)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = qv::Exec(qv::UserDb(), "SELECT exercise, reps, weight FROM Daily_Weights WHERE User_ID = ?", {user});
    double sum = 0;
    while (q.next()) sum += q.value(1).toDouble() * q.value(2).toDouble() + q.value(0).toString().size();
    benchmark::DoNotOptimize(sum);
    return double(t.nsecsElapsed());
}

void BM_FillGoalsFromTenYearsOfSets(benchmark::State& state)
{
    Library library(200, true);
    state.counters["sets"] = qv::Scalar(qv::UserDb(), "SELECT count(*) FROM Daily_Weights").toDouble();
    auto* f = qv::DefaultInstance<qv::frmStrengthGoals>();
    f->ensureLoaded();
    double fillNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f->Command1->click();   // no stored goals: no question
        fillNs += double(t.nsecsElapsed());
        ++runs;
        state.PauseTiming();
        qv::Exec(qv::UserDb(), "DELETE FROM strength_goals");
        state.ResumeTiming();
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += plainReadOfSets(library.user());
    state.counters["ratio"] = (fillNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_FillGoalsFromTenYearsOfSets)->Unit(benchmark::kMillisecond);

double readExercisesAlone()
{
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(qv::GoalExercises());
    return double(t.nsecsElapsed());
}

void BM_LoadFiveHundredExercises(benchmark::State& state)
{
    Library library(500, false);
    const int listed = int(qv::GoalExercises().size());   // the 500 and the library's starting rows
    state.counters["exercises"] = listed;
    double loadNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* f = qv::DefaultInstance<qv::frmStrengthGoals>();
        f->ensureLoaded();
        loadNs += double(t.nsecsElapsed());
        ++runs;
        state.PauseTiming();
        const bool complete = f->SS1->maxRows() == listed;
        f->unloadForm();
        if (!complete) {
            state.SkipWithError("the window did not list every exercise");
            break;
        }
        state.ResumeTiming();
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += readExercisesAlone();
    state.counters["ratio"] = (loadNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_LoadFiveHundredExercises)->Unit(benchmark::kMillisecond);

} // namespace
