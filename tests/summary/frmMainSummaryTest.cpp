// The progress window driven as a person drives it: the range, the Summary
// page with its graph, the Log Book, the layout and the way the main window
// reaches it.
#include "SummaryFixture.h"
#include "support/Contrast.h"
#include "core/SummaryHooks.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "summary/SummaryWindow.h"
#include "summary/frmMainSummary.h"

#include <QDateEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// One text serves both refusals: a start moved past the end and an end moved before the start.
const QString RangeMessage = QStringLiteral("Start Date cannot be greater than End Date.");

// The tests steer the window through its own controls and compare what its grids, lists and charts
// then hold. Messages go to the fixture's responder, which needs its answer queued before the step
// that brings the message up.
class frmMainSummaryTest : public SummaryTest {
protected:
    frmMainSummary* open(const QDate& today = QDate(2014, 3, 20))
    {
        // The clock comes first, since the new window takes its range from it: the default day
        // gives 1 to 27 March 2014.
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        return w;
    }
    // Sets the range as a person does, in the order that the check lets
    // through: a new end reloads the page; an end that stays, Refresh.
    static void setRange(frmMainSummary* w, const QDate& first, const QDate& last)
    {
        // Read before anything moves: a date edit set to the date it already has emits no change,
        // so only Refresh can then load the page.
        const bool endStays = w->txtEndDate->date() == last;
        // With the range in March and May wanted, a start of 1 May would be refused against the
        // March end. The end therefore moves first; that reload still uses the old start, so
        // Refresh has to follow.
        if (first > w->txtEndDate->date()) {
            w->txtEndDate->setDate(last);
            w->txtStartDate->setDate(first);
            w->cmdGo->click();
            return;
        }
        // Here the start goes first, so that a range moved back in time never has its new end
        // before the old start.
        w->txtStartDate->setDate(first);
        w->txtEndDate->setDate(last);
        if (endStays) w->cmdGo->click();
    }
    static QStringList row(frmMainSummary* w, int r)
    {
        QStringList cells;
        // Column 0, which is hidden and holds the ISO date, is skipped. In the result, index 0 is
        // the displayed date.
        for (int c = 1; c <= w->SSTotals->maxCols(); ++c) cells << w->SSTotals->cellText(c, r);
        return cells;
    }
    static QStringList listed(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // The Summary page of the evidence day, for March 2014.
    frmMainSummary* openOnEvidence()
    {
        logEvidenceDay();
        frmMainSummary* w = open();
        // Moving the end from 27 to 31 March reloads the page for the full month.
        setRange(w, QDate(2014, 3, 1), QDate(2014, 3, 31));
        return w;
    }
};

TEST_F(frmMainSummaryTest, OpensOnTheFirstOfTheMonthToAWeekFromToday)
{
    struct Case { QDate today; const char* first; const char* last; };
    // The end is today plus seven days: 31 January leads into the next month, 28 December into the
    // next year.
    for (const Case c : {Case{QDate(2014, 1, 31), "Jan 01, 2014", "Feb 07, 2014"},
                         Case{QDate(2014, 12, 28), "Dec 01, 2014", "Jan 04, 2015"}}) {
        frmMainSummary* w = open(c.today);
        EXPECT_EQ(w->txtStartDate->text(), c.first);
        EXPECT_EQ(w->txtEndDate->text(), c.last);
        EXPECT_TRUE(w->txtStartDate->calendarPopup());
        // Without the unload the second case would meet the first window again, which keeps its
        // range when shown a second time.
        Unload<frmMainSummary>();
        processEvents();
    }
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryTest, TheFrameHasItsBuiltPagesInOrderAndPrintsEachOfThem)
{
    frmMainSummary* w = open();
    EXPECT_EQ(w->windowTitle(), "Progress");
    const QStringList tabs = {"Summary", "Nutrition", "Cardio", "Workouts", "Workout Exercises",
                              "Watches / Tests", "Log Book", "Wellness"};
    ASSERT_EQ(w->SummaryTab->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(w->SummaryTab->tabText(i), tabs[i]) << i;
    EXPECT_EQ(w->currentPage(), Page::Summary);
    EXPECT_TRUE(w->cmdExport->isEnabled());
    for (int i = 0; i < tabs.size(); ++i) {
        // Selecting a tab for the first time also builds its page, so this loop takes each page
        // through its construction.
        w->SummaryTab->setCurrentIndex(i);
        EXPECT_TRUE(w->cmdPrintSummary->isEnabled()) << i;
    }
}

// A page's controls are made on its first showing, in its own tab's place,
// laid out and filled as a page made with the window.
TEST_F(frmMainSummaryTest, APageIsBuiltInItsTabOnItsFirstShowing)
{
    frmMainSummary* w = open();
    EXPECT_TRUE(w->pageBuilt(Page::Summary));
    EXPECT_FALSE(w->pageBuilt(Page::Cardio));
    // Controls of a page not yet shown are null pointers, so code that reaches for them has to
    // check pageBuilt or show the page first.
    EXPECT_EQ(w->Graph2, nullptr);
    const int tab = w->tabOf(Page::Cardio);
    w->SummaryTab->setCurrentIndex(tab);
    ASSERT_TRUE(w->pageBuilt(Page::Cardio));
    // The built page takes the place of what stood in the tab. Taking a tab out and putting one in
    // can shift the selection, the title or the count, so each is checked.
    EXPECT_EQ(w->SummaryTab->widget(tab), w->TabControlPage3);
    EXPECT_EQ(w->SummaryTab->currentIndex(), tab);
    EXPECT_EQ(w->SummaryTab->tabText(tab), "Cardio");
    EXPECT_EQ(w->SummaryTab->count(), 8);
    EXPECT_EQ(w->currentPage(), Page::Cardio);
    EXPECT_TRUE(w->Graph2->isVisible());
    EXPECT_EQ(w->cboPace->currentText(), "kph");
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio") << "its handler ran";
    EXPECT_NE(w->hoverLabel(w->Graph2), nullptr);
    // Laid out as the window's size says, now and on a resize.
    EXPECT_EQ(w->Graph2->width(), w->SSCardioTotals->width());
    // The Summary grid belongs to a page that is now hidden; equal widths show that pages in front
    // and behind follow the same window size.
    EXPECT_EQ(w->SSCardioTotals->width(), w->SSTotals->width());
    w->resize(w->width() + 120, w->height());
    EXPECT_EQ(w->SSCardioTotals->width(), w->SSTotals->width());
    w->SummaryTab->setCurrentIndex(0);
    w->SummaryTab->setCurrentIndex(tab);
    EXPECT_EQ(w->SummaryTab->widget(tab), w->TabControlPage3) << "built once";
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryTest, AStartAfterTheEndIsRefusedAndReloadsNothing)
{
    logEvidenceDay();
    frmMainSummary* w = open();
    setRange(w, QDate(2014, 3, 1), QDate(2014, 3, 31));
    // One logged day, an empty row and Totals make three rows; each further logged day adds one.
    ASSERT_EQ(w->SSTotals->maxRows(), 3);
    // This entry is the probe for a reload: as long as the grid stays at three rows, the page has
    // not been read again.
    addCalendar("2014-03-31", "Appointment");

    responder().answerNext(vbOK);
    w->txtStartDate->setDate(QDate(2014, 4, 1));
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, RangeMessage);
    EXPECT_EQ(responder().messages()[0].style, vbInformation | vbOKOnly);
    EXPECT_EQ(responder().messages()[0].title, "Message");
    // The refused start is not put back to 1 March but set to the end date.
    EXPECT_EQ(w->txtStartDate->date(), QDate(2014, 3, 31));
    EXPECT_EQ(w->SSTotals->maxRows(), 3);   // not reloaded

    // An end before the start: the same message, and the page reloads.
    responder().answerNext(vbOK);
    w->txtEndDate->setDate(QDate(2014, 3, 30));
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, RangeMessage);
    // This time the start follows the new end down, which leaves a range of one day.
    EXPECT_EQ(w->txtStartDate->date(), QDate(2014, 3, 30));
    // Nothing is logged on 30 March, so only the empty row and Totals remain.
    EXPECT_EQ(w->SSTotals->maxRows(), 2);

