// The progress window's hover labels and its Print: the value of the point
// under the pointer on each chart, emptied by the window's three one-shot
// timers; the HTML report of the page in front, shown in the viewer; the
// Log Book's entry printed page by page.
#include "summary/frmMainSummary.h"

#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/TimeText.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "summary/ProgressReport.h"

#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QImageWriter>
#include <QLocale>
#include <QTabWidget>
#include <QTimer>

namespace qv {

using namespace summary;

namespace {

constexpr int HoverReach = 4;            // pixels, inclusive
constexpr int HoverTimeout = 2000;       // ms
constexpr int ReportPictureWidth = 667;  // 10000 twips at 96 dpi
constexpr int OneInch = 1440;

// A point's value as the label shows it: rounded to 2 places (a half to the
// even digit), in the system's number form without grouping ("0.12", "7").
QString HoverText(const Chart2D&, int, int, double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(RoundHalfEven(value, 2), 'f', QLocale::FloatingPointShortest);
}

QTimer* MakeTimer(QObject* owner, const char* name)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(HoverTimeout);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

// --- hover labels ---------------------------------------------------------------------

void frmMainSummary::buildHoverLabels()
{
    if (!Timer2) {
        Timer2 = MakeTimer(this, "Timer2");
        Timer3 = MakeTimer(this, "Timer3");
        Timer4 = MakeTimer(this, "Timer4");
    }
    struct Hover {
        Chart2D* chart;
        const char* label;
        QTimer* timer;
        bool placementByX;
    };
    const Hover hovers[] = {{Graph1, "OnBar", Timer2, false},  {Graph4, "OnBar", Timer2, true},
                            {Graph2, "OnBar2", Timer3, true},  {Graph3, "OnBar", Timer4, true},
                            {Graph7, "OnBar", Timer2, false},  {graph6, "OnBar", Timer2, true},
                            {Graph5, "OnBar", Timer2, true}};
    for (const Hover& h : hovers) {
        if (!h.chart || hovers_.contains(h.chart)) continue;   // its page not built yet, or done
        Chart2D::FloatingLabel label;   // light yellow, black, 8 points, 10 pixels from its point
        label.name = QLatin1String(h.label);
        h.chart->addLabel(label);
        auto* hover = new ChartHoverLabel(h.chart, label.name, h.timer, HoverReach, HoverText);
        if (h.placementByX) hover->setPlacementByX(1, 2, 100);
        // Timer2 empties every "OnBar", the Workouts chart's too.
        if (h.timer == Timer4) hover->clearOn(Timer2);
        hovers_.insert(h.chart, hover);
    }
}

// --- Print ------------------------------------------------------------------------------

Chart2D* frmMainSummary::reportChart(Page page) const
{
    switch (page) {
    case Page::Summary: return Graph1;
    case Page::Nutrition: return Graph4;
    case Page::Cardio: return Graph2;
    case Page::Workouts: return Graph3;
    case Page::WorkoutExercises: return Graph7;
    case Page::WatchesTests: return graph6;
    case Page::Wellness: return Graph5;
    default: return nullptr;
    }
}

SpreadGrid* frmMainSummary::reportGrid(Page page) const
{
    switch (page) {
    case Page::Summary: return SSTotals;
    case Page::Nutrition: return SSNutTotals;
    case Page::Cardio: return SSCardioTotals;
    case Page::Workouts: return SS6;
    case Page::WorkoutExercises: return SS7;
    case Page::WatchesTests: return SSWatches;
    case Page::Wellness: return SSWellness;
    default: return nullptr;
    }
}

void frmMainSummary::cmdPrintSummary_Click()
{
    const Page page = currentPage();
    if (page == Page::LogBook) printLogBook();
    else showPageReport(page);
}

void frmMainSummary::showPageReport(Page page)
{
    Chart2D* chart = reportChart(page);
    SpreadGrid* grid = reportGrid(page);
    if (!chart || !grid) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressReportInput in;
    in.caption = SummaryTab->tabText(SummaryTab->currentIndex());
    in.userName = CurrentUserName;
    in.firstDay = FormatMediumDate(txtStartDate->date());
    in.lastDay = FormatMediumDate(txtEndDate->date());
    // Every column from 1, hidden ones too; the row-header column is left out.
    const int cols = grid->maxCols();
    const int rows = grid->maxRows();
    for (int c = 1; c <= cols; ++c) in.headers << grid->cellText(c, 0);
    in.rows.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 1; c <= cols; ++c) row << grid->cellText(c, r);
        in.rows << row;
    }
    const QString base = ProgressReportBaseName(in.userName, in.caption);
    const QString picture = ProgressReportPicturePath(base);
    in.pictureName = picture.mid(picture.lastIndexOf(QLatin1Char('/')) + 1);

    // The page first: one that cannot be written shows its message and no
    // viewer (WriteReportPage takes the hourglass back), and ReportPage stays.
    if (!WriteReportPage(ProgressReportPagePath(base), ProgressReportPage(in))) return;
    // A picture that cannot be written leaves the page pointing at none.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (chart->picture(ReportPictureWidth).save(&buffer, "JPG", 100)) {
        try {
            WriteProgramFile(picture, jpeg, QStringLiteral("The picture"));
        } catch (const Failure& f) {
            qWarning("%s", qPrintable(f.text()));
        }
    }
    ReleaseWaitCursor();

    ReportKind = 3;
    WebViewRequest(QString(), ReportPage);
    ReportKind = 0;
}

// --- the Log Book -----------------------------------------------------------------------

void frmMainSummary::PrintRTF(RichTextBox* box, int LeftMarginWidth, int TopMarginHeight, int RightMarginWidth,
                              int BottomMarginHeight)
{
    QPrinter* printer = ProgramPrinter();
    PrintThroughDoor(printer, QStringLiteral("Print"), QStringLiteral("The log book could not be printed"),
                     [&](QPainter& painter, QPrinter& page) {
                         box->printPages(painter, &page, LeftMarginWidth, TopMarginHeight, RightMarginWidth,
                                         BottomMarginHeight, false);
                     });
}

// As every print: the dialog chooses the program's printer; a cancelled
// dialog prints nothing and says nothing.
void frmMainSummary::printLogBook() { PrintRTF(RTB, OneInch, OneInch, OneInch, OneInch); }

} // namespace qv
