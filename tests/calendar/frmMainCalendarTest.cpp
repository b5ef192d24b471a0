/*
 * Checks the calendar window against a database filled by each test: which rows become events, how
 * settings shape the view, what clicks and drags do, and how the layout shares out space. Rows
 * arrive in two ways, through addRow(), after which a load or a move of the control makes the
 * events, and through the writer functions, whose changes a loaded window follows at once. Globals
 * such as CurrentDate, the Show flags and the selected keys are read by the window and changed by
 * it, so a test sets them before the step that uses them. Mouse input goes to positions asked from
 * the control itself.
 */
#include "core/CalendarWriter.h"
#include "calendar/CalendarRows.h"
#include "calendar/frmMainCalendar.h"
#include "core/Ini.h"
#include "platform/CalendarDatePicker.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "CalendarFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::Click;
using qv::test::SendMouse;

namespace {

class frmMainCalendarTest : public CalendarTest {
protected:
    frmMainCalendar* open() { return openCalendar(); }
    // Gives one line per event, date first, so sorting puts them in day order and the result does
    // not depend on the order inside the store. A row made into an event twice would show up as a
    // repeated line.
    QStringList subjects(frmMainCalendar* w)
    {
        QStringList out;
        for (const CalendarEvent& e : w->Cal->store()->events()) out << e.start.date().toString("yyyy-MM-dd") + " " + e.subject;
        out.sort();
        return out;
    }
    // Gives a point three pixels above the bottom of the day's cell. Items must leave that strip
    // free, or the click would land on an item and not on the day.
    QPoint emptySpotOf(frmMainCalendar* w, const QDate& day)
    {
        const QRect r = w->Cal->dayRect(day);
        return {r.center().x(), r.bottom() - 3};
    }
};

} // namespace

