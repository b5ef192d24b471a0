/*
 * Drives the web page window as its callers do and checks what a person would see: the address it
 * opens, the page's text and title, prints, saved copies and messages. The browser tests write a
 * page to disk or set up a local site, queue the answers to coming dialogs, register a handler for
 * the modal form and then call WebViewRequest. The handler runs while the form is open and must
 * close it for the request to return. Results it collects in local variables are checked after
 * that. Handlers and answers therefore have to be in place before the request.
 */
#include "core/Ini.h"
#include "core/WebSite.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/HtmlViewer.h"
#include "platform/Twips.h"
#include "support/FileSizeLimit.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "support/WebWait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstring>

using namespace qv;
using qv::test::LoopbackSite;
using qv::test::QvTest;
using qv::test::InTestChild;
using qv::test::RunTestOnScreen;

namespace {

using qv::test::WaitFor;

class WebViewTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    // Writes a page under the program folder.
    QString writePage(const QString& relative, const QByteArray& html)
    {
        const QString file = path(relative);
        // Opening a file for writing does not create its folder, so the folder is made first. The
        // file is flushed and closed when f leaves scope, so the page is complete on disk by the
        // time a caller requests it.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
        return file;
    }
    // A long page: 3000 copies of `row`, each with its number in place of %1.
    void writeLongPage(const QString& relative, const QString& row)
    {
        // QString::arg fills the lowest numbered marker, so a row needs its %1. The numbers run
        // from 1 to 3000, which lets a test look for row 3000 as proof that the end of the page
        // was reached.
        QString html = "<html><body>";
        for (int i = 1; i <= 3000; ++i) html += row.arg(i);
        writePage(relative, (html + "</body></html>").toUtf8());
    }
    // The viewer's Print, into a PDF file.
    static void printToPdf(frmWebView* f, const QString& pdf)
    {
        // Format and file name are set before the click, because the print starts from it. The
        // caller must already have queued the answer to the print dialog with acceptPrint.
        f->WebBrowser1->printer()->setOutputFormat(QPrinter::PdfFormat);
        f->WebBrowser1->printer()->setOutputFileName(pdf);
        f->cmdPrint->click();
    }
    // Waits until the viewer has navigated and its page has loaded.
    static bool loaded(frmWebView* f)
    {
        // All of these must hold at the same moment. The check for the about scheme keeps a viewer
        // that still shows its blank page from passing as loaded. After WaitFor's default of 30
        // seconds the result is false.
        return WaitFor([f] { return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                                    && f->WebBrowser1->url().scheme() != QLatin1String("about"); });
    }
    // Runs a script in the program's own world (page scripts may be off).
    static QVariant evaluate(HtmlViewer* v, const QString& script) { return qv::test::Evaluate(v, script); }

    // Each part shows one thing: the style rule gives a computed colour to ask for, the checked
    // box a state, and the script would change the title from "Shopping list" to "scripts ran" if
    // it were allowed to run.
    static constexpr const char* Report =
        "<html><head><meta charset='utf-8'><title>Shopping list</title>"
        "<style>p { color: rgb(200, 0, 0); }</style></head><body>"
        "<p>Weekly shopping list</p><input type='checkbox' id='milk' checked> Milk"
        "<script>document.title = 'scripts ran';</script></body></html>";
};

TEST_F(WebViewTest, TargetsOfTheRequests)
{
    const QString base = DefaultWebSite;
    struct Case { const char* mode; const char* page; QString url; };
    // With an empty page the mode selects a path on the web site. With a page the result is a
    // local file whatever the mode says, as "foods" and "42" show, and backslashes in the page
    // come out as slashes.
    const Case cases[] = {
        {"Foods", "", base + "/exchange/php/foods/map.php"},
        {"Recipes", "", base + "/exchange/php/recipeBook.php"},
        {"Strength", "", base + "/exchange/php/workouts.php"},
        {"StrengthExercises", "", base + "/exchange/php/exercises.php"},
        {"TrainingPlans", "", base + "/exchange/php/trainingPlans.php"},
        {"foods", "reports/a.htm", QUrl::fromLocalFile(path("reports/a.htm")).toString()},
        {"Shop", "reports\\My List.htm", QUrl::fromLocalFile(path("reports/My List.htm")).toString()},
        {"42", "help\\helpfile.htm", QUrl::fromLocalFile(path("help/helpfile.htm")).toString()},
        {"", "reports/100% #1?.htm", QUrl::fromLocalFile(path("reports/100% #1?.htm")).toString()},
    };
    for (const Case& c : cases) EXPECT_EQ(WebViewTarget(c.mode, c.page).toString(), c.url) << c.mode;
    // The characters %, # and ? have a meaning of their own in a URL. Were the # not encoded, the
    // path would end before "#1?.htm" and the rest would be a fragment, so the way back to a file
    // path is checked too.
    EXPECT_EQ(WebViewTarget("", "reports/100% #1?.htm").toLocalFile(), path("reports/100% #1?.htm"));
}

