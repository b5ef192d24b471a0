// The main window reaching the windows of the other areas: the calendar after
// a user switch and a day step, the core's dialogs from the menus, and the
// reminder timer.
#include "MainWindowTestSupport.h"

#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "app/Wiring.h"
#include "mainwindow/CalendarPopup.h"
#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/Localisation.h"
#include "mainwindow/Reminder.h"
#include "platform/CalendarControl.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTextDocument>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace qv;
using namespace qv::test;

namespace {

class WiringTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        WireAreas();   // as the program does before the main window shows
    }
    void TearDown() override
    {
        ClearCalendarHooks();
        delete CalendarPopup::instance();   // each test starts with the menu as designed
        QvTest::TearDown();
    }
};

TEST_F(WiringTest, UserSwitchShowsTheCalendarOnToday)
{
    AddUserRow("Alice");
    AddUserRow("Bob");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isLoaded());
    EXPECT_TRUE(calendar->Timer5->isActive());
    EXPECT_EQ(CurrentDate, "2026-01-15");

    // Another user: every window closes and the calendar opens anew.
    CurrentDate = "2025-12-01";
    w.cboUser->setCurrentIndex(1);
    processEvents();
    frmMainCalendar* again = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isLoaded());
    EXPECT_EQ(CurrentDate, "2026-01-15");
}

TEST_F(WiringTest, DayButtonsMoveTheCalendar)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    w.cmdDateInc->click();
    EXPECT_EQ(CurrentDate, "2026-01-16");
    EXPECT_EQ(calendar->Cal->selectionBegin(), QDate(2026, 1, 16));
    w.cmdDateDec->click();
    w.cmdDateDec->click();
    EXPECT_EQ(CurrentDate, "2026-01-14");
    EXPECT_EQ(calendar->Cal->selectionBegin(), QDate(2026, 1, 14));
}

TEST_F(WiringTest, MenusOpenTheCoreDialogs)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    struct Case { QAction* item; const char* window; };
    for (const Case& c : {Case{w.itmTranslate, "frmTranslate"}, Case{w.itemPassword, "ChangePass"},
                          Case{w.itemhelpAbout, "frmAboutBox"}}) {
        ASSERT_TRUE(c.item->isEnabled()) << c.window;
        c.item->trigger();
        processEvents();
        EXPECT_EQ(responder().modalWindowsShown().back(), c.window);
    }
    w.PushButton1[11]->click();   // the calculator
    EXPECT_EQ(responder().modalWindowsShown().back(), "Calculator");
    w.itmAddins->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmAddins");
}

TEST_F(WiringTest, AddinsAreOnTheToolsMenuFromTheStart)
{
    Exec(ProgramDb(), "INSERT INTO addins (Name, Path, SendID, SendPath) VALUES ('Zeta', '/bin/true', 0, 0), "
                      "('Alpha', '/bin/true', 0, 0)");
    AddUserRow("Alice");
    CloseDatabases();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    QStringList shown;
    for (QAction* a : w.mnuTools->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->text();
    EXPECT_EQ(shown, QStringList({"Setup &Addins...", "Alpha", "Zeta"}));
}

TEST_F(WiringTest, ReminderTimerRemindsTheCurrentUser)
{
    const qlonglong id = AddUserRow("Alice", {{"remind", 1}});
    Exec(UserDb(),
         "INSERT INTO daily_meds (user_id, \"Date\", MedList, Done, \"time\", med, amount, amount2, Measure, WORDER) "
         "VALUES (?, '2026-01-15', '', 0, '09:30 AM', 'Vitamin D', 1, 0, 'tablet(s)', 1)",
         {id});
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.timerWellness->isActive());
    w.timerWellness->setInterval(1);
    w.timerWellness->start();
    QElapsedTimer clock;
    clock.start();
    while (!(ReminderPopup() && ReminderPopup()->isVisible()) && clock.elapsed() < 5000) processEvents();
    ASSERT_NE(ReminderPopup(), nullptr);
    EXPECT_TRUE(ReminderPopup()->lblMessage->text().contains("Vitamin D"));
    ReminderPopup()->close();
}

} // namespace

namespace {

TEST_F(WiringTest, JournalButtonAndPopupItemsOpenTheNotesAndJournal)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.PushButton1[5]->isEnabled());
    w.show();
    processEvents();
    w.PushButton1[5]->click();
    processEvents();   // nothing queued may bring the calendar back
    EXPECT_EQ(CurrentView, "Journal");
    frmMainJournal* journal = ExistingInstance<frmMainJournal>();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->isVisible());
    ASSERT_NE(w.mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), journal);   // in front of the calendar
    EXPECT_TRUE(w.mdiArea->activeSubWindow()->isMaximized());

    SelectedCalendarKey.clear();
    w.mnupopup->itmAddNote->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmAppointment");
}

TEST_F(WiringTest, UserSettingsOpenFromTheMenuAndTheButton)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    ASSERT_TRUE(w.itemPreferences->isEnabled());
    w.itemPreferences->trigger();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmUserInfo");
    ASSERT_TRUE(w.PushButton1[6]->isEnabled());
    w.PushButton1[6]->click();
    EXPECT_EQ(responder().modalWindowsShown().size(), 2);
    EXPECT_TRUE(w.cmdAddUser->isEnabled());
}

} // namespace

namespace {

TEST_F(WiringTest, CalendarButtonsOpenTheLauncherAndTheGoals)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    calendar->PushButton1->click();   // "What to do?"
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmQuickPick");
    calendar->cmdSetupGoals->click();
    EXPECT_EQ(responder().modalWindowsShown().back(), "frmGoals");
    EXPECT_EQ(calendar->cmdSetupGoals->toolTip(), "Fill my Goals");
}

} // namespace

