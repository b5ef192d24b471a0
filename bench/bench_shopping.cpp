// The shopping list's Fill List over ten years of a busy user's history, with
// a 12-line recipe logged every other day, each against its floor in the same
// run (goal: a ratio of 1.5 or less):
//   BM_FillRange/30, /365   the fill's reading (BuildShopEntries: the grouping
//                           query, each logged recipe's servings and lines,
//                           the entries' texts) against the bare grouping
//                           query plus the line selects of those recipes; the
//                           write-back of the entries (one transaction,
//                           the list cleared first) is reported apart
//   BM_LoadList500          the window's LoadFoods of a 500-entry list against
//                           the bare select of its rows
#include "BenchTiming.h"
#include "HistoryGenerator.h"

#include "core/Database.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "recipes/ShopRows.h"
#include "recipes/frmShop.h"

#include <QComboBox>
#include <QSet>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

const QDate Last(2026, 1, 15);

// Ten years of history, and a chili of 12 lines, serving 4, logged every
// other day.
class History : public qv::bench::HistoryFolder {
public:
    History() : HistoryFolder({.years = 10, .lastDay = Last})
    {
        const qint64 recipe = qv::InsertRow(qv::ProgramDb(), "recipe_titles",
                                            {{"recipe_name", "Bench Chili"}, {"category", "Dinners"}, {"serves", 4}});
        for (int i = 0; i < 12; ++i)
            qv::InsertRow(qv::ProgramDb(), "foods",
                          {{"recipe_id", recipe}, {"Name", QStringLiteral("Ingredient %1").arg(i)},
                           {"amount", 1 + i % 3}, {"Measure", "cup"}});
        qv::Transaction t(qv::UserDb());
        for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(2))
            qv::InsertRow(qv::UserDb(), "daily_nutrition",
                          {{"user_id", user()}, {"Date", qv::FormatStoredDate(d)}, {"meal_id", 3},
                           {"meal_name", "Dinner"}, {"food_id", recipe}, {"Name", "Bench Chili"},
                           {"Type", "recipe"}, {"amount", 2}, {"Measure", "Servings"}});
        t.commit();
        qv::CurrentUserId = QString::number(user());
    }
};

// The grouping query and the lines of each recipe it names, read once each.
double fillFloor(qint64 user, const QDate& from, const QDate& to)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT SUM(amount), Name, Measure, food_id, \"Type\" FROM daily_nutrition "
                               "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? GROUP BY Name, Measure, food_id, \"Type\"",
                               {user, qv::FormatStoredDate(from), qv::FormatStoredDate(to)});
        QSet<qint64> recipes;
        double sum = 0;
        while (q.next()) {
            sum += q.value(0).toDouble();
            if (q.value(4).toString() == QLatin1String("recipe")) recipes.insert(q.value(3).toLongLong());
        }
        for (qint64 r : recipes) {
            QSqlQuery l = qv::Exec(qv::ProgramDb(),
                                   "SELECT Name, amount, Measure FROM foods WHERE recipe_id = ? ORDER BY food_id", {r});
            while (l.next()) sum += l.value(1).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    });
}

void BM_FillRange(benchmark::State& state)
{
    History history;
    const QDate from = Last.addDays(1 - state.range(0));
    double fillNs = 0;
    qint64 runs = 0;
    int entries = 0;
    for (auto _ : state) {
        fillNs += Nanoseconds([&] { entries = int(qv::BuildShopEntries(history.user(), from, Last).size()); });
        ++runs;
    }
    double floorNs = 0;
    for (int i = 0; i < 5; ++i) floorNs += fillFloor(history.user(), from, Last);
    const QList<qv::ShopEntry> built = qv::BuildShopEntries(history.user(), from, Last);
    const double writeNs = Nanoseconds([&] { qv::FillShopList(history.user(), "Weekly List", true, built); });
    state.counters["entries"] = entries;
    state.counters["ratio"] = (fillNs / double(runs)) / (floorNs / 5);
    state.counters["write_ms"] = writeNs / 1e6;
}
BENCHMARK(BM_FillRange)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

void BM_LoadList500(benchmark::State& state)
{
    History history;
    qv::Transaction t(qv::UserDb());
    for (int i = 0; i < 500; ++i)
        qv::AddShopEntry(history.user(), "Monthly List",
                         {0, QStringLiteral("Food %1").arg(499 - i), QStringLiteral("%1.5 cup").arg(i % 7), 1.25 * i,
                          QString::number(i % 12)});
    t.commit();
    qv::frmShop w;
    w.ensureLoaded();
    qv::SelectListItem(w.cboShop, "Monthly List");
    double loadNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        loadNs += Nanoseconds([&] { w.LoadFoods(); });
        ++runs;
    }
    if (w.lstFoods->topLevelItemCount() != 500) state.SkipWithError("the list did not load");
    double floorNs = 0;
    for (int i = 0; i < 5; ++i)
        floorNs += Nanoseconds([&] {
            QSqlQuery q = qv::Exec(qv::UserDb(),
                                   "SELECT cart_id, food_name, amount, price, isle FROM shopping_cart "
                                   "WHERE user_id = ? AND list_name = ? ORDER BY food_name, cart_id",
                                   {history.user(), "Monthly List"});
            qint64 n = 0;
            while (q.next()) n += q.value(1).toString().size() + q.value(2).toString().size();
            benchmark::DoNotOptimize(n);
        });
    state.counters["ratio"] = (loadNs / double(runs)) / (floorNs / 5);
}
BENCHMARK(BM_LoadList500)->Unit(benchmark::kMillisecond);

} // namespace