TEST_F(WebViewTest, WebSiteAddressSetting)
{
    struct Case { const char* setting; const char* address; };
    // Accepted addresses lose surrounding blanks and a trailing slash but keep a port or a path.
    // An empty setting, a scheme such as ftp or file, a missing scheme, a user name with password
    // and a query each give the default site.
    for (const Case c : {Case{"", DefaultWebSite}, Case{"https://example.org/", "https://example.org"},
                         Case{" http://10.0.0.2:8080 ", "http://10.0.0.2:8080"},
                         Case{"https://example.org/qv", "https://example.org/qv"},
                         Case{"ftp://example.org", DefaultWebSite}, Case{"file:///etc", DefaultWebSite},
                         Case{"example.org", DefaultWebSite}, Case{"https://u:p@example.org", DefaultWebSite},
                         Case{"https://example.org/?q=1", DefaultWebSite}}) {
        WriteIni("Online", "WebSite", c.setting);
        EXPECT_EQ(WebSiteAddress(), c.address) << c.setting;
    }
    // The loop ends on a setting that is turned down, so a good address has to be written again
    // before a path is joined to it.
    WriteIni("Online", "WebSite", "https://example.org");
    EXPECT_EQ(WebSiteUrl("/index.php/info/contact-us").toString(), "https://example.org/index.php/info/contact-us");
}

TEST_F(WebViewTest, LocalPageShowsWithoutScriptsAndTheHandOverIsKept)
{
    const QString file = writePage("reports/Shopping List 2026.htm", Report);
    bool checked = false;
    QString title, caption, colour, url;
    bool cursorDuringLoad = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        EXPECT_EQ(f->windowTitle(), "Print Preview");
        // Waiting for the navigation to begin puts the cursor check inside the load. Sampled
        // earlier, it could miss the wait cursor; sampled after loaded(), the cursor may be gone.
        EXPECT_TRUE(WaitFor([f] { return f->isNavigating(); }));
        // overrideCursor() returns null when no override is set, so the pointer is tested before
        // its shape is read.
        cursorDuringLoad = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        ASSERT_TRUE(loaded(f));
        caption = f->windowTitle();
        url = f->WebBrowser1->url().toLocalFile();
        title = f->WebBrowser1->title();
        checked = evaluate(f->WebBrowser1, "document.getElementById('milk').checked").toBool();
        colour = evaluate(f->WebBrowser1, "getComputedStyle(document.querySelector('p')).color").toString();
        d->close();
    });
    WebViewRequest("Shop", "reports\\Shopping List 2026.htm");
    EXPECT_EQ(url, file);
    EXPECT_EQ(caption, "Web Browser");
    EXPECT_TRUE(cursorDuringLoad);
    // Override cursors form a stack in Qt, so null here means that each one set during the load
    // was also taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(title, "Shopping list");   // the page's script did not run
    EXPECT_TRUE(checked);
    EXPECT_EQ(colour, "rgb(200, 0, 0)");  // its style sheet applies
    EXPECT_EQ(DialogText, "");
    // The request's text is kept as it was passed, backslashes included, although the address
    // opened from it has slashes.
    EXPECT_EQ(ReportPage, "reports\\Shopping List 2026.htm");
    // Events are run first so that work posted by closing the form is done before the form is
    // looked up.
    processEvents();
    EXPECT_FALSE(IsLoaded<frmWebView>());
}

