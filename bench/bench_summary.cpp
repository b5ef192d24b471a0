// The progress window over ten years of a busy user's history, each against
// its floor in the same run: the bare aggregate query that returns the same
// figures. Reported as ratios (goal: 2 or less each), so a page that queries
// per day or redraws per row shows up whatever the machine: each round times
// the page and then its floor, and the ratio is the median of the rounds'
// ratios (qv::bench::PairedTimes), so that a load that comes and goes on the
// machine meets both alike.
//   BM_OpenDefaultRange   the window's load on its default range (the Summary
//                         page filled) against the day sums of that range;
//                         beside it, against the same floor, the window
//                         opened on a range without rows ("emptyRange") and
//                         the same kinds of Qt control made bare ("bareQt"):
//                         what the opening costs before it reads anything
//   BM_SummaryTenYears    the Summary page with the range set to the ten
//                         years: queries, grid, chart model and one redraw
//   BM_LogBookTenYears    the Log Book's list and first entry over ten years
//                         against the bare query of the journal rows
//   BM_NutritionTenYears  the Nutrition page's grid and graph over ten years
//                         against the per-day nutrient sums and the range's
//                         water rows
//   BM_WatchesTenYears    the Watches / Tests page (three tracked values a
//                         day, written here) against the bare query of the
//                         range's rows
//   BM_WellnessTenYears   the Wellness page over three wellness lines a day
//                         (written here) against the bare query of the
//                         range's rows
//   BM_ExportTenYears     the Summary page's grid over ten years exported as
//                         an .xls workbook against its text export
#include "BenchTiming.h"
#include "HistoryGenerator.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/GridExport.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using qv::bench::Nanoseconds;
using qv::bench::PairedTimes;

const QDate Last(2026, 1, 15);
// The ten years every ten-year page is filled over.
const QString TenYearsFrom = Last.addYears(-10).toString("yyyy-MM-dd");
const QString TenYearsTo = Last.toString("yyyy-MM-dd");

// Each round of the benchmark times `work` and then, with the benchmark's
// clock held, hands that time to `floor`, which times the floor beside it.
void Rounds(benchmark::State& state, const std::function<void()>& work, const std::function<void(double)>& floor)
{
    for (auto _ : state) {
        const double ns = Nanoseconds(work);
        state.PauseTiming();
        floor(ns);
        state.ResumeTiming();
    }
}

class History {
public:
    History()
    {
        qv::SetProgramFolder(dir_.path());
        qv::OpenDatabases();
        user_ = qv::bench::GenerateHistory({.years = 10, .lastDay = Last}).user;
        qv::Clock::setFixed(QDateTime(Last, QTime(9, 0)));
    }
    ~History()
    {
        qv::Clock::clearFixed();
        qv::CloseDatabases();
    }
    qint64 user() const { return user_; }

private:
    QTemporaryDir dir_;
    qint64 user_ = 0;
};

// The Summary page's figures in one statement: per day of the range, the
// calories burned and eaten; then the user's weigh-ins.
double summaryFloor(qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT d, total(b), total(e), count(c) FROM ("
                               "SELECT \"Date\" AS d, cals_burned AS b, 0 AS e, 1 AS c FROM calendar "
                               "WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? UNION ALL "
                               "SELECT \"Date\", 0, Calories, NULL FROM daily_nutrition "
                               "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ?) GROUP BY d",
                               {user, first, last, user, first, last});
        double sum = 0;
        while (q.next()) sum += q.value(1).toDouble() + q.value(2).toDouble();
        QSqlQuery w = qv::Exec(qv::UserDb(), "SELECT \"Date\", BMR, weight, Bodyfat FROM WeighIn WHERE user_id = ? "
                                             "ORDER BY \"Date\"", {user});
        while (w.next()) sum += w.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
    });
}

double journalFloor(qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT \"key\", \"Date\" FROM calendar WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? "
                               "AND activity = 'Journal' ORDER BY \"Date\", \"key\"",
                               {user, first, last});
        qint64 keys = 0;
        QVariant firstKey;
        while (q.next()) {
            if (!firstKey.isValid()) firstKey = q.value(0);
            keys += q.value(0).toLongLong();
        }
        // The first entry's text, as the list shows it.
        QSqlQuery c = qv::Exec(qv::UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {firstKey});
        if (c.next()) keys += c.value(0).toString().size();
        benchmark::DoNotOptimize(keys);
    });
}