TEST_F(frmMainCalendarTest, ShowDayShowsTheMonthsAroundTheCurrentOneOfEveryYear)
{
    // The dates lie on both sides of the months expected to load, in three different years, so a
    // load that goes by month number alone, or reaches one month too far, brings in a wrong line.
    for (const char* day : {"2024-11-20", "2024-12-20", "2025-01-20", "2025-02-20", "2025-03-20", "2025-11-20",
                            "2025-12-31", "2026-01-15", "2026-02-01", "2026-03-01"})
        addRow(QString::fromLatin1(day), "Journal", QString::fromLatin1(day));
    addRow("2026-01-10", "mark", "12648447");
    addRow("1950-01-10", "Journal", "old");
    addRow("someday", "Journal", "no date");
    addRow({"2026-01-12", "Journal", "other user", "", "", "", "", false, 2});
    const auto keyOf = [](const char* name) {
        return Scalar(UserDb(), "SELECT \"key\" FROM calendar WHERE Name = ?", {QString::fromLatin1(name)}).toInt();
    };

    // The four rows just added must stay out of all the lists below: a mark, a January far in the
    // past, a date that cannot be read and another user's row.
    frmMainCalendar* w = open();
    EXPECT_EQ(CurrentDate, "2026-01-15");
    EXPECT_EQ(CurrentMonth, "1");
    EXPECT_EQ(subjects(w), QStringList({"2025-12-31 2025-12-31", "2026-01-15 2026-01-15", "2026-02-01 2026-02-01"}))
        << "the shown months are events at once";
    EXPECT_FALSE(w->Cal->eventRect(keyOf("2025-12-31")).isEmpty()) << "December's last days show at the top of January";

    // The same month of another year, with no reload: its rows become events
    // when the control goes there, also one written meanwhile.
    const int written = addRow("2025-01-21", "Journal", "written later");
    // With false the control moves without choosing the day. January 2025 shows days of December
    // and February as well, and those months load whole: 20 December becomes an event although the
    // first cell is 29 December. November and March stay out. The events of 2026 remain, so three
    // and four make seven.
    w->Cal->showDay(QDate(2025, 1, 20), false);
    EXPECT_EQ(CurrentMonth, "1");
    EXPECT_EQ(subjects(w), QStringList({"2024-12-20 2024-12-20", "2025-01-20 2025-01-20", "2025-01-21 written later",
                                        "2025-02-20 2025-02-20", "2025-12-31 2025-12-31", "2026-01-15 2026-01-15",
                                        "2026-02-01 2026-02-01"}));
    EXPECT_FALSE(w->Cal->eventRect(written).isEmpty()) << "shown on its day";
    // Going back to months already loaded must not add their rows again.
    w->Cal->showDay(QDate(2026, 1, 15), false);
    EXPECT_EQ(w->Cal->store()->count(), 7) << "nothing is made twice";

    // A load by key empties the store first. It also stops the loading that otherwise goes with
    // moving the control, which the next step shows.
    w->ShowDay(QString::number(keyOf("2025-03-20")));
    EXPECT_EQ(subjects(w), QStringList({"2025-03-20 2025-03-20"})) << "a key loads that row alone";
    w->Cal->showDay(QDate(2025, 1, 20), false);
    EXPECT_EQ(subjects(w), QStringList({"2025-03-20 2025-03-20"})) << "and nothing more as the control moves";

    // Choosing a day of another month reloads for the months around it.
    w->Cal->showDay(QDate(2025, 12, 10));
    // The day was chosen this time, so the working date follows and the store starts afresh. The
    // month view of December 2025 begins with 30 November, and that single day is enough to bring
    // in the row of 20 November.
    EXPECT_EQ(CurrentDate, "2025-12-10");
    EXPECT_EQ(CurrentMonth, "12");
    EXPECT_EQ(subjects(w), QStringList({"2025-11-20 2025-11-20", "2025-12-31 2025-12-31", "2026-01-15 2026-01-15"}));
    w->Cal->showDay(QDate(2024, 12, 10), false);   // 1 December 2024 is a Sunday: no November day shows
    EXPECT_EQ(subjects(w), QStringList({"2024-12-20 2024-12-20", "2025-01-20 2025-01-20", "2025-01-21 written later",
                                        "2025-11-20 2025-11-20", "2025-12-31 2025-12-31", "2026-01-15 2026-01-15"}));

    // The day view shows one month; the views around it bring their months.
    w->Cal->setViewType(CalendarControl::DayView);
    // The reload drops the earlier events. The control still stands at 10 December 2024, so one
    // month is loaded. Changing the view then adds January 2025, whose first days stand at the end
    // of the December page.
    w->ShowDay(QString());
    EXPECT_EQ(subjects(w), QStringList({"2024-12-20 2024-12-20"}));
    w->Cal->setViewType(CalendarControl::MonthView);
    EXPECT_EQ(subjects(w), QStringList({"2024-12-20 2024-12-20", "2025-01-20 2025-01-20", "2025-01-21 written later"}));
}

TEST_F(frmMainCalendarTest, PreferencesHideKindsAndTheirTabs)
{
    addRow("2026-01-14", "Exercise", "Run");
    addRow("2026-01-14", "Strength", "Legs");
    addRow("2026-01-14", "Nutrition", "Lunch");
    for (const char* kind : {"Appointment", "weighin", "Journal", "Wellness"}) addRow("2026-01-14", kind, kind);
    // Set before the window opens, as the flag is needed when the rows are loaded and when the
    // tabs are set up.
    ShowCardio = false;
    frmMainCalendar* w = open();
    QStringList kinds;
    // The body of an event carries the row's activity, so it tells the kinds apart. The sort goes
    // by character code, which puts the lower-case weighin last.
    for (const CalendarEvent& e : w->Cal->store()->events()) kinds << e.body;
    kinds.sort();
    EXPECT_EQ(kinds, QStringList({"Appointment", "Journal", "Nutrition", "Strength", "Wellness", "weighin"}));
    // All seven tabs still exist, one of them hidden. Removing the tab would shift the later ones,
    // and the Tab constants would then point at the wrong pages.
    EXPECT_EQ(w->tabsummary->count(), 7);
    EXPECT_FALSE(w->tabsummary->isTabVisible(frmMainCalendar::TabCardio));
    EXPECT_TRUE(w->tabsummary->isTabVisible(frmMainCalendar::TabWorkouts));
    EXPECT_EQ(w->tabsummary->tabText(frmMainCalendar::TabWellness), "Wellness") << "a hidden tab keeps the indices";
}