TEST_F(WebViewTest, CheckBoxIsRendered)
{
    // Absolute positions and a zero margin put the boxes at known places: x from 10 and from 100,
    // y from 10, each 40 by 40. The pixel count below relies on these numbers and on one image
    // pixel for each page pixel.
    writePage("reports/boxes.htm",
              "<html><body style='margin:0;background:#fff'>"
              "<input type='checkbox' checked style='position:absolute;left:10px;top:10px;width:40px;height:40px'>"
              "<input type='checkbox' style='position:absolute;left:100px;top:10px;width:40px;height:40px'>"
              "</body></html>");
    QImage shot;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        // Let the compositor paint the loaded page.
        WaitFor([] { return false; }, 500);
        // The picture has to be taken here, while the form is still open and painted.
        shot = f->WebBrowser1->grab().toImage();
        d->close();
    });
    WebViewRequest("", "reports/boxes.htm");
    ASSERT_FALSE(shot.isNull());
    shot.save(path("boxes.png"));
    // Counts the pixels darker than grey 160 in one box's square, at most 40 x 40 = 1600. For left
    // = 10 it reads x 10 to 49 and y 10 to 49.
    const auto darkPixels = [&shot](int left) {
        int dark = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = left; x < left + 40; ++x)
                if (qGray(shot.pixel(x, y)) < 160) ++dark;
        return dark;
    };
    // The checked box carries a filled mark; the empty one only its border.
    EXPECT_GT(darkPixels(10), darkPixels(100) + 100);
    // Without this check a page that drew no empty box at all would pass the comparison above,
    // with 0 as the smaller count.
    EXPECT_GT(darkPixels(100), 0);
}

TEST_F(WebViewTest, ExchangeModeOpensTheSitePageWithScriptsAndLocalPagesFetchNothing)
{
    LoopbackSite site;
    site.setPage("/exchange/php/foods/map.php",
                 "<html><head><title>Exchange</title></head><body><p id='p'>Foods to share</p>"
                 "<script>document.title = 'Exchange ' + 'scripted';</script></body></html>");
    // The address of the exchange page is built from this setting, so it must name the loopback
    // site before the request is made.
    WriteIni("Online", "WebSite", site.base());
    QString title, text;
    bool local = true;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        title = f->WebBrowser1->title();
        local = f->WebBrowser1->isLocal();
        text = evaluate(f->WebBrowser1, "document.getElementById('p').textContent").toString();
        d->close();
    });
    WebViewRequest("Foods");
    // value(0) gives an empty string when the site saw no request, so that case fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(site.requests.value(0), "/exchange/php/foods/map.php");
    // The markup alone gives the title "Exchange". The longer one exists only after the page's
    // script has joined its two parts.
    EXPECT_EQ(title, "Exchange scripted");
    EXPECT_EQ(text, "Foods to share");
    EXPECT_FALSE(local);
    EXPECT_EQ(DialogText, "");

    // A local page reaches nothing on the network.
    site.requests.clear();
    // The page refers to the site in three ways, by a style sheet, an image and a frame. Any of
    // them being fetched would leave an entry in site.requests.
    writePage("reports/remote.htm",
              ("<html><head><link rel='stylesheet' href='" + site.base() + "/style.css'></head><body>"
               "<img src='" + site.base() + "/pixel.png'><iframe src='" + site.base() + "/frame'></iframe>"
               "</body></html>").toUtf8());
    responder().onModal("frmWebView", [&](QDialog* d) {
        ASSERT_TRUE(loaded(static_cast<frmWebView*>(d)));
        // The condition never holds, so this just runs the event loop for 300 ms and gives a late
        // request time to arrive before the list is checked.
        WaitFor([] { return false; }, 300);
        d->close();
    });
    WebViewRequest("", "reports/remote.htm");
    EXPECT_TRUE(site.requests.isEmpty()) << site.requests.join(", ").toStdString();
}

