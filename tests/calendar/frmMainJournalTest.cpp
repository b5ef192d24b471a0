/*
 * Drives the journal window of the calendar program against a real user database and checks what
 * ends up in the table, the box, the buttons and the calendar. A typical test puts rows in, opens
 * the window, changes the box, causes a save or a reload, then reads the row back. The window, the
 * calendar and the search dialog share the globals CurrentDate, CurrentView and
 * SelectedCalendarKey, so tests set these before the call that reads them. Dialogs are answered
 * through responder(), whose answers must be queued before the click that opens the dialog.
 */
#include "calendar/CalendarRows.h"
#include "calendar/NotesAndJournal.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "calendar/frmSearchLog.h"
#include "core/Ini.h"
#include "platform/Twips.h"
#include "core/Shared.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "CalendarFixture.h"
#include "support/FullDisk.h"
#include "support/Keys.h"
#include "support/OtherWriter.h"

#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::SendMouse;

namespace {

// Helpers for working the journal box without a person. They act on the widget directly, so most
// tests need neither a shown window nor real keyboard focus; those that do need it arrange it
// themselves.
class frmMainJournalTest : public CalendarTest {
protected:
    // Loading fills the box from the day in CurrentDate, so rows and dates a test wants to see at
    // the start must be set before this call. The window is loaded but not shown here.
    frmMainJournal* open()
    {
        frmMainJournal* w = DefaultInstance<frmMainJournal>();
        w->resize(900, 700);
        w->ensureLoaded();
        return w;
    }
    // Types at the end of the box.
    static void type(frmMainJournal* w, const QString& text)
    {
        // Moving the caret also drops any selection, so the text is appended and replaces nothing.
        // The inserted text takes the format at the end of the box, which the tests on styles rely
        // on.
        w->RTB->moveCursor(QTextCursor::End);
        w->RTB->insertPlainText(text);
    }
    static void leaveBox(frmMainJournal* w)
    {
        // The event is sent straight to the box, so it counts as leaving even when the box never
        // had focus. The reason matters: a mouse reason leads to a save of changed text, while a
        // popup reason, as when a menu opens, does not.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(w->RTB, &out);
    }
    // An entry as a rich-text editor stores it.
    static QString Rtf(const QString& text)
    {
        // The text goes in unescaped, so callers write RTF themselves: \'92 for a right single
        // quote, a doubled backslash for a single one. The header also puts words such as fonttbl
        // and Calibri into each stored entry, which the search test uses to show that markup is
        // not searched.
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Calibri;}}"
                              "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs24 ")
             + text + QStringLiteral("\\par\n}");
    }
    // Gives back the row's key. Entries default to user 1, the user the window works for in these
    // tests; passing 2 makes a row that loading and searching must pass over.
    int addEntry(const QString& date, const QString& text, int user = 1)
    {
        return addRow({date, "Journal", "Journal", "", "09:00 AM", "09:30 AM", Rtf(text), false, user});
    }
    // Counts over all days and all users, so a stray row saved on the wrong day shows up here as
    // well.
    int journalRows() { return count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE activity = 'Journal'"); }
    QString storedText(int key)
    {
        // Compares by plain text, because the box writes its own RTF markup when it saves. Tests
        // that care about the markup read the comment column directly.
        return RtfToPlainText(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {key}).toString());
    }
    static bool enabled(QPushButton* b) { return b->isEnabled(); }
};

// Counts page objects in the raw bytes of a PDF. A file that cannot be opened gives 0, so a check
// for more than one page fails instead of passing by accident.
int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Latin-1 turns each byte into one character, so binary streams in the file cannot upset the
    // conversion.
    const QString pdf = QString::fromLatin1(f.readAll());
    // The lookahead keeps out the page tree node: "/Type /Page" counts, "/Type /Pages" does not.
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

} // namespace

// Follows one day from empty to saved to saved again, checking at each step that the buttons, the
// row and the calendar's event agree.
TEST_F(frmMainJournalTest, ADayWithoutAnEntryGetsOneRowAndOneEventWhenTheBoxIsLeft)
{
    frmMainCalendar* cal = openCalendar();
    frmMainJournal* w = open();
    EXPECT_EQ(CurrentView, "Journal");
    EXPECT_TRUE(w->RTB->text().isEmpty());
    // An empty box on a day without an entry has nothing to save, print or delete; only starting
    // anew is offered.
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    EXPECT_FALSE(enabled(w->cmdPrint));
    EXPECT_FALSE(enabled(w->cmdDelete));
    EXPECT_TRUE(enabled(w->cmdNew));

    type(w, "Ran five miles");
    EXPECT_TRUE(enabled(w->cmdSaveLog));
    EXPECT_TRUE(enabled(w->cmdPrint));
    // Delete depends on a stored entry and not on text in the box, so typing alone does not enable
    // it.
    EXPECT_FALSE(enabled(w->cmdDelete));
    leaveBox(w);
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    EXPECT_TRUE(enabled(w->cmdDelete)) << "a saved entry can be deleted at once";
    ASSERT_EQ(journalRows(), 1);
    // The key is kept to show later that the second save updates this row instead of deleting it
    // and inserting another.
    const int key = Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt();
    QSqlQuery r = Exec(UserDb(), "SELECT User_ID, \"Date\", Name, starttime, endtime FROM calendar");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(QVariantList({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)}),
              QVariantList({1, "2026-01-15", "Journal", "09:00 AM", "09:30 AM"}));
    EXPECT_EQ(storedText(key), "Ran five miles");
    // The event in the calendar's store is found by the key of the database row, so the save has
    // to hand the new key on to the calendar.
    const auto e = cal->Cal->store()->getEvent(key);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->label, 4);
    EXPECT_EQ(e->subject, "Journal");
    EXPECT_EQ(e->body, "Journal");
    EXPECT_EQ(e->customProperties.value("type").toString(), "Journal");
    EXPECT_EQ(e->start, QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    EXPECT_EQ(e->end, QDateTime(QDate(2026, 1, 15), QTime(9, 30)));
    EXPECT_TRUE(e->customIcons.isEmpty());

    // Saving again changes the day's row, with its times as the journal writes them.
    Exec(UserDb(), "UPDATE calendar SET starttime = '11:00 AM', endtime = '12:00 PM'");
    type(w, " and stretched");
    w->cmdSaveLog->click();
    EXPECT_EQ(journalRows(), 1);
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt(), key);
    EXPECT_EQ(storedText(key), "Ran five miles and stretched");
    EXPECT_EQ(Scalar(UserDb(), "SELECT starttime || '-' || endtime FROM calendar").toString(), "09:00 AM-09:30 AM");
    // One event and not two: the second save replaces the event in the store as it does the row in
    // the table.
    EXPECT_EQ(cal->Cal->store()->events().size(), 1);
    leaveBox(w);   // nothing left to save
    EXPECT_EQ(journalRows(), 1);
}