    // Equal days pass; Refresh reloads with the start that waited.
    w->txtStartDate->setDate(QDate(2014, 3, 3));
    w->txtEndDate->setDate(QDate(2014, 3, 31));
    EXPECT_EQ(responder().messages().size(), 2);
    // 3 March and the probe of 31 March are both in range now, which makes two days and four rows.
    EXPECT_EQ(w->SSTotals->maxRows(), 4);
    w->txtStartDate->setDate(QDate(2014, 3, 31));
    // A start that passes the check still waits; the grid shows the old range until Refresh.
    EXPECT_EQ(w->SSTotals->maxRows(), 4);
    w->cmdGo->click();
    EXPECT_EQ(w->SSTotals->maxRows(), 3);
}

TEST_F(frmMainSummaryTest, TheSummaryShowsEachLoggedDayWithTotals)
{
    frmMainSummary* w = openOnEvidence();
    EXPECT_EQ(row(w, 0), QStringList({"Date", "BMR", " + Exercise", " = Calories Burned", " - Calorie Intake",
                                      "Calories Gained/Lost", "Weight Gain/Loss", "Weight", "Goal Weight", "Bodyfat %",
                                      "Goal Bodyfat %"}));
    ASSERT_EQ(w->SSTotals->maxRows(), 3);
    // 1800 + 500 = 2300 burned; 1800 eaten less 2300 gives -500, and 500 / 3500 = 0.142..., shown
    // as 0.14 lbs.
    EXPECT_EQ(row(w, 1), QStringList({"03-Mar-14", "1800", "500", "2300", "1800", "-500", "0.14 lbs lost", "180",
                                      "150 lbs", "20.46", "18"}));
    EXPECT_EQ(w->SSTotals->cellText(0, 1), "2014-03-03");
    EXPECT_TRUE(w->SSTotals->isColHidden(0));
    EXPECT_EQ(row(w, 2), QStringList(11, QString()));
    // Totals carries the bare number 0.14 without the words, and leaves the weight, body fat and
    // goal columns empty.
    EXPECT_EQ(row(w, 3), QStringList({"Totals", "1800", "500", "2300", "1800", "-500", "0.14", "", "", "", ""}));

    // A lifter in kg who weighs in lbs is shown lbs.
    WeightUnit = QStringLiteral("kg");
    w->cmdGo->click();
    EXPECT_EQ(w->SSTotals->cellText(7, 1), "0.14 lbs lost");
    EXPECT_EQ(w->SSTotals->cellText(9, 1), "150 lbs");

    // A day before the first weigh-in shows the latest one; a day with only a
    // note has a row; food without a calendar row has none.
    addWeighIn("2014-03-10", 1750, 175, 19);
    addCalendar("2014-02-27", "Appointment");
    addFood("2014-02-28", 700);
    // The end is already 31 March, so setRange loads this range through Refresh.
    setRange(w, QDate(2014, 2, 1), QDate(2014, 3, 31));
    ASSERT_EQ(w->SSTotals->maxRows(), 4);
    // The BMR and weight are those of 10 March. Nothing was eaten, so the whole 1750 is lost: 1750
    // / 3500 = 0.5. The food of 28 February leaves no trace, as that day has no calendar row.
    EXPECT_EQ(row(w, 1), QStringList({"27-Feb-14", "1750", "0", "1750", "0", "-1750", "0.5 lbs lost", "175", "150 lbs",
                                      "19", "18"}));
    EXPECT_EQ(w->SSTotals->cellText(0, 2), "2014-03-03");
}