TEST_F(WebViewTest, PrintWritesThePageAndACancelPrintsNothing)
{
    writePage("reports/sheet.htm", "<html><body><h1>Training plan sheet</h1><p>Week one: easy runs</p></body></html>");
    const QString pdf = path("sheet.pdf");
    // The answers are used in the order they are queued: the first print dialog is cancelled, the
    // second accepted.
    responder().acceptPrint(false);
    responder().acceptPrint(true);
    bool finished = false, ok = false, stillOpen = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        // Connected before the first click, so that a print started in spite of the cancel would
        // be noticed as well. The captured locals outlive the form because WebViewRequest returns
        // before they leave scope.
        QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool success) {
            finished = true;
            ok = success;
        });
        f->WebBrowser1->printer()->setOutputFormat(QPrinter::PdfFormat);
        f->WebBrowser1->printer()->setOutputFileName(pdf);
        f->cmdPrint->click();          // cancelled
        // Prints finish through the event loop, so it is run for 200 ms before concluding that
        // nothing was printed.
        WaitFor([] { return false; }, 200);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(QFile::exists(pdf));
        stillOpen = f->isVisible();
        f->cmdPrint->click();          // printed
        EXPECT_TRUE(WaitFor([&] { return finished; }));
        d->close();
    });
    WebViewRequest("", "reports/sheet.htm");
    // The cancelled dialog counts too, which shows that the first click did reach the print
    // dialog.
    EXPECT_EQ(responder().printDialogsShown(), 2);
    EXPECT_TRUE(stillOpen);
    ASSERT_TRUE(ok);
    QProcess text;
    // The "-" sends the extracted text to standard output. The pdftotext program must be
    // installed; if it cannot start, waitForFinished returns false and the test fails there.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Training plan sheet")) << content.toStdString();
    EXPECT_TRUE(content.contains("Week one: easy runs"));
}

// A print the engine could not make (its file cannot be written): a message,
// never a print that seems done.
TEST_F(WebViewTest, APrintThatFailsIsAMessage)
{
    writePage("reports/sheet.htm", "<html><body><h1>Training plan sheet</h1></body></html>");
    // The folder is deliberately not created, so the file cannot be opened for writing.
    const QString pdf = path("no such folder/sheet.pdf");
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        printToPdf(f, pdf);
        // The wait is for the message itself, since that is what the test is about. Its answer was
        // queued above, before the print began.
        EXPECT_TRUE(WaitFor([&] { return !responder().messages().isEmpty(); }));
        EXPECT_FALSE(f->WebBrowser1->isPrinting());
        d->close();
    });
    WebViewRequest("", "reports/sheet.htm");
    EXPECT_EQ(responder().lastMessage(), "The page was not printed: the print engine reported a failure.");
    EXPECT_FALSE(QFile::exists(pdf));
}

// A page printed to a PDF file the disk does not take whole (/dev/full stands
// for a full disk; a limit on the file's size, for one that fills partway):
// the message names the file and the reason, as every print's does, and what
// was written of it is not left behind.
TEST_F(WebViewTest, APdfFileTheDiskDoesNotTakeWholeIsSaidAndNotLeft)
{
    writeLongPage("reports/long.htm", "<p>Paragraph %1 of the long report</p>");
    struct Case { QString file; QString why; rlim_t room; };
    // The first case has no size limit, as /dev/full itself refuses the data. In the second, the
    // file may grow to 8192 bytes, which the 3000 paragraphs exceed, and the system then reports
    // EFBIG.
    const Case cases[] = {
        {"/dev/full", "the file /dev/full was not written whole (the disk is full)", RLIM_INFINITY},
        {path("cut.pdf"), "the file " + path("cut.pdf") + " was not written whole (" + std::strerror(EFBIG) + ")", 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        responder().acceptPrint(true);
        responder().answerNext(vbOK);
        responder().onModal("frmWebView", [&](QDialog* d) {
            auto* f = static_cast<frmWebView*>(d);
            ASSERT_TRUE(loaded(f));
            bool finished = false;
            QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool) { finished = true; });
            // The limit has to stay in force until printFinished, because the file is written
            // while the event loop runs and not within the click.
            qv::test::WithRoomToWrite(c.room, [&] {
                printToPdf(f, c.file);
                EXPECT_TRUE(WaitFor([&] { return finished; }, 60000));
            });
            d->close();
        });
        WebViewRequest("", "reports/long.htm");
        EXPECT_EQ(responder().lastMessage(), "The page was not printed: " + c.why + ".");
        // /dev/full is a device that exists before and after the print, so only the ordinary file
        // can be checked for removal.
        if (c.file != "/dev/full") {
            EXPECT_FALSE(QFile::exists(c.file)) << "the cut file is not left behind";
        }
    }
}