// On a full disk the text left unsaved is said once: leaving the box again
// (a menu, the toolbar, another window) tries nothing more until the text
// changes or the person saves, and the text stays in the box to be saved.
TEST_F(frmMainJournalTest, AFailedSaveIsSaidOnceAndTriedAgainWhenTheTextChangesOrThePersonSaves)
{
    frmMainJournal* w = open();
    type(w, "Ran five miles");
    qv::test::FillDisk(UserDb());
    const QString told = "The journal entry could not be saved: the disk is full.";
    // One answer is queued for four losses of focus. The list of messages keeps growing through
    // the whole test, so comparing it with a single text proves that just the first loss tried to
    // save.
    responder().answerNext(vbOK);
    leaveBox(w);
    leaveBox(w);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);   // a menu opened over it
    QApplication::sendEvent(w->RTB, &popup);
    leaveBox(w);
    EXPECT_EQ(responder().messageTexts(), QStringList{told});
    EXPECT_EQ(w->RTB->text(), "Ran five miles");
    EXPECT_TRUE(enabled(w->cmdSaveLog));
    EXPECT_EQ(journalRows(), 0);

    type(w, " and stretched");   // a change: tried again when the box is left
    // A menu opened over the changed text is no leaving of it: nothing is tried.
    QFocusEvent again(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w->RTB, &again);
    EXPECT_EQ(responder().messageTexts(), QStringList{told});
    // The changed text earns one more attempt and one more message; the second leaving adds
    // nothing, which makes two in all.
    responder().answerNext(vbOK);
    leaveBox(w);
    leaveBox(w);
    EXPECT_EQ(responder().messageTexts(), QStringList({told, told}));

    responder().answerNext(vbOK);   // the person's Save is always tried, and said
    w->cmdSaveLog->click();
    EXPECT_EQ(responder().messageTexts().size(), 3);
    // With space again, the same click succeeds. The count staying at 3 shows that a save that
    // works says nothing.
    qv::test::FreeDisk(UserDb());
    w->cmdSaveLog->click();
    EXPECT_EQ(responder().messageTexts().size(), 3);
    ASSERT_EQ(journalRows(), 1);
    EXPECT_EQ(storedText(Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt()), "Ran five miles and stretched");
    EXPECT_FALSE(enabled(w->cmdSaveLog));
}

TEST_F(frmMainJournalTest, AnEntryIsLoadedWithItsFormatting)
{
    // The markup is written by hand: \b and \b0 bound the bold word, and \'e9 is the é of the code
    // page. It differs from what the box would write, which makes the last check of this test
    // meaningful.
    const int key = addRow({"2026-01-15", "Journal", "Journal", "", "09:00 AM", "09:30 AM",
                            "{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}\\f0\\b Strong\\b0  caf\\'e9\\par}"});
    frmMainJournal* w = open();
    EXPECT_EQ(w->RTB->text(), QString::fromUtf8("Strong café"));
    EXPECT_TRUE(enabled(w->cmdDelete));
    EXPECT_TRUE(enabled(w->cmdPrint));
    EXPECT_FALSE(enabled(w->cmdSaveLog)) << "a loaded entry is not changed yet";
    QTextCursor c = w->RTB->textCursor();
    // Positions 1 to 3 select "tr", wholly inside the bold word, so the selection has one clear
    // weight.
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    w->RTB->setTextCursor(c);
    EXPECT_EQ(w->RTB->selBold(), true);
    EXPECT_TRUE(w->text2->font().bold()) << "the style label follows the selection";

    leaveBox(w);
    // Compares the stored RTF character by character. A save would have put the box's own markup
    // in its place even though the visible text is the same.
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {key}).toString(),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}\\f0\\b Strong\\b0  caf\\'e9\\par}")
        << "leaving an unchanged entry writes nothing";
}