TEST_F(frmMainSummaryTest, AnEmptyRangeShowsTheHeaderAnEmptyRowAndZeroTotals)
{
    frmMainSummary* w = open();
    ASSERT_EQ(w->SSTotals->maxRows(), 2);
    EXPECT_EQ(row(w, 1), QStringList(11, QString()));
    EXPECT_EQ(row(w, 2), QStringList({"Totals", "0", "0", "0", "0", "0", "0", "", "", "", ""}));
    // The title lists the ticked items even when there is no day to draw; only the axes fall to 0.
    EXPECT_EQ(w->Graph1->title(), "BMR -  Exercise -  Calories Burned");
    EXPECT_EQ(w->Graph1->axisMax(Chart2D::AxisX), 0);
    EXPECT_EQ(w->Graph1->axisMax(Chart2D::AxisY), 0);
}

TEST_F(frmMainSummaryTest, TheGraphDrawsTheTickedItemsAndKeepsTheTicks)
{
    frmMainSummary* w = openOnEvidence();
    ASSERT_EQ(w->lstGraph1->count(), 10);
    for (int k = 0; k < 10; ++k) {
        // Item k stands for grid column k + 2, because column 1 is the date, and for chart series
        // k + 1.
        EXPECT_EQ(w->lstGraph1->item(k)->text(), w->SSTotals->cellText(k + 2, 0));
        // In its series' colour, made to read on the list.
        EXPECT_TRUE(qv::test::ReadsInTheHueOf(w->lstGraph1->item(k)->foreground().color(), Chart2D::paletteColor(k + 1),
                                              w->lstGraph1->palette().color(QPalette::Base)))
            << k;
        EXPECT_EQ(w->lstGraph1->item(k)->checkState() == Qt::Checked, k < 3) << k;
    }
    // The title takes the column headers without their plus and equals signs; the double spaces
    // are part of the expected text.
    EXPECT_EQ(w->Graph1->title(), "BMR -  Exercise -  Calories Burned");
    EXPECT_EQ(w->Graph1->value(1, 1), 1800);
    EXPECT_EQ(w->Graph1->value(2, 1), 500);
    EXPECT_EQ(w->Graph1->value(3, 1), 2300);
    // A series that is not ticked has no value at all, which differs from a value of 0.
    EXPECT_EQ(w->Graph1->value(4, 1), std::nullopt);
    // The axis ends a tenth above the highest value drawn: 2300 gives 2530.
    EXPECT_DOUBLE_EQ(w->Graph1->axisMax(Chart2D::AxisY), 2530);
    // Just one label: the empty row and Totals are not points of the chart.
    EXPECT_EQ(w->Graph1->pointLabels(), QStringList({"03-Mar-14"}));

    // The person ticks "Weight Gain/Loss" and unticks the first three.
    w->lstGraph1->item(5)->setCheckState(Qt::Checked);
    for (int k = 0; k < 3; ++k) w->lstGraph1->item(k)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->Graph1->title(), "Weight Gain/Loss");
    // The cell reads "0.14 lbs lost"; the chart needs the number in front of the words.
    EXPECT_DOUBLE_EQ(*w->Graph1->value(6, 1), 0.14);
    EXPECT_EQ(w->Graph1->value(1, 1), std::nullopt);

    // Refresh and a second SetupStatus keep the ticks and the layout.
    w->cmdGo->click();
    w->SetupStatus();
    // Still ten: a repeated SetupStatus must not append the items a second time.
    EXPECT_EQ(w->lstGraph1->count(), 10);
    EXPECT_EQ(w->lstGraph1->item(5)->checkState(), Qt::Checked);
    EXPECT_EQ(w->lstGraph1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->SSTotals->maxRows(), 3);
    EXPECT_EQ(w->Graph1->title(), "Weight Gain/Loss");

    // Nothing ticked: an empty title.
    w->lstGraph1->item(5)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->Graph1->title(), "");
    EXPECT_EQ(w->Graph1->axisMax(Chart2D::AxisY), 0);
}

