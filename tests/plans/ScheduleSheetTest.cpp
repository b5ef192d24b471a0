// The schedule sheet: the range reads and the "Print Schedule" window driven
// as a person does, compared with a reviewed page.
#include "PlanFixture.h"

#include "core/Paths.h"
#include "plans/ScheduleSheet.h"
#include "plans/ScheduleSheetRows.h"
#include "plans/frmPrintSchedule.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using W = frmPrintSchedule;

// Seeds one user's calendar, strength, cardio and nutrition rows straight into the user database,
// then lets a test either read a date range back as day records or drive the print window and
// inspect the page it wrote. Names and dates in the seed rows are picked so that a wrong order,
// owner or range end changes an expected value.
class ScheduleSheetTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        // The file name is expected to hold "Dana x", so the angle brackets must be dropped on the
        // way to the disk.
        CurrentUserName = "Dana <x>";
        // A Monday. The start date box opens on this day and the report's file name ends in
        // 02-Mar-26 because of it.
        CurrentDate = "2026-03-02";
    }
    // Returns the new row's id, which the strength and cardio rows store as their "key". An owner
    // of 0 stands for the fixture's own user.
    qint64 calendarRow(const QString& date, const QString& activity, const QString& name,
                       const QVariant& start = QVariant(), qint64 owner = 0)
    {
        return InsertRow(UserDb(), "calendar",
                         {{"User_ID", owner ? owner : user}, {"Date", date}, {"activity", activity}, {"Name", name},
                          {"starttime", start}});
    }
    // One calendar row plus one line per exercise, tied together by the returned key. For
    // {"Squat", "Lunge"} the Lunge row goes in first with WORDER 2 and Squat second with WORDER 1,
    // so a reader that relied on insertion order would list them backwards.
    qint64 strength(const QString& date, const QString& name, const QStringList& exercises, qint64 owner = 0)
    {
        const qint64 key = calendarRow(date, "Strength", name, "06:00 AM", owner);
        // Stored last line first: WORDER decides.
        for (qsizetype i = exercises.size() - 1; i >= 0; --i)
            InsertRow(UserDb(), "Daily_Weights",
                      {{"key", key}, {"User_ID", owner ? owner : user}, {"Date", date}, {"Name", name},
                       {"WORDER", i + 1}, {"exercise", exercises[i]}, {"Group", "Legs"}, {"Sets", i + 1},
                       {"reps", 8}, {"weight", 102.5}, {"rest", "60"}, {"goal", QVariant()}, {"Comments", "Deep"},
                       {"Tempo", "2-0-2"}});
        return key;
    }
    // A cardio workout can carry two start times, one in the calendar and one of its own. Giving
    // them different values shows which is used: Row has 11:00 AM and 08:00 AM and reads back as
    // 11:00 AM, while Swim has no calendar time and shows its own 05:00 AM.
    void cardio(const QString& date, const QString& name, const QVariant& calendarStart, const QVariant& ownStart,
                const QVariant& pace = "6")
    {
        const qint64 key = calendarRow(date, "Exercise", name, calendarStart);
        InsertRow(UserDb(), "daily_exercise",
                  {{"User_ID", user}, {"key", key}, {"Date", date}, {"Name", name}, {"distance", 5},
                   {"distanceunit", "km"}, {"duration", "00:30:00"}, {"pace", pace}, {"SpeedUnit", "min/km"},
                   {"Comments", "Easy & steady"}, {"starttime", ownStart}});
    }
    qint64 meal(const QString& name)
    {
        return InsertRow(UserDb(), "user_meals", {{"user_id", user}, {"meal", name}});
    }
    // The meal id goes in unchecked, which lets fillHistory store 9999, an id that meal() did not
    // hand out. That food is expected under "Daily Foods".
    void food(const QString& date, const QVariant& mealId, const QString& name)
    {
        InsertRow(UserDb(), "daily_nutrition",
                  {{"user_id", user}, {"Date", date}, {"meal_id", mealId}, {"Name", name}, {"amount", 1.5},
                   {"Measure", "cup"}, {"points", 2}, {"Calories", 150}, {"Protein", 5}, {"Fat", 2.5},
                   {"Carbs", 27}, {"Fiber", 4}});
    }
    // Two weeks from Monday 2 March 2026, with rows just outside them.
    void fillHistory()
    {
        // Ann trains on a day that is inside the range, so her row can be kept out by owner but
        // not by date.
        const qint64 other = AddUser("Ann");
        strength("2026-03-03", "Legs <A>", {"Squat", "Lunge"});
        strength("2026-03-03", "Arms", {"Curl"});
        strength("2026-03-03", "Ann's", {"Press"}, other);
        // 6.125 lies exactly between two hundredths and is expected as 6.12, not 6.13.
        cardio("2026-03-04", "Run", "01:00 PM", QVariant(), "6.125");
        cardio("2026-03-04", "Row", "11:00 AM", "08:00 AM", "6");
        cardio("2026-03-04", "Swim", QVariant(), "05:00 AM", "6");
        const qint64 breakfast = meal("Breakfast");
        const qint64 lunch = meal("Lunch");
        // Lunch is logged ahead of Breakfast and Oats ahead of Milk; the read gives both pairs the
        // other way round.
        food("2026-03-05", lunch, "Soup");
        food("2026-03-05", breakfast, "Oats");
        food("2026-03-05", breakfast, "Milk");
        food("2026-03-05", 9999, "Apple");
        // Two weeks from 2 March end on 15 March, so this row sits on the last day that counts.
        // The next two rows fall one day before the start and one day after the end.
        cardio("2026-03-15", "Run", "07:00 AM", QVariant());
        cardio("2026-03-01", "Before", "07:00 AM", QVariant());
        strength("2026-03-16", "After", {"Squat"});
    }
    // A successful print closes the window, so a test that prints twice must call this again and
    // drop the earlier pointer.
    W* open()
    {
        W* w = DefaultInstance<W>();
        w->ensureLoaded();
        return w;
    }
    // Puts a plain file where the folder belongs, so no page can be created beneath it. The folder
    // has to go first, since a file cannot be opened for writing at a path that is a directory.
    void blockReports()
    {
        QDir(ProgramPath("reports")).removeRecursively();
        QFile block(ProgramPath("reports"));
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    }
};