void setTenYears(qv::frmMainSummary& w)
{
    const QSignalBlocker start(w.txtStartDate);
    const QSignalBlocker end(w.txtEndDate);
    w.txtStartDate->setDate(Last.addYears(-10));
    w.txtEndDate->setDate(Last);
}

// A table of 25 rows of 13 columns, each cell "1800".
class BareTable final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex&) const override { return 25; }
    int columnCount(const QModelIndex&) const override { return 13; }
    QVariant data(const QModelIndex&, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("1800")) : QVariant();
    }
};

// The kinds of Qt control the window's opening makes, made bare at the
// window's size and destroyed: a dialog, a tab control of eight tabs, two
// date pickers, three buttons, two labels, a check list of nine items, a
// table and a line chart of three series over 23 points on two value axes.
double bareQtNs()
{
    return Nanoseconds([] {
        QDialog d;
        d.resize(932, 604);
        auto* tabs = new QTabWidget(&d);
        tabs->setGeometry(4, 33, 924, 564);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("Summary"));
        for (const char* caption : {"Nutrition", "Cardio", "Workouts", "Workout Exercises", "Watches / Tests",
                                    "Log Book", "Wellness"})
            tabs->addTab(new QWidget, QLatin1String(caption));
        for (int i = 0; i < 2; ++i) {
            auto* picker = new QDateEdit(Last, &d);
            picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
            picker->setCalendarPopup(true);
            picker->setGeometry(43 + 235 * i, 5, 197, 25);
            new QLabel(QStringLiteral("From"), &d);
        }
        for (int i = 0; i < 3; ++i) new QPushButton(QStringLiteral("Refresh"), &d);
        auto* list = new QListWidget(page);
        list->setGeometry(4, 10, 150, 280);
        for (int i = 0; i < 9; ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("Calories Burned"));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            list->addItem(item);
        }
        auto* table = new QTableView(page);
        table->setModel(new BareTable(table));
        table->setGeometry(4, 320, 900, 230);
        auto* chart = new QChart;
        chart->legend()->setVisible(false);
        auto* x = new QValueAxis;
        auto* y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (int s = 0; s < 3; ++s) {
            auto* line = new QLineSeries;
            for (int k = 1; k <= 23; ++k) line->append(k, 1000 + 10 * k * s);
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        x->setRange(0, 24);
        y->setRange(0, 3000);
        auto* view = new QChartView(chart, page);
        view->setGeometry(160, 0, 750, 313);
        chart->resize(view->size());
    });
}

void OpenWindow()
{
    qv::frmMainSummary w;
    w.ensureLoaded();
    w.Graph1->refresh();
}

void BM_OpenDefaultRange(benchmark::State& state)
{
    History history;
    const QDate first(Last.year(), Last.month(), 1);
    const auto daySums = [&] {
        return summaryFloor(history.user(), first.toString("yyyy-MM-dd"), Last.addDays(7).toString("yyyy-MM-dd"));
    };
    PairedTimes times;
    Rounds(state, OpenWindow, [&](double ns) { times.add(ns, daySums()); });
    state.counters["ratio"] = times.ratio();
    // The references, each over twenty rounds against the same floor: a day
    // before the history starts gives a default range without rows.
    PairedTimes bare, empty;
    for (int i = 0; i < 20; ++i) bare.add(bareQtNs(), daySums());
    state.counters["bareQt"] = bare.ratio();
    for (int i = 0; i < 20; ++i) {
        qv::Clock::setFixed(QDateTime(Last.addYears(-20), QTime(9, 0)));
        const double ns = Nanoseconds(OpenWindow);
        qv::Clock::setFixed(QDateTime(Last, QTime(9, 0)));
        empty.add(ns, daySums());
    }
    state.counters["emptyRange"] = empty.ratio();
}
BENCHMARK(BM_OpenDefaultRange)->Unit(benchmark::kMillisecond);

