// The progress window's report of the Summary page over a year of daily data
// (365 day rows), printed to PDF through the program's viewer, against
// headless Chromium printing the same HTML file in the same run. Both print on
// Letter inside margins of 1 cm, the ones Chromium's --print-to-pdf uses (its
// command line cannot change them), and neither adds a header or footer.
//   BM_SummaryReportPrint  each side timed alike, from start to end:
//                          the viewer from its creation (its web engine made
//                          and shown) through the page's load and print to its
//                          teardown; Chromium its whole run with
//                          --print-to-pdf, from its start to its exit.
// Counters: ratio (viewer / Chromium; goal 1.2 or less), the page counts of
// both PDFs (pdfinfo; goal: within one of each other), and the grid's rows.
#include "BenchTiming.h"
#include "HistoryGenerator.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;
using qv::bench::WaitFor;

const QDate Last(2026, 1, 15);

// Answers the program's dialogs as a person printing the report does: the
// print dialog accepted, the viewer the report opens closed at once.
class Answers : public qv::InteractionResponder {
public:
    int msgBox(const qv::MsgBoxRequest&) override { return qv::vbOK; }
    QString fileDialog(const qv::FileDialogRequest&) override { return QString(); }
    bool printDialog(QPrinter*, const QString&) override { return true; }
    std::optional<QColor> colorDialog(const QColor&) override { return std::nullopt; }
    std::optional<QFont> fontDialog(const QFont&) override { return std::nullopt; }
    int runModal(QDialog* dialog) override
    {
        dialog->show();
        dialog->close();
        return QDialog::Rejected;
    }
};

int PdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The Summary page's report over the year before Last, written by the window.
QString WriteYearReport(int* rows)
{
    qv::frmMainSummary w;
    w.ensureLoaded();
    {
        const QSignalBlocker start(w.txtStartDate);
        const QSignalBlocker end(w.txtEndDate);
        w.txtStartDate->setDate(Last.addDays(-364));
        w.txtEndDate->setDate(Last);
    }
    w.LoadStatus();
    *rows = w.SSTotals->maxRows();
    w.cmdPrintSummary_Click();
    return qv::ProgramPath(qv::ReportPage);
}

void BM_SummaryReportPrint(benchmark::State& state)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        state.SkipWithError("chromium is not installed (make bench installs it)");
        return;
    }
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::InstallSharedResources();
    qv::OpenDatabases();
    qv::bench::GenerateHistory({.years = 1, .lastDay = Last, .userName = QStringLiteral("Busy User")});
    qv::Clock::setFixed(QDateTime(Last, QTime(9, 0)));
    Answers answers;
    qv::SetInteractionResponder(&answers);

    int rows = 0;
    const QString page = WriteYearReport(&rows);
    QPrinter* printer = qv::ProgramPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
    const QString viewerPdf = dir.filePath(QStringLiteral("viewer.pdf"));
    const QString chromiumPdf = dir.filePath(QStringLiteral("chromium.pdf"));
    printer->setOutputFileName(viewerPdf);

    double viewerNs = 0;
    double chromiumNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QFile::remove(viewerPdf);
        viewerNs += Nanoseconds([&] {
            qv::HtmlViewer viewer;
            viewer.resize(1000, 800);
            viewer.show();
            bool printed = false;
            QObject::connect(&viewer, &qv::HtmlViewer::printFinished, [&](bool ok) { printed = ok; });
            bool loaded = false;
            QObject::connect(&viewer, &qv::HtmlViewer::loadFinished, [&](bool ok) { loaded = ok; });
            viewer.showLocalFile(page);
            if (!WaitFor([&] { return loaded; }) || !viewer.print() || !WaitFor([&] { return printed; }))
                state.SkipWithError("the viewer did not print the page");
        });
        QFile::remove(chromiumPdf);
        chromiumNs += Nanoseconds([&] {
            QProcess p;
            // Without the header and footer (date, title, address, page
            // number) that Chromium writes into the margins by default; the
            // second name is the switch's older one.
            p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                               QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf-no-header"),
                               QStringLiteral("--print-to-pdf=") + chromiumPdf,
                               QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)});
            if (!p.waitForFinished(120000) || !QFile::exists(chromiumPdf))
                state.SkipWithError("chromium did not print the page");
        });
        ++runs;
    }
    state.counters["rows"] = rows;
    state.counters["viewer_ms"] = viewerNs / double(runs) / 1e6;
    state.counters["chromium_ms"] = chromiumNs / double(runs) / 1e6;
    state.counters["ratio"] = viewerNs / chromiumNs;
    state.counters["viewer_pages"] = PdfPages(viewerPdf);
    state.counters["chromium_pages"] = PdfPages(chromiumPdf);

    qv::SetInteractionResponder(nullptr);
    printer->setOutputFileName(QString());
    qv::Clock::clearFixed();
    qv::CloseDatabases();
}
BENCHMARK(BM_SummaryReportPrint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