// After an entry that begins with a heading, an empty day's entry starts in
// the box's own style: the heading's font, size and weight stay with it.
TEST_F(frmMainJournalTest, AnEmptyDaysEntryStartsInTheBoxsOwnStyle)
{
    // \fs36 counts half points, so the heading is 18 points, the value checked below.
    addRow({"2026-01-15", "Journal", "Journal", "", "09:00 AM", "09:30 AM",
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Calibri;}{\\f1\\froman Georgia;}}\\f1\\fs36\\b Heading\\par}"});
    frmMainJournal* w = open();
    // Puts the caret in the heading's format first. The two asserts confirm it, since otherwise
    // the check on the empty day could pass without anything having been reset.
    w->RTB->moveCursor(QTextCursor::End);
    ASSERT_EQ(w->RTB->selBold(), true);
    ASSERT_EQ(w->RTB->selFontSize(), 18);
    CurrentDate = "2026-01-16";
    // Key 0 loads the entry of the day in CurrentDate, here the 16th, which has none.
    w->LoadLog(0);
    EXPECT_EQ(w->RTB->selBold(), false);
    EXPECT_NE(w->RTB->selFontSize(), 18);
    type(w, "hello");
    w->cmdSaveLog->click();
    const QString stored =
        Scalar(UserDb(), "SELECT comment FROM calendar WHERE activity = 'Journal' AND \"Date\" = '2026-01-16'").toString();
    EXPECT_EQ(RtfToPlainText(stored).trimmed(), "hello");
    EXPECT_FALSE(stored.contains("\\fs36")) << stored.toStdString();
    // Looks for the control word that turns bold on. The lookahead lets \b0, which turns it off,
    // and longer words such as \blue0 from a colour table go by.
    EXPECT_FALSE(stored.contains(QRegularExpression("\\\\b(?![a-z0-9])"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains("Georgia")) << stored.toStdString();
}

// The heading was only looked at, the caret left where the entry opened: the
// size and font lists showed the heading's, and the next day's empty box
// gave them to the text typed there.
TEST_F(frmMainJournalTest, AnEmptyDayAfterAHeadingShowsAndTypesTheBoxsOwnSize)
{
    // Unlike the test above, this entry goes back to normal text after the heading: \fs36 is 18
    // points, \fs20 is 10. The caret stays at the start, in the heading.
    addRow({"2026-01-15", "Journal", "Journal", "", "09:00 AM", "09:30 AM",
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\\pard\\f1\\fs36\\b "
            "Heading\\b0\\fs20\\par\\f0 Body\\par}"});
    // Opens on an empty day first, to read the size and font the lists show when no entry has
    // influenced them. These are the values the lists must return to.
    CurrentDate = "2026-01-14";
    frmMainJournal* w = open();
    const QString startSize = w->Combo3->currentText();
    const QString startFont = w->Combo2->currentText();
    CurrentDate = "2026-01-15";
    w->LoadLog(0);
    ASSERT_EQ(w->Combo3->currentText(), "18");
    CurrentDate = "2026-01-16";
    w->LoadLog(0);
    EXPECT_EQ(w->Combo3->currentText(), startSize);
    EXPECT_EQ(w->Combo2->currentText(), startFont);
    w->RTB->setFocus();
    // Real key events type at the caret as LoadLog left it, in the format the box holds for new
    // text. type() would move the caret first and could hide a format left over from the heading.
    qv::test::TypeKeys(w, "hello");
    w->cmdSaveLog->click();
    const QString stored =
        Scalar(UserDb(), "SELECT comment FROM calendar WHERE activity = 'Journal' AND \"Date\" = '2026-01-16'").toString();
    EXPECT_FALSE(stored.contains("\\fs36")) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QRegularExpression("\\\\b(?![a-z0-9])"))) << stored.toStdString();
}

// Checks loading by key, where the entry decides the day, against loading by a key that does not
// fit, where CurrentDate stays in charge.
TEST_F(frmMainJournalTest, LoadLogByKeyMovesTheDayAndTheCalendar)
{
    RegisterNotesAndJournal();
    const int november = addEntry("2025-11-03", "Autumn run");
    addEntry("2026-01-15", "Today");
    // The next two rows have valid keys that must still be refused: one is a workout and not a
    // journal entry, the other belongs to user 2.
    const int workout = addRow("2025-12-01", "Strength", "Legs");
    const int theirs = addEntry("2025-10-10", "Not mine", 2);
    frmMainCalendar* cal = openCalendar();
    // Starts from the week view so that the change to the month view made by LoadLog can be seen.
    cal->Cal->setViewType(CalendarControl::WeekView);
    frmMainJournal* w = open();
    ASSERT_EQ(w->RTB->text(), "Today");

    w->LoadLog(november);
    EXPECT_EQ(CurrentDate, "2025-11-03");
    EXPECT_EQ(w->RTB->text(), "Autumn run");
    EXPECT_TRUE(enabled(w->cmdDelete));
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    EXPECT_EQ(cal->Cal->viewType(), CalendarControl::MonthView);
    EXPECT_EQ(cal->Cal->selectionBegin(), QDate(2025, 11, 3));
    EXPECT_TRUE(cal->Cal->store()->getEvent(november)) << "the calendar loaded the months around the entry";

    // A key that names no entry of this user leaves the box empty, and the
    // calendar still moves to CurrentDate.
    for (int key : {workout, theirs}) {
        SCOPED_TRACE(key);
        // Set afresh in each round, because moving the calendar at the end of the previous round
        // also moves CurrentDate. The 15th has an entry, "Today", so an empty box shows that the
        // key was refused and the day's own entry not shown in its stead.
        CurrentDate = "2026-01-15";
        CurrentView = "Journal";
        w->LoadLog(key);
        EXPECT_EQ(CurrentDate, "2026-01-15");
        EXPECT_TRUE(w->RTB->text().isEmpty()) << "the calendar's reload of the day does not fill the box";
        EXPECT_FALSE(enabled(w->cmdDelete));
        EXPECT_EQ(cal->Cal->selectionBegin(), QDate(2026, 1, 15));
        // Moves the calendar away again, so that the next round's check of the selected day cannot
        // pass on the position left by this one.
        cal->Cal->showDay(QDate(2025, 11, 3), true);
    }
}

