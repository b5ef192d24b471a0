/*
 * Drives the schedule chooser the way a user would and checks the days its caller receives. Each
 * dialog test registers a handler for the modal dialog first and then opens it, because the
 * opening call returns only once the handler has confirmed or closed it. Inside the handler the
 * dialog's public widgets are set directly, and rules, start dates and clicks all feed one
 * selection in the calendar. The item's name travels in through the global DialogText, while
 * CurrentDate and CurrentView supply the starting day and the title. A last test grabs the
 * calendar as an image and compares cell colours.
 */
#include "core/globals.h"
#include "mainwindow/MultiDateCalendar.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSchedule.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace qv;
using qv::test::QvTest;

namespace {

// 2026-01-14 is a Wednesday.
const QDate S(2026, 1, 14);

class frmScheduleTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    void SetUp() override
    {
        // The base set-up goes first, so that the two globals set after it are the values the
        // dialog opens with.
        QvTest::SetUp();
        CurrentDate = "2026-01-15";
        CurrentView = "Workouts";
    }

    // Opens the chooser for an item, lets `drive` act on it, and returns the
    // days the caller gets.
    QStringList choose(const QString& item, const std::function<void(frmSchedule*)>& drive)
    {
        // The handler captures drive by reference, which holds because the dialog runs inside the
        // call on the next line.
        responder().onModal("frmSchedule", [&](QDialog* d) { drive(static_cast<frmSchedule*>(d)); });
        return ScheduleDateList(&list_, item);
    }
    // Lays one rule over the weeks from a start date, on an empty selection.
    static void layRule(frmSchedule* f, int rule, const QString& weeks, QDate start = S)
    {
        // Weeks and start date come before clearDays, because changing them can lay the current
        // rule and add days. The rule comes last, and QComboBox signals a change only for a
        // different index, so rule 0 on a newly opened dialog would lay nothing.
        f->txtWeeks->setText(weeks);
        f->cboStartDate->setDate(start);
        f->calview->clearDays();
        f->cboSchedule->setCurrentIndex(rule);
    }
    static QStringList offsets(int first, std::initializer_list<int> ks, QDate start = S)
    {
        QStringList out;
        for (int k : ks) out.append(start.addDays(first + k).toString("yyyy-MM-dd"));
        return out;
    }

    QListWidget list_;
};

TEST_F(frmScheduleTest, OpensOnTodayAndConfirmingAtOnceGivesTheCurrentDate)
{
    // This entry must be gone afterwards: the list is replaced, not added to.
    list_.addItem("left over");
    const QStringList days = choose("  Leg Day  ", [](frmSchedule* f) {
        EXPECT_EQ(f->windowTitle(), "Schedule Workouts");
        EXPECT_EQ(f->txtExercise->text(), "Leg Day");
        EXPECT_EQ(DialogText, "Leg Day");
        QStringList rules;
        for (int i = 0; i < f->cboSchedule->count(); ++i) rules.append(f->cboSchedule->itemText(i));
        EXPECT_EQ(rules, QStringList({"Today", "Every Second Day", "Every Third Day", "Every Fourth Day", "Every Fifth Day",
                                      "Mon/Wed/Fri", "Tue/Thu", "Every Seventh Day", "Mon-Fri", "Weekends"}));
        EXPECT_EQ(f->cboSchedule->currentIndex(), 0);
        EXPECT_EQ(f->cboStartDate->date(), QDate(2026, 1, 15));
        EXPECT_EQ(f->cboStartDate->displayFormat(), "MMM dd, yyyy");
        EXPECT_EQ(f->txtWeeks->text(), "1");
        EXPECT_EQ(f->calview->chosenDays(), QList<QDate>({QDate(2026, 1, 15)}));
        f->cmdSchedule->click();
    });
    EXPECT_EQ(days, QStringList({"2026-01-15"}));
    ASSERT_EQ(list_.count(), 1);
    EXPECT_EQ(list_.item(0)->text(), "2026-01-15");
    // The global is emptied again once the dialog is done, so the name does not leak into the next
    // one.
    EXPECT_TRUE(DialogText.isEmpty());
}