TEST_F(frmMainSummaryTest, AGermanSystemShowsTheSameFigures)
{
    // The first run only starts this same test again in a child process under the German locale
    // and passes on its result. The checks below run in that child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // Fractions are the point here: where the comma is the decimal sign, a figure turned into text
    // and read back could lose its decimals or fail to parse.
    addCalendar("2014-03-04", "Exercise", 250.5);
    addFood("2014-03-04", 1234.56);
    frmMainSummary* w = openOnEvidence();
    ASSERT_EQ(w->SSTotals->maxRows(), 4);
    EXPECT_EQ(row(w, 1).mid(1), QStringList({"1800", "500", "2300", "1800", "-500", "0.14 lbs lost", "180", "150 lbs",
                                             "20.46", "18"}));
    // 1234.56 - 2050.5 = -815.94, shown as -815.9, and 815.94 / 3500 = 0.233. Each figure is
    // rounded only for showing.
    EXPECT_EQ(row(w, 2).mid(1), QStringList({"1800", "250.5", "2050.5", "1234.6", "-815.9", "0.23 lbs lost", "180",
                                             "150 lbs", "20.46", "18"}));
    // The 0.37 is the sum of the days as shown, 0.14 + 0.23. Working it out from the total of
    // 1315.94 would give 0.38.
    EXPECT_EQ(row(w, 4).mid(1, 6), QStringList({"3600", "750.5", "4350.5", "3034.6", "-1315.9", "0.37"}));
    EXPECT_EQ(w->Graph1->value(2, 2), 250.5);
    EXPECT_EQ(w->Graph1->value(3, 2), 2050.5);
}