TEST_F(frmMainCalendarTest, SettingsGiveViewFirstDayWorkingHoursAndTheme)
{
    frmMainCalendar* w = open();
    EXPECT_EQ(w->Cal->viewType(), CalendarControl::MonthView) << "no calview gives the month view";
    EXPECT_EQ(w->Cal->firstDayOfWeek(), 1);
    EXPECT_EQ(w->Cal->visualTheme(), int(CalendarControl::ThemeBlue));
    EXPECT_EQ(w->Cal->scaleMinTime(), QTime(5, 0));
    EXPECT_EQ(w->Cal->scaleMaxTime(), QTime(23, 0));
    EXPECT_TRUE(w->Cal->hasIcon(DoneIconId)) << "the done mark comes from images/done.bmp";
    // The view is changed so that closing has something other than the month view to write.
    w->Cal->setViewType(CalendarControl::WeekView);
    EXPECT_TRUE(Unload<frmMainCalendar>());
    EXPECT_EQ(ReadIni("Program", "calview"), "2") << "closing writes the view";
    processEvents();

    // The new settings are written only after the window has closed, because closing writes
    // calview and would replace the 4. The window reads them as it opens again.
    WriteIni("Program", "calview", "4");
    WriteIni("Program", "FirstDay", "1");
    WriteIni("Program", "workStartTime", "07:30 AM");
    WriteIni("Program", "workEndTime", "");
    WindowStyle = 2;
    w = open();
    EXPECT_EQ(w->Cal->viewType(), CalendarControl::WorkWeekView) << "a stored 4 is shown as view 1";
    // The stored number and the control's number are one apart: 1 in the settings is 2 in the
    // control, where 1 was the default seen above.
    EXPECT_EQ(w->Cal->firstDayOfWeek(), 2) << "FirstDay 1 starts weeks on Monday";
    EXPECT_EQ(w->Cal->workDayStart(), QTime(7, 30));
    EXPECT_EQ(w->Cal->workDayEnd(), QTime(17, 0)) << "an empty key leaves the working hours";
    EXPECT_EQ(w->Cal->visualTheme(), int(CalendarControl::ThemeClassic));
}

