// The wellness window driven as a person drives it.
#include "WellnessFixture.h"
#include "support/TypedText.h"
#include "core/CalendarItemRouter.h"
#include "core/DateChooser.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/WellnessHooks.h"
#include "platform/XPSlider.h"
#include "core/frmInput.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "support/TypedText.h"
#include "support/ChartTexts.h"
#include "support/FullDisk.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"
#include "wellness/WellnessItemList.h"
#include "wellness/WellnessLog.h"
#include "wellness/frmMainWellness.h"
#include "wellness/frmMeds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace qv;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;
using qv::test::WellnessTest;

namespace {

const QString Day = QStringLiteral("2026-01-15");

class frmMainWellnessTest : public WellnessTest {
protected:
    // Shows the window's default instance, which loads the day in CurrentDate. Lines and ratings a
    // test wants to see at once have to be stored before this call. Those added later need
    // LoadMeds or LoadWellness.
    frmMainWellness* open()
    {
        frmMainWellness* w = DefaultInstance<frmMainWellness>();
        w->Show();
        return w;
    }
    // The main window's area for the child windows, with a line of the day.
    void showArea(QMdiArea& area)
    {
        // Once the area is set, the window opens as a child in it and has a subWindow to activate.
        // The form code keeps a pointer to an area that is local to the test, so a test that
        // unloads the window resets the pointer as well.
        area.resize(1200, 800);
        area.show();
        Form::setMdiArea(&area);
        addLine(Day, "08:00 AM", "Zinc");
    }
    // Takes the column first, then the row, both from 1. The columns are taken, time, item,
    // amount, second amount and measure.
    QString cell(frmMainWellness* w, int col, int row) { return w->SSWellness->cellText(col, row); }
    // Picks an entry of the item list by its exact text. The ASSERT leaves this helper but not the
    // calling test, so a missing entry is reported while the test goes on.
    void pick(frmMainWellness* w, const QString& entry)
    {
        const auto found = w->list1->findItems(entry, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        w->list1->setCurrentItem(found[0]);
        found[0]->setSelected(true);
    }
    void setAspirinDefaults()
    {
        // Changes the seeded row instead of adding one, because the defaults are read from the
        // first row of an item.
        Exec(ProgramDb(), "UPDATE lists SET Value = '81', measure = 'mg' WHERE list = 'Medications' AND item = 'Aspirin'");
    }
    QVariantList ratings()
    {
        // Gives one text per stored day with the nine ratings in order, whatever the date. A
        // single NULL rating would make the whole text NULL, so this suits rows with all nine
        // ratings filled.
        return column(UserDb(),
                      "SELECT rating1 || ',' || rating2 || ',' || rating3 || ',' || rating4 || ',' || rating5 || ',' || "
                      "rating6 || ',' || rating7 || ',' || rating8 || ',' || rating9 FROM daily_wellness WHERE user_id = ?",
                      {user});
    }
};

TEST_F(frmMainWellnessTest, FirstOpenShowsTheDefaultNamesAndStoresNoRating)
{
    // The row belongs to the day before, so the opened day has no ratings. Its 0 and 12 lie
    // outside the sliders' range of 1 to 10 for the second part of the test.
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1, rating2, rating3, rating4, rating5, rating6, "
                   "rating7, rating8, rating9) VALUES (?, '2026-01-14', 0, 12, 5, 5, 5, 5, 5, 5, 5)",
         {user});
    frmMainWellness* w = open();
    EXPECT_EQ(CurrentView, "Wellness");
    EXPECT_EQ(column(UserDb(), "SELECT name1 || '|' || name2 || '|' || name3 || '|' || name4 || '|' || name5 || '|' || "
                               "name6 || '|' || name7 || '|' || name8 || '|' || name9 FROM user_wellness"),
              QVariantList({"Mood|Fatigue|Stress|Focus|Sleep Quality|Health|||"}));
    // A day without a stored row shows 5 on all sliders, and showing it must not count as a move
    // that stores.
    for (XPSlider* s : w->XPSlider1) EXPECT_EQ(s->Value(), 5);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness WHERE \"Date\" = ?", {Day}), 0)
        << "loading writes no ratings";

    // Changing the text stores the name at once, without the blank at its end.
    w->FlatEdit1[0]->setText("Energy ");
    EXPECT_EQ(column(UserDb(), "SELECT name1 FROM user_wellness"), QVariantList({"Energy"}));

    // LoadWellness reads the global CurrentDate, so the day is changed by setting it first.
    CurrentDate = "2026-01-14";
    w->LoadWellness();
    EXPECT_EQ(w->XPSlider1[0]->Value(), 1) << "a stored 0 shows as 1";
    EXPECT_EQ(w->XPSlider1[1]->Value(), 10) << "a stored 12 shows as 10";
    // Loading moved two sliders to the nearest valid value. Had that been taken as a move by the
    // person, the stored 0 and 12 would have become 1 and 10.
    EXPECT_EQ(ratings(), QVariantList({"0,12,5,5,5,5,5,5,5"})) << "the stored values stay";
}

