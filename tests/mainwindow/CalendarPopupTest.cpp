// The calendar pop-up menu's items in the main window: copy, paste and
// delete with the calendar's events, the style and first day of the week,
// the add items, the marked day and the File menu's calendar export.
#include "MainWindowTestSupport.h"
#include "calendar/CalendarFixture.h"
#include "calendar/CalendarRows.h"
#include "core/CardioHooks.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/StrengthHooks.h"
#include "mainwindow/CalendarPopup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::OpenChild;

namespace {

// Runs the menu in a real main window with the calendar open. The helpers replace mouse presses:
// they set the shared SelectedCalendarKey or CurrentDate, let the menu prepare itself and then
// trigger the item.
class CalendarPopupTest : public CalendarTest {
protected:
    // The base class prepares the databases before the windows are built. The calendar is shown
    // last, which leaves it in front, as Paste requires.
    void SetUp() override
    {
        CalendarTest::SetUp();
        mainWindow = std::make_unique<frmMain>();
        mainWindow->show();
        calendar = DefaultInstance<frmMainCalendar>();
        calendar->Show();
        menu = mainWindow->mnupopup;
    }
    // Runs in the reverse order of SetUp: the child forms go while the main window still exists,
    // and the base class is cleaned up last.
    void TearDown() override
    {
        Form::unloadAll();
        mainWindow.reset();
        CalendarTest::TearDown();
    }
    // A press on the event `key` (as the calendar reports it), then the item.
    void onEvent(int key, QAction* item)
    {
        // The key has to be set before PrepareForPress, and that call has to come before
        // trigger(), because a disabled QAction ignores a trigger.
        SelectedCalendarKey = QString::number(key);
        menu->PrepareForPress(true, true);
        item->trigger();
    }
    // A press on an empty spot of `day`, then Paste.
    void pasteOn(const QString& day)
    {
        // CurrentDate is the day the paste goes to. SelectedCalendarKey is left as the steps
        // before set it, and tells PrepareForPress whether an item is selected.
        CurrentDate = day;
        menu->PrepareForPress(false, !SelectedCalendarKey.isEmpty());
        menu->itmPaste->trigger();
    }
    int rowCount() { return Scalar(UserDb(), "SELECT COUNT(*) FROM calendar").toInt(); }

    // Held by pointer so that TearDown can destroy the window at a set point, before the base
    // class is torn down. The two pointers below are not freed here.
    std::unique_ptr<frmMain> mainWindow;
    frmMainCalendar* calendar = nullptr;
    CalendarPopup* menu = nullptr;
};

} // namespace

TEST_F(CalendarPopupTest, CopyPasteAndDeleteAnItemWithItsEvent)
{
    const int legs = addRow({"2026-01-14", "Strength", "Legs", "", "07:00 AM", "", "", true});
    onEvent(legs, menu->itmCopy);
    // Copy records which row it was, by key, user and date. The contents are read when Paste runs.
    EXPECT_EQ(CalendarClipboard().CopiedEntryKey, legs);
    EXPECT_EQ(CalendarClipboard().CopiedEntryUserId, 1);
    EXPECT_EQ(CalendarClipboard().CopiedEntryDate, CurrentDate);
    EXPECT_TRUE(menu->itmPaste->isEnabled()) << "Copy offers Paste";

    pasteOn("2026-01-16");
    // A paste leaves the new row's key in SelectedCalendarKey, so the pasted item can be worked on
    // at once.
    const int pasted = SelectedCalendarKey.toInt();
    ASSERT_GT(pasted, legs);
    // Read from the calendar's own store without a reload, which shows that the paste brought the
    // event to the screen and not just into the table.
    const std::optional<CalendarEvent> event = calendar->Cal->store()->getEvent(pasted);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->label, 3);
    EXPECT_TRUE(event->customIcons.contains(DoneIconId));
    EXPECT_EQ(event->start, QDateTime(QDate(2026, 1, 16), QTime(7, 0)));
    // The row has no end time, so the event ends at its start, 07:00.
    EXPECT_EQ(event->end, event->start);

    onEvent(pasted, menu->itmDelete);
    EXPECT_FALSE(calendar->Cal->store()->getEvent(pasted));
    EXPECT_EQ(rowCount(), 1);
    // Delete switches both items off by itself, with no new press in between.
    EXPECT_FALSE(menu->itmCopy->isEnabled());
    EXPECT_FALSE(menu->itmPaste->isEnabled());

    // Copy, Delete, Paste: the copied item is gone, nothing is added.
    onEvent(legs, menu->itmCopy);
    onEvent(legs, menu->itmDelete);
    // The clipboard still holds the key of the deleted row. The paste finds no entry there, and as
    // the earlier copy is gone too, the table ends up empty.
    pasteOn("2026-01-17");
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(CalendarPopupTest, PasteNeedsACopyAndTheCalendarInFront)
{
    const int note = addRow({"2026-01-14", "Appointment", "Note", "", "10:00 AM", "10:30 AM", "Dentist"});
    SelectedCalendarKey = QString::number(note);
    pasteOn("2026-01-16");
    EXPECT_EQ(rowCount(), 1) << "nothing copied since start";

    onEvent(note, menu->itmCopy);
    // The copy itself stays valid. The paste is held back just because another child is in front,
    // so it works again once the calendar is shown below.
    DefaultInstance<OpenChild>()->Show();
    pasteOn("2026-01-16");
    EXPECT_EQ(rowCount(), 1) << "another child window in front";

    calendar->Show();
    pasteOn("2026-01-16");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {SelectedCalendarKey.toInt()}).toString(), "Dentist");
}

