// A day's 40 foods logged one by one as a press of "Add Food to Meal" logs
// them (the diary row, then the meal's calendar row when it has none), against
// the same rows written by hand through one prepared statement a table, each
// row in a transaction of its own, as each press must commit on its own:
// `ratio` (goal: at most 1.5) is the adds' time over this floor, measured in
// the same run. The same rows in one single transaction
// (`ratio_to_one_transaction`) are recorded only: no sequence of separate
// presses can reach it (40 commits against one). The window's refreshes after
// each add (the food grid, the goals, the meals' totals) are timed apart
// (`refresh_ms_per_add`).
#include "BenchTiming.h"
#include "HistoryGenerator.h"

#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/frmMainNutrition.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

constexpr int Foods = 40;
const QString Day = QStringLiteral("2026-01-16");

// Two years of a busy user's log, 40 library foods with every nutrient, and
// the diary window open on the day after the log ends.
struct Diary {
    QTemporaryDir dir;
    QList<qint64> foods;
    qv::frmMainNutrition* window = nullptr;

    Diary()
    {
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        qv::bench::HistoryOptions options;
        options.years = 2;
        options.lastDay = QDate(2026, 1, 15);
        qv::bench::GenerateHistory(options);
        qv::CurrentDate = Day;
        const QStringList columns = qv::NutrientColumns(qv::NutrientTable::Foods);
        QSqlQuery insert(qv::ProgramDb());
        insert.prepare(QStringLiteral("INSERT INTO foods (group_id, Name, amount, Measure, points, %1) VALUES (1, ?, 100, "
                                      "'grams', 0, %2)")
                           .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(',')));
        for (int i = 0; i < Foods; ++i) {
            insert.addBindValue(QStringLiteral("Bench food %1").arg(i));
            for (int k = 1; k <= columns.size(); ++k) insert.addBindValue(double(k + i) / 3.0);
            insert.exec();
            foods << insert.lastInsertId().toLongLong();
        }
        window = qv::DefaultInstance<qv::frmMainNutrition>();
        window->ensureLoaded();
    }
};

Diary& diary()
{
    static Diary d;
    return d;
}

// Takes the day's rows out again: the diary rows (every column but the key,
// by their names) and the calendar rows, in the order they were written.
struct DayRows {
    QStringList diaryColumns, calendarColumns;
    QList<QVariantList> diary, calendar;
};

QList<QVariantList> TakeRows(const QString& table, const QString& key, QStringList& columns)
{
    QSqlQuery q = qv::Exec(qv::UserDb(),
                           QStringLiteral("SELECT * FROM %1 WHERE user_id = ? AND \"Date\" = ? ORDER BY %2")
                               .arg(table, qv::QuoteIdentifier(key)),
                           {qv::CurrentUserId, Day});
    QList<QVariantList> rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantList values;
        columns.clear();
        for (int i = 0; i < r.count(); ++i) {
            if (r.fieldName(i).compare(key, Qt::CaseInsensitive) == 0) continue;
            columns << qv::QuoteIdentifier(r.fieldName(i));
            values << r.value(i);
        }
        rows << values;
    }
    qv::Exec(qv::UserDb(), QStringLiteral("DELETE FROM %1 WHERE user_id = ? AND \"Date\" = ?").arg(table),
             {qv::CurrentUserId, Day});
    return rows;
}

DayRows TakeDay()
{
    DayRows day;
    day.diary = TakeRows(QStringLiteral("daily_nutrition"), QStringLiteral("auto_id"), day.diaryColumns);
    day.calendar = TakeRows(QStringLiteral("calendar"), QStringLiteral("key"), day.calendarColumns);
    return day;
}

void InsertAll(QSqlQuery& q, const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(',')));
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) q.bindValue(i, row[i]);
        q.exec();
    }
}

// The same rows in one transaction, one prepared statement a table (recorded
// beside the floor).
double HandWritten(const DayRows& day)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = qv::UserDb();
    db.transaction();
    QSqlQuery calendar(db), diaryRows(db);
    InsertAll(calendar, QStringLiteral("calendar"), day.calendarColumns, day.calendar);
    InsertAll(diaryRows, QStringLiteral("daily_nutrition"), day.diaryColumns, day.diary);
    db.commit();
    return double(t.nsecsElapsed());
}

// The floor: the same rows, each in its own transaction (as every press of
// the button must commit on its own).
double HandWrittenPerRow(const DayRows& day)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = qv::UserDb();
    QSqlQuery calendar(db), diaryRows(db);
    db.transaction();
    InsertAll(calendar, QStringLiteral("calendar"), day.calendarColumns, day.calendar);
    db.commit();
    for (const QVariantList& row : day.diary) {
        db.transaction();
        InsertAll(diaryRows, QStringLiteral("daily_nutrition"), day.diaryColumns, {row});
        db.commit();
    }
    return double(t.nsecsElapsed());
}

void BM_LogFortyFoodsOfADay(benchmark::State& state)
{
    Diary& d = diary();
    qv::frmMainNutrition* w = d.window;
    const qv::MealSlot slot{qv::CurrentUserId, Day, w->selectedMealId(), w->selectedMealName()};
    double writesNs = 0, refreshNs = 0, floorNs = 0, perRowNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        for (int i = 0; i < Foods; ++i) {
            writesNs += Nanoseconds([&] {
                benchmark::DoNotOptimize(
                    qv::AddFoodToMeal(slot, d.foods[i], qv::FoodPortion{double(50 + i), QStringLiteral("grams")}));
                QString onDay;
                w->AddCalendarRecord(onDay);
            });
            refreshNs += Nanoseconds([&] { w->RefreshDay(); });
        }
        const DayRows day = TakeDay();
        if (day.diary.size() != Foods || day.calendar.size() != 1) state.SkipWithError("the adds wrote other rows");
        floorNs += HandWritten(day);
        TakeDay();
        perRowNs += HandWrittenPerRow(day);
        TakeDay();
        ++runs;
    }
    state.counters["ratio"] = writesNs / perRowNs;
    state.counters["writes_ms"] = writesNs / double(runs) / 1e6;
    state.counters["floor_ms"] = perRowNs / double(runs) / 1e6;
    state.counters["one_transaction_ms"] = floorNs / double(runs) / 1e6;
    state.counters["ratio_to_one_transaction"] = writesNs / floorNs;
    state.counters["refresh_ms_per_add"] = refreshNs / double(runs * Foods) / 1e6;
}
BENCHMARK(BM_LogFortyFoodsOfADay)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