// The rows of a page's grid.
std::function<int(const qv::frmMainSummary&)> GridRowsOf(qv::SpreadGrid* qv::frmMainSummary::*grid)
{
    return [grid](const qv::frmMainSummary& w) { return (w.*grid)->maxRows(); };
}

// A page filled over the ten years, against its floor; "rows" counts the rows
// of the page's own grid, so a page that reads nothing shows it.
void TenYearPage(benchmark::State& state, const std::function<void(qv::frmMainSummary&)>& fill,
                 const std::function<int(const qv::frmMainSummary&)>& shownRows,
                 const std::function<double(qint64, const QString&, const QString&)>& floor,
                 const std::function<void(qint64)>& prepare = {})
{
    History history;
    if (prepare) prepare(history.user());
    qv::frmMainSummary w;
    w.ensureLoaded();
    // A page's controls are made on its first showing: each page is shown
    // once, over the default range, before the measured fills.
    for (int page = int(qv::frmMainSummary::Page::Summary); page <= int(qv::frmMainSummary::Page::Wellness); ++page)
        w.showPage(qv::frmMainSummary::Page(page));
    w.showPage(qv::frmMainSummary::Page::Summary);
    setTenYears(w);
    PairedTimes times;
    Rounds(state, [&] { fill(w); }, [&](double ns) { times.add(ns, floor(history.user(), TenYearsFrom, TenYearsTo)); });
    state.counters["rows"] = shownRows(w);
    state.counters["ratio"] = times.ratio();
}

void BM_SummaryTenYears(benchmark::State& state)
{
    TenYearPage(
        state,
        [](qv::frmMainSummary& w) {
            w.LoadStatus();
            w.Graph1->refresh();
        },
        GridRowsOf(&qv::frmMainSummary::SSTotals), summaryFloor);
}
BENCHMARK(BM_SummaryTenYears)->Unit(benchmark::kMillisecond);

// The Cardio page over the ten years, against the bare query of the same
// entries in the same range:
//   BM_CardioAllTenYears       the all-cardio table (one row a day) and its chart
//   BM_CardioExerciseTenYears  the busiest exercise's table and its chart
double cardioFloor(qint64 user, const QString& first, const QString& last, const QString& name)
{
    return Nanoseconds([&] {
        QString sql = "SELECT \"Date\", Name, distance, distanceunit, duration, intensity, calories, avghr, maxhr, "
                      "zone1, zone2, zone3, zone4, zone5 FROM daily_exercise WHERE User_ID = ? AND \"Date\" BETWEEN ? "
                      "AND ?";
        QVariantList values{user, first, last};
        if (!name.isEmpty()) {
            sql += " AND Name = ?";
            values << name;
        }
        QSqlQuery q = qv::Exec(qv::UserDb(), sql + " ORDER BY \"Date\", \"key\"", values);
        qint64 size = 0;
        while (q.next())
            for (int c = 0; c < 14; ++c) size += q.value(c).toString().size();
        benchmark::DoNotOptimize(size);
    });
}

void CardioTenYears(benchmark::State& state, bool busiestExercise)
{
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    w.showPage(qv::frmMainSummary::Page::Cardio);   // its controls are made on its first showing
    setTenYears(w);
    w.SetupCardioSummary();
    QString name;
    if (busiestExercise) {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT Name FROM daily_exercise WHERE User_ID = ? GROUP BY Name ORDER BY count(*) DESC "
                               "LIMIT 1",
                               {history.user()});
        if (q.next()) name = q.value(0).toString();
    }
    const int index = busiestExercise ? w.cboSumarySport->findText(name) : 0;
    PairedTimes times;
    Rounds(
        state,
        [&] {
            w.cboSumarySport->setCurrentIndex(index);
            w.cboSumarySport_Click();
            w.Graph2->refresh();
        },
        [&](double ns) { times.add(ns, cardioFloor(history.user(), TenYearsFrom, TenYearsTo, name)); });
    state.counters["rows"] = w.SSCardioTotals->maxRows();
    state.counters["ratio"] = times.ratio();
}

void BM_CardioAllTenYears(benchmark::State& state) { CardioTenYears(state, false); }
BENCHMARK(BM_CardioAllTenYears)->Unit(benchmark::kMillisecond);

