// Laying a year of strength days through the core calendar writer and the row
// writer: 312 calendar rows through AddCalendarRow and 1,040 detail rows
// through InsertRow, in one transaction, against a hand-written transaction
// that inserts the same rows with the same bound values through two prepared
// statements, measured in the same run and reported as a ratio (goal: 1.3 or
// less).
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/RowWriter.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Days = 312;

// Four detail rows on every third day, three on the others: 1,040 in all.
int DetailRowsOfDay(int day) { return day % 3 == 0 ? 4 : 3; }

QString DayText(int day) { return QDate(2020, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd")); }

void ClearRows()
{
    qv::Exec(qv::UserDb(), QStringLiteral("DELETE FROM Daily_Weights"));
    qv::Exec(qv::UserDb(), QStringLiteral("DELETE FROM calendar"));
}

double ThroughTheWriters()
{
    QElapsedTimer t;
    t.start();
    qv::Transaction tx(qv::UserDb());
    for (int day = 0; day < Days; ++day) {
        const QString date = DayText(day);
        const int key = qv::AddCalendarRow(1, {.date = date,
                                               .activity = QStringLiteral("Strength"),
                                               .name = QStringLiteral("Push"),
                                               .category = QStringLiteral("Strength Training"),
                                               .startTime = QStringLiteral("09:00 AM"),
                                               .endTime = QStringLiteral("10:00 AM"),
                                               .calsBurned = 250,
                                               .complete = true});
        for (int i = 1; i <= DetailRowsOfDay(day); ++i)
            qv::InsertRow(qv::UserDb(), QStringLiteral("Daily_Weights"),
                          {{QStringLiteral("key"), key}, {QStringLiteral("User_ID"), 1}, {QStringLiteral("Date"), date},
                           {QStringLiteral("WORDER"), i}, {QStringLiteral("exercise"), QStringLiteral("Bench Press")},
                           {QStringLiteral("Sets"), i}, {QStringLiteral("reps"), 10}, {QStringLiteral("weight"), 135}});
    }
    tx.commit();
    return double(t.nsecsElapsed());
}

// The floor: the same rows with the same bound values in one transaction,
// through two statements prepared by hand.
double HandWritten()
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = qv::UserDb();
    db.transaction();
    QSqlQuery c(db);
    c.prepare("INSERT INTO calendar (User_ID, \"Date\", activity, Name, category, starttime, endtime, cals_burned, "
              "Complete) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery q(db);
    q.prepare("INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, exercise, Sets, reps, weight) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int day = 0; day < Days; ++day) {
        const QString date = DayText(day);
        const QVariantList calendar{1, date, QStringLiteral("Strength"), QStringLiteral("Push"),
                                    QStringLiteral("Strength Training"), QStringLiteral("09:00 AM"),
                                    QStringLiteral("10:00 AM"), 250, true};
        for (int i = 0; i < calendar.size(); ++i) c.bindValue(i, calendar[i]);
        c.exec();
        const QVariant key = c.lastInsertId();
        for (int i = 1; i <= DetailRowsOfDay(day); ++i) {
            const QVariantList detail{key, 1, date, i, QStringLiteral("Bench Press"), i, 10, 135};
            for (int j = 0; j < detail.size(); ++j) q.bindValue(j, detail[j]);
            q.exec();
        }
    }
    db.commit();
    return double(t.nsecsElapsed());
}

void BM_LayAYearOfCalendarRows(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    double writersNs = 0;
    double floorNs = 0;
    for (auto _ : state) {
        ClearRows();
        writersNs += ThroughTheWriters();
        ClearRows();
        floorNs += HandWritten();
    }
    state.counters["ratio"] = writersNs / floorNs;
    qv::CloseDatabases();
}
BENCHMARK(BM_LayAYearOfCalendarRows)->Unit(benchmark::kMillisecond);

} // namespace
