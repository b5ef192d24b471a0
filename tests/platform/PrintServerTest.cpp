#include "platform/CalendarControl.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/LockWait.h"
#include "platform/PrintServer.h"
#include "support/FileSizeLimit.h"
#include "support/PlatformTest.h"
#include "support/PrintPreview.h"
#include "support/ScriptServer.h"
#include "support/TestApart.h"
#include "support/WaitBoxWatch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace qv;
using qv::test::RunApart;
using qv::test::RunningApart;
using qv::test::ScriptServer;

namespace {

// Each test runs apart, its print client pointed at the stand-in print
// server (tests/support/print_server.py) in the mode given: the program
// printer is made once per process, and the print client reads its server
// once per thread.
class PrintServerTest : public qv::test::PlatformTest {
protected:
    // In the test's process: starts the server and runs the test apart
    // (false). In the child: true, with the server's "127.0.0.1:<port>".
    bool withServer(const char* mode, int limitMs = 60000)
    {
        if (RunningApart()) {
            server = qEnvironmentVariable("CUPS_SERVER");
            return true;
        }
        ScriptServer stand(QStringLiteral("print_server.py"), {QString::fromLatin1(mode)}, "the print server");
        QProcessEnvironment env;
        env.insert(QStringLiteral("CUPS_SERVER"), stand.host());
        RunApart({}, env, limitMs);
        return false;
    }
    QString server;
};

// Printer Setup while the print server takes the connection and never
// answers: the wait ends at its limit, the window's events are handled
// meanwhile, the message names the server, and a PDF file is offered.
TEST_F(PrintServerTest, AServerThatDoesNotAnswerIsNamedAndAPdfFileIsOffered)
{
    if (!withServer("silent")) return;
    QElapsedTimer clock;
    clock.start();
    qint64 tick = -1;   // when a timer of the window's thread fired
    QTimer::singleShot(300, [&] { tick = clock.elapsed(); });
    responder().answerNext(vbOK);
    responder().acceptPrint(false);
    ShowPrintDialog(ProgramPrinter(), QStringLiteral("Printer Setup"));
    EXPECT_LT(clock.elapsed(), PrintServerLimitMs + 3000);
    EXPECT_GE(tick, 0) << "the events waited for the print server";
    EXPECT_LT(tick, 2000);
    EXPECT_EQ(responder().lastMessage(), "The printers cannot be listed: the print server " + server
                                             + " does not answer. You can print to a PDF file.");
    EXPECT_EQ(ProgramPrinter()->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(responder().printDialogsShown(), 1);
}

// A printer stopped for want of paper: the print ends before anything is
// sent, with a message that names the printer, its state and its reason.
TEST_F(PrintServerTest, APrinterThatTakesNoJobIsNamedBeforeAnythingIsSent)
{
    if (!withServer("refusing")) return;
    QPrinter* printer = ProgramPrinter();
    ASSERT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    ASSERT_EQ(printer->printerName(), "Office");
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    EXPECT_FALSE(ChoosePrinter(printer, QStringLiteral("Print")));
    EXPECT_EQ(responder().lastMessage(),
              "The printer Office does not accept jobs (it is stopped: Out of paper). Nothing was printed.");
    EXPECT_EQ(responder().messages().back().title, "Message") << "as every other print failure";
}

// The calendar printed from its preview to a printer whose server refuses
// the job: a message says so, never a print that seems done.
TEST_F(PrintServerTest, ACalendarJobTheServerRefusesIsAMessage)
{
    if (!withServer("failing")) return;
    auto cal = std::make_unique<CalendarControl>();
    cal->resize(800, 600);
    ASSERT_EQ(ProgramPrinter()->printerName(), "Office");
    responder().acceptPrint(true);
    ASSERT_TRUE(cal->printPageSetup());
    // The preview's Print asks for the printer once more: it is taken as it
    // stands.
    responder().acceptPrint(true);
    responder().onModal("QPrintPreviewDialog", qv::test::PrintFromPreview);
    responder().answerNext(vbOK);
    cal->printPreview(true, 0, 0, 15000, 12000);
    EXPECT_EQ(responder().lastMessage(),
              "The calendar was not printed: the print server refused the job (Out of paper).");
}

// A job the print server reads and never answers: the window's events are
// handled while it waits, the wait shows after about a second, and the job is
// left at its limit, named in words, or at once when the program is asked to
// end (a signal's answer ends every wait as its Cancel does).
TEST_F(PrintServerTest, AJobTheServerNeverAnswersIsLeftAtItsLimitOrTheProgramsEnd)
{
    if (!withServer("holding")) return;
    QPrinter* printer = ProgramPrinter();
    ASSERT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    const QString pdf = path("job.pdf");
    {
        QPrinter pages(QPrinter::HighResolution);
        pages.setOutputFormat(QPrinter::PdfFormat);
        pages.setOutputFileName(pdf);
        QPainter painter(&pages);
        painter.drawText(100, 100, QStringLiteral("Ran five miles"));
    }
    struct Case { const char* name; bool ended; qint64 within; };
    for (const Case c : {Case{"the limit", false, 4500}, Case{"the program's end", true, 2500}}) {
        SCOPED_TRACE(c.name);
        qv::test::WaitBoxWatch person(nullptr, "printWait");
        if (c.ended) QTimer::singleShot(1500, [] { CancelLockWaits(); });
        QElapsedTimer clock;
        clock.start();
        const PrintJobEnd end = SendPdfToPrinter(printer, pdf, QStringLiteral("Journal"), 3000);
        EXPECT_LT(clock.elapsed(), c.within);
        EXPECT_EQ(end.cancelled, c.ended);
        EXPECT_EQ(end.failure, c.ended ? QString() : QStringLiteral("the print server did not answer within 3 seconds"));
        EXPECT_GE(person.firstTick(), 0);
        EXPECT_LT(person.firstTick(), 500) << "the events waited for the print server";
        EXPECT_EQ(person.boxes(), 1);
        EXPECT_GE(person.boxAt(), 800);
        EXPECT_LT(person.boxAt(), 1500);
        EXPECT_EQ(qv::test::WaitBoxWatch::waitBox(QLatin1String("printWait")), nullptr) << "the box went with the wait";
    }
    EXPECT_TRUE(responder().messages().isEmpty());
}

// A print to a PDF file that the file system does not take whole (/dev/full
// stands for a full disk: every write fails with "no space left"): the door
// and the calendar's preview say so, naming the file and the reason; a file
// written whole is a print that went.
TEST_F(PrintServerTest, APdfFileNotWrittenWholeIsAMessageNamingTheFileAndTheReason)
{
    QPrinter* printer = ProgramPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    // A file cut off partway: the file system takes its first bytes only.
    struct Case { QString file; QString why; rlim_t room = RLIM_INFINITY; };
    const Case cases[] = {{path("whole.pdf"), QString()},
                          {"/dev/full", "the file /dev/full was not written whole (the disk is full)."},
                          {path("cut.pdf"),
                           "the file " + path("cut.pdf") + " was not written whole (" + std::strerror(EFBIG) + ").", 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        printer->setOutputFileName(c.file);
        responder().acceptPrint(true);
        if (!c.why.isEmpty()) responder().answerNext(vbOK);
        const qsizetype before = responder().messages().size();
        bool went = false;
        qv::test::WithRoomToWrite(c.room, [&] {
            went = PrintThroughDoor(printer, QStringLiteral("Print"), QStringLiteral("The text could not be printed"),
                                    [](QPainter& painter, QPrinter&) { painter.drawText(100, 100, QStringLiteral("Ran")); });
        });
        EXPECT_EQ(went, c.why.isEmpty());
        if (c.why.isEmpty()) {
            EXPECT_EQ(responder().messages().size(), before);
            EXPECT_GT(QFileInfo(c.file).size(), 0);
        } else {
            EXPECT_EQ(responder().lastMessage(), "The text could not be printed: " + c.why);
            if (c.file != "/dev/full") EXPECT_FALSE(QFile::exists(c.file)) << "the cut file is not left behind";
        }
    }

    // File > Print Calendar, from its preview, to the full disk.
    auto cal = std::make_unique<CalendarControl>();
    cal->resize(800, 600);
    printer->setOutputFileName("/dev/full");
    responder().acceptPrint(true);
    responder().onModal("QPrintPreviewDialog", qv::test::PrintFromPreview);
    responder().answerNext(vbOK);
    cal->printPreview(true, 0, 0, 15000, 12000);
    EXPECT_EQ(responder().lastMessage(),
              "The calendar was not printed: the file /dev/full was not written whole (the disk is full).");
}

} // namespace