TEST_F(frmScheduleTest, WithoutAListTheDaysGoToTheMainWindowsList)
{
    // The main window has to exist before the dialog opens, as its List1 takes the days when no
    // caller passes a list.
    frmMain main;
    responder().onModal("frmSchedule", [](QDialog* d) { static_cast<frmSchedule*>(d)->cmdSchedule->click(); });
    DialogText = "Squats";
    DefaultInstance<frmSchedule>()->ShowModal();
    ASSERT_EQ(main.List1->count(), 1);
    EXPECT_EQ(main.List1->item(0)->text(), "2026-01-15");
}

TEST_F(frmScheduleTest, EachRuleSelectsItsDaysOverTheWeeks)
{
    // The rule is the index in the combo box and weeks is the text as typed. A rule visits weeks
    // times seven days from S: 1.5 weeks are 10.5, cut to ten days, so every second day ends at
    // S+8. A comma works as the decimal sign, and text that is no positive number selects nothing.
    struct Case { int rule; const char* weeks; QStringList expected; };
    const QList<Case> cases = {
        {1, "1", offsets(0, {0, 2, 4, 6})},
        {2, "1", offsets(0, {0, 3, 6})},
        {3, "2", offsets(0, {0, 4, 8, 12})},
        {4, "2", offsets(0, {0, 5, 10})},
        {7, "4", offsets(0, {0, 7, 14, 21})},
        {5, "1", offsets(0, {0, 2, 5})},        // Wednesday, Friday, next Monday
        {6, "1", offsets(0, {1, 6})},           // Thursday, Tuesday
        {8, "1", offsets(0, {0, 1, 2, 5, 6})},
        {9, "1", offsets(0, {3, 4})},
        {1, "1.5", offsets(0, {0, 2, 4, 6, 8})},   // ten days visited
        {1, "1,5", offsets(0, {0, 2, 4, 6, 8})},
        {1, "0", {}},
        {1, "-2", {}},
        {1, "", {}},
        {1, "two", {}},
        {7, " 10 ", offsets(0, {0, 7, 14, 21, 28, 35, 42, 49, 56, 63})},   // blanks around a number are no part of it
        {7, "1 0", {}},
    };
    for (const Case& c : cases) {
        const QStringList days = choose("Run", [&](frmSchedule* f) {
            layRule(f, c.rule, c.weeks);
            f->cmdSchedule->click();
        });
        EXPECT_EQ(days, c.expected) << "rule " << c.rule << ", weeks " << c.weeks;
    }
}

TEST_F(frmScheduleTest, AHugeNumberOfWeeksIsLaidOverAHundredWeeks)
{
    const QStringList days = choose("Run", [](frmSchedule* f) {
        // The number does not fit in 32 bits. Held to 100 weeks, every seventh day gives 100 days,
        // the last at 7 * 99 = 693 days after S.
        layRule(f, 7, "100000000000");
        f->cmdSchedule->click();
    });
    ASSERT_EQ(days.size(), 100);
    EXPECT_EQ(days.last(), S.addDays(7 * 99).toString("yyyy-MM-dd"));
}

TEST_F(frmScheduleTest, RulesStartDatesAndClickedDaysAddUp)
{
    const QStringList days = choose("Swim", [](frmSchedule* f) {
        layRule(f, 1, "1");                   // S, S+2, S+4, S+6
        f->cboSchedule->setCurrentIndex(6);   // adds Thursday S+1 and Tuesday S+6
        // S+14 is Wednesday 28 January, so the rule still chosen adds Thursday S+15 and Tuesday
        // S+20. Nothing is cleared in between, and S+6, which both rules pick, comes back once.
        f->cboStartDate->setDate(S.addDays(14));   // Tue/Thu of the week two weeks on
        emit f->calview->clicked(QDate(2026, 2, 20));
        f->cmdSchedule->click();
    });
    EXPECT_EQ(days, offsets(0, {0, 1, 2, 4, 6, 15, 20}) + QStringList({"2026-02-20"}));
}

