// Every print a person can start from a menu or a button, sent to a print
// server that takes the printer's jobs in words and then refuses each one
// (tests/support/print_server.py failing): each says so, none prints past the
// print door. The sources' own check that every print goes through the door
// is ArchitectureTest.EveryPrintGoesThroughTheDoor.
#include "MainWindowTestSupport.h"
#include "bodyweight/frmWeighIn.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "core/Shared.h"
#include "core/frmWebView.h"
#include "nutrition/frmPrintNutrition.h"
#include "platform/Chart2D.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "summary/frmMainSummary.h"
#include "support/PrintPreview.h"
#include "support/WaitBoxWatch.h"
#include "support/WindowSystem.h"
#include "support/ScriptServer.h"
#include "support/TestApart.h"
#include "support/WebWait.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace qv;
using namespace qv::test;

namespace {

class PrintRoutesTest : public QvTest {
protected:
    // In the test's process: starts the print server and runs the test apart
    // (false); in the child, its print client pointed there and its
    // temporary folder a fresh one of its own: true.
    bool withServer(const char* mode)
    {
        if (RunningApart()) return true;
        ScriptServer stand(QStringLiteral("print_server.py"), {QString::fromLatin1(mode)}, "the print server");
        QTemporaryDir temp;
        QProcessEnvironment env;
        env.insert(QStringLiteral("CUPS_SERVER"), stand.host());
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        RunApart({}, env);
        return false;
    }
    // Runs `print` with the print dialog accepted and one message answered:
    // the message it showed.
    QString printed(const std::function<void()>& print)
    {
        const qsizetype before = responder().messages().size();
        responder().acceptPrint(true);
        responder().answerNext(vbOK);
        print();
        if (responder().messages().size() == before) return QStringLiteral("(no message)");
        return responder().lastMessage();
    }

    // Every print a person can start from a menu or a button, on a user
    // with a journal entry, a weigh-in and a nutrition log: `route` gets
    // each print's failure text ("The graph could not be printed"), the
    // button it is printed with (none for a menu's item or a dialog's call)
    // and a function that starts it as a person does, with its print dialog
    // answered by the caller, and returns once that print has ended. The
    // weigh-in's report in the Web Browser (as every report of the program
    // prints) comes first: no job was sent before on this thread.
    using Route = std::function<void(const QString& failed, QPushButton* button, const std::function<void()>& print)>;
    void everyRoute(const Route& route)
    {
        const qint64 user = AddUser("Alice", {{"sex", "M"},
                                              {"age", 1996},
                                              {"personal_measurements", "lbs"},
                                              {"height", 70},
                                              {"currentweight", 185},
                                              {"FitnessLevel", "Good"}});
        frmMain w;
        w.LoadUsers();
        SetCurrentUser(user);
        CurrentUserSex = "M";
        WeightUnit = "lbs";
        CurrentDate = "2014-03-04";
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, comment) VALUES (?, ?, 'Journal', "
                       "'Journal', ?)",
             {user, CurrentDate, "{\\rtf1\\ansi Ran five miles\\par}"});
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, '2014-03-01', 185)", {user});
        Exec(UserDb(), "INSERT INTO daily_goals (User_ID, \"Date\", Log) VALUES (?, ?, ?)",
             {user, CurrentDate, "{\\rtf1\\ansi\\deflang1033\\pard Ate well\\par}"});

        // The weigh-in's report in the Web Browser, then its graph.
        frmWeighIn* weighIn = DefaultInstance<frmWeighIn>();
        weighIn->ensureLoaded();
        weighIn->show();
        weighIn->NutritionTab->setCurrentIndex(4);   // the graph's tab
        ASSERT_TRUE(weighIn->cmdPrintGraph->isEnabled());
        responder().onModal("frmWebView", [&](QDialog* d) {
            auto* view = static_cast<frmWebView*>(d);
            EXPECT_TRUE(WaitFor([view] {
                return !view->Timer1->isActive() && !view->isNavigating() && !view->WebBrowser1->isLoading()
                    && view->WebBrowser1->url().isLocalFile();
            }));
            route(QStringLiteral("The page was not printed"), view->cmdPrint, [view] {
                bool ended = false;
                const QMetaObject::Connection end
                    = QObject::connect(view->WebBrowser1, &HtmlViewer::printFinished, [&] { ended = true; });
                view->cmdPrint->click();
                EXPECT_TRUE(WaitFor([&] { return ended; }, 60000));
                QObject::disconnect(end);
            });
            d->close();
        });
        weighIn->cmdPrint->click();
        route(QStringLiteral("The graph could not be printed"), weighIn->cmdPrintGraph, [&] { weighIn->cmdPrintGraph->click(); });
        weighIn->unloadForm();

        // The journal's Print.
        ShowJournalWindow();
        frmMainJournal* journal = ExistingInstance<frmMainJournal>();
        ASSERT_NE(journal, nullptr);
        journal->RTB->setText(QStringLiteral("Ran five miles"));
        route(QStringLiteral("The journal entry could not be printed"), journal->cmdPrint, [&] { journal->cmdPrint->click(); });

        // The Summary's Print on its Log Book.
        frmMainSummary* summary = DefaultInstance<frmMainSummary>();
        summary->Show();
        summary->txtStartDate->setDate(QDate(2014, 3, 1));
        summary->txtEndDate->setDate(QDate(2014, 3, 31));
        summary->showPage(frmMainSummary::Page::LogBook);
        ASSERT_TRUE(summary->cmdPrintSummary->isEnabled());
        route(QStringLiteral("The log book could not be printed"), summary->cmdPrintSummary, [&] { summary->cmdPrintSummary->click(); });

