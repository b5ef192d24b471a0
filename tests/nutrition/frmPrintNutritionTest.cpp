// The Print Nutrition dialog, driven as a person does, and the viewer it opens.
#include "ReportFixture.h"

#include "core/Busy.h"
#include "core/Paths.h"
#include "core/frmWebView.h"
#include "nutrition/NutritionReportRows.h"
#include "nutrition/frmPrintNutrition.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

using namespace qv;

namespace {

// Checks the condition before pumping any events, so one that already holds returns at once. In
// between it runs the event loop on this thread, because timers, page loads and queued signals get
// nowhere while the test blocks. Gives false once more than ms milliseconds pass, so callers must
// check the result.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Has pdftotext write to standard output ("-") and reads it back as UTF-8. A tool that can't be
// started or runs past 60 seconds gives an empty string, which then fails the callers' contains
// checks.
QString PdfText(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    if (!text.waitForFinished(60000)) return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

class frmPrintNutritionTest : public test::ReportFixture {
protected:
    // Opens the dialog modal; `drive` runs while it shows.
    void openDialog(const std::function<void(frmPrintNutrition*)>& drive, const SpreadGrid* goals = nullptr)
    {
        // Checked after ShowPrintNutrition returns: if the dialog never opened, drive and its
        // expectations would be skipped silently, and this flag turns that into a failure.
        bool ran = false;
        responder().onModal("frmPrintNutrition", [&](QDialog* d) {
            ran = true;
            drive(static_cast<frmPrintNutrition*>(d));
        });
        ShowPrintNutrition(goals);
        EXPECT_TRUE(ran);
    }
};

TEST_F(frmPrintNutritionTest, OpensOnDailyFoodsOnTheCurrentDateWithEveryNamedNutrient)
{
    // Set before the dialog opens, because both date boxes take their starting value from it.
    CurrentDate = "2014-02-06";
    // Three edge rows: a nutrient without a measure must still be listed, as its name and a bare
    // tab, while an empty name and a NULL name must both be left out.
    Exec(ProgramDb(), "INSERT INTO nutrients (Nutrient_ID, Nutrient, Measure, RDA) VALUES (1000, 'Taurine', NULL, 0), "
                      "(1001, '', 'g', 0), (1002, NULL, 'g', 0)");
    openDialog([](frmPrintNutrition* f) {
        EXPECT_EQ(f->windowTitle(), "Print Nutrition");
        EXPECT_EQ(f->Combo1->currentText(), "Nutrition - Daily Foods");
        EXPECT_EQ(f->Combo1->count(), 3);
        EXPECT_EQ(f->txtStartDate->date(), QDate(2014, 2, 6));
        EXPECT_EQ(f->txtEndDate->date(), QDate(2014, 2, 6));
        EXPECT_EQ(f->txtStartDate->displayFormat(), "MMM dd, yyyy");

        // The chooser: every named nutrient on the left, none on the right,
        // all of it below the visible area; its buttons follow the selection
        // and move nothing.
        QStringList entries;
        for (int i = 0; i < f->lstNutrients->count(); ++i) entries << f->lstNutrients->item(i)->text();
        EXPECT_EQ(entries, NutrientEntries());
        EXPECT_TRUE(entries.contains("Energy\tkcal"));
        EXPECT_TRUE(entries.contains("Taurine\t"));
        // This is how a nameless row with measure g would look if it slipped into the list.
        EXPECT_FALSE(entries.contains("\tg"));
        EXPECT_EQ(f->lstIncludedNutrients->count(), 0);
        EXPECT_GE(f->lstNutrients->geometry().top(), f->height());
        EXPECT_FALSE(f->cmdAdd->isEnabled());
        f->lstNutrients->setCurrentRow(0);
        EXPECT_TRUE(f->cmdAdd->isEnabled());
        f->cmdAdd->click();
        EXPECT_EQ(f->lstIncludedNutrients->count(), 0);
        EXPECT_EQ(f->lstNutrients->count(), entries.size());
        f->close();
    });
    EXPECT_FALSE(QFile::exists(ProgramPath("reports/Daily Nutrition_nutrition.htm"))) << "the close box prints nothing";
}

TEST_F(frmPrintNutritionTest, PrintShowsTheChosenReportAndClosesWithTheViewer)
{
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    // The date boxes below ask for Feb 5 to Feb 1. Put in order that is Feb 1 to 5, so Soup on Feb
    // 4 falls inside and Stew on Feb 9 outside.
    addFood("2014-02-04", lunch, "Soup", 1, "bowl", {120, 6, 3, 15, 2, 1, 2, 800, 5});
    addFood("2014-02-09", lunch, "Stew", 1, "bowl", {300, 20, 9, 30, 5, 3, 4, 900, 60});
    SpreadGrid goals;
    goals.setMaxCols(6);
    goals.setMaxRows(1);
    // Cells are addressed column first, then row: the nutrient's name goes in column 1 and its
    // goal in column 2 of the single row.
    goals.setCellText(1, 1, "Energy (kcal)");
    goals.setCellText(2, 1, "420");

    // One pass per entry of Combo1: its index, the page it writes below the program folder, a text
    // that page must hold and one it must lack.
    struct Case {
        int entry;
        const char* page;
        const char* holds;
        const char* lacks;
    };
    for (const Case& c : {Case{0, "reports/Daily Nutrition_nutrition.htm", "Soup", "Stew"},
                          Case{1, "reports/DailyTotals_nutrition.htm", "Lunch Feb 04, 2014", "Feb 09, 2014"},
                          Case{2, "reports/Nutrient Details_nutrition.htm", "Energy (kcal)", "Soup"}}) {
        // Both start at the opposite of what is expected, so a viewer that never shows fails the
        // checks instead of passing by default.
        bool busyWhileShown = false, waitPointerWhileShown = true;
        // Registered before the dialog opens, since the viewer comes up from inside the click on
        // command1. Busy has to stay set while the viewer shows, but the wait pointer must be gone
        // by then so the user can work in it.
        responder().onModal("frmWebView", [&](QDialog* d) {
            busyWhileShown = Busy;
            waitPointerWhileShown = QApplication::overrideCursor() != nullptr;
            d->close();
        });
        bool closedWithViewer = false;
        openDialog(
            [&](frmPrintNutrition* f) {
                f->Combo1->setCurrentIndex(c.entry);
                // Reversed dates: the daily reports take them in order.
                f->txtStartDate->setDate(QDate(2014, 2, 5));
                f->txtEndDate->setDate(QDate(2014, 2, 1));
                f->command1->click();
                // Read straight after the click, when the viewer has been closed by its handler,
                // to show that the dialog went with it and needs no close of its own.
                closedWithViewer = f->isUnloaded();
            },
            &goals);
        EXPECT_TRUE(closedWithViewer) << c.entry;
        EXPECT_TRUE(busyWhileShown) << c.entry;
        EXPECT_FALSE(waitPointerWhileShown) << c.entry;
        // Both program-wide states must be back to idle, or the next pass would start with them
        // left over.
        EXPECT_FALSE(Busy);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ReportPage, c.page);
        const QString page = QString::fromUtf8(readFile(ProgramPath(c.page)));
        EXPECT_TRUE(page.contains(c.holds)) << c.page;
        EXPECT_FALSE(page.contains(c.lacks)) << c.page;
        // Feb 06 is neither end of the range asked for, so the date boxes can't be the source of
        // this cell.
        EXPECT_TRUE(page.contains("<td align=left class='workoutName2'>Feb 06, 2014</td>")) << "the current date";
    }
}

TEST_F(frmPrintNutritionTest, ReportEntriesStayEnglishInATranslatedWindow)
{
    LanguageName = "Russian";
    // The report's name gets a translation on purpose: Label2 proves that translating works in
    // this window, so an English entry in Combo1 means the list is left out of it.
    Exec(ProgramDb(), "INSERT INTO translations (english, Russian) VALUES ('Report', 'Отчёт'), "
                      "('Nutrition - Daily Foods', 'Питание'), ('Print', 'Печать')");
    openDialog([](frmPrintNutrition* f) {
        EXPECT_EQ(f->Label2->text(), "Отчёт");
        EXPECT_EQ(f->Combo1->itemText(0), "Nutrition - Daily Foods");
        f->close();
    });
}

TEST_F(frmPrintNutritionTest, FormatMonth)
{
    // The text is matched as it stands, not read as a number: " 1" and "010" would both convert,
    // yet give an empty name. One leading zero is accepted for a single digit. The names follow no
    // single length: Jan and Oct are cut to three letters, Sept to four, March, April and July are
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Jan"},  {"01", "Jan"},   {"3", "March"}, {"04", "April"}, {"7", "July"}, {"9", "Sept"}, {"09", "Sept"},
        {"10", "Oct"}, {"12", "Dec"},   {"13", ""},     {" 1", ""},      {"Jan", ""},   {"010", ""},   {"", ""}};
    for (const auto& [month, name] : cases) EXPECT_EQ(frmPrintNutrition::FormatMonth(month), name) << month;
}