TEST_F(WebViewTest, ClosingWhileItPrintsFinishesThePrintFirst)
{
    writeLongPage("reports/long.htm", "<p>Paragraph %1 of the long report</p>");
    const QString pdf = path("long.pdf");
    responder().acceptPrint(true);
    bool finished = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool) { finished = true; });
        printToPdf(f, pdf);
        // Makes sure the print is still running when the form is closed; with a print already
        // over, the test would show nothing.
        ASSERT_TRUE(f->WebBrowser1->isPrinting());
        d->close();   // at once, while the engine prints
    });
    WebViewRequest("", "reports/long.htm");
    // Read right after the request returns, with no waiting in between, so the print must have
    // ended before the closed form let go.
    EXPECT_TRUE(finished);
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Paragraph 3000 of the long report"));
}

TEST_F(WebViewTest, APrintSaysItIsRunningAndASecondPrintIsRefused)
{
    writeLongPage("reports/year.htm", "<table><tr><td>Day %1</td><td>1.5 cup</td></tr></table>");
    const QString pdf = path("year.pdf");
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    bool finished = false, shownWhilePrinting = false, hiddenAfter = false, hiddenBefore = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        // A QProgressBar whose minimum equals its maximum shows no percentage, only movement. A
        // missing or hidden bar counts as not busy, which is what is expected before and after the
        // print.
        const auto busy = [f] {
            auto* bar = f->findChild<QProgressBar*>();
            return bar && bar->isVisible() && bar->minimum() == bar->maximum();   // a busy bar
        };
        hiddenBefore = !busy();
        QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool) { finished = true; });
        printToPdf(f, pdf);
        ASSERT_TRUE(f->WebBrowser1->isPrinting());
        shownWhilePrinting = busy();
        // The refusal is a message box, answered by the vbOK queued above. Only one print answer
        // was queued, for the first click.
        f->cmdPrint->click();   // while it prints: a message, no second print dialog
        EXPECT_TRUE(WaitFor([&] { return finished; }, 120000));
        hiddenAfter = !busy();
        d->close();
    });
    WebViewRequest("", "reports/year.htm");
    EXPECT_TRUE(hiddenBefore);
    EXPECT_TRUE(shownWhilePrinting);
    EXPECT_TRUE(hiddenAfter);
    EXPECT_EQ(responder().printDialogsShown(), 1);
    // The whole list is compared, so the refusal must be the only message and the first print must
    // end without one.
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"This page is still printing. Print it again when that print has finished."});
    EXPECT_TRUE(qv::test::ProgramOutput("pdftotext", {pdf, "-"}).contains("Day 3000"));
}

TEST_F(WebViewTest, SaveWritesACopyAndACancelWritesNothing)
{
    const QByteArray page = "<html><body><p>Recipe card: Lentil soup</p></body></html>";
    writePage("reports/Lentil soup.htm", page);
    const QString copy = path("saved/Lentil copy.htm");
    QDir().mkpath(path("saved"));
    // An empty name stands for a cancelled file dialog. The second name is used by the next click
    // on Save.
    responder().chooseFile("");
    responder().chooseFile(copy);
    int saves = 0;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        // A good save adds 1 and a failed one 100, so the total of 2 checked at the end means two
        // good saves and no failure. One of each would give 101.
        QObject::connect(f->WebBrowser1, &HtmlViewer::saveFinished, [&](bool ok) { saves += ok ? 1 : 100; });
        f->cmdSave->click();   // cancelled
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(f->isVisible());
        f->cmdSave->click();
        EXPECT_TRUE(WaitFor([&] { return saves > 0; }));
        // A page the view made itself is saved from its document.
        bool made = false;
        QObject::connect(f->WebBrowser1, &HtmlViewer::loadFinished, [&] { made = true; });
        // setHtml loads asynchronously, so the save waits for loadFinished; clicked at once, it
        // could still take the earlier page.
        f->WebBrowser1->setHtml("<html><body><p>Made here</p></body></html>");
        EXPECT_TRUE(WaitFor([&] { return made; }));
        responder().chooseFile(path("saved/made.htm"));
        f->cmdSave->click();
        EXPECT_TRUE(WaitFor([&] { return saves > 1; }));
        d->close();
    });
    WebViewRequest("", "reports/Lentil soup.htm");
    EXPECT_EQ(saves, 2);
    // Three dialogs: the cancelled one, the one for the copy and the one for the page made here.
    // Index 1 is the copy's, which proposes the name of the page's own file.
    ASSERT_EQ(responder().fileDialogs().size(), 3);
    EXPECT_EQ(responder().fileDialogs().at(1).kind, FileDialogRequest::Save);
    EXPECT_EQ(responder().fileDialogs().at(1).fileName, "Lentil soup.htm");
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A page that came from a file must be copied byte for byte. The page made in the viewer is
    // written out from its document, so only its text is looked for.
    EXPECT_EQ(saved.readAll(), page);
    QFile made(path("saved/made.htm"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll().contains("Made here"));
}