        // Print Nutrition's logs.
        {
            frmPrintNutrition nutrition;
            route(QStringLiteral("The log could not be printed"), nullptr, [&] { nutrition.PrintLogs(); });
            route(QStringLiteral("Error while printing"), nullptr, [&] { nutrition.PrintLogsRange("2014-03-01", "2014-03-31"); });
        }

        // File > Print Calendar: its set-up, then its preview's Print, which
        // asks for the printer once more.
        ASSERT_TRUE(w.itmPrintCalendar->isEnabled());
        route(QStringLiteral("The calendar was not printed"), nullptr, [&] {
            responder().acceptPrint(true);
            responder().onModal("QPrintPreviewDialog", PrintFromPreview);
            w.itmPrintCalendar->trigger();
        });
    }
};

TEST_F(PrintRoutesTest, EveryPrintOfTheMenusAndButtonsSaysAJobTheServerRefused)
{
    if (!withServer("failing")) return;
    ASSERT_EQ(ProgramPrinter()->printerName(), "Office");
    ASSERT_EQ(ProgramPrinter()->outputFormat(), QPrinter::NativeFormat);
    QStringList routes;
    everyRoute([&](const QString& failed, QPushButton*, const std::function<void()>& print) {
        routes << failed;
        EXPECT_EQ(printed(print), failed + ": the print server refused the job (Out of paper).");
    });
    EXPECT_EQ(routes.size(), 7);
}

// Every print to a print server that reads the job and never answers it: the
// windows answer throughout, the wait shows after about a second, and its
// Cancel, clicked as a person does, ends the print without a word and leaves
// no print file behind. A print clicked again while the box is up does
// nothing.
TEST_F(PrintRoutesTest, EveryPrintWaitsForAServerThatHoldsTheJobWithTheWindowsAnswering)
{
    if (!withServer("holding")) return;
    ASSERT_EQ(ProgramPrinter()->outputFormat(), QPrinter::NativeFormat);
    const QDir temp = QDir::temp();
    int routes = 0;
    everyRoute([&](const QString& failed, QPushButton* button, const std::function<void()>& print) {
        SCOPED_TRACE(failed.toStdString());
        ++routes;
        const qsizetype messages = responder().messages().size();
        const int dialogs = responder().printDialogsShown();
        responder().acceptPrint(true);
        WaitBoxWatch person(
            [&](QMessageBox* box) {
                // Print again, behind the box: nothing starts.
                if (button) QueueClick(button);
                QueueClick(box->button(QMessageBox::Cancel));
            },
            "printWait");
        QElapsedTimer clock;
        clock.start();
        print();
        EXPECT_LT(clock.elapsed(), 20000) << "the wait ended at Cancel";
        // The box comes a second after the pages are made (their drawing
        // takes seconds under the sanitizers), the windows answering
        // throughout that second.
        EXPECT_EQ(person.boxes(), 1);
        EXPECT_GE(person.boxAt(), 800);
        EXPECT_LT(person.boxAt(), 8000);
        EXPECT_GE(person.ticksInTheSecondBeforeTheBox(), 10) << "the window answered while the job waited";
        EXPECT_EQ(responder().messages().size(), messages) << responder().lastMessage().toStdString();
        EXPECT_GE(responder().printDialogsShown(), dialogs + 1);
        EXPECT_EQ(temp.entryList({QStringLiteral("quorvane-print-*")}, QDir::Files), QStringList());
    });
    EXPECT_EQ(routes, 7);
}

// Every source that prints through the door (found as the architecture
// test finds prints: a call of the door or of a print preview) has its route
// in the test above, so a new print fails here until a person's way to it
// is sent to the refusing server too.
TEST_F(PrintRoutesTest, EverySourceThatPrintsHasItsRouteAbove)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    // The sources of the routes above, and the route that reaches each.
    const QMap<QString, QString> routes = {
        {QStringLiteral("bodyweight/frmWeighIn.cpp"), QStringLiteral("the weigh-in's graph")},
        {QStringLiteral("platform/Chart2D.cpp"), QStringLiteral("the weigh-in's graph")},
        {QStringLiteral("core/frmWebView.cpp"), QStringLiteral("the weigh-in's report in the Web Browser")},
        {QStringLiteral("platform/HtmlViewer.cpp"), QStringLiteral("the weigh-in's report in the Web Browser")},
        {QStringLiteral("calendar/frmMainJournal.cpp"), QStringLiteral("the journal's Print")},
        {QStringLiteral("summary/frmMainSummaryReport.cpp"), QStringLiteral("the Log Book's Print")},
        {QStringLiteral("nutrition/frmPrintNutrition.cpp"), QStringLiteral("Print Nutrition's logs")},
        {QStringLiteral("platform/CalendarControl.cpp"), QStringLiteral("File > Print Calendar")},
    };
    static const QRegularExpression prints(
        QStringLiteral(R"(\b(PrintThroughDoor|SendPdfToPrinter)\s*\(|\bQPrintPreviewDialog\b|->print\s*\()"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList withoutRoute;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        // The door itself and its send.
        if (relative == QLatin1String("platform/PrintDoor.cpp") || relative == QLatin1String("platform/PrintServer.cpp"))
            continue;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << relative.toStdString();
        if (QString::fromUtf8(f.readAll()).contains(prints) && !routes.contains(relative)) withoutRoute << relative;
    }
    EXPECT_TRUE(withoutRoute.isEmpty()) << "prints without a route in this test: "
                                        << withoutRoute.join(QStringLiteral(", ")).toStdString();
}

} // namespace