void BM_CardioExerciseTenYears(benchmark::State& state) { CardioTenYears(state, true); }
BENCHMARK(BM_CardioExerciseTenYears)->Unit(benchmark::kMillisecond);

// The Workouts page's four analyses and the Workout Exercises page over the
// ten years, against the bare query of the same set rows, each with its
// strength entry (grouped where the analysis groups):
//   BM_StrengthAnalysisTenYears/k  analysis k (0 summary, 1 by workout,
//                                  2 by muscle group, 3 by exercise), its
//                                  totals and its chart
//   BM_ExerciseSetsTenYears        the busiest exercise's sets and chart,
//                                  each set with its workout's name; beside
//                                  it, against the sets read alone
//                                  ("setsAlone")
double strengthFloor(qint64 user, const QString& first, const QString& last, int kind)
{
    static const char* groupBy[] = {"c.\"Date\"", "c.\"key\"", "c.\"Date\", w.\"Group\"", "c.\"Date\", w.exercise"};
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               QStringLiteral("SELECT count(w.Sets), total(w.reps), total(w.reps * w.weight), "
                                              "max(w.reps * w.weight), min(w.reps * w.weight) FROM calendar c "
                                              "LEFT JOIN Daily_Weights w ON w.\"key\" = c.\"key\" AND w.User_ID = c.User_ID "
                                              "WHERE c.User_ID = ? AND c.activity = 'Strength' AND c.\"Date\" BETWEEN ? AND ? "
                                              "GROUP BY %1")
                                   .arg(QLatin1String(groupBy[kind])),
                               {user, first, last});
        double sum = 0;
        while (q.next()) sum += q.value(2).toDouble();
        benchmark::DoNotOptimize(sum);
    });
}

void BM_StrengthAnalysisTenYears(benchmark::State& state)
{
    const int kind = int(state.range(0));
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    w.showPage(qv::frmMainSummary::Page::Workouts);   // its controls are made on its first showing
    setTenYears(w);
    w.SetupStrength();
    PairedTimes times;
    Rounds(
        state,
        [&] {
            w.cboStrengthAnalysis->setCurrentIndex(kind);
            w.cboStrengthAnalysis_Click();
            w.Graph3->refresh();
        },
        [&](double ns) { times.add(ns, strengthFloor(history.user(), TenYearsFrom, TenYearsTo, kind)); });
    state.counters["rows"] = w.SS6->maxRows();
    state.counters["ratio"] = times.ratio();
}
BENCHMARK(BM_StrengthAnalysisTenYears)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ExerciseSetsTenYears(benchmark::State& state)
{
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    w.showPage(qv::frmMainSummary::Page::WorkoutExercises);   // its controls are made on its first showing
    setTenYears(w);
    w.FormatStrength2();
    w.SetupStrength2();
    QString name;
    QSqlQuery busiest = qv::Exec(qv::UserDb(),
                                 "SELECT exercise FROM Daily_Weights WHERE User_ID = ? GROUP BY exercise "
                                 "ORDER BY count(*) DESC LIMIT 1",
                                 {history.user()});
    if (busiest.next()) name = busiest.value(0).toString();
    const int index = w.cboExercise->findText(name);
    // The floor reads what each grid row shows: the set with the name of its
    // own strength entry (the page's rule, the name of the day's first entry,
    // is the page's own work). Beside it, the sets alone without their names.
    const auto floorOf = [&](const char* sql) {
        return Nanoseconds([&] {
            QSqlQuery q = qv::Exec(qv::UserDb(), sql, {history.user(), name, TenYearsFrom, TenYearsTo});
            double sum = 0;
            while (q.next()) sum += q.value(4).toDouble() * q.value(5).toDouble();
            benchmark::DoNotOptimize(sum);
        });
    };
    const char* named = "SELECT w.\"Date\", c.Name, w.exercise, w.Sets, w.reps, w.weight FROM Daily_Weights w "
                        "JOIN calendar c ON c.\"key\" = w.\"key\" AND c.User_ID = w.User_ID "
                        "AND c.activity = 'Strength' WHERE w.User_ID = ? AND w.exercise = ? "
                        "AND w.\"Date\" BETWEEN ? AND ? ORDER BY w.\"Date\", w.Sets";
    const char* bare = "SELECT \"Date\", NULL, exercise, Sets, reps, weight FROM Daily_Weights WHERE User_ID = ? "
                       "AND exercise = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", Sets";
    PairedTimes toNamed, toBare;
    Rounds(
        state,
        [&] {
            w.cboExercise->setCurrentIndex(index);
            w.cboExercise_Click();
            w.Graph7->refresh();
        },
        [&](double ns) {
            toNamed.add(ns, floorOf(named));
            toBare.add(ns, floorOf(bare));
        });
    state.counters["rows"] = w.SS7->maxRows();
    state.counters["ratio"] = toNamed.ratio();
    state.counters["setsAlone"] = toBare.ratio();
}
BENCHMARK(BM_ExerciseSetsTenYears)->Unit(benchmark::kMillisecond);