// Clearing empties the box but is not itself a change to be saved; the row stays as it is until
// other text replaces it.
TEST_F(frmMainJournalTest, ClearLeavesTheStoredEntryUntilNewTextIsSaved)
{
    const int key = addEntry("2026-01-15", "Kept");
    frmMainJournal* w = open();
    w->cmdNew->click();
    EXPECT_TRUE(w->RTB->text().isEmpty());
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    EXPECT_FALSE(enabled(w->cmdPrint));
    EXPECT_TRUE(enabled(w->cmdDelete)) << "Clear keeps Delete as it was";
    // With Save disabled after Clear, leaving the box writes nothing. An empty text stored here
    // would have lost "Kept".
    leaveBox(w);
    EXPECT_EQ(storedText(key), "Kept");

    // Another view is set first so that the activation can be seen to set it back. As the box
    // holds no unsaved text, activation is free to reload the stored entry; the next test covers
    // the case where it is not.
    CurrentView = "Calendar";
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(CurrentView, "Journal");
    EXPECT_EQ(w->RTB->text(), "Kept") << "coming back shows the stored entry";

    w->cmdNew->click();
    type(w, "Replaced");
    leaveBox(w);
    EXPECT_EQ(journalRows(), 1);
    // The new text went into the row with the old key, so clearing and typing replaces the day's
    // entry and adds no second one.
    EXPECT_EQ(storedText(key), "Replaced");
}

// Activation reloads the day's entry, which would wipe out unsaved text. The test goes through
// several ways of coming back and checks that the text survives them all and is stored before
// another day is shown.
TEST_F(frmMainJournalTest, TextDroppedFromAnotherProgramOutlivesTheWindowsActivation)
{
    const int key = addEntry("2026-01-15", "Stored");
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    // Set before the form is created and shown, so that the window sits in this area and gets real
    // activation events.
    Form::setMdiArea(&area);
    frmMainJournal* w = DefaultInstance<frmMainJournal>();
    w->Show();
    QMdiSubWindow* other = area.addSubWindow(new QWidget);   // the area owns it
    other->show();
    area.setActiveSubWindow(w->subWindow());
    // Later steps count on this: activating a window that is already active would send no
    // activation, and the checks would prove nothing.
    ASSERT_EQ(area.activeSubWindow(), w->subWindow());
    ASSERT_EQ(w->RTB->text(), "Stored");

    // A drop, as a move from another program, gives the box no focus.
    QMimeData dragged;
    dragged.setText(QStringLiteral(" and dropped"));
    w->RTB->moveCursor(QTextCursor::End);
    const QPoint at = w->RTB->cursorRect().center();
    QWidget* viewport = w->RTB->viewport();
    // The viewport must see the drag enter before it will take a drop. The events hold just a
    // pointer to the data, so `dragged` has to live until both have been sent.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    ASSERT_EQ(w->RTB->text(), "Stored and dropped");
    ASSERT_TRUE(enabled(w->cmdSaveLog));

    // Away to another program and back, then to another window and back.
    area.setActiveSubWindow(nullptr);
    area.setActiveSubWindow(w->subWindow());
    EXPECT_EQ(w->RTB->text(), "Stored and dropped") << "back from another program";
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(w->subWindow());
    EXPECT_EQ(w->RTB->text(), "Stored and dropped") << "back from another window";
    area.setActiveSubWindow(other);
    ShowJournalWindow();   // the navigation bar's button
    EXPECT_EQ(w->RTB->text(), "Stored and dropped") << "shown again by its button";
    EXPECT_TRUE(enabled(w->cmdSaveLog));
    // All the returns so far kept the text in the box without writing it to the database.
    EXPECT_EQ(storedText(key), "Stored");

    // Another day chosen meanwhile: the text is stored on its own day first.
    area.setActiveSubWindow(other);
    // The date changes while the box still holds text of the 15th. On activation the save must go
    // to the day the text was loaded for and not to CurrentDate, and it must come before the load,
    // which replaces the text.
    CurrentDate = "2026-01-16";
    area.setActiveSubWindow(w->subWindow());
    EXPECT_EQ(storedText(key), "Stored and dropped");
    EXPECT_EQ(journalRows(), 1) << "nothing stored on the new day";
    EXPECT_TRUE(w->RTB->text().isEmpty()) << "the new day's (empty) entry";
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    // `area` is a local and is destroyed when the test returns. The windows in it are therefore
    // unloaded first, pending events are run, and the pointer to the area is cleared last.
    Form::unloadAll();
    QApplication::processEvents();
    Form::setMdiArea(nullptr);
}

// Probes the limit from both sides, one character over and exactly on it, and checks that a
// refused paste leaves the box as it was.
TEST_F(frmMainJournalTest, APasteLongerThanAnEntryHoldsIsRefusedWithAMessage)
{
    frmMainJournal* w = open();
    type(w, "Legs. ");
    const auto paste = [w](QMimeData* data) {
        QApplication::clipboard()->setMimeData(data);   // the clipboard owns it
        w->Font[frmMainJournal::Paste]->click();
    };
    // "Legs. " has 6 characters, and 65,530 more make 65,536.
    const QString tooLong(65535 - 5, QLatin1Char('x'));   // one more than an entry holds with "Legs. "
    auto* text = new QMimeData;
    text->setText(tooLong);
    responder().answerNext(vbOK);
    paste(text);
    // HTML that comes without its text (a table copied from a page) is counted by its text.
    QString table = QStringLiteral("<table>");
    while (table.size() < 400000) table += QStringLiteral("<tr><td>Squat</td><td>5 x 5</td><td>100 kg</td></tr>");
    auto* html = new QMimeData;
    html->setHtml(table + QStringLiteral("</table>"));
    responder().answerNext(vbOK);
    paste(html);
    EXPECT_EQ(responder().messageTexts(),
              QStringList(2, "This is too long to paste: a journal entry holds at most 65,535 characters."));
    EXPECT_EQ(w->RTB->text(), "Legs. ");

    auto* fits = new QMimeData;
    // One character fewer, 65,529, plus the 6 already there, fills the entry to exactly 65,535.
    fits->setText(tooLong.chopped(1));
    paste(fits);
    EXPECT_EQ(w->RTB->text().size(), 65535);
    leaveBox(w);
    // The stored length is checked too, so nothing is cut off on the way into the database and
    // back.
    EXPECT_EQ(storedText(Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt()).size(), 65535);
}