TEST_F(frmMainCalendarTest, EventsFollowTheWriterOnlyWhileTheWindowIsLoaded)
{
    CurrentDate = "2026-02-03";
    // These calls run with no calendar window loaded. They must change the table alone, and the
    // window opened later finds the result there: Run is present, Swim has been added and removed.
    const int early = AddCalendarRow(1, {.date = "2026-02-03", .activity = "Exercise", .name = "Run",
                                         .startTime = "06:00 AM", .endTime = "07:00 AM", .complete = true});
    EXPECT_TRUE(ChangeCalendarRow(1, early, {.name = "Run"}));
    const int gone = AddCalendarRow(1, {.date = "2026-02-03", .activity = "Exercise", .name = "Swim"});
    EXPECT_TRUE(RemoveCalendarRow(1, gone));
    EXPECT_FALSE(IsLoaded<frmMainCalendar>()) << "a writer never loads the calendar window";
    EXPECT_EQ(CurrentDate, "2026-02-03");

    frmMainCalendar* w = open();
    CalendarEventStore* store = w->Cal->store();
    EXPECT_TRUE(store->getEvent(early)) << "the load shows the row as stored";
    EXPECT_FALSE(store->getEvent(gone));

    // The window shows February, yet a row for 16 January gets its event at once, because it comes
    // from the writer and not from a load.
    const int note = AddCalendarRow(1, {.date = "2026-01-16", .activity = "Appointment", .name = "Note", .comment = "Stretch"});
    auto e = store->getEvent(note);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->subject, "Note - Stretch");
    EXPECT_EQ(e->label, 6);
    EXPECT_EQ(e->customProperties.value("type").toString(), "Appointment");

    // Fields not named in the call keep their values: the note stays Stretch while the type
    // changes. The label goes from 6 to 10 with the new type.
    ChangeCalendarRow(1, note, {.name = "Injury", .complete = true});
    e = store->getEvent(note);
    EXPECT_EQ(e->subject, "Injury - Stretch");
    EXPECT_EQ(e->label, 10);
    EXPECT_EQ(e->customIcons, QList<int>({DoneIconId}));
    // A done flag given as false is not the same as one left out; it clears the mark.
    ChangeCalendarRow(1, note, {.complete = false});
    EXPECT_TRUE(store->getEvent(note)->customIcons.isEmpty());

    // The flag changes while the window is open and applies to the next row. Changing that row
    // afterwards must not bring in an event either.
    ShowWorkouts = false;
    const int hidden = AddCalendarRow(1, {.date = "2026-01-16", .activity = "Strength", .name = "Legs"});
    ChangeCalendarRow(1, hidden, {.name = "Arms"});
    EXPECT_FALSE(store->getEvent(hidden)) << "a kind the user hides gets no event";

    const int other = AddCalendarRow(2, {.date = "2026-01-16", .activity = "Appointment", .name = "Note"});
    EXPECT_FALSE(store->getEvent(other)) << "another user's row is not shown";

    RemoveCalendarRow(1, note);
    EXPECT_FALSE(store->getEvent(note));
    EXPECT_FALSE(RemoveCalendarRow(1, note)) << "nothing to remove: no failure";
}