TEST_F(frmPrintNutritionTest, SaveNutrientsReplacesTheUsersChoiceInOrder)
{
    // A second user with a choice of their own shows that the replacing stops at the current
    // user's rows.
    const qint64 other = AddUser("Cy");
    SaveUserNutrients(other, {"Iron\tmg"});
    SaveUserNutrients(user, {"Energy\tkcal", "Sugar\tg", "Fiber\tg"});
    frmPrintNutrition f;
    // Each entry is split at its tab and trimmed, so " Sodium \tmg" is stored as Sodium and mg.
    f.lstIncludedNutrients->addItems({" Sodium \tmg", "Taurine\t"});
    f.SaveNutrients();
    // In SQLite, joining with NULL gives NULL, so "Taurine||Y|1" also shows that a missing measure
    // is stored as empty text. Ordered counts from 0 in list order.
    EXPECT_EQ(column(UserDb(), "SELECT Nutrient || '|' || Measure || '|' || used || '|' || Ordered FROM User_Nutrients "
                               "WHERE user_id = ? ORDER BY Ordered",
                     {user}),
              QVariantList({"Sodium|mg|Y|0", "Taurine||Y|1"}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Nutrients WHERE user_id = ?", {other}), 1);
}

TEST_F(frmPrintNutritionTest, StoredLogsPrintWithTheirHeading)
{
    const QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\deflang1033\\pard\\plain\\f0\\fs20 "
                        "Ran five miles on %1\\par}";
    // Each log carries its own date through %1, so a page can be matched to its day. Feb 7 is left
    // out to make a gap in the range, and Feb 8 lies beyond it.
    for (const char* day : {"2014-02-04", "2014-02-05", "2014-02-06", "2014-02-08"})
        Exec(UserDb(), "INSERT INTO daily_goals (User_ID, \"Date\", Log) VALUES (?, ?, ?)",
             {user, day, rtf.arg(day)});
    CurrentDate = "2014-02-06";
    const QString pdf = path("log.pdf");
    ProgramPrinter()->setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter()->setOutputFileName(pdf);
    frmPrintNutrition f;
    // The print dialog and the closing message both wait for a reply, so the replies are set up
    // before the call.
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    EXPECT_TRUE(f.PrintLogs());
    EXPECT_EQ(responder().lastMessage(), "Printing Complete.");
    const QString text = PdfText(pdf);
    // The expected date is built with the system locale too, so the check holds on a machine with
    // another language.
    EXPECT_TRUE(text.contains("Quorvane 7 Log for - " + QLocale::system().toString(QDate(2014, 2, 6), QLocale::LongFormat)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Ran five miles"));

    // A range is one print job: the file holds every day, each on its own page.
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    // The reversed range is read as Feb 4 to 7. Feb 7 has no log and is skipped, so the result
    // counts the three days printed, not the four asked for.
    EXPECT_EQ(f.PrintLogsRange("2014-02-07", "2014-02-04"), 3);
    // The count runs over the whole test: one dialog from PrintLogs above and one from the range.
    EXPECT_EQ(responder().printDialogsShown(), 2) << "one print dialog for the range";
    // pdftotext ends pages with a form feed, so splitting leaves an empty last piece that must be
    // dropped before counting.
    QStringList pages = PdfText(pdf).split('\f');
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    ASSERT_EQ(pages.size(), 3) << PdfText(pdf).toStdString();
    // Pages come in date order although the range was given backwards: page 0 is Feb 4, page 2 is
    // Feb 6.
    for (int i = 0; i < 3; ++i) {
        const QDate day(2014, 2, 4 + i);
        EXPECT_TRUE(pages[i].contains("Log for - " + QLocale::system().toString(day, QLocale::LongFormat))) << i;
        EXPECT_TRUE(pages[i].contains("Ran five miles on " + day.toString(Qt::ISODate))) << i;
    }

    CurrentDate = "2014-02-07";
    EXPECT_FALSE(f.PrintLogs()) << "no log that day: nothing asked, nothing said";
}

// The real viewer: the page written by the dialog shows under the offscreen
// platform and prints through the print dialog to a PDF file.
TEST_F(frmPrintNutritionTest, TheViewerPrintsTheReportToPdf)
{
    const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
    addFood("2014-02-06", breakfast, "Porridge", 1, "cup", {0.1, 5, 2, 27, 4, 0.5, 1, 115, 0});
    addFood("2014-02-06", breakfast, "Honey", 1, "tbsp", {0.2, 0, 0, 17, 0, 0, 16, 1, 0});
    const QString pdf = path("daily.pdf");
    responder().acceptPrint(true);
    bool printed = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        auto* f = static_cast<frmWebView*>(d);
        // Being idle is not enough, as a viewer that has not yet been sent to its page is idle
        // too; the file scheme shows that the report itself is loaded. If this fails, ASSERT_TRUE
        // leaves only the handler, and the check on printed after openDialog stops the test.
        ASSERT_TRUE(waitFor([f] {
            return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                && f->WebBrowser1->url().scheme() == QLatin1String("file");
        }));
        // Connected before the click so the signal can't be missed; the wait below then sees
        // printed change.
        QObject::connect(f->WebBrowser1, &HtmlViewer::printFinished, [&](bool ok) { printed = ok; });
        f->WebBrowser1->printer()->setOutputFormat(QPrinter::PdfFormat);
        f->WebBrowser1->printer()->setOutputFileName(pdf);
        f->cmdPrint->click();
        EXPECT_TRUE(waitFor([&] { return printed; }));
        d->close();
    });
    openDialog([](frmPrintNutrition* f) { f->command1->click(); });
    ASSERT_TRUE(printed);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Nutrition for:")) << text.toStdString();
    // Put into the page unescaped, <Bo> would be read as a tag and disappear from the text, so
    // finding it whole shows that the report escapes it.
    EXPECT_TRUE(text.contains("Ann & <Bo>"));
    EXPECT_TRUE(text.contains("Report Total"));
    EXPECT_TRUE(text.contains("0.3")) << "the meal's calories, 0.1 + 0.2";
}

} // namespace