TEST_F(frmMainJournalTest, DeleteRemovesTheDaysEntryWithoutAsking)
{
    frmMainCalendar* cal = openCalendar();
    const int key = addEntry("2026-01-15", "Delete me");
    addEntry("2026-01-16", "Tomorrow");
    // The rows were added after the calendar was opened. Showing the day again gives it the chance
    // to pick them up, so that the event's absence after Delete says something.
    cal->ShowDay(QString());
    frmMainJournal* w = open();
    // Any value will do here; it is set so that its emptying by Delete can be seen.
    SelectedCalendarKey = "77";
    w->cmdDelete->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(journalRows(), 1);
    EXPECT_FALSE(cal->Cal->store()->getEvent(key));
    EXPECT_TRUE(SelectedCalendarKey.isEmpty());
    EXPECT_TRUE(w->RTB->text().isEmpty());
    EXPECT_FALSE(enabled(w->cmdDelete));
    EXPECT_FALSE(enabled(w->cmdPrint));
    EXPECT_FALSE(enabled(w->cmdSaveLog));

    // A day without an entry: only the box is emptied.
    type(w, "unsaved");
    // Without a stored entry Delete is disabled, and click() does nothing on a disabled button. It
    // is enabled by hand to reach that path.
    w->cmdDelete->setEnabled(true);
    w->cmdDelete->click();
    EXPECT_TRUE(w->RTB->text().isEmpty());
    EXPECT_FALSE(enabled(w->cmdSaveLog));
    // The one row left belongs to the 16th; deleting on an empty day must not touch it.
    EXPECT_EQ(journalRows(), 1);
}

// Works in both directions: the toolbar changes the selected text, and the style label, the swatch
// and the lists show the format at the caret.
TEST_F(frmMainJournalTest, ToolbarFormatsTheSelectionAndFollowsIt)
{
    frmMainJournal* w = open();
    type(w, "Bold words");
    w->RTB->selectAll();
    w->Font[frmMainJournal::Bold]->click();
    EXPECT_EQ(w->RTB->selBold(), true);
    EXPECT_TRUE(w->text2->font().bold());
    EXPECT_TRUE(enabled(w->cmdSaveLog)) << "a change of format is saved too";
    w->Font[frmMainJournal::Bold]->click();
    EXPECT_EQ(w->RTB->selBold(), false);

    QTextCursor c = w->RTB->textCursor();
    c.setPosition(0);
    // Positions 0 to 4 cover "Bold", so after the click just the first word is italic. Over the
    // whole text selItalic() then gives nullopt, its value for a mixed selection.
    c.setPosition(4, QTextCursor::KeepAnchor);
    w->RTB->setTextCursor(c);
    w->Font[frmMainJournal::Italic]->click();
    w->RTB->selectAll();
    EXPECT_EQ(w->RTB->selItalic(), std::nullopt);
    w->Font[frmMainJournal::Italic]->click();
    EXPECT_EQ(w->RTB->selItalic(), true) << "a mixed selection becomes italic as a whole";
    w->Font[frmMainJournal::Underline]->click();
    EXPECT_EQ(w->RTB->selUnderline(), true);
    w->Font[frmMainJournal::Centre]->click();
    EXPECT_EQ(w->RTB->selAlignment(), Qt::AlignHCenter);
    EXPECT_TRUE(w->text2->alignment() & Qt::AlignHCenter);
    w->Font[frmMainJournal::AlignRight]->click();
    EXPECT_EQ(w->RTB->selAlignment(), Qt::AlignRight);

    // nullopt stands for a cancelled colour dialog. It runs before a colour is chosen, so black is
    // still the starting value.
    responder().chooseColor(std::nullopt);
    w->Picture1->click();
    EXPECT_EQ(w->swatchColor(), QColor(Qt::black)) << "a cancelled colour changes nothing";
    responder().chooseColor(QColor(Qt::red));
    w->Picture1->click();
    EXPECT_EQ(w->swatchColor(), QColor(Qt::red));
    EXPECT_EQ(w->RTB->selColor(), QColor(Qt::red));
    EXPECT_EQ(w->text2->palette().color(QPalette::WindowText), QColor(Qt::red));

    SelectListItem(w->Combo3, "24");
    EXPECT_EQ(w->RTB->selFontSize(), 24.0);
    // Setting the edit text does not emit activated, so the signal is sent by hand, as if the
    // person had finished typing the size.
    w->Combo3->setEditText("30");
    emit w->Combo3->activated(w->Combo3->currentIndex());
    EXPECT_EQ(w->RTB->selFontSize(), 30.0) << "a typed size applies too";
    w->Combo3->setEditText("big");
    responder().answerNext(vbOK);
    emit w->Combo3->activated(w->Combo3->currentIndex());
    // The rejected entry leaves the last good size, 30, on the text.
    EXPECT_EQ(w->RTB->selFontSize(), 30.0);
    EXPECT_EQ(responder().lastMessage(), "Please enter a number for Font Size.") << "a size that is no number is said";

    // Choosing a font applies it and keeps it for the next start; the list
    // following the caret does not rewrite the setting.
    SelectListItem(w->Combo2, "DejaVu Serif");
    ASSERT_EQ(w->Combo2->currentText(), "DejaVu Serif");
    EXPECT_EQ(w->RTB->selFontName(), "DejaVu Serif");
    EXPECT_EQ(ReadIni("Program", "LogFont"), "DejaVu Serif");
    type(w, " plain");
    c = w->RTB->textCursor();
    c.movePosition(QTextCursor::End);
    // The text is inserted with a format of its own, so the box holds two fonts without the font
    // list having been used.
    c.insertText(" sans", [] {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("DejaVu Sans")});
        return f;
    }());
    // Two characters before the end lies inside " sans", clear of the boundary between the fonts,
    // so the list must show the second one. The setting keeps the font that was chosen from the
    // list.
    c.setPosition(c.position() - 2);
    w->RTB->setTextCursor(c);
    EXPECT_EQ(w->Combo2->currentText(), "DejaVu Sans");
    EXPECT_EQ(ReadIni("Program", "LogFont"), "DejaVu Serif");
}

