// The calendar window shows the items of the month of the shown day and the
// months beside it, in every year of the user's history. Goal: opening the
// calendar or switching the month takes as long with twenty years of a busy
// history (about five items a day, written by HistoryGenerator) as with one:
// the work follows what is shown, not the years behind it.
#include "HistoryGenerator.h"

#include "calendar/frmMainCalendar.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/TimeText.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate LastDay(2026, 1, 15);

class CalendarHistory {
public:
    explicit CalendarHistory(int years)
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        qv::bench::GenerateHistory({.years = years, .lastDay = LastDay});
        qv::ShowWorkouts = qv::ShowCardio = qv::ShowNutrition = qv::ShowWellness = true;
        qv::CurrentDate = qv::FormatStoredDate(LastDay);
    }
    ~CalendarHistory()
    {
        qv::Form::unloadAll();
        QCoreApplication::processEvents();
        qv::CloseDatabases();
    }

private:
    QTemporaryDir dir_;
};

// The loader alone, on the window as it stands after its load.
void BM_CalendarShowDay(benchmark::State& state)
{
    CalendarHistory history(int(state.range(0)));
    qv::frmMainCalendar* w = qv::DefaultInstance<qv::frmMainCalendar>();
    w->resize(1000, 700);
    w->ensureLoaded();              // shows today: go to the history's last day
    w->Cal->showDay(LastDay, false);
    for (auto _ : state) {
        qv::CurrentDate = qv::FormatStoredDate(LastDay);
        w->ShowDay(QString());
        w->Cal->grab();   // the events are laid out and drawn
    }
    state.counters["events"] = w->Cal->store()->count();
}
BENCHMARK(BM_CalendarShowDay)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Going back year by year through the same month (no reload of the months,
// the rows of each shown year become events).
void BM_CalendarSameMonthOfEveryYear(benchmark::State& state)
{
    const int years = int(state.range(0));
    CalendarHistory history(years);
    qv::frmMainCalendar* w = qv::DefaultInstance<qv::frmMainCalendar>();
    w->resize(1000, 700);
    w->ensureLoaded();
    for (auto _ : state) {
        qv::CurrentDate = qv::FormatStoredDate(LastDay);
        w->ShowDay(QString());
        for (int y = 0; y < years; ++y) {
            w->Cal->showDay(LastDay.addYears(-y), false);
            w->Cal->grab();
        }
    }
}
BENCHMARK(BM_CalendarSameMonthOfEveryYear)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