TEST_F(CalendarPopupTest, RefusalsAndFailuresAreShownAndChangeNothing)
{
    const int weigh = addRow("2026-01-14", "weighin", "WeighIn");
    addRow("2026-01-16", "weighin", "WeighIn");
    onEvent(weigh, menu->itmCopy);
    // The answer has to be queued before the paste, which shows its message while it runs.
    responder().answerNext(vbOK);
    pasteOn("2026-01-16");
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "That day already has a weigh-in.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    EXPECT_EQ(rowCount(), 2);

    const int legs = addRow("2026-01-14", "Strength", "Legs");
    Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER) VALUES (?, 1, '2026-01-14', 1)", {legs});
    // Created after the set is stored, since it would stop that insert as well. The paste then
    // fails while it copies the set.
    Exec(UserDb(), "CREATE TRIGGER no_sets BEFORE INSERT ON Daily_Weights BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Counted before the paste, to show that a failed one leaves no event on the calendar either.
    const int events = calendar->Cal->store()->events().size();
    onEvent(legs, menu->itmCopy);
    responder().answerNext(vbOK);
    pasteOn("2026-01-16");
    EXPECT_TRUE(responder().lastMessage().startsWith("The item could not be pasted")) << responder().lastMessage().toStdString();
    // The two weigh-ins and the Strength row, and no half-made copy.
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(calendar->Cal->store()->events().size(), events);
}

TEST_F(CalendarPopupTest, AKeyThatIsNoNumberCopiesAndDeletesNothing)
{
    const int weigh = addRow("2026-01-14", "weighin", "WeighIn");
    calendar->ShowDay(QString());
    // Prepared as for a press on an item, before the key is replaced by text. The two items thus
    // have to cope with a key that does not read as a number.
    menu->PrepareForPress(true, true);
    SelectedCalendarKey = QStringLiteral("WeighIn");   // as a double click on a weigh-in leaves it
    menu->itmCopy->trigger();
    menu->itmDelete->trigger();
    // Zero stands for nothing copied, which is why Paste stays off.
    EXPECT_EQ(CalendarClipboard().CopiedEntryKey, 0);
    EXPECT_FALSE(menu->itmPaste->isEnabled());
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(calendar->Cal->store()->getEvent(weigh));
}

TEST_F(CalendarPopupTest, StyleAndFirstDayActOnTheCalendarAndAreKept)
{
    CalendarControl* cal = calendar->Cal;
    ASSERT_EQ(cal->visualTheme(), CalendarControl::ThemeBlue);
    menu->itmcalendarcolor->trigger();
    EXPECT_EQ(cal->visualTheme(), CalendarControl::ThemeClassic);
    // The setting is written at once: 2 for the classic theme and 1 for the blue one, the value
    // WindowStyle has as well.
    EXPECT_EQ(ReadIni("Window", "Style"), "2");
    menu->itmcalendarcolor->trigger();
    EXPECT_EQ(cal->visualTheme(), CalendarControl::ThemeBlue);
    EXPECT_EQ(ReadIni("Window", "Style"), "1");
    EXPECT_EQ(WindowStyle, 1);
    cal->setVisualTheme(1);
    menu->itmcalendarcolor->trigger();
    EXPECT_EQ(cal->visualTheme(), CalendarControl::ThemeBlue) << "any other theme goes to the blue one";

    menu->itmDay[1]->trigger();   // Monday
    EXPECT_EQ(ReadIni("Program", "FirstDay"), "1");
    // The setting counts Monday as 1, while the control counts from Sunday as 1 and so has Monday
    // as 2.
    EXPECT_EQ(cal->firstDayOfWeek(), 2);
    // The `cal` pointer belongs to the form unloaded here, so the check after it asks the new
    // instance for its control.
    Unload<frmMainCalendar>();
    DefaultInstance<frmMainCalendar>()->Show();
    EXPECT_EQ(DefaultInstance<frmMainCalendar>()->Cal->firstDayOfWeek(), 2) << "a reloaded calendar starts on Monday";
}

TEST_F(CalendarPopupTest, MarkDayAddsOneHiddenMark)
{
    CurrentDate = "2026-01-15";
    menu->itmMarkDay->trigger();
    menu->itmMarkDay->trigger();
    menu->itmUnmarkDay->trigger();
    // Marking twice gives one row, and the unmark item leaves that row where it is.
    EXPECT_EQ(Scalar(UserDb(), "SELECT COUNT(*) FROM calendar WHERE activity = 'mark' AND Name = '12648447'").toInt(), 1);
    EXPECT_TRUE(calendar->Cal->store()->events().isEmpty()) << "a marked day shows nothing";
}