TEST_F(frmScheduleTest, ConsecutiveDaysComeBackOnePerDayInDateOrder)
{
    const QStringList days = choose("Row", [](frmSchedule* f) {
        f->calview->clearDays();
        // The ends are given in reverse order, and the range still covers all three days.
        f->calview->addRange(QDate(2026, 3, 3), QDate(2026, 3, 1));
        emit f->calview->clicked(QDate(2026, 2, 27));
        emit f->calview->clicked(QDate(2026, 3, 9));
        emit f->calview->clicked(QDate(2026, 3, 9));   // a second click takes it out again
        f->cmdSchedule->click();
    });
    EXPECT_EQ(days, QStringList({"2026-02-27", "2026-03-01", "2026-03-02", "2026-03-03"}));
}

TEST_F(frmScheduleTest, TheCloseBoxAndAnEmptySelectionGiveNoDays)
{
    EXPECT_TRUE(choose("Run", [](frmSchedule* f) { f->close(); }).isEmpty());
    // From here the responder itself dismisses the dialog, without a handler touching its widgets.
    responder().closeModal("frmSchedule");
    EXPECT_TRUE(ScheduleDateList(&list_, "Run").isEmpty());   // closed by its close box
    EXPECT_TRUE(choose("Run", [](frmSchedule* f) {
                    f->calview->clearDays();
                    f->cmdSchedule->click();
                }).isEmpty());
    EXPECT_EQ(list_.count(), 0);
}

TEST_F(frmScheduleTest, SaveNeedsANameAndTheUpDownStepsTheWeeks)
{
    choose("", [](frmSchedule* f) {
        EXPECT_FALSE(f->cmdSchedule->isEnabled());
        f->txtExercise->setText("Bike");
        EXPECT_TRUE(f->cmdSchedule->isEnabled());
        // A name of blanks alone counts as no name.
        f->txtExercise->setText("   ");
        EXPECT_FALSE(f->cmdSchedule->isEnabled());

        f->UpDown1->down->click();
        // Stepping stops at 1 below and at 100 above.
        EXPECT_EQ(f->txtWeeks->text(), "1");
        f->UpDown1->up->click();
        EXPECT_EQ(f->txtWeeks->text(), "2");
        f->txtWeeks->setText("100");
        f->UpDown1->up->click();
        EXPECT_EQ(f->txtWeeks->text(), "100");
        f->txtWeeks->setText("x");
        f->UpDown1->up->click();
        // Text that is no number counts as 0, so one step up gives 1.
        EXPECT_EQ(f->txtWeeks->text(), "1");

        // Stepping lays the chosen rule over the new weeks.
        layRule(f, 7, "1");
        f->UpDown1->up->click();
        EXPECT_EQ(f->calview->chosenDays(), QList<QDate>({S, S.addDays(7)}));
        f->close();
    });
}

TEST_F(frmScheduleTest, ChosenDaysArePaintedAsChosen)
{
    MultiDateCalendar calendar;
    calendar.setCurrentPage(2026, 1);
    calendar.resize(320, 240);
    calendar.addDay(QDate(2026, 1, 20));
    const QImage image = calendar.grab().toImage();
    auto* view = calendar.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    auto cellColour = [&](int day) {
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                // Row 0 holds the weekday names. The neighbouring months fill only the edges of
                // the January page, so 20 and 21 each appear once.
                if (model->data(index, Qt::DisplayRole).toInt() != day || r == 0) continue;
                const QRect cell = view->visualRect(index);
                // A point near the corner misses the digits in the middle of the cell. It is
                // mapped to the calendar because the image shows the whole widget, not just the
                // table.
                const QPoint corner = view->viewport()->mapTo(&calendar, cell.topLeft() + QPoint(3, 3));
                // On a scaled screen the grabbed image has more pixels than the widget has units.
                return image.pixelColor(corner * image.devicePixelRatio());
            }
        return QColor();
    };
    EXPECT_EQ(cellColour(20), calendar.palette().color(QPalette::Highlight));
    // The neighbouring day proves that the highlight belongs to the chosen cell alone.
    EXPECT_EQ(cellColour(21), calendar.palette().color(QPalette::Base));
}

} // namespace