TEST_F(WebViewTest, BrowserFollowsTheWindowSize)
{
    // On a screen that holds the design whole, the window lays its controls
    // out at its own size, however small a person makes it.
    if (!InTestChild()) {
        // The test starts itself again in a child process with a screen of this size. The child
        // takes the other branch and does the checks, while the parent only reports whether it
        // passed.
        EXPECT_TRUE(RunTestOnScreen(QSize(1920, 1200), path(QStringLiteral("screen.json"))));
        return;
    }
    auto* f = DefaultInstance<frmWebView>();
    f->Show();
    // The browser leaves 300 twips across and 500 down for the buttons.
    const auto browser = [](int width, int height) {
        // At 15 twips a pixel, for example, a 600 x 400 window is 9000 x 6000 twips. Less the
        // margins that is 8700 x 5500, so the browser is 580 x 367 pixels.
        return QSize(qRound((PixelsToTwipsX(width) - 300) / TwipsPerPixelX()),
                     qRound((PixelsToTwipsY(height) - 500) / TwipsPerPixelY()));
    };
    f->resize(600, 400);
    EXPECT_EQ(f->WebBrowser1->size(), browser(600, 400));
    // At 15 twips a pixel, 6 pixels are 90 twips, under the limit of 100. The browser keeps the
    // width it had at 600 while its height follows the window to 300, so the two directions are
    // handled separately.
    f->resize(6, 300);   // under 100 twips wide: the width stays
    EXPECT_EQ(f->WebBrowser1->size(), QSize(browser(600, 400).width(), browser(600, 300).height()));
    // The same rule the other way: 5 pixels are 75 twips, so the height stays as it was at 300 and
    // the width follows.
    f->resize(300, 5);
    EXPECT_EQ(f->WebBrowser1->size(), QSize(browser(300, 300).width(), browser(600, 300).height()));
}

TEST_F(WebViewTest, RequestWhileTheHelpFileIsOpenGetsItsOwnWindow)
{
    writePage("help/helpfile.htm", "<html><head><title>Help</title></head><body>Help</body></html>");
    writePage("help/glossary.htm", "<html><head><title>Glossary</title></head><body>Terms</body></html>");
    writePage("reports/plan.htm", "<html><head><title>Plan</title></head><body>Plan</body></html>");
    // ShowWebView is given no page, so the page to open is set here first. With false it returns
    // while the window stays open, which lets the test go on beside it.
    ReportPage = "help\\helpfile.htm";
    ShowWebView(false);
    frmWebView* help = ExistingInstance<frmWebView>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(loaded(help));
    EXPECT_EQ(help->WebBrowser1->title(), "Help");

    frmWebView* second = nullptr;
    QString title;
    responder().onModal("frmWebView", [&](QDialog* d) {
        second = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(second));
        title = second->WebBrowser1->title();
        d->close();
    });
    WebViewRequest("", "reports/plan.htm");
    EXPECT_NE(second, help);
    EXPECT_EQ(title, "Plan");
    EXPECT_EQ(DialogText, "");
    processEvents();
    // The modal window must not have taken the help window's place as the form's existing
    // instance, nor have closed it or changed its page.
    ASSERT_EQ(ExistingInstance<frmWebView>(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->WebBrowser1->title(), "Help");

    // Another page shown beside the main window takes the open window.
    WebViewRequest("", "help\\glossary.htm", false);
    // Passing false makes the request return before the page has loaded, so the new title is
    // waited for. The same window showing it proves that no other was opened.
    EXPECT_TRUE(WaitFor([help] { return help->WebBrowser1->title() == "Glossary"; }));
    EXPECT_EQ(ExistingInstance<frmWebView>(), help);
    help->close();
    processEvents();
    EXPECT_FALSE(IsLoaded<frmWebView>());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WebViewTest, MissingPageShowsTheBrowsersErrorWithoutAMessage)
{
    // Starts as true so that the check after the request fails if the handler never ran.
    bool navigating = true;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        // Asks less than loaded(): only that the navigation has ended, with nothing required of
        // the address, since no page was written for this request.
        EXPECT_TRUE(WaitFor([f] { return !f->Timer1->isActive() && !f->isNavigating(); }));
        navigating = f->isNavigating();
        d->close();
    });
    WebViewRequest("", "reports/none such.htm");
    EXPECT_FALSE(navigating);
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