TEST_F(frmMainCalendarTest, DoubleClickOpensTheWindowThatLoggedTheItem)
{
    EXPECT_EQ(TargetForActivity("Nutrition"), CalendarTarget::Nutrition);
    EXPECT_EQ(TargetForActivity("Strength"), CalendarTarget::Strength);
    EXPECT_EQ(TargetForActivity("Exercise"), CalendarTarget::Cardio);
    EXPECT_EQ(TargetForActivity("Appointment"), CalendarTarget::Note);
    EXPECT_EQ(TargetForActivity("weighin"), CalendarTarget::WeighIn);
    EXPECT_EQ(TargetForActivity("Journal"), CalendarTarget::Journal);
    EXPECT_EQ(TargetForActivity("Wellness"), CalendarTarget::Wellness);
    // The match is by exact case: weighin has a window and WeighIn has none.
    EXPECT_EQ(TargetForActivity("WeighIn"), CalendarTarget::None);
    EXPECT_EQ(TargetForActivity("mark"), CalendarTarget::None);

    const int run = addRow("2026-01-14", "Exercise", "Run");
    const int legs = addRow("2026-01-13", "Strength", "Legs");
    const int weighin = addRow("2026-01-12", "weighin", "WeighIn");
    const int journal = addRow("2026-01-09", "Journal", "Journal");
    const int note = addRow({"2026-01-08", "Appointment", "Note", "", "", "", "Call coach"});
    frmMainCalendar* w = open();

    QStringList opened;
    struct Seen {
        QString dialogText, cardioKey, workoutKey, selectedKey, view;
    } seen;
    // Each opener records its own number and a copy of the globals at the moment of the call,
    // since that is the state the opened window would find. The number t is captured by value
    // because the loop variable changes.
    for (CalendarTarget t : {CalendarTarget::Cardio, CalendarTarget::Strength, CalendarTarget::WeighIn,
                             CalendarTarget::Journal, CalendarTarget::Note, CalendarTarget::QuickPick}) {
        SetCalendarOpener(t, [&opened, &seen, t] {
            opened << QString::number(int(t));
            seen = {DialogText, CurrentCardioKey, CurrentWorkoutKey, SelectedCalendarKey, CurrentView};
        });
    }
    auto doubleClick = [&](const QPoint& p) { SendMouse(w->Cal, QEvent::MouseButtonDblClick, p); };

    // Cardio and strength items each hand over their key in a global of their own, and the subject
    // goes into DialogText.
    doubleClick(w->Cal->eventRect(run).center());
    EXPECT_EQ(opened.takeLast(), QString::number(int(CalendarTarget::Cardio)));
    EXPECT_EQ(seen.cardioKey, QString::number(run));
    EXPECT_EQ(seen.dialogText, "Run");

    // Only the key is looked at here, so this entry stays in the opened list, as do those of the
    // journal and the note.
    doubleClick(w->Cal->eventRect(legs).center());
    EXPECT_EQ(seen.workoutKey, QString::number(legs));

    doubleClick(w->Cal->eventRect(weighin).center());
    EXPECT_EQ(opened.takeLast(), QString::number(int(CalendarTarget::WeighIn)));
    EXPECT_EQ(seen.selectedKey, "WeighIn") << "the weigh-in dialog is handed the subject";

    doubleClick(w->Cal->eventRect(journal).center());
    EXPECT_EQ(seen.view, "Journal");

    doubleClick(w->Cal->eventRect(note).center());
    EXPECT_EQ(seen.selectedKey, QString::number(note));
    EXPECT_EQ(seen.dialogText, "Note - Call coach");

    doubleClick(emptySpotOf(w, QDate(2026, 1, 20)));
    EXPECT_EQ(opened.takeLast(), QString::number(int(CalendarTarget::QuickPick)));

    // Windows not built yet are skipped.
    SetCalendarOpener(CalendarTarget::Cardio, nullptr);
    // Emptied because earlier entries are still in the list, and the check is that this
    // double-click adds none. The key is set even so, as it does not depend on an opener.
    opened.clear();
    doubleClick(w->Cal->eventRect(run).center());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(CurrentCardioKey, QString::number(run));

    // The two buttons lead to the quick pick and to a new note, in that order.
    w->PushButton1->click();
    w->cmdAddUser->click();
    EXPECT_EQ(opened, QStringList({QString::number(int(CalendarTarget::QuickPick)), QString::number(int(CalendarTarget::Note))}));
}

TEST_F(frmMainCalendarTest, DeleteKeyAndSubjectTypingChangeNothing)
{
    const int run = addRow("2026-01-14", "Exercise", "Run");
    frmMainCalendar* w = open();
    // The item is picked first, so that the keys have something they could delete or rename.
    Click(w->Cal, w->Cal->eventRect(run).center());
    for (auto [key, text] : {std::pair{int(Qt::Key_Delete), QString()}, std::pair{int(Qt::Key_F2), QString()},
                             std::pair{int(Qt::Key_X), QString("x")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w->Cal, &press);
    }
    Click(w->Cal, w->Cal->eventRect(run).center());   // a second click on the picked item
    EXPECT_TRUE(w->Cal->store()->getEvent(run));
    EXPECT_EQ(w->Cal->store()->getEvent(run)->subject, "Run");
    // Editing in place would need a text field inside the control, so finding none shows that
    // neither the keys nor the second click began an edit.
    EXPECT_FALSE(w->Cal->findChild<QLineEdit*>());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE \"key\" = ?", {run}), 1);
}