TEST_F(frmMainJournalTest, TheDateStampReplacesTheSelection)
{
    frmMainJournal* w = open();
    type(w, "Dear diary XX");
    QTextCursor c = w->RTB->textCursor();
    // "Dear diary " is 11 characters long, so 11 to 13 selects the "XX".
    c.setPosition(11);
    c.setPosition(13, QTextCursor::KeepAnchor);
    w->RTB->setTextCursor(c);
    w->Font[frmMainJournal::DateStamp]->click();
    // The date is formed with the system's locale so that the test holds on machines with other
    // languages; the time is expected in a fixed form.
    EXPECT_EQ(w->RTB->text(),
              "Dear diary " + QLocale::system().toString(QDate(2026, 1, 15), QLocale::LongFormat) + "  09:30 \n");
}

TEST_F(frmMainJournalTest, TheFontListStartsWithTheStoredFont)
{
    const bool calibri = QFontDatabase::families().contains("Calibri");
    struct Case {
        const char* stored;
        const char* selected;   // nullptr: no selection
        const char* family;
    };
    // The middle case differs from the installed name in letter case: the list still finds it,
    // while the box keeps the name as stored. A font that is not installed leaves the list at -1,
    // yet the box still carries its name.
    const Case cases[] = {{"", calibri ? "Calibri" : nullptr, "Calibri"},
                          {"dejavu serif", "DejaVu Serif", "dejavu serif"},
                          {"No Such Font", nullptr, "No Such Font"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteIni("Program", "LogFont", QString::fromLatin1(c.stored));
        frmMainJournal* w = open();
        if (c.selected) EXPECT_EQ(w->Combo2->currentText(), c.selected);
        else EXPECT_EQ(w->Combo2->currentIndex(), -1);
        EXPECT_EQ(w->RTB->font().family(), c.family);
        EXPECT_EQ(w->RTB->font().pointSizeF(), 12.0);
        EXPECT_EQ(w->Combo3->currentText(), "12");
        EXPECT_EQ(w->Combo3->count(), 7);
        EXPECT_EQ(ReadIni("Program", "LogFont"), c.stored) << "opening writes no setting";
        type(w, "x");
        if (c.selected) { EXPECT_EQ(w->RTB->selFontName(), c.selected); }
        // The font is read when the window loads, so each case needs a new window and the old one
        // has to be gone first.
        Unload<frmMainJournal>();   // stores the "x" typed
        processEvents();
        Exec(UserDb(), "DELETE FROM calendar");   // the next case opens an empty day
    }
}

TEST_F(frmMainJournalTest, PrintGoesThroughThePrintDialogToTheProgramsPrinter)
{
    frmMainJournal* w = open();
    // The window uses the program's shared printer, so the format and file name set on it below
    // are the ones the Print button works with.
    EXPECT_EQ(w->printer(), ProgramPrinter());
    QStringList lines;
    // 150 lines are more than a page holds, so the output shows whether printing goes on to
    // further pages.
    for (int i = 0; i < 150; ++i) lines << QStringLiteral("Line %1 of a long journal entry").arg(i);
    type(w, lines.join('\n'));
    const QString pdf = path("journal.pdf");
    w->printer()->setOutputFormat(QPrinter::PdfFormat);
    w->printer()->setOutputFileName(pdf);
    responder().acceptPrint(false);
    w->cmdPrint->click();   // the dialog cancelled
    EXPECT_EQ(responder().printDialogsShown(), 1);
    EXPECT_FALSE(QFile::exists(pdf));

    responder().acceptPrint(true);
    w->cmdPrint->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_GT(PdfPages(pdf), 1);

    // No printer on the machine: the output is a PDF file, asked for by name.
    const QString chosen = path("chosen.pdf");
    // The shared printer still has the file name from the step before. It is cleared so that the
    // program has to ask for one.
    w->printer()->setOutputFileName(QString());
    responder().acceptPrint(true);
    responder().chooseFile(chosen);
    w->cmdPrint->click();
    ASSERT_EQ(responder().fileDialogs().size(), 1);
    EXPECT_EQ(responder().fileDialogs().back().kind, FileDialogRequest::Save);
    EXPECT_GT(PdfPages(chosen), 1);
    EXPECT_TRUE(responder().messages().isEmpty());

    // A printer that cannot start is reported in words, without a number.
    w->printer()->setOutputFileName(path("no such folder/journal.pdf"));
    responder().acceptPrint(true);
    responder().answerNext(vbOK);
    w->cmdPrint->click();
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages().back().title, "Message");
    EXPECT_EQ(responder().lastMessage(), "The journal entry could not be printed: the printer could not be started.");
}

