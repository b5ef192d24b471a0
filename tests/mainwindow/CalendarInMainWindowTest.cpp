// The calendar and the journal inside the main window: the pop-up menu, the
// date captions and the child windows, with the areas wired as at start
// (the binary's fixture wires them for each test: WiredAreas.cpp).
#include "calendar/CalendarFixture.h"
#include "calendar/NotesAndJournal.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "core/DateCaption.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::Click;

namespace {

class CalendarInMainWindowTest : public CalendarTest {
protected:
    void TearDown() override
    {
        delete CalendarPopup::instance();   // each test starts with the menu as designed
        CalendarTest::TearDown();
    }
    frmMainCalendar* open() { return openCalendar(); }
    // Aims at the middle of the day's cell, 3 pixels above its lower edge. This is an empty place
    // only while the entries of that day do not reach down so far.
    QPoint emptySpotOf(frmMainCalendar* w, const QDate& day)
    {
        const QRect r = w->Cal->dayRect(day);
        return {r.center().x(), r.bottom() - 3};
    }
    QString storedText(int key)
    {
        return RtfToPlainText(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {key}).toString());
    }
    // The text is put into the RTF as it is, so it must not contain a backslash or braces, which
    // RTF reads as control characters.
    int addEntry(const QString& date, const QString& text)
    {
        return addRow({date, "Journal", "Journal", "",
                       "09:00 AM", "09:30 AM",
                       QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Calibri;}}\\pard\\f0\\fs24 ")
                           + text + QStringLiteral("\\par\n}"),
                       false, 1});
    }
};

} // namespace

TEST_F(CalendarInMainWindowTest, PressesSetThePopUpMenuStates)
{
    const int run = addRow("2026-01-14", "Exercise", "Run");
    frmMainCalendar* w = open();
    CalendarPopup* menu = CalendarPopup::instance();
    EXPECT_FALSE(menu->itmCopy->isEnabled());
    EXPECT_FALSE(menu->itmPaste->isEnabled()) << "nothing picked since start: no Paste";
    EXPECT_FALSE(menu->itmDelete->isEnabled());
    EXPECT_FALSE(menu->itmAddWorkut->isVisible());
    EXPECT_TRUE(menu->itmAddNote->isVisible());

    // The right click both picks the entry and pops the menu up, so the key is set before a
    // command of the menu can use it.
    Click(w->Cal, w->Cal->eventRect(run).center(), Qt::RightButton);
    EXPECT_EQ(SelectedCalendarKey, QString::number(run));
    EXPECT_TRUE(menu->itmCopy->isEnabled());
    EXPECT_TRUE(menu->itmDelete->isEnabled());
    // Paste stays off on an entry even though one is now picked. It needs both an earlier pick and
    // an empty place, as the next click shows.
    EXPECT_FALSE(menu->itmPaste->isEnabled());
    EXPECT_TRUE(menu->isVisible()) << "a right click pops the menu up";
    menu->hide();

    Click(w->Cal, emptySpotOf(w, QDate(2026, 1, 22)), Qt::RightButton);
    EXPECT_FALSE(menu->itmCopy->isEnabled());
    EXPECT_FALSE(menu->itmDelete->isEnabled());
    EXPECT_TRUE(menu->itmPaste->isEnabled());
    EXPECT_EQ(SelectedCalendarKey, QString::number(run)) << "an empty place keeps the picked key";
    menu->hide();

    Click(w->Cal, w->Cal->eventRect(run).center());
    EXPECT_FALSE(menu->isVisible()) << "the left button shows no menu";
}