TEST_F(frmMainCalendarTest, DraggingRewritesTheRowOrPutsTheItemBack)
{
    // The calendar row has a matching record in WeighIn, and both must get the new date.
    const int weighin = addRow("2026-01-14", "weighin", "WeighIn");
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (1, '2026-01-14', 80)");
    // This lunch and the one a week later carry the same meal number, 2, which is what makes the
    // second drag a clash.
    const int lunch = addRow({"2026-01-14", "Nutrition", "Lunch", "2", "12:00 PM", "12:30 PM", ""});
    addRow({"2026-01-21", "Nutrition", "Lunch", "2", "12:00 PM", "12:30 PM", ""});
    Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name) VALUES (1, '2026-01-14', 2, 'Soup')");
    frmMainCalendar* w = open();
    auto drag = [&](int key, const QDate& to) {
        // The starting point is read before the button goes down, while the item is still in its
        // place. A short move of eight pixels comes first and then the jump to the target day, so
        // the control sees a drag and not a click.
        const QPoint from = w->Cal->eventRect(key).center();
        SendMouse(w->Cal, QEvent::MouseButtonPress, from);
        SendMouse(w->Cal, QEvent::MouseMove, from + QPoint(0, 8));
        SendMouse(w->Cal, QEvent::MouseMove, emptySpotOf(w, to));
        SendMouse(w->Cal, QEvent::MouseButtonRelease, emptySpotOf(w, to));
    };

    drag(weighin, QDate(2026, 1, 16));
    EXPECT_EQ(dateOf(weighin), "2026-01-16");
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"Date\" FROM WeighIn").toString(), "2026-01-16");
    EXPECT_EQ(CurrentDate, "2026-01-16") << "the selection follows the moved item";

    // The refusal shows a message, so its answer is queued before the drag. Afterwards the
    // calendar row, the event and the food entry must all still be on the 14th.
    responder().answerNext(vbOK);
    drag(lunch, QDate(2026, 1, 21));
    EXPECT_EQ(responder().lastMessage(), "That day already has this meal.");
    EXPECT_EQ(dateOf(lunch), "2026-01-14");
    EXPECT_EQ(w->Cal->store()->getEvent(lunch)->start.date(), QDate(2026, 1, 14)) << "the item goes back";
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-14'"), 1);

    // A failure half-way leaves every row as it was.
    Exec(UserDb(), "DROP TABLE daily_hrm");
    // With daily_hrm gone, a statement of the move fails. The detail record shares the key of the
    // calendar row, and both dates are checked, because either could have been changed before the
    // failure.
    const int legs = addRow("2026-01-13", "Strength", "Legs");
    Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", exercise) VALUES (?, 1, '2026-01-13', 'Squat')", {legs});
    // The reload gives the new row an event, which eventRect() needs to find something to drag.
    w->ShowDay(QString());
    // The message about the meal is still on record and would spoil the check for exactly one
    // text.
    responder().clearMessages();
    responder().answerNext(vbOK);
    drag(legs, QDate(2026, 1, 15));
    EXPECT_EQ(responder().messageTexts(), QStringList{"The item could not be moved: the database could not carry out the request."});
    EXPECT_EQ(dateOf(legs), "2026-01-13");
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"Date\" FROM Daily_Weights").toString(), "2026-01-13");
    EXPECT_EQ(w->Cal->store()->getEvent(legs)->start.date(), QDate(2026, 1, 13));
}

TEST_F(frmMainCalendarTest, LayoutFollowsTheWindowWidth)
{
    frmMainCalendar* w = open();
    w->show();
    // Widths are given in twips and converted, so the test asks for the same layout whatever the
    // screen's resolution.
    w->resize(TwipsToPixelsX(20000), 700);
    processEvents();
    QWidget* tab = w->tabsummary->widget(frmMainCalendar::TabCalories);
    // isVisibleTo(tab) asks whether the banner would show if its page did. Plain isVisible() would
    // be false whenever another tab is in front.
    EXPECT_TRUE(w->Picture4->isVisibleTo(tab)) << "a wide window shows the banner";
    EXPECT_LE(w->Cal->geometry().right(), w->wndDatePicker->x()) << "the picker stands right of the calendar";
    // right() of a QRect is x plus width minus one, so a picker that ends at the window's edge
    // gives width() - 1. The tolerance allows for rounding from twips.
    EXPECT_NEAR(w->wndDatePicker->geometry().right(), w->width() - 1, 2);
    EXPECT_GT(w->tabsummary->y(), w->Cal->geometry().bottom());
    w->resize(TwipsToPixelsX(15000), 700);
    processEvents();
    EXPECT_FALSE(w->Picture4->isVisibleTo(tab));
}

