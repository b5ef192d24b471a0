// The calendar window loads the rows of the month of the shown day and the
// months beside it, in every year of the user's history. Goal: under 50 ms
// with ten years of a busy history (five items a day), so opening the calendar
// or switching the month stays instant.
#include "calendar/CalendarRows.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Five items a day for `years` years before 2026-01-15, for user 1 (and as
// many for user 2, so the user condition matters too).
void fillHistory(int years)
{
    qv::Transaction t(qv::UserDb());
    const QDate last(2026, 1, 15);
    const QStringList activities = {"Strength", "Exercise", "Nutrition", "Journal", "Appointment"};
    for (QDate d = last.addYears(-years); d <= last; d = d.addDays(1)) {
        for (int user = 1; user <= 2; ++user) {
            for (const QString& a : activities) {
                qv::Exec(qv::UserDb(),
                         "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime) "
                         "VALUES (?, ?, ?, ?, '09:00 AM', '10:00 AM')",
                         {user, d.toString("yyyy-MM-dd"), a, a});
            }
        }
    }
    t.commit();
}

void BM_CalendarRowsAround(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    fillHistory(int(state.range(0)));
    qv::CurrentUserId = "1";
    for (auto _ : state) benchmark::DoNotOptimize(qv::CalendarRowsAround(QDate(2026, 1, 15)));
    qv::CloseDatabases();
}
BENCHMARK(BM_CalendarRowsAround)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