TEST_F(frmMainJournalTest, SearchMatchesTheEntriesTextAsTyped)
{
    // The entries are chosen in pairs to expose wildcards. If % were one, "50%" would also find
    // "50 percent, then 500"; if _ were one, "a_c" would also find "abc".
    const int percent = addEntry("2026-01-02", "Ran 50% of the way");
    const int words = addEntry("2026-01-03", "Ran 50 percent, then 500 more");
    const int symbols = addEntry("2026-01-04", "Coach\\'92s plan: a_c and back\\\\slash");
    const int plain = addEntry("2026-01-05", "abc and O'Neil's bike");
    // These two contain "50%" as well but must not be found: one belongs to another user, the
    // other is a workout.
    addEntry("2026-01-06", "50% not mine", 2);
    addRow({"2026-01-07", "Strength", "Legs", "", "", "", "50%"});
    struct Case {
        const char* text;
        QList<int> keys;
    };
    // Keys are compared as lists, so their order counts too. The last three texts occur in the
    // markup of the stored entries but not in what the person wrote, and must find nothing.
    const QList<Case> cases = {{"50%", {percent}},
                               {"a_c", {symbols}},
                               {"back\\slash", {symbols}},
                               {"\\", {symbols}},
                               {"ran", {percent, words}},
                               {"o'neil's", {plain}},
                               {"Coach\u2019s", {symbols}},
                               {"fonttbl", {}},
                               {"par", {}},
                               {"Calibri", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QList<int> keys;
        for (const JournalEntryFound& f : FindJournalEntries(QString::fromUtf8(c.text))) keys << f.key;
        EXPECT_EQ(keys, c.keys);
    }
}

// Follows the dialog from its first state through searches with and without results to opening an
// entry, with the journal window already loaded beside it.
TEST_F(frmMainJournalTest, SearchDialogListsEntriesAndOpensThemInTheJournal)
{
    const int first = addEntry("2026-01-02", "Ran 50% of the way");
    addEntry("2025-12-24", "Ran in the snow");
    frmMainJournal* journal = open();
    frmSearchLog* d = DefaultInstance<frmSearchLog>();
    d->ensureLoaded();
    EXPECT_EQ(d->windowTitle(), "Search Journal");
    EXPECT_EQ(d->txtSearch->text(), "Enter Search");
    EXPECT_FALSE(d->cmdGo->isEnabled());
    EXPECT_FALSE(d->cmdShow->isEnabled());
    // An empty search text cannot be started, just as the prompt shown at the beginning cannot.
    d->txtSearch->setText("");
    EXPECT_FALSE(d->cmdGo->isEnabled());
    d->txtSearch->setText("50%");
    EXPECT_TRUE(d->cmdGo->isEnabled());
    d->cmdGo->click();
    ASSERT_EQ(d->lstResults->count(), 1);
    EXPECT_EQ(d->lstResults->item(0)->text(), "Log Entry for 02-Jan-26");

    d->txtSearch->setText("zzz");
    responder().answerNext(vbOK);
    d->cmdGo->click();
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().lastMessage(), "No entries found.");
    EXPECT_EQ(responder().messages().back().title, "Message");
    EXPECT_EQ(responder().messages().back().style & vbInformation, vbInformation);
    // A search without results leaves the earlier lines in the list.
    EXPECT_EQ(d->lstResults->count(), 1);

    d->txtSearch->setText("ran");
    d->cmdGo->click();
    EXPECT_EQ(d->lstResults->count(), 3) << "a second search appends its lines";
    // The list now holds the January line from the first search, then December and January from
    // the second. The December entry was added later but comes first, so results run by date and
    // not by key.
    EXPECT_EQ(d->lstResults->item(1)->text(), "Log Entry for 24-Dec-25");

    // Show stays disabled until a line is selected.
    d->lstResults->setCurrentRow(0);
    EXPECT_TRUE(d->cmdShow->isEnabled());
    d->cmdShow->click();
    EXPECT_EQ(SelectedCalendarKey, QString::number(first));
    EXPECT_EQ(CurrentDate, "2026-01-02");
    EXPECT_EQ(journal->RTB->text(), "Ran 50% of the way");
    d->lstResults->setCurrentRow(1);
    d->cmdShow->click();
    EXPECT_EQ(CurrentDate, "2025-12-24");
    EXPECT_EQ(journal->RTB->text(), "Ran in the snow");
    EXPECT_TRUE(IsLoaded<frmSearchLog>()) << "the dialog stays open";

    // The check is registered before the button is clicked, because a modal dialog does not return
    // to the test until it closes. The cast relies on the handler being registered under that
    // dialog's own name.
    responder().onModal("frmSearchLog", [](QDialog* dialog) {
        EXPECT_EQ(static_cast<frmSearchLog*>(dialog)->lstResults->count(), 0) << "a new search starts empty";
    });
    // The dialog used so far is unloaded with its lines, so the button below opens a new one.
    Unload<frmSearchLog>();
    processEvents();
    journal->cmdFont->click();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmSearchLog"}));
}

// The calendar has two ways to affect the journal: a double click on an entry loads its window,
// while a change of day updates a window that is already loaded.
TEST_F(frmMainJournalTest, TheCalendarOpensTheJournalAndMovesItsDay)
{
    RegisterNotesAndJournal();
    const int entry = addEntry("2026-01-14", "Yesterday");
    addEntry("2026-01-13", "Two days ago");
    frmMainCalendar* cal = openCalendar();
    EXPECT_FALSE(IsLoaded<frmMainJournal>());
    // Even with the journal as the current view, selecting a day must not create the window.
    CurrentView = "Journal";
    cal->ApplySelectedDay(CalendarControl::SelectionDays);
    EXPECT_FALSE(IsLoaded<frmMainJournal>()) << "a new day does not open the journal";

    CurrentDate = "2026-01-14";
    // The click lands in the middle of the entry's own rectangle, so it is taken as a click on
    // that event and not on the empty day.
    SendMouse(cal->Cal, QEvent::MouseButtonDblClick, cal->Cal->eventRect(entry).center());
    ASSERT_TRUE(IsLoaded<frmMainJournal>());
    frmMainJournal* w = ExistingInstance<frmMainJournal>();
    EXPECT_EQ(CurrentView, "Journal");
    EXPECT_EQ(w->RTB->text(), "Yesterday");

    // Now that the window is loaded, moving the calendar is enough: CurrentDate changes and the
    // box follows it.
    cal->Cal->showDay(QDate(2026, 1, 13), true);
    EXPECT_EQ(CurrentDate, "2026-01-13");
    EXPECT_EQ(w->RTB->text(), "Two days ago");
}