TEST_F(frmMainCalendarTest, TheDayPanelTakesHalfTheHeightBeyondTheDesign)
{
    frmMainCalendar* w = open();
    w->show();
    const int width = TwipsToPixelsX(11840);
    w->resize(width, TwipsToPixelsY(9895));
    processEvents();
    QList<QWidget*> fillers;
    fillers << w->Graph1 << w->Graph2 << w->Graph3 << w->SS1 << w->lstmeals << w->SSGoal;
    QList<int> designed;
    // The heights are taken at the design size, after the resize has been handled, as the base for
    // both later sizes.
    for (QWidget* filler : fillers) designed << filler->height();
    const int panel = w->tabsummary->height();
    const int calendar = w->Cal->height();
    EXPECT_NEAR(panel, TwipsToPixelsY(1785), 2) << "the designed height at the designed size";

    // The calendar and the panel share the added height equally. At 15 twips to a pixel, 4000
    // twips are about 266 pixels, so each gains about 133; two pixels either way are allowed for
    // rounding.
    const int added = TwipsToPixelsY(4000);
    w->resize(width, TwipsToPixelsY(9895) + added);
    processEvents();
    const int grown = w->tabsummary->height() - panel;
    EXPECT_NEAR(grown, added / 2, 2);
    EXPECT_NEAR(w->Cal->height() - calendar, added / 2, 2);
    EXPECT_LE(w->tabsummary->geometry().bottom(), w->height() - 1) << "the panel stays inside the window";
    // The tabs' charts, grids and lists fill the added height.
    for (int i = 0; i < fillers.size(); ++i)
        EXPECT_EQ(fillers[i]->height(), designed[i] + grown) << fillers[i]->objectName().toStdString();

    // Lower than the design, the calendar alone gives up height.
    w->resize(width, TwipsToPixelsY(9895) - added / 4);
    // The window is now a quarter of the added height below the design. The panel and its contents
    // return to their designed heights and do not shrink further.
    processEvents();
    EXPECT_EQ(w->tabsummary->height(), panel);
    for (int i = 0; i < fillers.size(); ++i) EXPECT_EQ(fillers[i]->height(), designed[i]);
}

// A click on an item of another day makes that day the working date: the day
// panel shows that day's figures at once.
TEST_F(frmMainCalendarTest, AClickOnAnItemShowsItsDaysFiguresInThePanel)
{
    const int push = addRow("2026-01-22", "Strength", "Push A");
    // The calories are written straight to the table, since addRow() is not given them here.
    Exec(UserDb(), "UPDATE calendar SET cals_burned = 651 WHERE \"key\" = ?", {push});
    frmMainCalendar* w = open();
    // Another day is chosen first. Its zero shows that the 651 read at the end comes from the
    // click on the item and was not already in the panel.
    Click(w->Cal, emptySpotOf(w, QDate(2026, 1, 24)));
    ASSERT_EQ(CurrentDate, "2026-01-24");
    EXPECT_EQ(w->lblExerciseCalsBurned->text(), "0 calories burned");
    Click(w->Cal, w->Cal->eventRect(push).center());
    ASSERT_EQ(CurrentDate, "2026-01-22");
    EXPECT_EQ(w->lblExerciseCalsBurned->text(), "651 calories burned");
}