TEST_F(ScheduleSheetTest, TheRangeIsReadOncePerKindInDayOrder)
{
    fillHistory();
    // Both end dates belong to the range, and the empty braces leave the choice of kinds at its
    // defaults, which read all three.
    const QList<ScheduleDay> days = ReadScheduleDays(user, QDate(2026, 3, 2), QDate(2026, 3, 15), {});
    QList<QDate> dates;
    for (const ScheduleDay& d : days) dates << d.day;
    // Days without rows are left out rather than returned empty: 2 March starts the range and is
    // missing here.
    EXPECT_EQ(dates, QList<QDate>({QDate(2026, 3, 3), QDate(2026, 3, 4), QDate(2026, 3, 5), QDate(2026, 3, 15)}));
    // Two and not three, because Ann's workout of the same day is skipped. The assertion also
    // guards the indexing below.
    ASSERT_EQ(days[0].workouts.size(), 2);
    EXPECT_EQ(days[0].workouts[0].name, "Legs <A>");
    EXPECT_EQ(days[0].workouts[0].lines[0].exercise, "Squat");
    EXPECT_EQ(days[0].workouts[0].lines[1].exercise, "Lunge");
    EXPECT_EQ(days[0].workouts[1].name, "Arms");
    // By the time read as a time: none first, 11:00 AM before 01:00 PM.
    QStringList order;
    for (const ScheduleCardio& c : days[1].cardio) order << c.name + " " + c.startTime + " " + c.pace;
    EXPECT_EQ(order, QStringList({"Swim 05:00 AM 6", "Row 11:00 AM 6", "Run 01:00 PM 6.12"}));
    QStringList meals;
    for (const ScheduleMeal& m : days[2].meals) meals << m.name + ":" + QString::number(m.foods.size());
    EXPECT_EQ(meals, QStringList({"Breakfast:2", "Lunch:1", "Daily Foods:1"}));
    EXPECT_EQ(days[2].meals[0].foods[0].name, "Milk");

    // The flags stand for strength, cardio and nutrition in that order. With the middle one alone
    // set, 3 and 5 March drop out and 4 and 15 March remain.
    const QList<ScheduleDay> cardioOnly = ReadScheduleDays(user, QDate(2026, 3, 2), QDate(2026, 3, 15), {false, true, false});
    ASSERT_EQ(cardioOnly.size(), 2);
    EXPECT_TRUE(cardioOnly[0].workouts.isEmpty() && cardioOnly[0].meals.isEmpty());
}

