// The progress window's Watches / Tests and Wellness pages driven as a person
// drives them: the lists, the grids, the charts and the clicks on rows.
#include "SummaryFixture.h"
#include "core/TimeText.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "summary/WellnessTables.h"
#include "summary/frmMainSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// Rows go straight into the user's database, the real window is opened on them, and the grids,
// lists and charts are read back as plain values. A test stores its rows before openOn, because
// the page reads them when it is shown; a row stored later appears only after another load.
class ItemPagesTest : public SummaryTest {
protected:
    // An owner of 0 stands for the fixture's own user. The value is a variant so that text such as
    // "120/80" or "n/a" is stored just as given.
    void track(const QString& day, const QString& watch, const QVariant& value, qint64 owner = 0)
    {
        Exec(UserDb(), "INSERT INTO daily_watches (User_ID, \"Date\", Watch, WatchValue) VALUES (?, ?, ?, ?)",
             {owner ? owner : user, day, watch, value});
    }
    // The arguments run day, item, time, while the insert binds time before item. Leaving out
    // amount2 stores a null, which the grid shows as an empty cell.
    void logLine(const QString& day, const QString& med, const QString& time, const QVariant& amount,
                 const QVariant& amount2 = QVariant(), const QString& measure = "mg")
    {
        Exec(UserDb(),
             "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med, amount, amount2, Measure) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {user, day, time, med, amount, amount2, measure});
    }
    frmMainSummary* openOn(Page page, const QDate& first = QDate(2014, 3, 1), const QDate& last = QDate(2014, 3, 31))
    {
        // The clock is fixed before the window is obtained, so the real date cannot affect the
        // result. The range is set before showPage, so that the page's load already uses it.
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        w->txtStartDate->setDate(first);
        w->txtEndDate->setDate(last);
        w->showPage(page);
        return w;
    }
    static QStringList items(QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    static QStringList row(SpreadGrid* grid, int r)
    {
        QStringList cells;
        // Starts at 1 because column 0 holds the day in its stored form, which tests read
        // separately with cellText(0, r). Row 0 gives the headings.
        for (int c = 1; c <= grid->maxCols(); ++c) cells << grid->cellText(c, r);
        return cells;
    }
    // Points and series count from 1. An empty optional is a point that has its place and label
    // but no plotted value, which differs from a plotted 0.
    static QList<std::optional<double>> values(Chart2D* chart, int series)
    {
        QList<std::optional<double>> out;
        for (int p = 1; p <= chart->pointCount(series); ++p) out << chart->value(series, p);
        return out;
    }
};

TEST_F(ItemPagesTest, ThePagesStandAtTheirPlaces)
{
    frmMainSummary* w = openOn(Page::Summary);
    EXPECT_EQ(w->SummaryTab->tabText(w->tabOf(Page::WatchesTests)), "Watches / Tests");
    EXPECT_EQ(w->SummaryTab->tabText(w->tabOf(Page::Wellness)), "Wellness");
    // These checks fix only the relative order, so other tabs may stand between them; Wellness
    // alone must be the very last.
    EXPECT_LT(w->tabOf(Page::Nutrition), w->tabOf(Page::WatchesTests));
    EXPECT_LT(w->tabOf(Page::WatchesTests), w->tabOf(Page::LogBook));
    EXPECT_LT(w->tabOf(Page::LogBook), w->tabOf(Page::Wellness));
    EXPECT_EQ(w->tabOf(Page::Wellness), w->SummaryTab->count() - 1);
}

TEST_F(ItemPagesTest, TrackedValuesAreListedAndChartedByTheirExactName)
{
    track("2014-03-02", "Blood Pressure", "120/80");
    track("2014-03-03", "Blood Pressure", "n/a");
    track("2014-03-03", "Blood Pressure", "-5");
    track("2014-03-04", "Mood", "7");
    track("2014-03-05", "mood", "3");
    track("2014-03-05", "Mood", "8.5");
    track("2014-02-01", "Weight", "180");   // outside the range: listed, no row
    // Another user's row on a day inside the range: "Pulse" must appear neither in the list nor in
    // the grid.
    const qint64 other = AddUser("Bob");
    track("2014-03-04", "Pulse", "60", other);

    frmMainSummary* w = openOn(Page::WatchesTests);
    // Names differing in case are separate entries, and the order is by character code, which puts
    // "mood" after "Weight".
    EXPECT_EQ(items(w->cboWatches), QStringList({"Blood Pressure", "Mood", "Weight", "mood"}));
    EXPECT_EQ(row(w->SSWatches, 0), QStringList({"Date", "Watch", "Value"}));
    // The user has seven rows; the February one falls outside the range and leaves six.
    ASSERT_EQ(w->SSWatches->maxRows(), 6);
    EXPECT_EQ(row(w->SSWatches, 1), QStringList({"02-Mar-14", "Blood Pressure", "120/80"}));
    EXPECT_EQ(row(w->SSWatches, 2), QStringList({"03-Mar-14", "Blood Pressure", "n/a"}));
    EXPECT_EQ(row(w->SSWatches, 5), QStringList({"05-Mar-14", "mood", "3"}));
    EXPECT_EQ(row(w->SSWatches, 6), QStringList({"05-Mar-14", "Mood", "8.5"}));

    // The first entry is charted: 120/80 plots 120, n/a 0, a negative value
    // is plotted without raising the Y max.
    EXPECT_EQ(w->cboWatches->currentText(), "Blood Pressure");
    EXPECT_EQ(w->graph6->title(), "Blood Pressure");
    EXPECT_EQ(values(w->graph6, 1), (QList<std::optional<double>>{120, 0, -5}));
    EXPECT_EQ(w->graph6->pointLabels(), QStringList({"02-Mar-14", "03-Mar-14", "03-Mar-14"}));
    // The Y axis leaves a tenth above the highest value: 120 * 1.1 = 132. The product is not exact
    // in binary, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(w->graph6->axisMax(Chart2D::AxisY), 132);
    EXPECT_EQ(w->graph6->axisMin(Chart2D::AxisY), 0);
    // The X axis ends at the number of points, not of days: two of the three share 3 March.
    EXPECT_EQ(w->graph6->axisMax(Chart2D::AxisX), 3);

    // Clicking a "mood" row charts "mood" alone; a "Mood" row, "Mood".
    emit w->SSWatches->clicked(1, 5);
    EXPECT_EQ(w->cboWatches->currentText(), "mood");
    EXPECT_EQ(values(w->graph6, 1), (QList<std::optional<double>>{3}));
    // The signal carries column, then row. This click lands on the value column, yet the name
    // charted is still the one in the row's Watch column.
    emit w->SSWatches->clicked(3, 6);
    EXPECT_EQ(w->cboWatches->currentText(), "Mood");
    EXPECT_EQ(values(w->graph6, 1), (QList<std::optional<double>>{7, 8.5}));

    // The header row looks for "Watch", which is no entry: nothing changes.
    emit w->SSWatches->clicked(2, 0);
    EXPECT_EQ(w->cboWatches->currentText(), "Mood");

    // A name without rows in the range: a titled, empty chart from 0 to 0.
    w->cboWatches->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a person's choice,
    // so the test emits it. Index 2 is "Weight", whose only row is in February.
    emit w->cboWatches->activated(2);
    EXPECT_EQ(w->graph6->title(), "Weight");
    EXPECT_EQ(w->graph6->pointCount(1), 0);
    EXPECT_EQ(w->graph6->axisMax(Chart2D::AxisY), 0);
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(ItemPagesTest, AListIsKeptWhileItsGridHoldsRowsAndRefreshKeepsAChoice)
{
    track("2014-03-02", "Mood", "7");
    track("2014-03-03", "Pulse", "60");
    frmMainSummary* w = openOn(Page::WatchesTests);
    ASSERT_EQ(items(w->cboWatches), QStringList({"Mood", "Pulse"}));
    track("2014-03-04", "Focus", "5");

    // The grid holds rows: the page's selection keeps the list.
    w->showPage(Page::Summary);
    w->showPage(Page::WatchesTests);
    EXPECT_EQ(items(w->cboWatches), QStringList({"Mood", "Pulse"}));
    // The rows were loaded again and now include "Focus", although the list beside them still has
    // its two old names.
    EXPECT_EQ(w->SSWatches->maxRows(), 3);

    // A range with no row, then the page again: the list is read anew.
    w->txtEndDate->setDate(QDate(2014, 4, 30));
    // The end was moved first, so the range never starts after it ends; with the start first it
    // would briefly run from 1 April to 31 March.
    w->txtStartDate->setDate(QDate(2014, 4, 1));
    w->cmdGo->click();
    EXPECT_EQ(w->SSWatches->maxRows(), 0);
    w->showPage(Page::Summary);
    w->showPage(Page::WatchesTests);
    // The list takes names from all dates: none of these three has a row in April.
    EXPECT_EQ(items(w->cboWatches), QStringList({"Focus", "Mood", "Pulse"}));

    // Switching pages leaves the other page's chart as it was.
    logLine("2014-04-02", "Vitamin C", "08:00 AM", 500);
    const QString title = w->graph6->title();
    w->showPage(Page::Wellness);
    EXPECT_EQ(w->Graph5->title(), "Vitamin C");
    EXPECT_EQ(w->graph6->title(), title);
}

TEST_F(ItemPagesTest, WellnessLinesFollowTheTimeOfDayAndChartBothAmounts)
{
    // Stored out of order on purpose. Sorted as text, "01:00 PM" would precede "08:00 AM"; by time
    // of day the lines run 08:00, 12:30, 13:00, and "later", which is no time, comes last.
    logLine("2014-03-03", "BP", "01:00 PM", 130, 85);
    logLine("2014-03-03", "BP", "later", 0, -2);
    logLine("2014-03-03", "BP", "08:00 AM", 120, 80);
    logLine("2014-03-03", "BP", "12:30 PM", "abc", 82);
    logLine("2014-03-04", "Vitamin C", "8:05 pm", 5, QVariant(), "mg");
    logLine("2014-03-02", "vitamin c", "09:00 AM", 250);

    frmMainSummary* w = openOn(Page::Wellness);
    EXPECT_EQ(items(w->cboMeds), QStringList({"BP", "Vitamin C", "vitamin c"}));
    EXPECT_EQ(row(w->SSWellness, 0), QStringList({"Date", "Item", "Time", "Amount", "Amount 2", "Measure"}));
    ASSERT_EQ(w->SSWellness->maxRows(), 6);
    EXPECT_EQ(row(w->SSWellness, 1), QStringList({"02-Mar-14", "vitamin c", "09:00 AM", "250", "", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 2), QStringList({"03-Mar-14", "BP", "08:00 AM", "120", "80", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 3), QStringList({"03-Mar-14", "BP", "12:30 PM", "abc", "82", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 4), QStringList({"03-Mar-14", "BP", "01:00 PM", "130", "85", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 5), QStringList({"03-Mar-14", "BP", "later", "0", "-2", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 6), QStringList({"04-Mar-14", "Vitamin C", "08:05 PM", "5", "", "mg"}));

    // BP: "abc" and the amounts at or below 0 are not plotted.
    EXPECT_EQ(w->Graph5->title(), "BP");
    // An amount without a plotted value keeps its point, so both series have four points and stay
    // in step with the labels. Point 2 has no first amount ("abc") but still shows 82 in series 2.
    EXPECT_EQ(values(w->Graph5, 1), (QList<std::optional<double>>{120, std::nullopt, 130, std::nullopt}));
    EXPECT_EQ(values(w->Graph5, 2), (QList<std::optional<double>>{80, 82, 85, std::nullopt}));
    EXPECT_EQ(w->Graph5->pointLabels(), QStringList(4, "03-Mar-14"));
    // The highest amount of either series sets the axis: 130 * 1.1 = 143.
    EXPECT_DOUBLE_EQ(w->Graph5->axisMax(Chart2D::AxisY), 143);

    // A click on row 6 charts "Vitamin C": series 1 only.
    emit w->SSWellness->clicked(1, 6);
    EXPECT_EQ(w->cboMeds->currentText(), "Vitamin C");
    EXPECT_EQ(values(w->Graph5, 1), (QList<std::optional<double>>{5}));
    // The missing second amount gives one point without a value, not an empty series.
    EXPECT_EQ(values(w->Graph5, 2), (QList<std::optional<double>>{std::nullopt}));

    // Refresh runs the set-up and the load again; the first entry is charted.
    w->cmdGo->click();
    EXPECT_EQ(w->cboMeds->currentText(), "BP");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(ItemPagesTest, ANewRangeRewritesEveryRowTheGridsKeep)
{
    logLine("2014-03-02", "Zinc", "09:00 AM", 10);
    logLine("2014-03-03", "BP", "8:05 pm", 120, 80);
    logLine("2014-03-03", "BP", "later", 130);
    logLine("2014-03-04", "Iron", "07:00 AM", 5, QVariant(), "tablet");
    track("2014-03-02", "Mood", "7");
    track("2014-03-04", "Pulse", "60");
    frmMainSummary* w = openOn(Page::Wellness);
    ASSERT_EQ(w->SSWellness->maxRows(), 4);

    // A shorter range: the rows kept show the new lines only, the hidden days
    // included; the shown dates and times are each line's own.
    w->txtStartDate->setDate(QDate(2014, 3, 3));
    w->cmdGo->click();
    ASSERT_EQ(w->SSWellness->maxRows(), 3);
    EXPECT_EQ(row(w->SSWellness, 1), QStringList({"03-Mar-14", "BP", "08:05 PM", "120", "80", "mg"}));
    // Before the change this row showed the 8:05 pm line with 120 and 80. The new line has no
    // second amount, so an empty text must replace the old 80.
    EXPECT_EQ(row(w->SSWellness, 2), QStringList({"03-Mar-14", "BP", "later", "130", "", "mg"}));
    EXPECT_EQ(row(w->SSWellness, 3), QStringList({"04-Mar-14", "Iron", "07:00 AM", "5", "", "tablet"}));
    // The hidden day must move with its row: row 3 belonged to 3 March before the range was
    // shortened.
    EXPECT_EQ(w->SSWellness->cellText(0, 3), "2014-03-04");

    w->showPage(Page::WatchesTests);
    ASSERT_EQ(w->SSWatches->maxRows(), 1);
    EXPECT_EQ(row(w->SSWatches, 1), QStringList({"04-Mar-14", "Pulse", "60"}));
    EXPECT_EQ(w->SSWatches->cellText(0, 1), "2014-03-04");
}

TEST(WellnessTablesTest, ARangesDatesReadAsEachDayAloneUnderAnyLocale)
{
    // The check keeps the child process from starting a child of its own; it goes directly to the
    // comparisons below.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        // This process checks the same under its own locale.
    }
    QList<summary::WatchRow> rows;
    // The run of days crosses a year's end and the leap day, so a text carried over from a
    // neighbouring month or year would show up.
    for (QDate d(2015, 12, 27); d <= QDate(2016, 3, 2); d = d.addDays(1))
        rows.append({d.toString("yyyy-MM-dd"), "Pulse", "60"});
    rows.append({"2016-02-30", "Pulse", "60"});   // no such day
    rows.append({" 2016-07-04 ", "Pulse", "60"});
    rows.append({"2016-7-4", "Pulse", "60"});
    // One range's texts make every row's date.
    summary::RangeTexts shown;
    QStringList dates;
    for (const summary::WatchRow& row : rows)
        summary::WatchCells(row, shown, [&](int col, const QString& text) {
            // Column 1 is the shown date; the other cells are ignored. The same RangeTexts serves
            // each call, so anything kept from earlier rows is put to the test.
            if (col == 1) dates << text;
        });
    // Stops here on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(dates.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(dates[i], FormatMediumDate(ParseStoredDate(rows[i].day))) << rows[i].day.toStdString();
    // The second row from the end is the day padded with spaces. The loop compares it only with
    // its own parse, so this line also pins it to 4 July.
    EXPECT_EQ(dates[rows.size() - 2], FormatMediumDate(QDate(2016, 7, 4)));
}

TEST(WellnessTablesTest, AmountsAtOrBelowZeroGiveLabelledPointsWithoutValues)
{
    // Cells stand as in the grid, from column 0: stored day, shown date, item, time, amount,
    // second amount, measure. The four amounts cover zero, negative, non-numeric and empty.
    const QList<QStringList> rows = {{"", "01-Mar-14", "X", "", "0", "-1", ""}, {"", "02-Mar-14", "X", "", "n/a", "", ""}};
    const summary::SummaryGraph g = summary::WellnessGraph(rows, "X");
    EXPECT_EQ(g.labels, QStringList({"01-Mar-14", "02-Mar-14"}));
    EXPECT_EQ(g.values[0], (QList<std::optional<double>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(g.values[1], (QList<std::optional<double>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(g.yMax, 0);
    // Both lines count towards the X axis even though nothing is plotted, while the Y maximum
    // stays at 0.
    EXPECT_EQ(g.xMax, 2);
}

} // namespace
