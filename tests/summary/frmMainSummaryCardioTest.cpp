// The progress window's Cardio page driven as a person drives it: the pace
// unit kept in the settings file, the all-cardio table, one exercise's table
// and the chart of the chosen item.
#include "SummaryFixture.h"
#include "core/Ini.h"
#include "core/Settings.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// The tests open the window with openCardio and read the grid as text. Both the settings file and
// the default window outlast that call, so a test that stores another pace and wants it read at
// opening calls reopen in between.
class frmMainSummaryCardioTest : public SummaryTest {
protected:
    // A cardio entry of the user, as the cardio window logs it.
    void addCardio(const QString& day, const QString& name, const QVariant& distance, const QString& unit,
                   const QString& duration, const QVariantMap& more = {}, qint64 owner = 0)
    {
        // The calendar row comes first because the exercise row is stored under its key. A value
        // absent from `more` takes a default, such as 300 calories, but one given as QVariant()
        // goes in as NULL, since value() falls back only for absent keys. The calendar row has no
        // such default for its calories.
        const qint64 key = addCalendar(day, "Exercise", more.value("calories"), QVariant(), owner);
        Exec(UserDb(),
             "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, intensity, "
             "calories, avghr, maxhr, zone1, zone2, zone3, zone4, zone5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?, ?)",
             {owner ? owner : user, key, day, name, distance, unit, duration, more.value("intensity", 5),
              more.value("calories", 300), more.value("avghr"), more.value("maxhr"), more.value("zone1"),
              more.value("zone2"), more.value("zone3"), more.value("zone4"), more.value("zone5")});
    }
    // The window on the Cardio page for March 2014.
    frmMainSummary* openCardio()
    {
        // The clock is fixed before the window exists on screen, and the dates are set before the
        // Cardio page comes to the front, so that the page loads with March as its range.
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        w->txtStartDate->setDate(QDate(2014, 3, 1));
        w->txtEndDate->setDate(QDate(2014, 3, 31));
        w->showPage(Page::Cardio);
        return w;
    }
    // Cell 0 is left out because it holds the hidden sortable date, so index 0 of the result is
    // column 1. Row 0 gives the headings.
    static QStringList row(frmMainSummary* w, int r)
    {
        QStringList cells;
        for (int c = 1; c <= w->SSCardioTotals->maxCols(); ++c) cells << w->SSCardioTotals->cellText(c, r);
        return cells;
    }
    // A person's choice in a list.
    static void choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand; a handler connected to it would otherwise not run.
        emit list->activated(index);
    }
    static QStringList entries(QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    // Pending events run after the unload, so that the next openCardio begins with a new window
    // and reads the settings again.
    void reopen()
    {
        Unload<frmMainSummary>();
        processEvents();
    }
};