TEST_F(frmMainSummaryTest, TheLogBookListsEachEntryAndShowsItsOwnText)
{
    addCalendar("2014-03-01", "Journal", QVariant(), R"({\rtf1\ansi First day\par})");
    addCalendar("2014-03-09", "Journal", QVariant(), R"({\rtf1\ansi Morning\par})");
    // The brace makes plain text look a little like RTF; it has to come out exactly as stored.
    addCalendar("2014-03-09", "Journal", QVariant(), "Evening, in plain text {not rtf");
    addCalendar("2014-03-31", "Journal", QVariant(), QVariant());
    addCalendar("2014-04-01", "Journal", QVariant(), "April");
    frmMainSummary* w = open();
    setRange(w, QDate(2014, 3, 1), QDate(2014, 3, 31));
    w->showPage(Page::LogBook);
    EXPECT_EQ(w->currentPage(), Page::LogBook);
    // Two entries share 9 March, so the date in the list cannot identify an entry; each row needs
    // its own link to its text.
    EXPECT_EQ(listed(w->list1), QStringList({"2014-03-01", "2014-03-09", "2014-03-09", "2014-03-31"}));
    EXPECT_EQ(w->list1->currentRow(), 0);
    EXPECT_EQ(w->RTB->toPlainText().trimmed(), "First day");
    EXPECT_TRUE(w->RTB->isReadOnly());

    const auto choose = [&](int r) {
        w->list1->setCurrentRow(r);
        return w->RTB->toPlainText().trimmed();
    };
    EXPECT_EQ(choose(1), "Morning");
    EXPECT_EQ(choose(2), "Evening, in plain text {not rtf");
    EXPECT_EQ(choose(3), "");   // a Null comment shows nothing

    // A range without entries empties the list and the box.
    choose(1);
    // The end changes, so the page in front, here the Log Book, reloads.
    setRange(w, QDate(2014, 5, 1), QDate(2014, 5, 31));
    EXPECT_EQ(w->list1->count(), 0);
    EXPECT_EQ(w->RTB->toPlainText(), "");

    // Refresh reloads the Log Book; the Summary page reloads on its selection.
    w->txtStartDate->setDate(QDate(2014, 4, 1));
    w->cmdGo->click();
    EXPECT_EQ(listed(w->list1), QStringList({"2014-04-01"}));
    EXPECT_EQ(w->RTB->toPlainText().trimmed(), "April");
    addCalendar("2014-04-02", "Appointment");
    w->showPage(Page::Summary);
    // Row 1 is 1 April, whose journal entry counts as a logged day; the new appointment is row 2.
    EXPECT_EQ(w->SSTotals->cellText(0, 2), "2014-04-02");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryTest, AFailedReadNamesItsPageOnShowingAndOnRefresh)
{
    frmMainSummary* w = open();
    // Each page's read fails on a table taken away; the message names the
    // page, on its showing and on Refresh.
    const struct {
        // Summary comes last, so that its turn too is a change of page: the window opens on it.
        Page page;
        const char* table;
        const char* message;
    } pages[] = {{Page::LogBook, "calendar", "The log book could not be read"},
                 {Page::Workouts, "calendar", "The workouts could not be read"},
                 {Page::Cardio, "daily_exercise", "The cardio table could not be read"},
                 {Page::Summary, "calendar", "The summary could not be read"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.message);
        Exec(UserDb(), QStringLiteral("ALTER TABLE %1 RENAME TO away").arg(QLatin1String(p.table)));
        // Two answers are queued, one for the message on showing and one for that on Refresh.
        responder().answerNext(vbOK, 2);
        w->showPage(p.page);
        w->cmdGo->click();
        // The table gets its name back before the ASSERT, which may leave the test, and before the
        // next round, which may need the same table.
        Exec(UserDb(), QStringLiteral("ALTER TABLE away RENAME TO %1").arg(QLatin1String(p.table)));
        ASSERT_EQ(responder().messages().size(), 2);
        for (const auto& m : responder().messages())
            EXPECT_TRUE(m.prompt.startsWith(QLatin1String(p.message))) << m.prompt.toStdString();
        // Cleared on each round, so the count of two belongs to one page.
        responder().clearMessages();
    }
    EXPECT_TRUE(w->cmdExport->isEnabled());   // the Summary exports again
}