namespace {

// Drops `text` from another program into the journal's box: a drag that
// enters, moves and drops, proposed as a move. Gives back whether the drop
// was taken and what its source is told.
std::pair<bool, Qt::DropAction> DropFromOutside(frmMainJournal* w, const QString& text)
{
    QMimeData dragged;
    dragged.setText(text);
    // The drop point is taken from the caret after it has moved to the end, so the dropped text
    // lands behind what is there.
    w->RTB->moveCursor(QTextCursor::End);
    const QPoint at = w->RTB->cursorRect().center();
    QWidget* viewport = w->RTB->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    // Proposes a move, as a source would that deletes its text afterwards. The box may change this
    // to a copy, and the result is read back after the event.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(viewport, &drop);
    // A refused drop can still carry the proposed move in the event, so its action is given as
    // Ignore instead of being read from there.
    return {drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

} // namespace

TEST_F(frmMainJournalTest, ADropTooLongIsRefusedInTheDragAndTheSourceKeepsItsText)
{
    frmMainJournal* w = open();
    type(w, "Legs.");
    // 70,000 characters exceed the 65,535 an entry holds, even without the 5 already in the box.
    const auto [taken, told] = DropFromOutside(w, QString(70000, QLatin1Char('x')));
    EXPECT_FALSE(taken);
    EXPECT_EQ(told, Qt::IgnoreAction) << "the source is not told to delete what it dragged";
    EXPECT_EQ(w->RTB->text(), "Legs.");

    const auto [fits, copied] = DropFromOutside(w, " Dropped text 42");
    EXPECT_TRUE(fits);
    // Told of a copy, the source keeps its text although it had proposed a move.
    EXPECT_EQ(copied, Qt::CopyAction) << "a drop from another program is a copy";
    EXPECT_TRUE(w->RTB->text().contains("Dropped text 42")) << w->RTB->text().toStdString();
    EXPECT_TRUE(w->RTB->text().contains("Legs.")) << w->RTB->text().toStdString();
}

TEST_F(frmMainJournalTest, TextDroppedIntoTheJournalIsStoredOnEveryWayOut)
{
    // Each way out with the dropped text not saved yet; a drop gives the
    // box no focus, so no focus loss saves it.
    const struct {
        const char* name;
        std::function<void(frmMainJournal*)> leave;
    } ways[] = {
        {"the window closed", [](frmMainJournal* w) { w->unloadForm(Form::vbFormControlMenu); }},
        {"the program closed", [](frmMainJournal*) { Form::unloadAll(); }},
        {"the program ended (File > Exit, a SIGTERM)",
         [](frmMainJournal*) {
             // exit() has no effect on a loop that has not started, so the call is queued and runs
             // once exec() on the next line is processing events.
             QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
             QCoreApplication::exec();   // ends as the program's loop ends
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from an empty day, so the single row found afterwards comes from that
        // way alone.
        Exec(UserDb(), "DELETE FROM calendar");
        frmMainJournal* w = open();
        ASSERT_TRUE(DropFromOutside(w, "Dropped text 42").first);
        ASSERT_TRUE(enabled(w->cmdSaveLog));
        way.leave(w);
        processEvents();
        // Checked before the unloadAll() below, which might store the text itself and so hide a
        // way out that did not.
        ASSERT_EQ(journalRows(), 1);
        EXPECT_EQ(storedText(Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt()), "Dropped text 42");
        // Brings each way to the same end, with no window left over for the next open().
        Form::unloadAll();
        processEvents();
    }
}

// A save that waits for another writer's lock is the only save while it
// lasts: the wait box coming over the focused text is no leaving of the box,
// so one Save with the text focused is one wait and, on Cancel, one message
// naming the journal entry; a wait that ends stores the entry once.
TEST_F(frmMainJournalTest, ASaveWaitingForTheLockIsTheOnlySaveWhileItLasts)
{
    frmMainJournal* w = open();
    w->show();
    // A second writer on the same database file, whose lock makes the save in the window wait.
    qv::test::OtherWriter other(UserDb().databaseName());
    // The rounds build on each other. The cancelled one leaves "Ran five miles" unsaved in the
    // box, the second adds " again", and the one row then holds both.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "the lock ends");
        QApplication::setActiveWindow(w);   // back from the wait box
        w->RTB->setFocus(Qt::MouseFocusReason);
        processEvents();
        // This test needs real focus: without it the wait box would take none away, and the loss
        // of focus that could start a second save would not occur.
        ASSERT_TRUE(w->RTB->hasFocus());
        type(w, cancel ? "Ran five miles" : " again");
        ASSERT_TRUE(other.hold());
        // Set up before the click, since the click does not return until the wait is over and the
        // box has to be answered in the meantime.
        qv::test::WaitBoxWatch person(other.answer(cancel));
        if (cancel) responder().answerNext(vbOK);
        w->cmdSaveLog->click();
        processEvents();
        // A second save started by the loss of focus would show up here as a second box.
        EXPECT_EQ(person.boxes(), 1);
        EXPECT_GE(person.firstTick(), 0);
        EXPECT_LT(person.firstTick(), 500);
        other.release();
        if (cancel) {
            EXPECT_EQ(responder().messageTexts(),
                      QStringList{"The journal entry could not be saved: another Quorvane or another program holds the "
                                  "database."});
            EXPECT_EQ(journalRows(), 0);
            EXPECT_TRUE(enabled(w->cmdSaveLog)) << "the text is still to be saved";
        } else {
            // The single message is the one from the cancelled round, as the list is not emptied
            // between rounds.
            EXPECT_EQ(responder().messageTexts().size(), 1) << "nothing more said";
            ASSERT_EQ(journalRows(), 1);
            EXPECT_EQ(storedText(Scalar(UserDb(), "SELECT \"key\" FROM calendar").toInt()),
                      "Ran five miles again");
            EXPECT_FALSE(enabled(w->cmdSaveLog));
        }
    }
}

