// The progress window's report over many years of days (a row a day, eleven
// columns: the Summary page's grid), written by the report writer and shown
// in the program's viewer.
//   BM_ProgressReportYears/<years>  from the page's writing to the viewer
//                          holding it whole: loaded, its last row laid out
//                          and scrolled to (the end of the page reached, as
//                          Ctrl+End does).
// Counters: rows, whole_ms (goal: 2,000 ms or less for 30 years), first_ms
// (until the first row is laid out: the first screen), write_ms (the page
// written) and loaded_ms (the engine's load finished).
#include "BenchTiming.h"
#include "core/Paths.h"
#include "platform/HtmlViewer.h"
#include "summary/ProgressReport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using qv::bench::WaitFor;

// The Summary page's grid over `days` days to the day before 2026-01-15.
qv::summary::ProgressReportInput Input(int days)
{
    qv::summary::ProgressReportInput in;
    in.caption = QStringLiteral("Summary");
    in.userName = QStringLiteral("Busy User");
    const QDate last(2026, 1, 14);
    in.firstDay = last.addDays(1 - days).toString(QStringLiteral("dd-MMM-yy"));
    in.lastDay = last.toString(QStringLiteral("dd-MMM-yy"));
    in.headers = {QStringLiteral("Date"),    QStringLiteral("Weight"),  QStringLiteral("Calories"),
                  QStringLiteral("Protein"), QStringLiteral("Fat"),     QStringLiteral("Carbs"),
                  QStringLiteral("Cardio"),  QStringLiteral("Distance"), QStringLiteral("Strength"),
                  QStringLiteral("Volume"),  QStringLiteral("Mood")};
    for (int d = 0; d < days; ++d) {
        const QDate day = last.addDays(d + 1 - days);
        in.rows.append({day.toString(QStringLiteral("dd-MMM-yy")), QString::number(80 + d % 7 * 0.1, 'f', 1),
                        QString::number(1800 + d % 400), QString::number(90 + d % 30), QString::number(60 + d % 20),
                        QString::number(220 + d % 50), QStringLiteral("00:%1:00").arg(20 + d % 40),
                        QString::number(3 + d % 5 * 0.5, 'f', 1), QStringLiteral("00:45:00"),
                        QString::number(8000 + d % 900), QStringLiteral("Good")});
    }
    in.pictureName = QStringLiteral("Busy User_Summary.jpg");
    return in;
}

double Number(qv::HtmlViewer& viewer, const QString& script)
{
    bool done = false;
    double value = -1;
    viewer.runJavaScript(script, [&](const QVariant& v) {
        value = v.toDouble();
        done = true;
    });
    WaitFor([&] { return done; });
    return value;
}

void BM_ProgressReportYears(benchmark::State& state)
{
    QTemporaryDir dir;
    const int days = int(QDate(2026, 1, 15).addYears(-int(state.range(0))).daysTo(QDate(2026, 1, 15)));
    const QString page = dir.filePath(QStringLiteral("report.htm"));
    double wholeNs = 0;
    double firstNs = 0;
    double writeNs = 0;
    double loadNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        qv::HtmlViewer viewer;
        viewer.resize(1000, 800);
        viewer.show();
        QElapsedTimer t;
        t.start();
        QFile out(page);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qv::summary::ProgressReportPage(Input(days))) < 0) {
            state.SkipWithError("the page could not be written");
            return;
        }
        out.close();
        writeNs += double(t.nsecsElapsed());
        bool loaded = false;
        QObject::connect(&viewer, &qv::HtmlViewer::loadFinished, [&](bool ok) { loaded = ok; });
        viewer.showLocalFile(page);
        // The first screen: the grid's first data row laid out.
        WaitFor([&] {
            return Number(viewer, QStringLiteral("(function(){var t=document.querySelector('table.grid');"
                                                 "return t && t.rows.length > 1 ? t.rows[1].getBoundingClientRect().height : -1;})()"))
                   > 0;
        });
        firstNs += double(t.nsecsElapsed());
        if (!WaitFor([&] { return loaded; })) {
            state.SkipWithError("the viewer did not load the page");
            return;
        }
        loadNs += double(t.nsecsElapsed());
        // Whole: the last row laid out and the page scrolled to its end.
        const double end = Number(viewer, QStringLiteral("(function(){var g=document.querySelectorAll('table.grid');"
                                                         "var t=g[g.length-1];var r=t.rows[t.rows.length-1];"
                                                         "r.scrollIntoView();return window.scrollY;})()"));
        wholeNs += double(t.nsecsElapsed());
        if (end <= 0) state.SkipWithError("the end of the page was not reached");
        ++runs;
    }
    state.counters["rows"] = days;
    state.counters["first_ms"] = firstNs / double(std::max<qint64>(runs, 1)) / 1e6;
    state.counters["write_ms"] = writeNs / double(std::max<qint64>(runs, 1)) / 1e6;
    state.counters["loaded_ms"] = loadNs / double(std::max<qint64>(runs, 1)) / 1e6;
    state.counters["whole_ms"] = wholeNs / double(std::max<qint64>(runs, 1)) / 1e6;
}
BENCHMARK(BM_ProgressReportYears)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