TEST_F(frmMainSummaryTest, ShrunkBelowTheDesignNoSizeIsNegative)
{
    frmMainSummary* w = open();
    w->resize(40, 30);
    // Each page is shown once: a page's controls are made, and laid out, on
    // its first showing.
    for (Page page : {Page::Nutrition, Page::WatchesTests, Page::LogBook, Page::Wellness, Page::Summary})
        w->showPage(page);
    for (QWidget* c : std::initializer_list<QWidget*>{w->SummaryTab, w->Graph1, w->SSTotals, w->Graph4, w->SSNutTotals,
                                                      w->graph6, w->SSWatches, w->RTB, w->list1, w->Graph5,
                                                      w->SSWellness}) {
        EXPECT_GE(c->width(), 0) << c->objectName().toStdString();
        EXPECT_GE(c->height(), 0) << c->objectName().toStdString();
    }
    w->resize(1400, 900);
    EXPECT_GT(w->SSTotals->width(), w->Graph1->width());
    EXPECT_LT(w->SummaryTab->geometry().right(), w->width());
    EXPECT_LT(w->SummaryTab->geometry().bottom(), w->height());
    // The Log Book's list and text end inside their page.
    w->showPage(Page::LogBook);
    QApplication::processEvents();
    // A geometry is given in the coordinates of the parent, so it is compared with the height of
    // the page, not of the window.
    for (QWidget* c : std::initializer_list<QWidget*>{w->RTB, w->list1})
        EXPECT_LE(c->geometry().bottom(), w->LogBookPage->height()) << c->objectName().toStdString();
}