namespace {

TEST_F(WiringTest, PrintCalendarTitlesThePreviewWithTheUser)
{
    AddUserRow("Alice");
    frmMain w;
    w.LoadUsers();
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(w.itmPrintCalendar->isEnabled());

    w.itmPrintCalendar->trigger();   // set-up cancelled: no preview
    EXPECT_EQ(responder().printDialogsShown(), 1);
    EXPECT_FALSE(responder().modalWindowsShown().contains("QPrintPreviewDialog"));

    responder().acceptPrint(true);
    w.itmPrintCalendar->trigger();
    EXPECT_EQ(calendar->Cal->printTitle(), "Calendar for Alice");
    EXPECT_TRUE(responder().modalWindowsShown().contains("QPrintPreviewDialog"));
}

} // namespace

namespace {

TEST_F(WiringTest, CalendarPressesSetThePopUpMenuStates)
{
    CurrentUserId = "1";
    const int run = AddCalendarRow(1, {.date = "2026-01-14", .activity = "Exercise", .name = "Run",
                                       .startTime = "10:00 AM", .endTime = "11:00 AM"});
    frmMainCalendar* w = DefaultInstance<frmMainCalendar>();
    w->resize(800, 660);
    w->ensureLoaded();
    CalendarPopup* menu = CalendarPopup::instance();
    EXPECT_FALSE(menu->itmCopy->isEnabled());
    EXPECT_FALSE(menu->itmPaste->isEnabled()) << "nothing picked since start: no Paste";
    EXPECT_FALSE(menu->itmDelete->isEnabled());
    EXPECT_FALSE(menu->itmAddWorkut->isVisible());
    EXPECT_TRUE(menu->itmAddNote->isVisible());

    const auto press = [w](const QPoint& pos, Qt::MouseButton button) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(pos), w->Cal->mapToGlobal(QPointF(pos)), button, button,
                         Qt::NoModifier);
        QApplication::sendEvent(w->Cal, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(pos), w->Cal->mapToGlobal(QPointF(pos)), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w->Cal, &up);
    };
    press(w->Cal->eventRect(run).center(), Qt::RightButton);
    EXPECT_EQ(SelectedCalendarKey, QString::number(run));
    EXPECT_TRUE(menu->itmCopy->isEnabled());
    EXPECT_TRUE(menu->itmDelete->isEnabled());
    EXPECT_FALSE(menu->itmPaste->isEnabled());
    EXPECT_TRUE(menu->isVisible()) << "a right click pops the menu up";
    menu->hide();

    const QRect day = w->Cal->dayRect(QDate(2026, 1, 22));
    press({day.center().x(), day.bottom() - 3}, Qt::RightButton);
    EXPECT_FALSE(menu->itmCopy->isEnabled());
    EXPECT_FALSE(menu->itmDelete->isEnabled());
    EXPECT_TRUE(menu->itmPaste->isEnabled());
    menu->hide();

    press(w->Cal->eventRect(run).center(), Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible()) << "the left button shows no menu";
}

TEST_F(WiringTest, CalendarShownInTheMainWindowMaximisedWithoutControlBox)
{
    frmMain main;
    frmMainCalendar* w = DefaultInstance<frmMainCalendar>();
    w->Show();
    QMdiSubWindow* sub = w->subWindow();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(sub->windowTitle(), "Calendar");
    EXPECT_EQ(main.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 15)));

    w->Cal->showDay(QDate(2026, 1, 20), true);
    EXPECT_EQ(main.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 20))) << "a day picked in the calendar";
}

TEST_F(WiringTest, JournalIsAChildWindowOfTheMainWindowThatReloadsWhenActivated)
{
    CurrentUserId = "1";
    frmMain main;
    main.show();   // child windows live in the shown main window
    QTextDocument stored;
    stored.setPlainText("Stored");
    const int key = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Journal", .name = "Journal",
                                       .comment = DocumentToRtf(&stored)});
    const auto storedText = [key] {
        return RtfToPlainText(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {key}).toString()).trimmed();
    };
    frmMainCalendar* cal = DefaultInstance<frmMainCalendar>();
    cal->Show();
    ShowJournalWindow();
    frmMainJournal* w = ExistingInstance<frmMainJournal>();
    ASSERT_TRUE(w);
    QMdiSubWindow* sub = w->subWindow();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Form::mdiArea()->activeSubWindow(), sub);
    EXPECT_EQ(w->RTB->text(), "Stored");

    w->cmdNew->click();
    ASSERT_TRUE(w->RTB->text().isEmpty());
    Form::mdiArea()->setActiveSubWindow(cal->subWindow());
    CurrentView = "Calendar";
    Form::mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(CurrentView, "Journal");
    EXPECT_EQ(w->RTB->text(), "Stored");
    EXPECT_EQ(storedText(), "Stored");

    // The frame and the text box follow the window's size.
    const int width = PixelsToTwips(w->width());
    const int height = PixelsToTwips(w->height());
    EXPECT_EQ(w->GroupBox3->width(), w->width());
    EXPECT_NEAR(w->GroupBox1->width(), TwipsToPixels(width - 500), 1);
    EXPECT_NEAR(w->GroupBox1->height(), TwipsToPixels(height - 1260 - 600), 1);
    EXPECT_NEAR(w->RTB->width(), TwipsToPixels(width - 500 - 300), 1);
    EXPECT_NEAR(w->RTB->height(), TwipsToPixels(height - 1260 - 600 - 1000), 1);
}

} // namespace