void BM_LogBookTenYears(benchmark::State& state)
{
    TenYearPage(
        state, [](qv::frmMainSummary& w) { w.LoadLog(); },
        [](const qv::frmMainSummary& w) { return w.list1->count(); }, journalFloor);
}
BENCHMARK(BM_LogBookTenYears)->Unit(benchmark::kMillisecond);

// The Nutrition page's figures: the ten nutrient sums per day, the logged
// water of the range and its water-bearing foods.
double nutritionFloor(qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(),
                               "SELECT \"Date\", total(Calories), total(Protein), total(Fat), total(Carbs), total(Fiber), "
                               "total(\"Fat-Saturated\"), total(Sugar), total(Sodium), total(Cholesterol), total(Calcium) "
                               "FROM daily_nutrition WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? AND meal_id <> 9999 "
                               "GROUP BY \"Date\"",
                               {user, first, last});
        double sum = 0;
        while (q.next())
            for (int c = 1; c <= 10; ++c) sum += q.value(c).toDouble();
        QSqlQuery w = qv::Exec(qv::UserDb(),
                               "SELECT \"Date\", Water, WaterUnit FROM daily_water WHERE user_id = ? "
                               "AND \"Date\" BETWEEN ? AND ?",
                               {user, first, last});
        while (w.next()) sum += w.value(1).toDouble();
        QSqlQuery f = qv::Exec(qv::UserDb(),
                               "SELECT \"Date\", Name, amount, Measure, \"Water\" FROM daily_nutrition WHERE user_id = ? "
                               "AND \"Date\" BETWEEN ? AND ? AND (Name LIKE '%water%' OR \"Water\" > 0)",
                               {user, first, last});
        while (f.next()) sum += f.value(4).toDouble();
        benchmark::DoNotOptimize(sum);
    });
}

void BM_NutritionTenYears(benchmark::State& state)
{
    TenYearPage(
        state,
        [](qv::frmMainSummary& w) {
            w.LoadNutTotals();
            w.LoadNutritionGraph();
            w.Graph4->refresh();
        },
        GridRowsOf(&qv::frmMainSummary::SSNutTotals), nutritionFloor);
}
BENCHMARK(BM_NutritionTenYears)->Unit(benchmark::kMillisecond);

// Three tracked values a day over the ten years, in one transaction.
void WriteTrackedValues(qint64 user)
{
    qv::Transaction t(qv::UserDb());
    QSqlQuery q(qv::UserDb());
    q.prepare("INSERT INTO daily_watches (User_ID, \"Date\", Watch, WatchValue) VALUES (?, ?, ?, ?)");
    const char* names[3] = {"Blood Pressure", "Mood", "Resting Pulse"};
    int i = 0;
    for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(1), ++i)
        for (int k = 0; k < 3; ++k) {
            q.addBindValue(user);
            q.addBindValue(d.toString("yyyy-MM-dd"));
            q.addBindValue(QString::fromLatin1(names[k]));
            q.addBindValue(k == 0 ? QStringLiteral("%1/%2").arg(110 + i % 20).arg(70 + i % 10) : QString::number(50 + (i * (k + 3)) % 40));
            q.exec();
        }
    t.commit();
}