TEST_F(frmMainWellnessTest, MovingASliderStoresTheDaysRatings)
{
    frmMainWellness* w = open();
    // The first move creates the day's row, with the other eight ratings at the 5 their sliders
    // show.
    w->XPSlider1[4]->setValue(7);
    EXPECT_EQ(ratings(), QVariantList({"5,5,5,5,7,5,5,5,5"}));
    w->XPSlider1[0]->setValue(3);   // shown only: the stored row changes one rating at a time
    // The row now differs from the first slider, which shows 3. Moving the ninth slider must leave
    // this 9 alone, as writing all nine sliders back would undo it.
    Exec(UserDb(), "UPDATE daily_wellness SET rating1 = 9");
    w->XPSlider1[8]->setValue(8);
    EXPECT_EQ(ratings(), QVariantList({"9,5,5,5,7,5,5,5,8"}));
    w->XPSlider1[8]->setValue(10);
    Exec(UserDb(), "UPDATE daily_wellness SET rating9 = 4");
    // The slider holds the value at 10, so its position does not change, yet the move still
    // stores: the 4 put into the row becomes 10 again.
    w->XPSlider1[8]->setValue(11);   // the right arrow at 10
    EXPECT_EQ(ratings(), QVariantList({"9,5,5,5,7,5,5,5,10"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar"), 0) << "ratings alone make no calendar row";
}

TEST_F(frmMainWellnessTest, AddingAnEntryStoresTheDayWithItsCalendarRow)
{
    // The first run does nothing but start the test again under each locale. The body below runs
    // in those children, once with a twelve-hour and once with a 24-hour clock.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("en_US.UTF-8"));
        EXPECT_TRUE(RunTestInLocale("en_GB.UTF-8"));
        return;
    }
    // Asks the locale itself whether its short time has an AM/PM part, so the expected cells
    // follow the locale the child really got.
    const bool twelve = QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
    setAspirinDefaults();
    frmMainWellness* w = open();
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    pick(w, "Aspirin");
    ASSERT_TRUE(w->cmdAdd->isEnabled());
    w->cmdAdd->click();
    ASSERT_EQ(w->SSWellness->maxRows(), 1);
    EXPECT_EQ(cell(w, 1, 1), "0");
    EXPECT_EQ(cell(w, 2, 1), twelve ? "09:30 AM" : "09:30");
    EXPECT_EQ(cell(w, 3, 1), "Aspirin");
    EXPECT_EQ(cell(w, 4, 1), "81");
    EXPECT_EQ(cell(w, 5, 1), "");
    EXPECT_EQ(cell(w, 6, 1), "mg");
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    // Add stores the day itself, so nothing is left for Save.
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The stored time has the same twelve-hour form in both locales, while the cell above follows
    // the clock of the desktop. The empty second amount is stored as 0.
    EXPECT_EQ(column(UserDb(), "SELECT \"time\" || '|' || amount || '|' || amount2 || '|' || Done || '|' || WORDER FROM daily_meds"),
              QVariantList({"09:30 AM|81.0|0.0|0|1"}));
    EXPECT_EQ(wellnessRows(Day), 1);

    pick(w, "Tylenol");
    w->cmdAdd->click();
    EXPECT_EQ(wellnessRows(Day), 1) << "a second Add adds no second row";
    EXPECT_EQ(lines(Day), 2);
    EXPECT_FALSE(w->cmdPrint->isEnabled()) << "only loading a day enables Print";

    // A time typed on the locale's clock is stored in the stored form and shown again on that clock.
    w->SSWellness->setCellText(2, 2, twelve ? "09:30 PM" : "21:30");
    // Emptying the item takes the line out of the database on the next save, but its row stays in
    // the grid with the time in it, so the name can be typed back below.
    w->SSWellness->setCellText(3, 2, "");
    // A disabled QPushButton ignores click(), so Save is switched on by hand.
    w->cmdSave->setEnabled(true);
    w->cmdSave->click();
    EXPECT_EQ(column(UserDb(), "SELECT \"time\" || '|' || WORDER FROM daily_meds"), QVariantList({"09:30 AM|1"}));
    w->SSWellness->setCellText(3, 2, "Tylenol");
    w->cmdSave->setEnabled(true);
    w->cmdSave->click();
    // Loading again from the database shows that the time went through the stored form and back to
    // the locale's clock.
    w->LoadMeds(QString());
    EXPECT_EQ(cell(w, 2, 2), twelve ? "09:30 PM" : "21:30");
    EXPECT_EQ(column(UserDb(), "SELECT \"time\" FROM daily_meds WHERE med = 'Tylenol'"), QVariantList({"09:30 PM"}));
    EXPECT_TRUE(w->cmdPrint->isEnabled());
}

TEST_F(frmMainWellnessTest, AmountsAreStoredWithThePointAndShownAsTheDesktopWritesThem)
{
    // German uses the comma as decimal sign and the point between thousands, so reading or storing
    // an amount by the wrong rule would show.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    addLine(Day, "08:00 AM", "Zinc", 1);
    // A stored line without an item shows as a row in the grid and disappears from the database
    // with the next save.
    addLine(Day, "08:00 AM", "", 1, 2);
    frmMainWellness* w = open();
    w->SSWellness->setCellText(4, 1, "2,5");
    ASSERT_EQ(w->SSWellness->maxRows(), 2);
    w->SSWellness->setMaxRows(3);
    w->SSWellness->setCellText(3, 3, "Iron");
    w->SaveMeds();
    // Iron keeps place 3, its row in the grid, although row 2 was not stored. Its empty amount is
    // stored as 0.
    EXPECT_EQ(column(UserDb(), "SELECT med || '|' || amount || '|' || WORDER FROM daily_meds ORDER BY WORDER"),
              QVariantList({"Zinc|2.5|1", "Iron|0.0|3"}));
    // "1.000" mg on a German desktop is a thousand, as typed.
    qv::test::EnterCell(w->SSWellness, 4, 3, "1.000", false);
    w->SaveMeds();
    // SaveMeds leaves the grid's rows as they are, so Iron was still in row 3 for this entry. Read
    // with a decimal point the amount would have become 1.
    EXPECT_EQ(column(UserDb(), "SELECT med || '|' || amount FROM daily_meds WHERE med = 'Iron'"), QVariantList({"Iron|1000.0"}));
    w->LoadMeds(QString());
    EXPECT_EQ(cell(w, 4, 1), "2,5");
    // A day of three-decimal amounts saved unchanged keeps them: "0,125" mg
    // is never read back as 125.
    Exec(UserDb(), "UPDATE daily_meds SET amount = 0.125, amount2 = 36.625 WHERE med = 'Iron'");
    // The blank line is gone from the database, so after loading Iron moves up to row 2, where the
    // next check finds it.
    w->LoadMeds(QString());
    EXPECT_EQ(cell(w, 4, 2), "0,125");
    // Nothing was typed since loading, so this save must store the amounts as they were. Taking
    // the comma for a thousands sign would turn 0.125 into 125 and 36.625 into 36625.
    w->SaveMeds();
    EXPECT_EQ(column(UserDb(), "SELECT amount || '|' || amount2 FROM daily_meds WHERE med = 'Iron'"), QVariantList({"0.125|36.625"}));
}

TEST_F(frmMainWellnessTest, DeleteRemovesTheActiveLineByItsKey)
{
    // The two lines have the same item on the same day, so only the key tells which one a delete
    // means.
    addLine(Day, "08:00 AM", "Ibuprofen", 1, 1);
    addLine(Day, "08:00 PM", "Ibuprofen", 2, 2);
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, category) VALUES (?, ?, 'Wellness', 'Wellness', 'Wellness')",
         {user, Day});
    frmMainWellness* w = open();
    ASSERT_EQ(w->SSWellness->maxRows(), 2);

    // An unsaved line deletes nothing stored.
    pick(w, "Aspirin");
    // Emitting the signal stands for a drop on the grid. The entry becomes a new row after the two
    // stored ones, not at the position given, and has no key yet.
    emit w->SSWellness->dropped(1, 1, "Aspirin");
    ASSERT_EQ(w->SSWellness->maxRows(), 3);
    w->SSWellness->setActiveCell(1, 3);
    // Deleting the unsaved row takes it out of the grid alone, and both stored lines of the day
    // remain.
    w->DeleteActiveLine();
    EXPECT_EQ(lines(Day), 2);
    EXPECT_EQ(w->SSWellness->maxRows(), 2);

    w->SSWellness->setActiveCell(1, 1);
    // The click handler is what enables Delete. The signal is emitted directly, so the active cell
    // has to be set by the line before it.
    emit w->SSWellness->clicked(1, 1);
    ASSERT_TRUE(w->cmdDelete->isEnabled());
    w->cmdDelete->click();
    EXPECT_EQ(lines(Day), 1) << "the other line of the item stays";
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    ASSERT_EQ(w->SSWellness->maxRows(), 1);

    // The Delete key on the last line takes the day's calendar row too.
    w->SSWellness->setActiveCell(1, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The key is sent to the grid's inner view, which holds the keyboard focus in use. sendEvent
    // returns after the key was handled, so the database can be checked at once.
    QCoreApplication::sendEvent(w->SSWellness->view(), &press);
    EXPECT_EQ(lines(Day), 0);
    EXPECT_EQ(wellnessRows(Day), 0);
}

TEST_F(frmMainWellnessTest, GetLastSavedShowsTheLatestDayAndSavesItOnTheCurrentDay)
{
    frmMainWellness* w = open();
    // With no saved day to fetch, the grid stays empty and there is nothing to save.
    w->cmdGetLast->click();
    EXPECT_EQ(w->SSWellness->maxRows(), 0);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    addLine("2026-01-12", "08:00 AM", "Zinc");
    addLine("2026-01-12", "09:00 AM", "Iron");
    // The lines of the 12th come into the grid as if typed there, and Save is enabled because the
    // current day does not have them yet.
    w->cmdGetLast->click();
    ASSERT_EQ(w->SSWellness->maxRows(), 2);
    EXPECT_TRUE(w->cmdSave->isEnabled());
    w->cmdSave->click();
    // Saving writes to the current day, and the day the lines came from keeps its own.
    EXPECT_EQ(lines(Day), 2);
    EXPECT_EQ(lines("2026-01-12"), 2);
    EXPECT_EQ(wellnessRows(Day), 1);
}

// The first opening on a full disk: the rating names shown cannot be
// stored, which is said once, as a save, however often the window is
// activated; the names and the day show.
TEST_F(frmMainWellnessTest, AFirstOpeningOnAFullDiskSaysOnceThatTheNamesCouldNotBeSaved)
{
    QMdiArea area;
    showArea(area);
    // The disk is filled after showArea, whose insert of a line would fail otherwise.
    qv::test::FillDisk(UserDb());
    // The answer has to wait before the window opens, because the message comes up during the
    // opening.
    responder().answerNext(vbOK);
    frmMainWellness* w = open();
    ASSERT_TRUE(w->subWindow());
    QMdiSubWindow* otherSub = area.addSubWindow(new QWidget);   // the area owns it
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    // Going to another child and back runs the activation code again, with the names still not
    // stored. A second message would show in the list compared below.
    area.setActiveSubWindow(w->subWindow());
    EXPECT_EQ(responder().messageTexts(), QStringList{"The rating names could not be saved: the disk is full."});
    // The names shown do not depend on the failed save, and the line stored before the disk filled
    // up is read as usual.
    EXPECT_EQ(w->FlatEdit1[0]->text(), "Mood");
    EXPECT_EQ(w->SSWellness->maxRows(), 1);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM user_wellness"), 0);
}

TEST_F(frmMainWellnessTest, ActivationFromAnotherChildReloadsTheDay)
{
    QMdiArea area;
    showArea(area);
    // Only the first rating of the next day is stored, and the others are NULL.
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1) VALUES (?, '2026-01-16', 8)", {user});
    frmMainWellness* w = open();
    ASSERT_TRUE(w->subWindow());
    ASSERT_EQ(w->SSWellness->maxRows(), 1);

    // Back from its own dialog ("New"): the edits stay.
    w->SSWellness->setCellText(4, 1, "9");
    // The answer to the modal dialog is prepared first, because the click does not return until
    // the dialog closes.
    responder().closeModal("frmLists");
    w->PushButton2->click();
    EXPECT_EQ(cell(w, 4, 1), "9");

    QMdiSubWindow* otherSub = area.addSubWindow(new QWidget);   // the area owns it
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    // The day changes while the other child is active, as when a day is chosen elsewhere in the
    // program. The window learns of it on its next activation.
    CurrentDate = "2026-01-16";
    CurrentView = "Calendar";
    area.setActiveSubWindow(w->subWindow());
    EXPECT_EQ(CurrentView, "Wellness");
    // Coming from another child reloads from the database, so the unsaved "9" goes, while the
    // return from the window's own dialog kept it.
    EXPECT_EQ(w->SSWellness->maxRows(), 0) << "the new day's grid";
    EXPECT_EQ(w->XPSlider1[0]->Value(), 8) << "the new day's ratings";
    // This move has to write to the day now shown. If the window still held the old date, a row
    // for the 15th would appear and the count below would be 2.
    w->XPSlider1[1]->setValue(6);
    EXPECT_EQ(column(UserDb(), "SELECT rating1 || ',' || rating2 FROM daily_wellness WHERE \"Date\" = '2026-01-16'"),
              QVariantList({"8,6"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 1) << "nothing stored on the old day";
    Unload<frmMainWellness>();
    // The window may be deleted with deleteLater, which waits for the event loop. Handling those
    // events here lets it go before the area on the stack is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form::setMdiArea(nullptr);
}

TEST_F(frmMainWellnessTest, TheCalendarAndTheMainWindowReachTheWindow)
{
    // Registration comes before the calls below, which reach the window through the calendar and
    // main window hooks instead of naming its class.
    RegisterWellnessLog();
    ASSERT_TRUE(HasWellnessWindow());
    CurrentView = "Calendar";
    ShowWellnessWindow();
    EXPECT_EQ(CurrentView, "Wellness");
    frmMainWellness* w = ExistingInstance<frmMainWellness>();
    ASSERT_TRUE(w);
    addLine("2026-01-16", "08:00 AM", "Zinc");
    // ReloadCalendarTarget passes no date. The window takes the day from CurrentDate, so the
    // global is set first and the line of the 16th appears.
    CurrentDate = "2026-01-16";
    EXPECT_TRUE(ReloadCalendarTarget(CalendarTarget::Wellness));
    EXPECT_EQ(w->SSWellness->maxRows(), 1);
    EXPECT_TRUE(OpenCalendarTarget(CalendarTarget::Wellness));
}

// An entry picked by the arrow keys is picked as a click picks it: Add
// comes on, and Space or Enter on it adds it; the focus alone picks nothing.
// A click still picks the entry under it.
TEST_F(frmMainWellnessTest, AnEntryPickedByTheKeysIsAddedBySpaceOrEnter)
{
    frmMainWellness* w = open();
    // Qt reports a focus widget only in the active window, so the window is made active before the
    // list gets the focus.
    QApplication::setActiveWindow(w->window());
    w->list1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->list1);
    EXPECT_FALSE(w->cmdAdd->isEnabled()) << "the focus picks nothing";
    // NoUpdate makes the first entry current without selecting it. The list then has a starting
    // point for the arrow keys, and Down goes to the second entry.
    w->list1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const QString first = w->list1->item(0)->text();
    const QString second = w->list1->item(1)->text();
    qv::test::PressKey(w, Qt::Key_Down);
    ASSERT_EQ(w->list1->pickedText().value_or(QString()), second);
    EXPECT_TRUE(w->cmdAdd->isEnabled()) << "an entry chosen by the arrow keys enables Add";

    qv::test::PressKey(w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The key took the same way as the Add button: one new row in the grid and one stored line.
    ASSERT_EQ(w->SSWellness->maxRows(), 1);
    EXPECT_EQ(cell(w, 3, 1), second);
    EXPECT_EQ(lines(Day), 1) << "Space adds and stores the entry as Add does";
    EXPECT_EQ(QApplication::focusWidget(), w->list1) << "the list keeps the keys";

    // The focus stayed in the list, so Up goes back from the second entry to the first.
    qv::test::PressKey(w, Qt::Key_Up);
    qv::test::PressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_EQ(w->SSWellness->maxRows(), 2);
    EXPECT_EQ(cell(w, 3, 2), first) << "Enter adds the entry chosen";
    EXPECT_EQ(lines(Day), 2);

    // The mouse picks as before.
    QWidget* viewport = w->list1->viewport();
    // The key Up left the first entry picked, so this click on the second one has to change the
    // choice.
    qv::test::Click(viewport, w->list1->visualItemRect(w->list1->item(1)).center());
    EXPECT_TRUE(w->cmdAdd->isEnabled());
    EXPECT_EQ(w->list1->pickedText().value_or(QString()), second);
    // Clearing the selection leaves a current entry behind, so Add has to follow the selection and
    // not the current entry.
    w->list1->clearSelection();
    EXPECT_FALSE(w->cmdAdd->isEnabled()) << "no entry picked, nothing to add";
}

// A line of the day's grid reached by the arrow keys is picked as a click
// picks it: Delete and the move buttons follow it.
TEST_F(frmMainWellnessTest, ALineReachedByTheArrowKeysIsPickedAsAClickPicksIt)
{
    addLine(Day, "08:00 AM", "Ibuprofen", 1, 1);
    addLine(Day, "08:00 PM", "Aspirin", 2, 2);
    frmMainWellness* w = open();
    ASSERT_EQ(w->SSWellness->maxRows(), 2);
    QApplication::setActiveWindow(w->window());
    // The keys go to the grid's inner view, so that is the widget to focus. The first row is
    // active at this point, but that alone does not enable Delete.
    w->SSWellness->view()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->cmdDelete->isEnabled()) << "the focus picks nothing";
    // Row 2 is the last of two, so it can move up but not down. Going back to row 1 turns this
    // round.
    qv::test::PressKey(w, Qt::Key_Down);
    ASSERT_EQ(w->SSWellness->activeRow(), 2);
    EXPECT_TRUE(w->cmdDelete->isEnabled()) << "a line reached by the keys can be deleted";
    EXPECT_TRUE(w->cmdUp->isEnabled());
    EXPECT_FALSE(w->cmdDown->isEnabled()) << "the last line goes no further down";
    qv::test::PressKey(w, Qt::Key_Up);
    EXPECT_FALSE(w->cmdUp->isEnabled()) << "the first line goes no further up";
    EXPECT_TRUE(w->cmdDown->isEnabled());
}

TEST_F(frmMainWellnessTest, DraggingAnEntryOntoTheGrid)
{
    frmMainWellness* w = open();
    EXPECT_EQ(w->list1->dragData(), nullptr) << "no entry picked, nothing to drag";
    pick(w, "Zoloft");
    // dragData hands over a new object that the caller owns, hence the unique_ptr. It is the
    // payload of a real drag and is used for the events below.
    std::unique_ptr<QMimeData> data(w->list1->dragData());
    ASSERT_TRUE(data);
    EXPECT_TRUE(w->SSWellness->acceptsDrop(data.get()));
    // Holding both mouse buttons does not start a drag.
    EXPECT_FALSE(WellnessItemList::dragsWith(Qt::LeftButton | Qt::RightButton));
    // The same item name as plain text is refused, so the grid must know its own drags by more
    // than their text.
    QMimeData outside;
    outside.setText("Zoloft");
    EXPECT_FALSE(w->SSWellness->acceptsDrop(&outside)) << "text from elsewhere is refused";

    QWidget* viewport = w->SSWellness->view()->viewport();
    // Drag events arrive at the viewport of the view, not at the grid itself. Qt delivers a drop
    // only after the enter event was accepted, so both are sent in that order.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    ASSERT_EQ(w->SSWellness->maxRows(), 1);
    // The drop fell on an empty grid, where no row lies under the pointer, and still made the
    // first line.
    EXPECT_EQ(cell(w, 3, 1), "Zoloft");
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(lines(Day), 0) << "a dropped entry waits for Save";
}

TEST_F(frmMainWellnessTest, ANewLinesMeasureIsAListAtOnce)
{
    setAspirinDefaults();
    // The list named "dose" supplies the choices of the measure column.
    Exec(ProgramDb(), "INSERT INTO lists (list, item) VALUES ('dose', 'mg'), ('dose', 'tablet')");
    frmMainWellness* w = open();
    // Aspirin brings a default measure and Tylenol has none. Adding both checks that the list is
    // there with and without a value in the cell.
    for (const char* entry : {"Aspirin", "Tylenol"}) {
        pick(w, entry);
        w->cmdAdd->click();
    }
    ASSERT_EQ(w->SSWellness->maxRows(), 2);
    for (int r = 1; r <= 2; ++r) {
        // cellType and typeComboItems answer for the cell set by setPosition, here the measure of
        // the row.
        w->SSWellness->setPosition(6, r);
        EXPECT_EQ(w->SSWellness->cellType(), SpreadGrid::CellComboBox) << r;
        EXPECT_TRUE(w->SSWellness->typeComboItems().contains("tablet")) << r;
    }
    EXPECT_EQ(cell(w, 6, 1), "mg");
    EXPECT_EQ(cell(w, 6, 2), "");
}

TEST_F(frmMainWellnessTest, AOneDayGraphKeepsItsPointInsideAndRoundMarks)
{
    // A single amount of 0.6 gives an axis top of 0.66, and the step for it is 0.2.
    addLine(Day, "08:00 AM", "Glucose", 0.6);
    frmMainWellness* w = open();
    emit w->SSWellness->clicked(1, 1);
    Chart2D* g = w->Graph1;
    // The plot area and pixel positions exist only for a given size, so the chart is sized and
    // drawn before they are read.
    g->resize(600, 300);
    g->refresh();
    const QRectF area = g->plotArea();
    const std::optional<QPointF> point = g->pixelOf(1, 1);
    ASSERT_TRUE(point);
    // A lone point has no neighbours to spread the axis. It has to lie in the middle half of the
    // plot and not on one of its edges.
    EXPECT_GT(point->x(), area.left() + area.width() / 4);
    EXPECT_LT(point->x(), area.right() - area.width() / 4);
    EXPECT_DOUBLE_EQ(g->axisInterval(Chart2D::AxisY), 0.2);
}

TEST_F(frmMainWellnessTest, GraphsOfAnItemAndOfTheTickedRatings)
{
    addLine("2026-01-10", "08:00 AM", "Glucose", 6.5);
    // An amount of 0 keeps its day on the axis but draws no value, so the graph has three points
    // and the second is empty.
    addLine("2026-01-11", "08:00 AM", "Glucose", 0);
    addLine(Day, "08:00 AM", "Glucose", 5.0);
    frmMainWellness* w = open();
    emit w->SSWellness->clicked(1, 1);
    Chart2D* g = w->Graph1;
    EXPECT_EQ(g->title(), "Glucose");
    ASSERT_EQ(g->pointCount(1), 3);
    EXPECT_FALSE(g->value(1, 2));
    // The largest amount is 6.5, and the axis ends a tenth above it at 7.15.
    EXPECT_DOUBLE_EQ(g->axisMax(Chart2D::AxisY), 6.5 * 1.1);

    g->resize(600, 300);
    g->refresh();
    // pixelOf takes the series and then the point, both from 1, so this is the Glucose value of
    // the 10th.
    const QPoint at = g->pixelOf(1, 1)->toPoint();
    // The pointer catches a point up to two pixels away: three below it shows nothing, two shows
    // the value.
    emit g->mouseMoved(at + QPoint(0, 3), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(g->label("OnBar")->text, "");
    emit g->mouseMoved(at + QPoint(0, 2), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(g->label("OnBar")->text, "6.5");
    // The timer runs once a value is shown beside the point.
    EXPECT_TRUE(w->Timer2->isActive());

    // The moves store the day's ratings, which gives the ratings graph a day to draw.
    w->XPSlider1[0]->setValue(7);
    w->XPSlider1[2]->setValue(3);
    w->CheckBox1[0]->setChecked(true);
    w->CheckBox1[2]->setChecked(true);
    // Ticking a rating replaces the item's graph. The trailing blank belongs to the title
    // BuildScaleGraph makes.
    EXPECT_EQ(g->title(), "Mood / Stress ");
    EXPECT_DOUBLE_EQ(g->axisMax(Chart2D::AxisY), 10);
    EXPECT_EQ(g->value(1, 1), 7);
    // Series numbers follow the ratings and not the ticks: Stress is the second one ticked but
    // stays series 3.
    EXPECT_EQ(g->value(3, 1), 3);
}

// The item's graph shows what Save stored, without another click on the line.
TEST_F(frmMainWellnessTest, TheItemsGraphFollowsItsSave)
{
    addLine(Day, "05:51 AM", "Aspirin", 81);
    frmMainWellness* w = open();
    // The click chooses the item whose graph is drawn, and that choice has to outlast the save
    // below.
    emit w->SSWellness->clicked(frmMainWellness::ColItem, 1);
    ASSERT_EQ(w->Graph1->pointLabels().size(), 1);
    ASSERT_TRUE(w->Graph1->pointLabels()[0].endsWith("05:51 AM")) << w->Graph1->pointLabels()[0].toStdString();
    // The time is part of the point's label, so a graph still drawn from the old lines would go on
    // showing 05:51 AM.
    w->SSWellness->setCellText(frmMainWellness::ColTime, 1, "05:54 AM");
    w->cmdSave->setEnabled(true);
    w->cmdSave->click();
    ASSERT_EQ(Scalar(UserDb(), "SELECT \"time\" FROM daily_meds").toString(), "05:54 AM");
    ASSERT_EQ(w->Graph1->pointLabels().size(), 1);
    EXPECT_TRUE(w->Graph1->pointLabels()[0].endsWith("05:54 AM")) << w->Graph1->pointLabels()[0].toStdString();
}

TEST_F(frmMainWellnessTest, TheRatingsGraphFollowsEveryStoredRatingAndNamesItsLines)
{
    // Two days are stored, so the graph has two points: the 14th first and the current day second.
    Exec(UserDb(), "INSERT INTO daily_wellness (user_id, \"Date\", rating1, rating2, rating3, rating4, rating5, rating6, "
                   "rating7, rating8, rating9) VALUES (?, '2026-01-14', 6, 5, 7, 4, 5, 5, 5, 5, 5), "
                   "(?, ?, 5, 5, 5, 5, 5, 5, 5, 5, 5)",
         {user, user, Day});
    frmMainWellness* w = open();
    Chart2D* g = w->Graph1;
    // The boxes are ticked out of order on purpose. The title checked further down still lists the
    // names in the order of the ratings.
    for (int i : {0, 3, 2}) w->CheckBox1[i]->setChecked(true);   // Mood, Focus, Stress
    ASSERT_EQ(g->pointCount(3), 2);
    EXPECT_EQ(g->value(3, 2), 5);

    // Each move is stored and drawn: the graph agrees with the slider.
    w->XPSlider1[2]->setValue(3);
    EXPECT_EQ(column(UserDb(), "SELECT rating3 FROM daily_wellness WHERE \"Date\" = ?", {Day}), QVariantList({3}));
    EXPECT_EQ(g->value(3, 2), 3) << "the stored Stress of the day";
    // The value of the 14th stays as stored, because a move touches the current day alone.
    EXPECT_EQ(g->value(1, 1), 6);

    // The legend names each ticked rating's line, whole.
    EXPECT_TRUE(g->legendVisible());
    EXPECT_EQ(g->seriesLabel(1), "Mood");
    EXPECT_EQ(g->seriesLabel(3), "Stress");
    EXPECT_EQ(g->seriesLabel(4), "Focus");
    EXPECT_EQ(g->seriesLabel(2), "") << "not ticked";
    // The chart is drawn first so that the texts collected are those really shown, with the
    // legend's names among them.
    g->refresh();
    QStringList shown;
    for (const test::ChartText& t : test::ShownChartTexts(*g)) shown << t.text;
    for (const char* name : {"Mood", "Stress", "Focus"}) EXPECT_TRUE(shown.contains(name)) << name;
    EXPECT_EQ(test::ChartTextFaults(*g, "Graph1"), QStringList());

    // A new name is stored and shown at once.
    w->FlatEdit1[2]->setText("Calm");
    // The legend and the title both take the new name without a box being ticked again.
    EXPECT_EQ(g->seriesLabel(3), "Calm");
    EXPECT_EQ(g->title(), "Mood / Calm / Focus ");

    // An item's graph has no legend, and a rating moved then leaves it as it is.
    addLine(Day, "08:00 AM", "Glucose", 6.5);
    // The line was stored behind the window's back, so the grid has to be loaded before there is a
    // row to click.
    w->LoadMeds(QString());
    emit w->SSWellness->clicked(1, 1);
    EXPECT_EQ(g->title(), "Glucose");
    EXPECT_FALSE(g->legendVisible());
    // The rating is still stored, but the graph stays on the item: ratings are redrawn only while
    // their own graph is the one shown.
    w->XPSlider1[0]->setValue(8);
    EXPECT_EQ(g->title(), "Glucose");
}

TEST_F(frmMainWellnessTest, BackFromAnotherChildTheSlidersAndGraphShowRatingsStoredElsewhere)
{
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    Form::setMdiArea(&area);
    frmMainWellness* w = open();
    ASSERT_TRUE(w->subWindow());
    // The first move creates the day's row, which the update further down then changes. Without it
    // there would be nothing to update.
    w->XPSlider1[0]->setValue(6);
    w->CheckBox1[0]->setChecked(true);
    ASSERT_EQ(w->Graph1->value(1, 1), 6);

    QMdiSubWindow* otherSub = area.addSubWindow(new QWidget);   // the area owns it
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    Exec(UserDb(), "UPDATE daily_wellness SET rating1 = 9");   // as the calendar's day panel stores it
    area.setActiveSubWindow(w->subWindow());
    // Both the slider and the graph must take the 9 from the database. Keeping the 6 would show
    // the person a rating that is no longer stored.
    EXPECT_EQ(w->XPSlider1[0]->Value(), 9);
    EXPECT_EQ(w->Graph1->value(1, 1), 9);
    Unload<frmMainWellness>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form::setMdiArea(nullptr);
}

TEST_F(frmMainWellnessTest, PrintWritesThePageOfTheGrid)
{
    addLine(Day, "08:00 AM", "Zinc");
    addLine(Day, "09:00 AM", "Iron");
    frmMainWellness* w = open();
    ASSERT_TRUE(w->cmdPrint->isEnabled());
    // The tick is set in the grid and not saved. The "Yes" found in the page below therefore shows
    // that it is written from the grid and not from the database.
    w->SSWellness->setCellText(1, 1, "1");
    // Print opens the page in a modal window, so its closing is prepared before the click.
    responder().closeModal("frmWebView");
    w->cmdPrint->click();
    // ReportPage is a global with a path relative to the program, which ProgramPath completes for
    // reading the file.
    EXPECT_EQ(ReportPage, "reports/Wellness_wellness.htm");
    QFile page(ProgramPath(ReportPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.contains("<tr><td>Yes</td><td>"));
    EXPECT_TRUE(text.contains("<td>Iron</td>"));
}

TEST_F(frmMainWellnessTest, SavedListsRoundTrip)
{
    // Stored first but later in the day, so this line comes second in the grid and Zinc is row 1.
    addLine(Day, "09:00 PM", "Mum's pill", 2);
    addLine(Day, "08:00 AM", "Zinc", 1.5);
    frmMainWellness* w = open();
    w->SSWellness->setCellText(1, 1, "1");

    // Save this List with no item is refused.
    frmMainWellness* blank = w;
    // Both items are made blank, one with a space and one with nothing, as neither counts as an
    // item.
    blank->SSWellness->setCellText(3, 1, " ");
    blank->SSWellness->setCellText(3, 2, "");
    responder().answerNext(vbOK);
    w->cboCommands->setCurrentIndex(2);
    // Qt emits activated for a choice by the person and not for setCurrentIndex, so the signal is
    // sent by hand after each choice here.
    emit w->cboCommands->activated(2);
    EXPECT_EQ(responder().lastMessage(), "You must add items before saving as a Template.");
    EXPECT_EQ(w->cboCommands->currentIndex(), 2) << "a refused command stays chosen";
    // Brings back the two stored items that were blanked in the grid for the refusal.
    w->LoadMeds(QString());

    // The name is asked for in a modal dialog. The handler fills it in and confirms it while the
    // command below is still running.
    responder().onModal("frmInput", [](QDialog* d) {
        auto* input = static_cast<frmInput*>(d);
        input->txtInput->setText("Mum's list");
        input->command1->click();
    });
    w->cboCommands->setCurrentIndex(2);
    emit w->cboCommands->activated(2);
    // A command that was carried out clears the choice, unlike the refused one above, and the new
    // list is selected in the box of saved lists.
    EXPECT_EQ(w->cboCommands->currentIndex(), -1);
    EXPECT_EQ(w->cboDish->currentText(), "Mum's list");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM wellness_templates"), 2);

    // The grid is emptied first, so the rows seen next come from the saved list and not from the
    // day.
    w->SSWellness->setMaxRows(0);
    w->cboCommands->setCurrentIndex(1);
    emit w->cboCommands->activated(1);
    ASSERT_EQ(w->SSWellness->maxRows(), 3) << "the list's lines and one empty line";
    EXPECT_EQ(cell(w, 3, 1), "Zinc");
    EXPECT_EQ(cell(w, 1, 1), "0") << "loaded lines start untaken";
    EXPECT_EQ(cell(w, 3, 3), "");
    EXPECT_TRUE(w->cmdSave->isEnabled());

    // Laid onto three days: one sound, one message.
    QStringList asked;
    // Replaces the date chooser by one that records the list name it is given and returns three
    // days, so no dialog has to be driven.
    SetDateChooser([&](const QString& name) {
        asked << name;
        return QStringList({"2026-02-01", "2026-02-02", "2026-02-03"});
    });
    responder().answerNext(vbOK);
    w->cboCommands->setCurrentIndex(3);
    emit w->cboCommands->activated(3);
    EXPECT_EQ(asked, QStringList({"Mum's list"}));
    EXPECT_EQ(responder().lastMessage(), "Wellness Template Scheduled.");
    EXPECT_EQ(sounds().played().size(), 1);
    for (const char* day : {"2026-02-01", "2026-02-02", "2026-02-03"}) {
        EXPECT_EQ(lines(day), 2) << day;
        EXPECT_EQ(wellnessRows(day), 1) << day;
    }
    // The times came back from the list unchanged. DISTINCT with the order by text gives the two
    // times once each, the morning one first.
    EXPECT_EQ(column(UserDb(), "SELECT DISTINCT \"time\" FROM daily_meds WHERE \"Date\" = '2026-02-01' ORDER BY 1"),
              QVariantList({"08:00 AM", "09:00 PM"}));

    // Declining the question leaves the two lines of the list in place, and the same command given
    // again with Yes removes them.
    responder().answerNext(vbNo);
    SelectListItem(w->cboDish, "Mum's list");
    w->cboCommands->setCurrentIndex(4);
    emit w->cboCommands->activated(4);
    EXPECT_EQ(responder().lastMessage(), "Delete this Template?");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM wellness_templates"), 2);
    responder().answerNext(vbYes);
    emit w->cboCommands->activated(4);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM wellness_templates"), 0);
    EXPECT_EQ(w->cboDish->count(), 0);
}

TEST_F(frmMainWellnessTest, TheReminderBoxStoresTheSwitchAndTurnsTheTimer)
{
    QList<bool> turned;
    // Puts a recorder in place of the real timer switch, so the calls can be compared one by one.
    // It is set before the window opens so that a call made while loading would be caught.
    SetMedicationReminderSwitch([&](bool on) { turned << on; });
    frmMainWellness* w = open();
    EXPECT_TRUE(turned.isEmpty()) << "loading the box switches nothing";
    EXPECT_TRUE(w->chkRemind->isVisibleTo(w)) << "the person can reach the switch";
    EXPECT_EQ(w->chkRemind->text(), "Remind me of Wellness Times");
    w->chkRemind->setChecked(true);
    // One change of the box sets the global, the user's stored value and the timer switch, and
    // they have to agree.
    EXPECT_TRUE(RemindMedications);
    EXPECT_EQ(column(UserDb(), "SELECT remind FROM User_Info WHERE User_ID = ?", {user}), QVariantList({1}));
    w->chkRemind->setChecked(false);
    // Two changes made exactly two calls, so neither loading nor storing switched the timer in
    // between.
    EXPECT_EQ(turned, QList<bool>({true, false}));
    EXPECT_EQ(column(UserDb(), "SELECT remind FROM User_Info WHERE User_ID = ?", {user}), QVariantList({0}));
}

TEST_F(frmMainWellnessTest, BelowTheDesignSizeNoSizeIsNegative)
{
    frmMainWellness* w = open();
    // Sizes worked out as the window's size less fixed margins would fall below zero at this size.
    w->resize(200, 150);
    // The widgets are of different classes, so they are cast to one type for the loop's list to
    // compile.
    for (QWidget* c : {static_cast<QWidget*>(w->list1), static_cast<QWidget*>(w->GroupBox1),
                       static_cast<QWidget*>(w->SSWellness), static_cast<QWidget*>(w->Graph1)}) {
        EXPECT_GE(c->width(), 0);
        EXPECT_GE(c->height(), 0);
    }
    w->resize(TwipsToPixelsX(16200), TwipsToPixelsY(9465));
    // The expected height is the window's less the space above and below the graph: 9465 - 6090 -
    // 600 = 2775 twips, or 185 pixels at 96 dots per inch. One pixel is allowed for rounding.
    EXPECT_NEAR(w->Graph1->height(), TwipsToPixelsY(9465 - 6090 - 600), 1);
}

TEST_F(frmMainWellnessTest, TheTemplateDialogKeepsTheUsersEntries)
{
    // Stored before the dialog opens, so that it is among the supplements the dialog offers.
    Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount, Measure) VALUES (145, 'Fish Oil', 1000, 'mg')");
    frmMainWellness* w = open();
    // Only prepares the steps. They run inside the dialog that the click on cmdTemplate opens near
    // the end, and that click returns when the dialog closes.
    responder().onModal("frmMeds", [this](QDialog* d) {
        auto* m = static_cast<frmMeds*>(d);
        EXPECT_EQ(m->cboMedList->currentText(), "Supplements");
        EXPECT_TRUE(m->optMeds[0]->isChecked());
        ASSERT_EQ(m->cboReading->findText("Fish Oil"), 0);

        // A supplement of group 145 fills and locks the measure; Medication unlocks it.
        m->cboReading->setCurrentIndex(0);
        // Filling in the defaults hangs on the activated signal, which setCurrentIndex does not
        // send.
        emit m->cboReading->activated(0);
        EXPECT_EQ(m->txtAmount->text(), "1000");
        EXPECT_EQ(m->txtMeasure->currentText(), "mg");
        EXPECT_FALSE(m->txtMeasure->isEnabled());
        m->optMeds[1]->setChecked(true);
        EXPECT_TRUE(m->txtMeasure->isEnabled());
        // Choosing Medication swaps the supplements for the 35 seeded medications.
        EXPECT_EQ(m->cboReading->count(), 35);

        // A time that is none is refused.
        for (const char* bad : {"", "25:99"}) {
            m->txtTime->setText(QString::fromLatin1(bad));
            m->cboReading->setEditText("Aspirin");
            responder().answerNext(vbOK);
            m->cmdAdd->setEnabled(true);
            m->cmdAdd->click();
            EXPECT_EQ(responder().lastMessage(), "Please enter a time.");
        }
        m->txtTime->setText("8:15 pm");
        // A name of 60 letters, ten more than are kept.
        m->cboReading->setEditText(QString(60, QLatin1Char('x')));
        m->cmdAdd->click();
        m->txtTime->setText("07:00 AM");
        m->cboReading->setEditText("Aspirin");
        m->cmdAdd->click();
        // The rows stand in the order they were added: the evening entry is row 1 although the
        // second one has an earlier time. Column 1 holds the time and column 2 the name.
        ASSERT_EQ(m->SSMeds->maxRows(), 2);
        EXPECT_EQ(m->SSMeds->cellText(1, 1), "08:15 PM");
        EXPECT_EQ(m->SSMeds->cellText(2, 1).size(), 50) << "names are cut to 50";

        // The picked row is changed and deleted by its key.
        m->pickRow(2);
        EXPECT_EQ(m->cmdAdd->text(), "Update");
        // Both entries now have the same time, so an update or delete that went by the time could
        // hit the wrong one.
        m->txtTime->setText("08:15 PM");   // the time of the other entry
        m->cmdAdd->click();
        // Removes the entry with the long name. The one left in the database must be Aspirin with
        // its changed time.
        m->pickRow(1);
        m->cmdDelete->click();
        m->cmdOk->click();
    });
    w->cmdTemplate->click();
    EXPECT_EQ(column(UserDb(), "SELECT med || '|' || \"time\" FROM Meds"), QVariantList({"Aspirin|08:15 PM"}));
}

} // namespace