TEST_F(CalendarInMainWindowTest, SelectingADaySetsTheDateAndReloadsOnlyForAnotherMonth)
{
    frmMain main;
    // This entry is added before the calendar opens and is therefore loaded. `late` is added
    // afterwards, so finding it in the store proves that the calendar has read the table again.
    const int shown = addRow("2026-01-18", "Appointment", "Dentist");
    frmMainCalendar* w = open();
    const int late = addRow("2026-01-25", "Journal", "late");   // written behind the calendar's back
    int reloads = 0;
    // The counter stands in for the window that shows the day's exercises. It is called because
    // CurrentView is "Exercise", even when the month stays the same.
    SetDayReloader(CalendarTarget::Cardio, [&] { ++reloads; });
    CurrentView = "Exercise";

    Click(w->Cal, emptySpotOf(w, QDate(2026, 1, 20)));
    EXPECT_EQ(CurrentDate, "2026-01-20");
    EXPECT_EQ(main.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 20)));
    EXPECT_FALSE(w->Cal->store()->getEvent(late)) << "the same month does not reload";
    EXPECT_EQ(reloads, 1);

    // A click on an item of another day moves the date: the caption follows.
    ASSERT_FALSE(w->Cal->eventRect(shown).isEmpty());
    Click(w->Cal, w->Cal->eventRect(shown).center());
    EXPECT_EQ(CurrentDate, "2026-01-18");
    EXPECT_EQ(main.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 18)));

    // February 2 is clicked while January is shown, so the grid must include days of the next
    // month.
    Click(w->Cal, emptySpotOf(w, QDate(2026, 2, 2)));
    EXPECT_EQ(CurrentDate, "2026-02-02");
    EXPECT_EQ(CurrentMonth, "2");
    EXPECT_TRUE(w->Cal->store()->getEvent(late)) << "another month reloads";

    // The day buttons' way: the control shows a day and reports it.
    w->Cal->showDay(QDate(2026, 3, 1));
    EXPECT_EQ(CurrentDate, "2026-03-01");
    EXPECT_EQ(CurrentMonth, "3");

    CurrentView = "Workouts";
    // With this flag set the control still moves to March 5, but its report is dropped and
    // CurrentDate stays at March 1.
    w->Initialising = true;
    w->Cal->showDay(QDate(2026, 3, 5));
    EXPECT_EQ(CurrentDate, "2026-03-01") << "ignored while the window sets itself up";
    EXPECT_EQ(reloads, 3);
}


TEST_F(CalendarInMainWindowTest, ShownInTheMainWindowMaximisedWithoutControlBox)
{
    frmMain main;
    frmMainCalendar* w = DefaultInstance<frmMainCalendar>();
    w->Show();
    QMdiSubWindow* sub = w->subWindow();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(sub->windowTitle(), "Calendar");
    // The caption is filled by opening the calendar; no day has been clicked yet.
    EXPECT_EQ(main.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 15)));

}


TEST_F(CalendarInMainWindowTest, AChildWindowOfTheMainWindowThatReloadsWhenActivated)
{
    frmMain main;
    main.show();   // child windows live in the shown main window
    const int key = addEntry("2026-01-15", "Stored");
    frmMainCalendar* cal = DefaultInstance<frmMainCalendar>();
    cal->Show();
    ShowJournalWindow();
    // Looks up the journal without creating it, so the check below fails if ShowJournalWindow did
    // not open one.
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
    // Leaving and returning is what sets off the reload. CurrentView is set to "Calendar" by hand
    // in between, so "Journal" can only come from the activation.
    Form::mdiArea()->setActiveSubWindow(cal->subWindow());
    CurrentView = "Calendar";
    Form::mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(CurrentView, "Journal");
    EXPECT_EQ(w->RTB->text(), "Stored");
    // The box was empty when the window was left. The stored entry is unchanged, so switching
    // windows does not save the cleared text over it.
    EXPECT_EQ(storedText(key), "Stored");

    // The frame and the text box follow the window's size.
    const int width = PixelsToTwipsX(w->width());
    const int height = PixelsToTwipsY(w->height());
    EXPECT_EQ(w->GroupBox3->width(), w->width());
    // The layout is worked out in twips, 15 to a pixel at 96 dpi, and rounded to pixels, hence the
    // tolerance of 1. A window 15000 twips wide leaves 14500 for the frame, about 966.7 pixels,
    // and 14200 for the text box.
    EXPECT_NEAR(w->GroupBox1->width(), TwipsToPixelsX(width - 500), 1);
    EXPECT_NEAR(w->GroupBox1->height(), TwipsToPixelsY(height - 1260 - 600), 1);
    EXPECT_NEAR(w->RTB->width(), TwipsToPixelsX(width - 500 - 300), 1);
    EXPECT_NEAR(w->RTB->height(), TwipsToPixelsY(height - 1260 - 600 - 1000), 1);
}