TEST_F(frmMainSummaryTest, InALowAreaEveryGridKeepsTheRowsOfItsDesign)
{
    // The main window's area on a small screen, lower than the design.
    QMdiArea area;
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.resize(1300, 420);
    // The window has to be made after this call to open inside the area, whose 420 pixels are too
    // low for it.
    Form::setMdiArea(&area);
    area.show();
    frmMainSummary* w = open();
    QApplication::processEvents();
    // A grid row of the program font, and the rows the design gives the
    // lowest grid (Workout Exercises) in a window of the designed size.
    const int row = QFontMetrics(w->font()).height() + 6;
    // The sum is 3180 twips, 212 pixels at 96 dots per inch, less the height of the tab bar.
    const int designed = TwipsToPixelsY(9060 - 495 - 100 - 4785 - 500) - w->SummaryTab->tabBar()->height();
    // Checks the yardstick itself: six rows may be demanded below only if the design has room for
    // them with this font.
    ASSERT_GE(designed, 6 * row);
    for (Page page : {Page::Summary, Page::Nutrition, Page::Cardio, Page::Workouts, Page::WorkoutExercises,
                      Page::WatchesTests, Page::Wellness}) {
        w->showPage(page);
        QApplication::processEvents();
        for (const SpreadGrid* grid : w->findChildren<SpreadGrid*>()) {
            // findChildren also returns the grids on the tabs behind; only those of the page in
            // front are measured.
            if (!grid->isVisibleTo(w)) continue;
            EXPECT_GE(grid->height(), 6 * row) << grid->objectName().toStdString();
            // The lower edge is mapped into the window, since a grid could keep its height and
            // still run out below.
            EXPECT_LE(grid->mapTo(w, QPoint(0, grid->height())).y(), w->height()) << grid->objectName().toStdString();
        }
    }
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0) << "the area scrolls to the rest";
    // The window goes before the area, and the form class must let go of the area, which is a
    // local object and ends with this test.
    w->unloadForm();
    Form::setMdiArea(nullptr);
}

TEST_F(frmMainSummaryTest, TheHookShowsTheWindowAndAUserSwitchLoadsItAfresh)
{
    // Holds only as long as nothing has registered the window yet, so this check has to stay ahead
    // of RegisterSummary.
    EXPECT_FALSE(HasSummaryWindow());
    RegisterSummary();
    ASSERT_TRUE(HasSummaryWindow());
    logEvidenceDay();
    Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
    ASSERT_TRUE(ShowSummaryWindow());
    frmMainSummary* w = ExistingInstance<frmMainSummary>();
    ASSERT_TRUE(w && w->isLoaded());
    EXPECT_EQ(w->SSTotals->maxRows(), 3);

    // A second showing keeps the range and the page.
    w->txtStartDate->setDate(QDate(2014, 2, 1));
    w->showPage(Page::LogBook);
    ShowSummaryWindow();
    EXPECT_EQ(ExistingInstance<frmMainSummary>(), w);
    EXPECT_EQ(w->txtStartDate->date(), QDate(2014, 2, 1));
    EXPECT_EQ(w->currentPage(), Page::LogBook);

    // The main window unloads every window when the user changes.
    const qint64 bob = AddUser(QStringLiteral("Bob"));
    addCalendar("2014-03-05", "Exercise", 100, QVariant(), bob);
    Form::unloadAll();
    processEvents();
    SetCurrentUser(bob);
    ShowSummaryWindow();
    // Fetched again, because the pointer from before the unload must not be used any more.
    w = ExistingInstance<frmMainSummary>();
    ASSERT_TRUE(w && w->isLoaded());
    EXPECT_EQ(w->txtStartDate->date(), QDate(2014, 3, 1));
    EXPECT_EQ(w->currentPage(), Page::Summary);
    // Bob's one day, the empty row and Totals; the evidence day of the first user is gone.
    ASSERT_EQ(w->SSTotals->maxRows(), 3);
    EXPECT_EQ(w->SSTotals->cellText(0, 1), "2014-03-05");
    EXPECT_EQ(w->SSTotals->cellText(3, 1), "100");
}

} // namespace