// The reviewed weigh-in page as the viewer builds it: its sections are tables
// the browser finds, its pictures file addresses, its escaped texts plain.
TEST_F(WebViewTest, TheWeighInPageLoadsWithItsTablesAndPictures)
{
    QFile golden(qv::test::TestDataDir() + "/bodyweight/weighin_full.htm");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    writePage("reports/Weigh In_weighin.htm", golden.readAll());
    QString headers, pictures, diet, name;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        // Joining the cells with "|" checks their number and order along with their texts in a
        // single comparison.
        headers = evaluate(f->WebBrowser1, "Array.from(document.querySelectorAll('td.headerRow'))"
                                           ".map(c => c.textContent).join('|')").toString();
        // getAttribute gives each source as it is written in the page, so the relative
        // "weigh_in.jpg" is not turned into a full address.
        pictures = evaluate(f->WebBrowser1, "Array.from(document.images).map(i => i.getAttribute('src')).join('|')")
                       .toString();
        // "Diet" is also the text of a header cell, so the search skips cells with a class.
        // nextSibling then gives the value only if no white space stands between the two cells in
        // the markup.
        diet = evaluate(f->WebBrowser1, "Array.from(document.querySelectorAll('td'))"
                                        ".find(c => c.textContent === 'Diet' && !c.className).nextSibling.textContent")
                   .toString();
        name = evaluate(f->WebBrowser1, "document.querySelector('table td:nth-child(2)').textContent").toString();
        d->close();
    });
    WebViewRequest("", "reports/Weigh In_weighin.htm");
    EXPECT_EQ(headers, "Conditioning|Diet|Measurements - in.|Left|Goal|Right|Goal");
    EXPECT_EQ(pictures, "weigh_in.jpg|file:///home/p/images/front.jpg|file:///home/p/images/A&B.jpg");
    EXPECT_EQ(diet, "A&B");
    // The "<b>" arrives as text. Had it not been escaped in the page, the browser would have read
    // it as a tag and textContent would lack it.
    EXPECT_EQ(name, "O'Neil <b>");
}

// The reviewed recipe card as the viewer builds it: the instructions'
// formatting is markup the browser finds, the photo's source lies in
// recipes/ beside reports/.
TEST_F(WebViewTest, TheRecipeCardLoadsWithItsFormattedInstructionsAndPhoto)
{
    QFile golden(qv::test::TestDataDir() + "/recipes/book_card.htm");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    writePage("reports/ABC x_recipe.htm", golden.readAll());
    QString bold, photo, title;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        ASSERT_TRUE(loaded(f));
        bold = evaluate(f->WebBrowser1, "document.querySelector('td.info b').textContent").toString();
        // Unlike getAttribute, src gives the address resolved against the page's own. The
        // comparison below therefore shows that the link leads out of reports/ to recipes/pie.jpg
        // in the program folder.
        photo = evaluate(f->WebBrowser1, "document.images[0].src").toString();
        title = evaluate(f->WebBrowser1, "document.title").toString();
        d->close();
    });
    WebViewRequest("", "reports/ABC x_recipe.htm");
    EXPECT_EQ(bold, "Mix");
    EXPECT_EQ(photo, QUrl::fromLocalFile(path("recipes/pie.jpg")).toString());
    // The doubled backslash is a single one in the title. The slash, the backslash and the angle
    // brackets must all come through as plain characters.
    EXPECT_EQ(title, "A/B\\C <x>");
}