TEST_F(frmMainSummaryCardioTest, ThePaceUnitIsTheStoredOneIgnoringCase)
{
    // None stored: "kph", written back.
    frmMainSummary* w = openCardio();
    EXPECT_EQ(w->tabOf(Page::Cardio), 2) << "after Summary and Nutrition";
    EXPECT_EQ(entries(w->cboPace), QStringList({"kph", "mph", "min/km", "min/mile"}));
    EXPECT_EQ(w->cboPace->toolTip(), "Select a Pace.");
    EXPECT_EQ(w->cboPace->currentText(), "kph");
    EXPECT_EQ(Settings::pace(), "kph");
    reopen();

    Settings::setPace("MPH");
    w = openCardio();
    EXPECT_EQ(w->cboPace->currentText(), "mph");
    // The stored "MPH" has been replaced by the spelling in the list.
    EXPECT_EQ(Settings::pace(), "mph");
    reopen();

    // A unit none of the four: no choice, the key kept; distances stay as
    // stored, both unit columns empty, the pace as time per distance unit.
    Settings::setPace("furlongs");
    addCardio("2014-03-03", "Running", 5, "km", "00:27:30");
    w = openCardio();
    EXPECT_EQ(w->cboPace->currentIndex(), -1);
    EXPECT_EQ(Settings::pace(), "furlongs");
    // 27:30 over a distance of 5 is 5:30 for each unit of distance.
    EXPECT_EQ(row(w, 1).mid(2, 5), QStringList({"5", "", "00:27:30", "00:05:30", ""}));
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryCardioTest, OpeningOnTheStoredUnitLeavesTheSettingsFileAlone)
{
    // The key already holds the unit: the file is not written again (its
    // time stays where it was set back to).
    Settings::setPace("min/km");
    QString name = QStringLiteral("qv.ini");
    ResolveIniFileName(name);
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
    {
        // The time is set far back because a rewrite soon after the first write could otherwise
        // leave a stamp that looks the same. The block closes the file before the window opens.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    frmMainSummary* w = openCardio();
    EXPECT_EQ(w->cboPace->currentText(), "min/km");
    EXPECT_EQ(QFileInfo(name).lastModified().toUTC(), old);
    // A person's new choice is written.
    choose(w->cboPace, "mph");
    EXPECT_EQ(Settings::pace(), "mph");
}

TEST_F(frmMainSummaryCardioTest, TheAllCardioTableConvertsIntoThePaceUnit)
{
    addCardio("2014-03-03", "Running", 5000, "meters", "00:25:00", {{"intensity", 5}, {"avghr", 150}, {"maxhr", 170}});
    addCardio("2014-03-03", "Cycling", 10, "km", "00:30:00", {{"intensity", 6}, {"avghr", 0}, {"maxhr", 0},
                                                              {"zone1", "00:10:00"}});
    addCardio("2014-03-07", "Rowing", 2, "parsecs", "00:10:00", {{"calories", QVariant()}});
    addCardio("2014-04-01", "Running", 5, "km", "00:25:00");
    addCardio("2014-03-03", "Running", 99, "km", "09:00:00", {}, AddUser("Bob"));
    frmMainSummary* w = openCardio();
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio");
    ASSERT_EQ(w->SSCardioTotals->maxRows(), 4);
    EXPECT_EQ(row(w, 0), QStringList({"Date", "Exercise/Sport", "Distance", "Unit", "Duration", "Pace", "Unit",
                                      "Avg Intensity", "Calories Burned", "Avg HR", "Max HR", "Zone 1", "Zone 2",
                                      "Zone 3", "Zone 4", "Zone 5"}));
    // 5000 meters and 10 km make 15 km in 55 minutes, or 16.36 kph. The average heart rate
    // includes the stored 0 of the second entry, (150 + 0) / 2 = 75. The April entry and the other
    // user's 99 km would change these figures if they were read.
    EXPECT_EQ(row(w, 1), QStringList({"03-Mar-14", "All Cardio", "15", "km", "00:55:00", "16.36", "kph", "5.5", "600",
                                      "75", "170", "00:10:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(w->SSCardioTotals->cellText(0, 1), "2014-03-03");
    EXPECT_TRUE(w->SSCardioTotals->isColHidden(0));
    // A unit missing from `units` counts 0; Null calories 0.
    EXPECT_EQ(row(w, 2).mid(1, 9), QStringList({"All Cardio", "0", "km", "00:10:00", "", "kph", "5", "0", ""}));
    // A blank row parts the days from the totals, so the four rows are two days, the blank and the
    // totals.
    EXPECT_EQ(row(w, 3), QStringList(16, QString()));
    EXPECT_EQ(row(w, 4), QStringList({"Totals", "", "15", "km", "01:05:00", "", "", "", "600", "", "", "00:10:00",
                                      "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(w->SSCardioTotals->colWidthTwips(2), 2500);

    // The chart: "Distance" for all cardio, a line through the days.
    EXPECT_EQ(w->cboEndGraph->currentText(), "Distance");
    EXPECT_EQ(w->Graph2->title(), "Distance for All Cardio");
    EXPECT_EQ(w->Graph2->chartType(), Chart2D::Line);
    EXPECT_EQ(w->Graph2->pointLabels(), QStringList({"03-Mar-14", "07-Mar-14"}));
    EXPECT_EQ(w->Graph2->value(1, 1), 15);
    EXPECT_EQ(w->Graph2->value(1, 2), 0);
    // The axis ends 10 percent above the largest value, 15.
    EXPECT_DOUBLE_EQ(w->Graph2->axisMax(Chart2D::AxisY), 16.5);
    EXPECT_EQ(w->Graph2->axisInterval(Chart2D::AxisY), 10);
}

TEST_F(frmMainSummaryCardioTest, AnEmptyRangeTotalsZeroAndChartsNothing)
{
    addCardio("2014-02-27", "Running", 5, "km", "00:25:00");
    frmMainSummary* w = openCardio();
    // Without days the blank row and the totals remain, which makes 2.
    ASSERT_EQ(w->SSCardioTotals->maxRows(), 2);
    EXPECT_EQ(row(w, 2), QStringList({"Totals", "", "0", "", "00:00:00", "", "", "", "0", "", "", "00:00:00",
                                      "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(w->Graph2->maxPointCount(), 0);
    // The sport list offers every name, also without entries in the range.
    EXPECT_EQ(entries(w->cboSumarySport), QStringList({"All Cardio", "Running"}));
    choose(w->cboSumarySport, "Running");
    ASSERT_EQ(w->SSCardioTotals->maxRows(), 2);
    EXPECT_EQ(row(w, 2)[2], "0");
    EXPECT_EQ(w->Graph2->title(), "Distance for Running");
    EXPECT_EQ(w->Graph2->maxPointCount(), 0);
}

TEST_F(frmMainSummaryCardioTest, OneExercisesTableShowsItsEntriesAsStored)
{
    Settings::setPace("min/km");
    addCardio("2014-03-09", "Runner's loop", 3, "km", "00:16:40", {{"intensity", "5 Hard"}, {"calories", 250.5}});
    addCardio("2014-03-02", "Runner's loop", 8, "km", "00:40:00",
              {{"avghr", 151}, {"maxhr", 176}, {"zone1", "00:20:00"}, {"zone2", "1:30"}});
    addCardio("2014-03-02", "Cycling", 20, "km", "01:00:00");
    addCardio("2014-03-10", "Runner's loop", QVariant(), "km", "", {{"intensity", QVariant()}, {"calories", QVariant()}});
    frmMainSummary* w = openCardio();
    EXPECT_EQ(entries(w->cboSumarySport), QStringList({"All Cardio", "Cycling", "Runner's loop"}));

    // Pace is chosen before the exercise so that the return to "Distance" shows further down;
    // otherwise "Distance" would have been the choice all along.
    choose(w->cboEndGraph, "Pace");
    choose(w->cboSumarySport, "Runner's loop");
    ASSERT_EQ(w->SSCardioTotals->maxRows(), 5);
    EXPECT_EQ(row(w, 0)[7], "Intensity");
    EXPECT_EQ(row(w, 0)[8], "Cals Burned");
    EXPECT_EQ(row(w, 1), QStringList({"02-Mar-14", "Runner's loop", "8", "km", "00:40:00", "00:05:00", "min/km", "5",
                                      "300", "151", "176", "00:20:00", "1:30", "", "", ""}));
    // 16:40 is 1000 seconds, and over 3 km that is 333.3 seconds, shown rounded up as 00:05:34.
    // The intensity keeps its whole text, "5 Hard".
    EXPECT_EQ(row(w, 2).mid(4, 5), QStringList({"00:16:40", "00:05:34", "min/km", "5 Hard", "250.5"}));
    // The NULL distance shows as "0" and the empty duration as 00:00:00, which leaves no pace to
    // show. NULL calories stay blank here, while the all-cardio table shows 0 for them.
    EXPECT_EQ(row(w, 3).mid(1, 10), QStringList({"Runner's loop", "0", "km", "00:00:00", "", "min/km", "", "", "", ""}));
    // The sums are 8 + 3 km, 40:00 + 16:40 and 300 + 250.5; the entry of 10 March adds nothing to
    // them.
    EXPECT_EQ(row(w, 5).mid(0, 9), QStringList({"Totals", "", "11", "km", "00:56:40", "", "", "", "550.5"}));
    EXPECT_EQ(row(w, 5).mid(11), QStringList({"00:20:00", "01:00:00", "00:00:00", "00:00:00", "00:00:00"}));

    // After a table of one exercise the chart shows "Distance" again.
    EXPECT_EQ(w->cboEndGraph->currentText(), "Distance");
    EXPECT_EQ(w->Graph2->title(), "Distance for Runner's loop");
    EXPECT_EQ(w->Graph2->value(1, 2), 3);

    // A pace given as time charts its minutes; an unreadable zone counts 0.
    choose(w->cboEndGraph, "Pace");
    EXPECT_EQ(w->Graph2->value(1, 1), 5);
    // The chart follows the pace shown in the table: 5:34 is 5.57 minutes, whereas the unrounded
    // 333.3 seconds would give 5.56.
    EXPECT_DOUBLE_EQ(*w->Graph2->value(1, 2), 5.57);
    choose(w->cboEndGraph, "Time in Zone 2");
    EXPECT_EQ(w->Graph2->value(1, 1), 0);
    choose(w->cboEndGraph, "Time in Zone 1");
    EXPECT_EQ(w->Graph2->value(1, 1), 20);
    EXPECT_EQ(w->Graph2->title(), "Time in Zone 1 for Runner's loop");

    // "All Cardio" again: the day table, the chart item kept.
    choose(w->cboSumarySport, "All Cardio");
    EXPECT_EQ(row(w, 1)[1], "All Cardio");
    // The day row of 2 March joins 8 km of the loop and 20 km of cycling.
    EXPECT_EQ(row(w, 1)[2], "28");
    EXPECT_EQ(w->Graph2->title(), "Time in Zone 1 for All Cardio");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmMainSummaryCardioTest, ANewPaceUnitIsKeptAndTheTableTakesItWhenRebuilt)
{
    addCardio("2014-03-03", "Running", 8, "km", "00:40:00");
    frmMainSummary* w = openCardio();
    EXPECT_EQ(row(w, 1)[5], "12");
    choose(w->cboEndGraph, "Pace");
    EXPECT_EQ(w->Graph2->value(1, 1), 12);

    // Choosing a unit stores it at once but converts nothing: the 12, from 8 km in 40 minutes as
    // kph, stays until cmdGo rebuilds the table.
    choose(w->cboPace, "min/mile");
    EXPECT_EQ(Settings::pace(), "min/mile");
    EXPECT_EQ(row(w, 1)[5], "12");   // the same table, redrawn
    EXPECT_EQ(w->Graph2->value(1, 1), 12);
    EXPECT_EQ(w->Graph2->title(), "Pace for All Cardio");

    w->cmdGo->click();
    // 8 km is 4.97 miles, and 2400 seconds over that distance is about 482.8, rounded up to
    // 00:08:03. The chart then has 8 + 3 / 60 = 8.05 minutes.
    EXPECT_EQ(row(w, 1).mid(2, 5), QStringList({"4.97", "miles", "00:40:00", "00:08:03", "min/mile"}));
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio");
    EXPECT_DOUBLE_EQ(*w->Graph2->value(1, 1), 8.05);

    // Reopening chooses the stored unit.
    reopen();
    w = openCardio();
    EXPECT_EQ(w->cboPace->currentText(), "min/mile");
}

TEST_F(frmMainSummaryCardioTest, EveryReloadEndsOnAllCardio)
{
    addCardio("2014-03-03", "Running", 5, "km", "00:25:00");
    addCardio("2014-03-04", "Swimming", 1, "km", "00:30:00");
    frmMainSummary* w = openCardio();
    const auto pick = [&] {
        choose(w->cboSumarySport, "Swimming");
        // Swimming was logged on 4 March. Once the range ends on the 3rd its table has no entries,
        // and row 1 is the blank row above the totals.
        EXPECT_EQ(row(w, 1)[1], w->txtEndDate->date().day() >= 4 ? "Swimming" : "");
    };
    pick();
    w->cmdGo->click();
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio");
    EXPECT_EQ(w->SSCardioTotals->maxRows(), 4);

    pick();
    w->txtEndDate->setDate(QDate(2014, 3, 3));   // a new end reloads the page in front
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio");
    EXPECT_EQ(w->SSCardioTotals->maxRows(), 3);

    pick();
    w->showPage(Page::Summary);
    // The entry is added while another page is in front, so coming back to Cardio has to read both
    // the sport list and the table again.
    addCardio("2014-03-03", "Yoga Flow", 0, "", "01:00:00");
    w->showPage(Page::Cardio);
    EXPECT_EQ(w->cboSumarySport->currentText(), "All Cardio");
    EXPECT_EQ(entries(w->cboSumarySport), QStringList({"All Cardio", "Running", "Swimming", "Yoga Flow"}));
    // 25 minutes of running and 60 of yoga. A distance of 0 without a unit does not keep an
    // entry's time out of the day.
    EXPECT_EQ(row(w, 1)[4], "01:25:00");
}

} // namespace