// Three wellness lines a day over the ten years (a morning tablet, a noon
// reading with two amounts, an evening tablet), in one transaction.
void WriteWellnessLines(qint64 user)
{
    qv::Transaction t(qv::UserDb());
    QSqlQuery q(qv::UserDb());
    q.prepare("INSERT INTO daily_meds (user_id, \"Date\", MedList, Done, \"time\", med, amount, amount2, Measure, "
              "WORDER) VALUES (?, ?, '', 1, ?, ?, ?, ?, ?, ?)");
    struct Line {
        QTime time;
        const char* med;
        const char* measure;
    };
    const Line lines[3] = {{QTime(8, 0), "Vitamin D", "tablet"},
                           {QTime(12, 30), "Blood Pressure", "mmHg"},
                           {QTime(21, 0), "Magnesium", "tablet"}};
    int i = 0;
    for (QDate d = Last.addYears(-10); d <= Last; d = d.addDays(1), ++i)
        for (int k = 0; k < 3; ++k) {
            q.addBindValue(user);
            q.addBindValue(d.toString("yyyy-MM-dd"));
            q.addBindValue(qv::FormatStoredTime(lines[k].time));
            q.addBindValue(QString::fromLatin1(lines[k].med));
            q.addBindValue(k == 1 ? 110 + i % 20 : 1);
            q.addBindValue(k == 1 ? QVariant(70 + i % 10) : QVariant(QString()));
            q.addBindValue(QString::fromLatin1(lines[k].measure));
            q.addBindValue(k + 1);
            q.exec();
        }
    t.commit();
}

double rowsFloor(const QString& sql, qint64 user, const QString& first, const QString& last)
{
    return Nanoseconds([&] {
        QSqlQuery q = qv::Exec(qv::UserDb(), sql, {user, first, last});
        qint64 size = 0;
        while (q.next()) size += q.value(1).toString().size() + q.value(2).toString().size();
        benchmark::DoNotOptimize(size);
    });
}

void BM_WatchesTenYears(benchmark::State& state)
{
    TenYearPage(
        state,
        [](qv::frmMainSummary& w) {
            w.SetupWatchesSummary();
            w.LoadSummaryWatches();
            w.graph6->refresh();
        },
        GridRowsOf(&qv::frmMainSummary::SSWatches), [](qint64 user, const QString& first, const QString& last) {
            return rowsFloor("SELECT \"Date\", Watch, WatchValue FROM daily_watches WHERE User_ID = ? "
                             "AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_watches_id",
                             user, first, last);
        },
        WriteTrackedValues);
}
BENCHMARK(BM_WatchesTenYears)->Unit(benchmark::kMillisecond);

void BM_WellnessTenYears(benchmark::State& state)
{
    TenYearPage(
        state,
        [](qv::frmMainSummary& w) {
            w.setupwellness();
            w.LoadWellness();
            w.Graph5->refresh();
        },
        GridRowsOf(&qv::frmMainSummary::SSWellness),
        [](qint64 user, const QString& first, const QString& last) {
            return rowsFloor("SELECT \"Date\", med, \"time\", amount, amount2, Measure FROM daily_meds "
                             "WHERE user_id = ? AND \"Date\" BETWEEN ? AND ? ORDER BY \"Date\", daily_meds_id",
                             user, first, last);
        },
        WriteWellnessLines);
}
BENCHMARK(BM_WellnessTenYears)->Unit(benchmark::kMillisecond);

void BM_ExportTenYears(benchmark::State& state)
{
    History history;
    qv::frmMainSummary w;
    w.ensureLoaded();
    setTenYears(w);
    w.LoadStatus();
    QTemporaryDir dir;
    const QString xls = dir.filePath("summary.xls");
    const QString text = dir.filePath("summary.txt");
    PairedTimes times;
    Rounds(
        state, [&] { benchmark::DoNotOptimize(qv::ExportGridToExcel(*w.SSTotals, xls, "Summary").written); },
        [&](double ns) {
            times.add(ns, Nanoseconds([&] { benchmark::DoNotOptimize(qv::ExportGridToText(*w.SSTotals, text).written); }));
        });
    state.counters["rows"] = w.SSTotals->maxRows();
    state.counters["ratio"] = times.ratio();
}
BENCHMARK(BM_ExportTenYears)->Unit(benchmark::kMillisecond);

} // namespace
