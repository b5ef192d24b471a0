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
#include "platform/Interaction.h"
#include "platform/RichTextBox.h"
#include "summary/frmMainSummary.h"
#include "support/PrintPreview.h"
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
    // (false); in the child, its print client pointed there: true.
    bool withServer(const char* mode)
    {
        if (RunningApart()) return true;
        ScriptServer stand(QStringLiteral("print_server.py"), {QString::fromLatin1(mode)}, "the print server");
        QProcessEnvironment env;
        env.insert(QStringLiteral("CUPS_SERVER"), stand.host());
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
};

TEST_F(PrintRoutesTest, EveryPrintOfTheMenusAndButtonsSaysAJobTheServerRefused)
{
    if (!withServer("failing")) return;
    ASSERT_EQ(ProgramPrinter()->printerName(), "Office");
    ASSERT_EQ(ProgramPrinter()->outputFormat(), QPrinter::NativeFormat);
    const QString refused = QStringLiteral(": the print server refused the job (Out of paper).");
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

    // The weigh-in's report in the Web Browser (as every report of the
    // program prints), first: no job was refused before on this thread. Then
    // its graph.
    frmWeighIn* weighIn = DefaultInstance<frmWeighIn>();
    weighIn->ensureLoaded();
    weighIn->show();
    weighIn->NutritionTab->setCurrentIndex(4);   // the graph's tab
    ASSERT_TRUE(weighIn->cmdPrintGraph->isEnabled());
    QString report;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* view = static_cast<frmWebView*>(d);
        EXPECT_TRUE(WaitFor([view] {
            return !view->Timer1->isActive() && !view->isNavigating() && !view->WebBrowser1->isLoading()
                && view->WebBrowser1->url().isLocalFile();
        }));
        const qsizetype before = responder().messages().size();
        responder().acceptPrint(true);
        responder().answerNext(vbOK);
        view->cmdPrint->click();
        EXPECT_TRUE(WaitFor([&] { return responder().messages().size() > before; }));
        report = responder().lastMessage();
        d->close();
    });
    weighIn->cmdPrint->click();
    EXPECT_EQ(report, "The page was not printed" + refused);
    EXPECT_EQ(printed([&] { weighIn->cmdPrintGraph->click(); }), "The graph could not be printed" + refused);
    weighIn->unloadForm();

    // The journal's Print.
    ShowJournalWindow();
    frmMainJournal* journal = ExistingInstance<frmMainJournal>();
    ASSERT_NE(journal, nullptr);
    journal->RTB->setText(QStringLiteral("Ran five miles"));
    EXPECT_EQ(printed([&] { journal->cmdPrint->click(); }), "The journal entry could not be printed" + refused);

    // The Summary's Print on its Log Book.
    frmMainSummary* summary = DefaultInstance<frmMainSummary>();
    summary->Show();
    summary->txtStartDate->setDate(QDate(2014, 3, 1));
    summary->txtEndDate->setDate(QDate(2014, 3, 31));
    summary->showPage(frmMainSummary::Page::LogBook);
    ASSERT_TRUE(summary->cmdPrintSummary->isEnabled());
    EXPECT_EQ(printed([&] { summary->cmdPrintSummary->click(); }), "The log book could not be printed" + refused);

    // Print Nutrition's logs.
    {
        frmPrintNutrition nutrition;
        EXPECT_EQ(printed([&] { nutrition.PrintLogs(); }), "The log could not be printed" + refused);
        EXPECT_EQ(printed([&] { nutrition.PrintLogsRange("2014-03-01", "2014-03-31"); }),
                  "Error while printing" + refused);
    }

    // File > Print Calendar, printed from its preview.
    ASSERT_TRUE(w.itmPrintCalendar->isEnabled());
    responder().acceptPrint(true);
    responder().onModal("QPrintPreviewDialog", PrintFromPreview);
    responder().answerNext(vbOK);
    w.itmPrintCalendar->trigger();
    EXPECT_EQ(responder().lastMessage(), "The calendar was not printed" + refused);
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
        QStringLiteral(R"(\b(PrintThroughDoor|SayPrintFailure)\s*\(|\bQPrintPreviewDialog\b|->print\s*\()"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList withoutRoute;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        if (relative == QLatin1String("platform/PrintDoor.cpp")) continue;   // the door itself
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << relative.toStdString();
        if (QString::fromUtf8(f.readAll()).contains(prints) && !routes.contains(relative)) withoutRoute << relative;
    }
    EXPECT_TRUE(withoutRoute.isEmpty()) << "prints without a route in this test: "
                                        << withoutRoute.join(QStringLiteral(", ")).toStdString();
}

} // namespace