TEST_F(ScheduleSheetTest, PrintWritesTheTwoWeeksAndShowsThem)
{
    fillHistory();
    W* w = open();
    EXPECT_EQ(w->txtStartDate->date(), QDate(2026, 3, 2));
    EXPECT_TRUE(w->txtWeeks->text().isEmpty());
    w->txtWeeks->setText("2");
    // Queued before the click, because the click shows the viewer modally and does not return
    // until it has been closed.
    responder().closeModal("frmWebView");
    w->cmdPrintSummary->click();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmWebView"});
    EXPECT_FALSE(IsLoaded<W>()) << "the window closes";
    // ReportPage is relative to the program folder, so it goes through ProgramPath before the page
    // is read.
    EXPECT_EQ(ReportPage, "reports/Schedule for Dana x starting 02-Mar-26.htm");
    const QByteArray page = ReadBytes(ProgramPath(ReportPage));
    ExpectGolden(page, "plans/schedule_sheet.htm");
    EXPECT_EQ(page.count("Foods - "), 1);
    // The column heading is repeated for each strength workout: Legs and Arms, both on 3 March.
    EXPECT_EQ(page.count("<td class='headerRow' width='10%'>Weight(Lbs)</td>"), 2);
    EXPECT_TRUE(page.contains("<td valign='top' class='info'>5 km&nbsp;</td>\r\n"
                              "    <td valign='top' class='info'>00:30:00&nbsp;</td>\r\n"
                              "    <td valign='top' class='info'>6 min/km&nbsp;</td>"));
    EXPECT_FALSE(page.contains("Before") || page.contains("After") || page.contains("Ann"));
}

TEST_F(ScheduleSheetTest, OnlyTheTickedKindsPrintAndKilogramsHeadTheWeights)
{
    fillHistory();
    WeightUnit = "kg";
    W* w = open();
    w->txtWeeks->setText(" 2,0 ");   // the weeks as typed: blanks and a zero fraction
    w->chkStrength->setChecked(false);
    w->chkNutrition->setChecked(false);
    responder().closeModal("frmWebView");
    w->cmdPrintSummary->click();
    QByteArray page = ReadBytes(ProgramPath(ReportPage));
    // Counted by day, not by workout: 4 March has three cardio workouts and 15 March one, which
    // gives two headings.
    EXPECT_EQ(page.count("Cardio - "), 2);
    EXPECT_FALSE(page.contains("Foods - ") || page.contains("Weight("));

    // The strength box is not touched here, yet strength must print: the reopened window starts
    // with its boxes ticked again, whatever the first one was left at.
    W* again = open();
    again->txtWeeks->setText("1");
    again->chkExercise->setChecked(false);
    again->chkNutrition->setChecked(false);
    responder().closeModal("frmWebView");
    again->cmdPrintSummary->click();
    // User and start date are the same as before, so the second print replaces the first page
    // under the same name.
    page = ReadBytes(ProgramPath(ReportPage));
    EXPECT_EQ(page.count("<td class='headerRow' width='10%'>Weight(Kg)</td>"), 2);
    EXPECT_FALSE(page.contains("Cardio - "));
}

TEST_F(ScheduleSheetTest, AWeekCountThatIsNoWholeNumberAboveZeroIsAskedFor)
{
    W* w = open();
    // Fractions are refused with a point or a comma, whereas "2,0" passes in the test above
    // because its fraction is zero.
    for (const char* weeks : {"", "abc", "0", "-1", "1.5", "1,5", "2x"}) {
        w->txtWeeks->setText(weeks);
        responder().answerNext(vbOK);
        w->cmdPrintSummary->click();
        EXPECT_EQ(responder().lastMessage(), "Please enter the number of weeks.") << weeks;
    }
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
    // Listing a folder that does not exist also gives an empty list, so this holds whether or not
    // the folder was made.
    EXPECT_TRUE(QDir(ProgramPath("reports")).entryList({"Schedule*"}).isEmpty());
    EXPECT_TRUE(IsLoaded<W>());
}

TEST_F(ScheduleSheetTest, AnUnwritablePageIsSaidAndOpensNoViewer)
{
    W* w = open();
    w->txtWeeks->setText("1");
    blockReports();
    responder().answerNext(vbOK);
    w->cmdPrintSummary->click();
    // The message names the full path, unlike ReportPage, and the window stays open so that the
    // user can try again.
    EXPECT_EQ(responder().lastMessage(),
              "The page " + ProgramPath("reports/Schedule for Dana x starting 02-Mar-26.htm") + " could not be written.");
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
    EXPECT_TRUE(IsLoaded<W>());
}

TEST_F(ScheduleSheetTest, NamesMadeSafeStayInsideReports)
{
    // Dots and slashes are dropped, so the name cannot climb out of the folder. When nothing is
    // left, as with "///", "user" takes its place.
    EXPECT_EQ(ScheduleSheetFileName("../../x", QDate(2026, 3, 2)), "reports/Schedule for x starting 02-Mar-26.htm");
    EXPECT_EQ(ScheduleSheetFileName("///", QDate(2026, 3, 2)), "reports/Schedule for user starting 02-Mar-26.htm");
}

} // namespace
} // namespace qv::test
