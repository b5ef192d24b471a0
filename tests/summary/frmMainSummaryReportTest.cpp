// The progress window's hover labels and Print: the labels and their three
// timers on the seven charts, the report of a page written beside its chart
// picture and shown in the viewer, and the Log Book's entry printed.
#include "SummaryFixture.h"
#include "support/Golden.h"
#include "support/WebWait.h"
#include "core/Paths.h"
#include "core/frmWebView.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

using namespace qv;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;
using qv::test::Evaluate;
using qv::test::WaitFor;

namespace {

// Takes the number behind "Pages:" from pdfinfo's output; a missing or unreadable file gives no
// match and 0.
int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(qv::test::ProgramOutput(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Runs what hangs on a timer at once, without waiting for its interval. It is stopped first, as a
// single-shot timer that ran out would be, and so that it does not fire a second time; the signal
// is called by name because QTimer::timeout is private to QTimer's own class.
void Fire(QTimer* timer)
{
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

// Opens the window at a fixed date, moves a simulated pointer over its charts and prints its
// pages. Because the viewer is modal, what a test checks inside it is handed over as a function
// before the button is clicked. The reports are told from the files already in the folder by a
// list taken in SetUp.
class frmMainSummaryReportTest : public SummaryTest {
protected:
    frmMainSummary* open(Page page)
    {
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        w->txtStartDate->setDate(QDate(2014, 3, 1));
        w->txtEndDate->setDate(QDate(2014, 3, 31));
        w->showPage(page);
        return w;
    }
    // The window on the Summary page after a person showed each page once (a
    // page's controls are made on its first showing), so that every chart is
    // there.
    frmMainSummary* openAfterEveryPage()
    {
        frmMainSummary* w = open(Page::Summary);
        for (Page page : {Page::Nutrition, Page::Cardio, Page::Workouts, Page::WorkoutExercises, Page::WatchesTests,
                          Page::LogBook, Page::Wellness})
            w->showPage(page);
        w->showPage(Page::Summary);
        return w;
    }
    void addCardio(const QString& day, const QString& name, double distance, const QString& duration)
    {
        const qint64 key = addCalendar(day, "Exercise", 300);
        Exec(UserDb(),
             "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, intensity, "
             "calories, avghr, maxhr) VALUES (?, ?, ?, ?, ?, 'km', ?, 5, 300, 140, 170)",
             {user, key, day, name, distance, duration});
    }
    void addWatch(const QString& day, const QString& watch, const QString& value)
    {
        Exec(UserDb(), "INSERT INTO daily_watches (User_ID, \"Date\", Watch, WatchValue) VALUES (?, ?, ?, ?)",
             {user, day, watch, value});
    }
    // Puts `values` into series 1 of a chart shown at 600 x 300.
    static void plot(Chart2D* chart, const QList<double>& values)
    {
        chart->setSeriesCount(1);
        chart->setPointCount(1, int(values.size()));
        for (int i = 0; i < values.size(); ++i) chart->setValue(1, i + 1, values[i]);
        // Point numbers run along X, so the axis ends at the last point. Range, size and refresh()
        // come before pixelOf is asked, since the pixel of a point follows from them.
        chart->setAxisMax(Chart2D::AxisX, double(values.size()));
        chart->setAxisMin(Chart2D::AxisY, 0);
        chart->setAxisMax(Chart2D::AxisY, 10);
        chart->resize(600, 300);
        chart->refresh();
    }
    static QString labelText(const Chart2D* chart)
    {
        const auto* l = chart->label(chart->objectName() == "Graph2" ? "OnBar2" : "OnBar");
        return l ? l->text : QStringLiteral("<none>");
    }
    static void hover(Chart2D* chart, const QPoint& at)
    {
        // Sends the signal the chart gives for a mouse move, so no real pointer is needed.
        emit chart->mouseMoved(at, Qt::NoButton, Qt::NoModifier);
    }
    // Shows the report of the page in front; `inViewer` runs while the
    // viewer shows it.
    void print(frmMainSummary* w, const std::function<void(frmWebView*)>& inViewer = {})
    {
        // The viewer blocks the click until it is closed, so the function has to be registered
        // first and must close it. ReportKind is 3 as long as the viewer shows and back at 0 when
        // the click returns.
        responder().onModal("frmWebView", [inViewer](QDialog* d) {
            EXPECT_EQ(ReportKind, 3);
            if (inViewer) inViewer(static_cast<frmWebView*>(d));
            d->close();
        });
        w->cmdPrintSummary->click();
        EXPECT_EQ(ReportKind, 0);
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files of the reports folder that the program did not ship.
    QStringList reports() const
    {
        QStringList files = QDir(ProgramPath("reports")).entryList(QDir::Files);
        // Goes by name alone: a shipped file written over by a report would not be listed.
        for (const QString& f : shipped) files.removeAll(f);
        return files;
    }
    void SetUp() override
    {
        SummaryTest::SetUp();
        // Has to be taken before a report is written, or that report would count as shipped.
        shipped = QDir(ProgramPath("reports")).entryList(QDir::Files);
    }
    void TearDown() override
    {
        // The printer outlives a test, so a PDF name given to it is cleared for the next one.
        ProgramPrinter()->setOutputFileName(QString());
        SummaryTest::TearDown();
    }
    QStringList shipped;
};

} // namespace

// --- hover labels -------------------------------------------------------------------------

TEST_F(frmMainSummaryReportTest, EachChartShowsThePointWithinFourPixelsRoundedToTwoPlaces)
{
    frmMainSummary* w = openAfterEveryPage();
    for (Chart2D* chart : {w->Graph1, w->Graph4, w->Graph2, w->Graph3, w->Graph7, w->graph6, w->Graph5}) {
        SCOPED_TRACE(chart->objectName().toStdString());
        const Chart2D::FloatingLabel* label = chart->label(chart == w->Graph2 ? "OnBar2" : "OnBar");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "");
        EXPECT_EQ(label->background, QColor(255, 255, 192));
        EXPECT_EQ(label->foreground, QColor(Qt::black));
        EXPECT_EQ(label->fontSize, 8);
        EXPECT_EQ(label->offset, 10);

        hover(chart, QPoint(300, 150));   // a chart without data
        EXPECT_EQ(labelText(chart), "");

        // 0.125 and 0.375 lie exactly halfway between two hundredths and are exact in binary; they
        // show as 0.12 and 0.38, so a half goes to the even digit.
        plot(chart, {0.125, 0.375, 7});
        const QPoint first = chart->pixelOf(1, 1)->toPoint();
        // One pixel outside the reach of four, then just inside it.
        hover(chart, first + QPoint(0, 5));
        EXPECT_EQ(labelText(chart), "");
        hover(chart, first + QPoint(0, 4));
        EXPECT_EQ(labelText(chart), "0.12");
        hover(chart, chart->pixelOf(1, 2)->toPoint() + QPoint(-4, 0));
        EXPECT_EQ(labelText(chart), "0.38");
        hover(chart, chart->pixelOf(1, 3)->toPoint());
        EXPECT_EQ(labelText(chart), "7");
        EXPECT_EQ(chart->label(label->name)->point, 3);
        hover(chart, chart->pixelOf(1, 3)->toPoint() + QPoint(0, 40));   // away: the label stays
        EXPECT_EQ(labelText(chart), "7");
    }
}

TEST_F(frmMainSummaryReportTest, TheLabelsNumberIsInTheSystemsForm)
{
    // The child process runs under the German locale; the parent only checks how it ended.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    frmMainSummary* w = openAfterEveryPage();
    plot(w->graph6, {0.125, 1234.5});
    hover(w->graph6, w->graph6->pixelOf(1, 1)->toPoint());
    EXPECT_EQ(labelText(w->graph6), "0,12");
    hover(w->graph6, w->graph6->pixelOf(1, 2)->toPoint());
    EXPECT_EQ(labelText(w->graph6), "1234,5");
}

TEST_F(frmMainSummaryReportTest, FiveChartsPlaceTheLabelByThePointersX)
{
    frmMainSummary* w = openAfterEveryPage();
    // 120 points on 600 pixels lie at most 5 apart, so a hover between the first and the last has
    // a point within 2.5 pixels, inside the reach of four. Both positions below therefore show a
    // label.
    QList<double> flat(120, 5.0);
    for (Chart2D* chart : {w->Graph4, w->Graph2, w->Graph3, w->graph6, w->Graph5, w->Graph1, w->Graph7}) {
        SCOPED_TRACE(chart->objectName().toStdString());
        plot(chart, flat);
        const QString name = chart == w->Graph2 ? "OnBar2" : "OnBar";
        const int y = chart->pixelOf(1, 1)->toPoint().y();
        // Graph1 and Graph7 have a fixed placement of 16. On the other five it turns from 1 to 2
        // between X 99 and X 100.
        const bool byX = chart != w->Graph1 && chart != w->Graph7;
        hover(chart, QPoint(99, y));
        ASSERT_NE(labelText(chart), "");
        EXPECT_EQ(chart->label(name)->placement, byX ? 1 : 16);
        hover(chart, QPoint(100, y));
        EXPECT_EQ(chart->label(name)->placement, byX ? 2 : 16);
    }
}

TEST_F(frmMainSummaryReportTest, EachTimerEmptiesItsLabels)
{
    frmMainSummary* w = openAfterEveryPage();
    for (QTimer* t : {w->Timer2, w->Timer3, w->Timer4}) {
        EXPECT_EQ(t->interval(), 2000);
        EXPECT_TRUE(t->isSingleShot());
        EXPECT_FALSE(t->isActive());
    }
    const QList<Chart2D*> charts = {w->Graph1, w->Graph4, w->Graph2, w->Graph3, w->Graph7, w->graph6, w->Graph5};
    // Plotted anew each time, so the first point has the value 1 and the label reads "1" before a
    // timer is fired.
    const auto hoverAll = [&] {
        for (Chart2D* c : charts) {
            plot(c, {1, 2});
            hover(c, c->pixelOf(1, 1)->toPoint());
            EXPECT_EQ(labelText(c), "1") << c->objectName().toStdString();
        }
    };
    hoverAll();
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_TRUE(w->Timer3->isActive());
    EXPECT_TRUE(w->Timer4->isActive());
    // Timer2 empties the six "OnBar" labels, the Workouts chart's too, and
    // leaves the Cardio chart's.
    Fire(w->Timer2);
    for (Chart2D* c : charts) EXPECT_EQ(labelText(c), c == w->Graph2 ? "1" : "") << c->objectName().toStdString();
    Fire(w->Timer3);
    EXPECT_EQ(labelText(w->Graph2), "");

    // Timer2 has emptied the Workouts label already, so the labels are filled again to see Timer4
    // at work by itself.
    hoverAll();
    Fire(w->Timer4);   // the Workouts chart's alone
    for (Chart2D* c : charts) EXPECT_EQ(labelText(c), c == w->Graph3 ? "" : "1") << c->objectName().toStdString();
    Fire(w->Timer3);
    EXPECT_EQ(labelText(w->Graph2), "");
}

TEST_F(frmMainSummaryReportTest, HoversWithinTwoSecondsUpdateTheLabelWhichEmptiesTwoSecondsAfterTheFirst)
{
    frmMainSummary* w = openAfterEveryPage();
    Chart2D* chart = w->Graph4;
    plot(chart, {1, 2, 3});
    hover(chart, chart->pixelOf(1, 1)->toPoint());
    EXPECT_EQ(labelText(chart), "1");
    // The first hover starts the two seconds.
    ASSERT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(w->Timer2->interval(), 2000);
    const int left = w->Timer2->remainingTime();
    hover(chart, chart->pixelOf(1, 2)->toPoint());
    EXPECT_EQ(labelText(chart), "2");
    // A later hover leaves the timer running on from the first: it is not
    // started again.
    EXPECT_TRUE(w->Timer2->isActive());
    // A restart would put the remaining time back to 2000. Equal is allowed because both readings
    // can fall within one millisecond.
    EXPECT_LE(w->Timer2->remainingTime(), left);
    Fire(w->Timer2);
    EXPECT_EQ(labelText(chart), "");
    EXPECT_FALSE(w->Timer2->isActive());
}

// --- the report of a page ---------------------------------------------------------------

TEST_F(frmMainSummaryReportTest, TheCardioReportIsItsGoldenPageBesideTheChartsPicture)
{
    // The page is compared with a stored one, so the test runs itself again under a fixed locale
    // that the system's own cannot change.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("C.UTF-8"));
        return;
    }
    CurrentUserName = "runner1";
    addCardio("2014-03-03", "Run", 3.1, "00:30:00");
    // The name has an ampersand and angle brackets, which mean something in HTML, so the stored
    // page also pins how such a name is written.
    addCardio("2014-03-05", "Bike & <Spin>", 12.4, "01:00:00");
    frmMainSummary* w = open(Page::Cardio);
    ASSERT_GT(w->SSCardioTotals->maxRows(), 2);
    const int shownWidth = w->Graph2->width();
    const QString before = ReportPage;
    // ReportPage is a path relative to the program folder and names the page while the viewer is
    // open; it is left that way afterwards.
    print(w, [](frmWebView*) { EXPECT_EQ(ReportPage, "reports/runner1_Cardio.htm"); });
    test::ExpectGolden(contents(ProgramPath("reports/runner1_Cardio.htm")), "summary/runner1_Cardio.htm");
    const QImage picture(ProgramPath("reports/runner1_Cardio.jpg"), "JPG");
    ASSERT_FALSE(picture.isNull());
    // The picture is 667 wide whatever the chart's width on the screen, its height is the chart's,
    // and the chart has its own width again afterwards.
    EXPECT_EQ(picture.width(), 667);
    EXPECT_EQ(picture.height(), w->Graph2->height());
    EXPECT_EQ(w->Graph2->width(), shownWidth);
    EXPECT_EQ(ReportPage, "reports/runner1_Cardio.htm");
    EXPECT_NE(before, ReportPage);

    // A second report replaces the same two files.
    print(w);
    EXPECT_EQ(reports(), QStringList({"runner1_Cardio.htm", "runner1_Cardio.jpg"}));
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryReportTest, NamesStayInTheReportsFolderAndTheViewerShowsThemAsTyped)
{
    addWatch("2014-03-05", "Resting <HR>", "52");
    addWatch("2014-03-06", "Resting <HR>", "");
    struct Case {
        const char* user;
        const char* file;
    };
    // Dots, slashes, angle brackets, the apostrophe and # are dropped from the file name, while
    // letters of other scripts, digits and blanks stay. The caption "Watches / Tests" loses its
    // slash as well, which leaves the two blanks.
    const Case cases[] = {{"../x", "x_Watches  Tests"},
                          {"<b>Al</b>", "bAlb_Watches  Tests"},
                          {"O'Brien #1", "OBrien 1_Watches  Tests"},
                          {"山田", "山田_Watches  Tests"}};
    frmMainSummary* w = open(Page::WatchesTests);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        CurrentUserName = QString::fromUtf8(c.user);
        QString userLine, pictureSrc;
        int tables = 0, cells = 0, pictureWidth = 0;
        print(w, [&](frmWebView* f) {
            // An ASSERT in here leaves the function alone; the variables outside then keep their 0
            // and empty text, so the checks after print() fail as well.
            ASSERT_TRUE(WaitFor([f] {
                return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                       && f->WebBrowser1->url().scheme() == QLatin1String("file");
            }));
            // The page can count as loaded before its pictures do, so the chart, the second image,
            // is waited for separately.
            ASSERT_TRUE(WaitFor([f] { return Evaluate(f->WebBrowser1, "document.images[1].complete").toBool(); }));
            tables = Evaluate(f->WebBrowser1, "document.querySelectorAll('table').length").toInt();
            cells = Evaluate(f->WebBrowser1, "document.querySelectorAll('td.info2').length").toInt();
            userLine = Evaluate(f->WebBrowser1, "document.querySelectorAll('td.workoutName')[1].textContent").toString();
            pictureSrc = Evaluate(f->WebBrowser1, "document.images[1].getAttribute('src')").toString();
            pictureWidth = Evaluate(f->WebBrowser1, "document.images[1].naturalWidth").toInt();
        });
        const QString file = QString::fromUtf8(c.file);
        EXPECT_TRUE(QFile::exists(ProgramPath("reports/" + file + ".htm")));
        EXPECT_TRUE(QFile::exists(ProgramPath("reports/" + file + ".jpg")));
        EXPECT_EQ(tables, 2);
        // 2 rows of 3 columns; the watch without a value keeps its cells.
        EXPECT_EQ(cells, 2 * 3);
        EXPECT_EQ(userLine, " User : " + CurrentUserName);
        // The src is percent-encoded, since the blanks and the letters of 山田 have to become a
        // valid URL that leads back to the file.
        EXPECT_EQ(pictureSrc, QString::fromLatin1(QUrl::toPercentEncoding(file + ".jpg")));
        EXPECT_EQ(pictureWidth, 667);
    }
    EXPECT_EQ(reports().size(), 2 * 4);
    // With the dots and the slash kept, the first user's page would have landed here, one folder
    // up.
    EXPECT_FALSE(QFile::exists(ProgramPath("x_Watches  Tests.htm")));
}

// A user and a tracked value named with 10,000 characters and no blank: the
// title block, the chart and the table keep to the viewer's width, and the
// names are shown whole.
TEST_F(frmMainSummaryReportTest, AVeryLongNameWrapsInsideThePage)
{
    const QString longName(10000, QLatin1Char('N'));
    addWatch("2014-03-05", longName, "52");
    frmMainSummary* w = open(Page::WatchesTests);
    CurrentUserName = longName;
    int viewWidth = 0, pageWidth = 0, titleRight = 0, rangeRight = 0, chartRight = 0, tableRight = 0;
    QString userLine, watchCell;
    print(w, [&](frmWebView* f) {
        ASSERT_TRUE(WaitFor([f] {
            return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                   && f->WebBrowser1->url().scheme() == QLatin1String("file");
        }));
        ASSERT_TRUE(WaitFor([f] { return Evaluate(f->WebBrowser1, "document.images[1].complete").toBool(); }));
        const auto right = [f](const QString& element) {
            return Evaluate(f->WebBrowser1, element + ".getBoundingClientRect().right").toInt();
        };
        // clientWidth is what the viewer can show; scrollWidth grows beyond it as soon as
        // something sticks out to the right.
        viewWidth = Evaluate(f->WebBrowser1, "document.documentElement.clientWidth").toInt();
        pageWidth = Evaluate(f->WebBrowser1, "document.documentElement.scrollWidth").toInt();
        titleRight = right("document.querySelectorAll('td.workoutName')[1]");
        rangeRight = right("document.querySelectorAll('td.workoutName')[2]");
        chartRight = right("document.images[1]");
        tableRight = right("document.querySelectorAll('table')[1]");
        userLine = Evaluate(f->WebBrowser1, "document.querySelectorAll('td.workoutName')[1].textContent").toString();
        watchCell = Evaluate(f->WebBrowser1, "document.querySelectorAll('td.info2')[1].textContent").toString();
    });
    // In a view no wider than the 667-pixel picture, the picture itself could stick out, and the
    // long name would not be what is measured.
    ASSERT_GT(viewWidth, 667);
    EXPECT_LE(pageWidth, viewWidth);
    for (const int edge : {titleRight, rangeRight, chartRight, tableRight}) EXPECT_LE(edge, viewWidth);
    EXPECT_EQ(userLine, " User : " + longName);
    EXPECT_EQ(watchCell, longName + QChar(0x00a0));
}

TEST_F(frmMainSummaryReportTest, AGridOfTenYearsOfRowsWritesAPageTheViewerShows)
{
    frmMainSummary* w = open(Page::WatchesTests);
    CurrentUserName = "Ann";
    // The rows are put straight into the grid, as the report is made from what it shows; 3650 is
    // ten years of 365 days.
    w->SSWatches->setMaxRows(3650);
    for (int r = 1; r <= 3650; ++r) {
        w->SSWatches->setCellText(1, r, QString::number(r));
        w->SSWatches->setCellText(2, r, "Weight");
        w->SSWatches->setCellText(3, r, "180");
    }
    int rows = 0;
    bool gridBelowTitle = false;
    const QString pdf = ProgramPath("ten years.pdf");
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(WaitFor([f] {
            return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                   && f->WebBrowser1->url().scheme() == QLatin1String("file");
        }));
        // The sum runs over as many tables as the grid was split into: 3650 rows and the header
        // make 3651.
        rows = Evaluate(f->WebBrowser1, "Array.from(document.querySelectorAll('table.grid'))"
                                          ".reduce((n, t) => n + t.rows.length, 0)")
                   .toInt();
        // The grid stands below the title block, so its first year is in
        // view and drawn at once.
        gridBelowTitle = Evaluate(f->WebBrowser1, "document.querySelector('div.year').getBoundingClientRect().top >= "
                                                  "document.querySelector('table').getBoundingClientRect().bottom")
                             .toBool();
        // On paper every year is drawn, those never scrolled to as well.
        f->WebBrowser1->printer()->setOutputFormat(QPrinter::PdfFormat);
        f->WebBrowser1->printer()->setOutputFileName(pdf);
        bool printed = false;
        // Printing can go on after the click returns, so the signal is connected before it and
        // waited for, up to two minutes.
        QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool ok) { printed = ok; });
        f->cmdPrint->click();
        ASSERT_TRUE(WaitFor([&] { return printed; }, 120000));
        d->close();
    });
    const QString page = ProgramPath("reports/Ann_Watches  Tests.htm");
    // Accepted in advance, for the print dialog that opens from inside the viewer.
    responder().acceptPrint(true);
    w->cmdPrintSummary->click();
    EXPECT_EQ(rows, 3651);
    EXPECT_TRUE(gridBelowTitle);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(120000));
    const QString printedText = QString::fromUtf8(text.readAllStandardOutput());
    // The first and the last row and two between. The blank asked for in front keeps "1" from
    // being found at the end of 11 or 21.
    for (const char* day : {"1", "366", "2000", "3650"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\s)%1\\s+Weight\\s+180").arg(QLatin1String(day)))
                        .match(printedText)
                        .hasMatch())
            << day;
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(frmMainSummaryReportTest, APageThatCannotBeWrittenIsNamedAndNoViewerShows)
{
    frmMainSummary* w = open(Page::Cardio);
    CurrentUserName = "runner1";
    QDir(ProgramPath("reports")).removeRecursively();
    {
        // A plain file takes the folder's name, so neither the folder nor a page in it can be
        // made. The block closes the file before the report is tried.
        QFile blocker(ProgramPath("reports"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // A known earlier value shows that a failed report leaves ReportPage as it was.
    ReportPage = "reports/earlier.htm";
    responder().answerNext(vbOK);
    w->cmdPrintSummary->click();
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().lastMessage(),
              "The page " + QDir::toNativeSeparators(ProgramPath("reports/runner1_Cardio.htm")) + " could not be written.");
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
    EXPECT_EQ(ReportPage, "reports/earlier.htm");
    // After the failure the kind is 0 and no wait cursor is left, as after a report that worked.
    EXPECT_EQ(ReportKind, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// --- the Log Book ------------------------------------------------------------------------

TEST_F(frmMainSummaryReportTest, TheLogBookEntryPrintsPageByPageOneInchFromTheEdges)
{
    QStringList lines;
    QStringList words;
    // The words differ, from w001a to w110b, so a line lost, doubled or moved between pages shows
    // up when the printed text is compared.
    for (int i = 1; i <= 110; ++i) {
        const QString a = QStringLiteral("w%1a").arg(i, 3, 10, QLatin1Char('0'));
        const QString b = QStringLiteral("w%1b").arg(i, 3, 10, QLatin1Char('0'));
        lines << a + " " + b;
        words << a << b;
    }
    // \par ends a line and \fs24, counted in half points, sets it at 12 points; that makes the 110
    // lines long enough for three pages.
    const QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs24 " + lines.join("\\par\n")
                        + "\\par\n}";
    addCalendar("2014-03-04", "Journal", QVariant(), rtf);
    addCalendar("2014-03-05", "Journal", QVariant(), "{\\rtf1\\ansi }");
    frmMainSummary* w = open(Page::LogBook);
    ASSERT_EQ(w->list1->count(), 2);
    EXPECT_TRUE(w->cmdPrintSummary->isEnabled());
    ReportPage = "reports/earlier.htm";
    const QString pdf = path("logbook.pdf");
    // Goes to a PDF, so pages and words can be read back with pdfinfo and pdftotext.
    ProgramPrinter()->setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter()->setOutputFileName(pdf);

    responder().acceptPrint(false);   // cancelled: nothing printed, nothing said
    w->cmdPrintSummary->click();
    EXPECT_EQ(responder().printDialogsShown(), 1);
    EXPECT_FALSE(QFile::exists(pdf));

    responder().acceptPrint(true);
    w->cmdPrintSummary->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(PdfPages(pdf), 3);
    // Splitting on white space also takes out the form feed pdftotext puts between pages.
    QStringList printed = qv::test::ProgramOutput("pdftotext", {pdf, "-"}).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    EXPECT_EQ(printed, words);
    // The first word's box starts an inch (72 points) from the left and the top.
    const QRegularExpressionMatch first =
        QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"").match(qv::test::ProgramOutput("pdftotext", {"-bbox", pdf, "-"}));
    ASSERT_TRUE(first.hasMatch());
    EXPECT_NEAR(first.captured(1).toDouble(), 72, 1.5);
    EXPECT_NEAR(first.captured(2).toDouble(), 72, 4);

    // An empty entry prints one page.
    w->list1->setCurrentRow(1);
    EXPECT_TRUE(w->RTB->toPlainText().trimmed().isEmpty());
    responder().acceptPrint(true);
    w->cmdPrintSummary->click();
    EXPECT_EQ(PdfPages(pdf), 1);

    // A printer that cannot start is reported in words.
    ProgramPrinter()->setOutputFileName(path("no such folder/logbook.pdf"));
    // The folder in the path does not exist, so the PDF cannot be opened and the printing ends at
    // its start.
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    w->cmdPrintSummary->click();
    EXPECT_EQ(responder().lastMessage(), "The log book could not be printed: the printer could not be started.");

    EXPECT_EQ(ReportPage, "reports/earlier.htm");
    // The Log Book goes straight to the printer, without a page in the reports folder and without
    // the viewer.
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
}