TEST_F(CalendarPopupTest, AddItemsClearTheKeysAndOpenTheirWindows)
{
    EXPECT_FALSE(mainWindow->lstWorkouts->isVisible());
    EXPECT_EQ(mainWindow->lstWorkouts->currentRow(), -1);
    EXPECT_TRUE(mainWindow->lstWorkouts->isSortingEnabled());
    EXPECT_FALSE(mainWindow->cboCategory->isVisible());
    EXPECT_EQ(mainWindow->cboCategory->currentText(), "");

    // The table is refilled unsorted and with Yoga twice, so the list below shows both the sorting
    // and the dropping of doubles.
    Exec(ProgramDb(), "DELETE FROM workout_categories");
    for (const char* c : {"Yoga", "Circuit", "Yoga", "Bodybuilding"})
        Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES (?)", {QString::fromLatin1(c)});
    QList<CalendarTarget> opened;
    // These callbacks take the place of the real windows. They check the shared keys at the moment
    // of opening, because a window that read an old key would open that entry instead of a new
    // one.
    SetCalendarOpener(CalendarTarget::Strength, [&opened] {
        EXPECT_TRUE(SelectedCalendarKey.isEmpty());
        EXPECT_TRUE(DialogText.isEmpty());
        opened << CalendarTarget::Strength;
    });
    SetCardioWindowShower([&opened] {
        EXPECT_TRUE(SelectedCalendarKey.isEmpty());
        EXPECT_TRUE(CurrentCardioKey.isEmpty()) << "a new entry";
        opened << CalendarTarget::Cardio;
    });
    // Values as an earlier press on an item could leave them; the add item has to clear them
    // before the window opens.
    SelectedCalendarKey = "12";
    DialogText = "Legs";
    CurrentWorkoutKey = "12";
    // In lower case on purpose: it has to select "Circuit" whatever the case.
    WorkoutCategory = "circuit";
    menu->itmAddWorkut->trigger();
    QStringList items;
    for (int i = 0; i < mainWindow->cboCategory->count(); ++i) items << mainWindow->cboCategory->itemText(i);
    EXPECT_EQ(items, (QStringList{"Bodybuilding", "Circuit", "Yoga"}));
    EXPECT_EQ(mainWindow->cboCategory->currentText(), "Circuit");
    EXPECT_EQ(MainWorkoutCategory(), "Circuit") << "the strength grid's layout reads it";
    EXPECT_TRUE(CurrentWorkoutKey.isEmpty());
    EXPECT_EQ(CurrentView, "Workouts");

    // A category that is not in the list leaves the box without a selection, but the strength
    // window still opens, which is the second Strength entry in the list checked at the end.
    WorkoutCategory = "Pilates";
    menu->itmAddWorkut->trigger();
    EXPECT_EQ(mainWindow->cboCategory->currentIndex(), -1) << "no match: no selection";

    SelectedCalendarKey = "12";
    CurrentCardioKey = "12";
    menu->itmAddExercise->trigger();
    menu->itmAddWellness->trigger();   // hidden; not recorded here
    EXPECT_EQ(opened, (QList<CalendarTarget>{CalendarTarget::Strength, CalendarTarget::Strength, CalendarTarget::Cardio}));
}

TEST_F(CalendarPopupTest, ExportWritesTheFileOrSaysWhyNot)
{
    addRow({"2026-01-14", "Strength", "Legs", "", "07:00 AM", "08:00 AM", ""});
    QAction* item = mainWindow->itmExportCal;
    EXPECT_FALSE(item->isVisible());

    // An empty file name is how the responder plays a cancelled dialog.
    responder().chooseFile(QString());
    item->trigger();
    EXPECT_TRUE(responder().messages().isEmpty()) << "a cancelled dialog shows nothing";
    const FileDialogRequest asked = responder().fileDialogs().last();
    EXPECT_EQ(asked.kind, FileDialogRequest::Save);
    EXPECT_EQ(asked.directory, ProgramFolder());
    EXPECT_EQ(asked.filter, "vCalendar (*.vcs)");

    // Given without an extension; the export adds .vcs, so the file to look for is log.vcs.
    responder().chooseFile(path("log"));
    responder().answerNext(vbOK);
    item->trigger();
    EXPECT_EQ(responder().lastMessage(), "Calendar Exported.");
    EXPECT_EQ(responder().messages().last().style & vbInformation, vbInformation);
    QFile file(path("log.vcs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the default extension";
    EXPECT_TRUE(file.readAll().contains("DTSTART:20260114T070000\r\nDTEND:20260114T080000\r\n"));

    // The folders do not exist, so the write fails and the message has to name the full path.
    const QString bad = path("no/such/folder/log.vcs");
    responder().chooseFile(bad);
    responder().answerNext(vbOK);
    item->trigger();
    EXPECT_TRUE(responder().lastMessage().contains(bad)) << responder().lastMessage().toStdString();
    // One message for the export that worked and one for the one that failed; the cancelled dialog
    // added none.
    EXPECT_EQ(responder().messages().size(), 2);
}
