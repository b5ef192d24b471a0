/*
 * Drives the note dialog through its own widgets and checks what a save, a clear or a delete
 * leaves in the calendar table and in the calendar window's event store. The global
 * SelectedCalendarKey links the steps: open() sets it before the dialog loads, the dialog takes a
 * stored note or starts a new one from it, and after a save it holds the key of the row written. A
 * test that looks at events opens the calendar window first, except where saving with that window
 * closed is the point. Unless a test sets another CurrentDate, the working day is 15 January 2026.
 */
#include "calendar/CalendarRows.h"
#include "calendar/NotesAndJournal.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmMainCalendar.h"
#include "core/CalendarWriter.h"
#include "CalendarFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::SendMouse;

namespace {

class frmAppointmentTest : public CalendarTest {
protected:
    // The dialog as it opens on SelectedCalendarKey.
    frmAppointment* open(const QString& key = QString())
    {
        // The key has to be in place before ensureLoaded(), because loading is when the dialog
        // looks up its note. Called without an argument, open() gives a new note.
        SelectedCalendarKey = key;
        frmAppointment* d = DefaultInstance<frmAppointment>();
        d->ensureLoaded();
        return d;
    }
    // Saves and returns the key the dialog left in SelectedCalendarKey.
    int save(frmAppointment* d)
    {
        // The guard turns null once the dialog object is destroyed, so it is tested only after
        // processEvents() has run. A caller must not use its own pointer d after save(), as the
        // dialog behind it is gone.
        QPointer<frmAppointment> guard(d);
        d->cmdSave->click();
        processEvents();
        EXPECT_FALSE(guard) << "Save closes the dialog";
        return SelectedCalendarKey.toInt();
    }
    // Returns the nine columns in SELECT order, so a test can compare a whole row or cut a part
    // out with mid(): 0 user, 1 date, 2 activity, 3 type, 4 note, 5 done flag, 6 and 7 times, 8
    // icon. A key without a row gives an empty list, which fails the comparison.
    QVariantList row(int key)
    {
        QSqlQuery r = Exec(UserDb(),
                                 "SELECT User_ID, \"Date\", activity, Name, comment, Complete, starttime, endtime, icon_id"
                                 " FROM calendar WHERE \"key\" = ?",
                                 {key});
        QVariantList out;
        if (r.next())
            for (int i = 0; i < 9; ++i) out << r.value(i);
        return out;
    }
    int rows() { return count(UserDb(), "SELECT COUNT(*) FROM calendar"); }
};

} // namespace

TEST_F(frmAppointmentTest, NewNoteOpensWithItsDefaultsAndSavesWithAnEvent)
{
    frmMainCalendar* cal = openCalendar();
    frmAppointment* d = open();
    EXPECT_EQ(d->windowTitle(), "Add a Note to Jan 15,2026");
    EXPECT_EQ(d->cboType->count(), 9);
    EXPECT_EQ(d->cboType->currentText(), "Note");
    EXPECT_EQ(d->txtStartTime->text(), "00:00");
    EXPECT_EQ(d->txtEndTime->text(), "00:00");
    // -1 means nothing is chosen at all, which is not the same as entry 0. Entries 1 and 2 are AM
    // and PM.
    EXPECT_EQ(d->cboAM->currentIndex(), -1);
    EXPECT_EQ(d->cboAM2->currentIndex(), -1);
    EXPECT_EQ(d->cboAM->count(), 3);
    EXPECT_FALSE(d->chkComplete->isChecked());
    EXPECT_FALSE(d->cmdSave->isEnabled());
    EXPECT_FALSE(d->cmdDelete->isEnabled());

    // Choosing a type rebuilds the title around that type. Titles are compared as whole text, so
    // the spacing after the comma counts too.
    d->cboType->setCurrentIndex(1);
    EXPECT_EQ(d->windowTitle(), "Add Appointment to Jan 15, 2026");
    EXPECT_FALSE(d->cboAM->isEnabled()) << "00:00 is a 24-hour time";
    // An hour that fits a 12-hour clock frees the AM/PM box, and PM then makes 07:15 mean 19:15.
    // The end time goes in as 20:00, needs no PM beside it and is stored as 08:00 PM.
    d->txtStartTime->setText("07:15");
    EXPECT_TRUE(d->cboAM->isEnabled());
    d->cboAM->setCurrentIndex(2);
    d->txtEndTime->setText("20:00");
    EXPECT_FALSE(d->cboAM2->isEnabled()) << "no AM/PM beside a 24-hour time";
    d->txtNote->setPlainText("  Dentist  ");
    d->chkComplete->setChecked(true);
    EXPECT_TRUE(d->cmdSave->isEnabled());
    d->cboType->setEditText("   ");
    EXPECT_FALSE(d->cmdSave->isEnabled()) << "a note needs a type";
    // Choosing the entry again puts its text back in place of the blanks. Without this step Save
    // would stay disabled, and the click in save() would do nothing.
    d->cboType->setCurrentIndex(1);
    ASSERT_TRUE(d->cmdSave->isEnabled());

    const int key = save(d);
    ASSERT_GT(key, 0);
    // The blanks around Dentist are gone, and both times are stored in the 12-hour form whichever
    // form they were typed in.
    EXPECT_EQ(row(key), QVariantList({1, "2026-01-15", "Appointment", "Appointment", "Dentist", 1, "07:15 PM",
                                      "08:00 PM", 14}));
    // The event is checked as well as the row, because the open calendar has to show the saved
    // note without a reload. Its start and end are the working day joined with the two times.
    const auto e = cal->Cal->store()->getEvent(key);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->subject, "Appointment - Dentist");
    EXPECT_EQ(e->body, "Appointment");
    EXPECT_EQ(e->start, QDateTime(QDate(2026, 1, 15), QTime(19, 15)));
    EXPECT_EQ(e->end, QDateTime(QDate(2026, 1, 15), QTime(20, 0)));
    EXPECT_EQ(e->label, 10);
    EXPECT_EQ(e->customIcons, QList<int>({DoneIconId}));
    EXPECT_EQ(e->customProperties.value("type").toString(), "Appointment");
}

TEST_F(frmAppointmentTest, TypesGiveTheirIconsAndLabels)
{
    frmMainCalendar* cal = openCalendar();
    struct Case {
        const char* type;
        bool typed;
        int icon;
        int label;
    };
    // Typed texts show how icon and label are chosen. A text outside the list gets icon 16, and so
    // does "injury" in lower case, where the list entry "Injury" gets 10. "Notebook" gets label 6
    // just as "Note" does, so the label does not depend on the whole word matching.
    const Case cases[] = {{"Note", false, 16, 6},         {"Appointment", false, 14, 10}, {"Competition", false, 7, 10},
                          {"Testing", false, 8, 10},      {"Holiday", false, 9, 10},      {"Injury", false, 10, 10},
                          {"Rest", false, 11, 10},        {"Sickness", false, 13, 10},    {"To Do", false, 17, 10},
                          {"Doctor's visit", true, 16, 10}, {"Notebook", true, 16, 6},    {"injury", true, 16, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmAppointment* d = open();
        // setEditText() changes the text but does not select a list entry, so these cases show
        // that the dialog saves the text and not the selected entry.
        if (c.typed) d->cboType->setEditText(QString::fromUtf8(c.type));
        else d->cboType->setCurrentIndex(d->cboType->findText(QString::fromUtf8(c.type)));
        d->txtNote->setPlainText("x");
        const int key = save(d);
        ASSERT_GT(key, 0);
        EXPECT_EQ(Scalar(UserDb(), "SELECT Name FROM calendar WHERE \"key\" = ?", {key}).toString(), c.type);
        EXPECT_EQ(Scalar(UserDb(), "SELECT icon_id FROM calendar WHERE \"key\" = ?", {key}).toInt(), c.icon);
        EXPECT_EQ(Scalar(UserDb(), "SELECT MAX(\"key\") FROM calendar").toInt(), key) << "the key read back is the new row's";
        const auto e = cal->Cal->store()->getEvent(key);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->label, c.label);
    }
}

TEST_F(frmAppointmentTest, OpensAStoredNoteAndRewritesIt)
{
    frmMainCalendar* cal = openCalendar();
    // The values run date, activity, type, a fourth field left empty here, start, end, note, done
    // flag. The end is given in 24-hour form and the note with outer blanks, to show that opening
    // tidies both.
    const int key = addRow({"2026-01-15", "Appointment", "Injury", "", "07:15 PM", "19:45", "  Sore knee ", true});
    // The reload brings the new row into the store, so the save further down has to change an
    // event that is already there.
    cal->ShowDay(QString());
    frmAppointment* d = open(QString::number(key));
    EXPECT_EQ(d->cboType->currentText(), "Injury");
    EXPECT_EQ(d->cboType->currentIndex(), 5) << "the list entry of the stored type is selected";
    EXPECT_EQ(d->txtNote->toPlainText(), "Sore knee");
    EXPECT_EQ(d->txtStartTime->text(), "07:15");
    EXPECT_EQ(d->cboAM->currentText(), "PM");
    EXPECT_EQ(d->txtEndTime->text(), "07:45") << "a 24-hour time shows in the 12-hour form";
    EXPECT_EQ(d->cboAM2->currentText(), "PM");
    EXPECT_TRUE(d->chkComplete->isChecked());
    EXPECT_TRUE(d->cmdDelete->isEnabled());
    EXPECT_FALSE(d->cmdSave->isEnabled()) << "nothing changed yet";
    EXPECT_EQ(d->windowTitle(), "Edit a Note on Jan 15,2026");
    // Entry 5 is already selected, so it takes a move to another entry and back for the title to
    // be rebuilt with the type in it.
    d->cboType->setCurrentIndex(1);
    d->cboType->setCurrentIndex(5);
    EXPECT_EQ(d->windowTitle(), "Edit Injury on Jan 15, 2026");

    d->chkComplete->setChecked(false);
    // 120 characters lie between two limits: the row keeps them whole, while the event's subject
    // takes only the first 100 after "Injury - ".
    d->txtNote->setPlainText(QString(120, QLatin1Char('k')));
    EXPECT_EQ(save(d), key) << "the key of a changed note stays";
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(key), QVariantList({1, "2026-01-15", "Appointment", "Injury", QString(120, QLatin1Char('k')), 0,
                                      "07:15 PM", "07:45 PM", 10}));
    const auto e = cal->Cal->store()->getEvent(key);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->subject, "Injury - " + QString(100, QLatin1Char('k'))) << "the event carries the first 100 characters";
    EXPECT_TRUE(e->customIcons.isEmpty());
}

TEST_F(frmAppointmentTest, OnlyTheUsersNotesOpenAsNotes)
{
    const int workout = addRow("2026-01-15", "Strength", "Legs");
    const int theirs = addRow({"2026-01-15", "Appointment", "Note", "", "", "", "theirs", false, 2});
    // Three keys that must not open as a note: a workout, another user's note and a key without a
    // row. Each one leaves the dialog as for a new note, and saving inserts a row instead of
    // touching the one named.
    for (int key : {workout, theirs, 99999}) {
        SCOPED_TRACE(key);
        frmAppointment* d = open(QString::number(key));
        EXPECT_EQ(d->cboType->currentText(), "Note");
        EXPECT_TRUE(d->txtNote->toPlainText().isEmpty());
        EXPECT_FALSE(d->cmdDelete->isEnabled());
        d->cmdDelete->click();   // disabled: nothing happens
        d->txtNote->setPlainText("mine");
        const int added = save(d);
        EXPECT_NE(added, key);
        EXPECT_EQ(Scalar(UserDb(), "SELECT activity FROM calendar WHERE \"key\" = ?", {added}).toString(), "Appointment");
    }
    EXPECT_EQ(Scalar(UserDb(), "SELECT Name FROM calendar WHERE \"key\" = ?", {workout}).toString(), "Legs");
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {theirs}).toString(), "theirs");
    // Two rows were there at the start and each of the three rounds added one.
    EXPECT_EQ(rows(), 5);
}

TEST_F(frmAppointmentTest, ClearThenSaveAddsANewNote)
{
    const int key = addRow({"2026-01-15", "Appointment", "Note", "", "09:00 AM", "10:00 AM", "first"});
    frmAppointment* d = open(QString::number(key));
    d->cmdNew->click();
    EXPECT_EQ(d->cboType->currentIndex(), -1);
    EXPECT_TRUE(d->cboType->currentText().isEmpty());
    EXPECT_EQ(d->txtStartTime->displayText(), "__:__");
    EXPECT_EQ(d->cboAM->currentIndex(), -1);
    EXPECT_TRUE(d->txtNote->toPlainText().isEmpty());
    EXPECT_FALSE(d->cmdSave->isEnabled());
    EXPECT_FALSE(d->cmdDelete->isEnabled());
    // Clearing leaves the global key alone, so the dialog cannot go by that key when it saves;
    // otherwise "second" would overwrite "first".
    EXPECT_EQ(SelectedCalendarKey, QString::number(key));

    d->cboType->setCurrentIndex(6);
    d->txtNote->setPlainText("second");
    const int added = save(d);
    EXPECT_NE(added, key);
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {key}).toString(), "first");
    // mid(2) skips user and date. The boxes were left blank, so both times are the clock's 09:30
    // AM, and Rest brings icon 11.
    EXPECT_EQ(row(added).mid(2), QVariantList({"Appointment", "Rest", "second", 0, "09:30 AM", "09:30 AM", 11}))
        << "empty time boxes take the time of day";
}

TEST_F(frmAppointmentTest, ANoteOfAnotherDayIsShownAndSavedAsANewNoteOnTheCurrentDay)
{
    const int key = addRow({"2026-01-10", "Appointment", "Holiday", "", "08:00 AM", "05:00 PM", "Trip"});
    frmAppointment* d = open(QString::number(key));
    EXPECT_EQ(d->txtNote->toPlainText(), "Trip");
    // Ticking the box is a change, which makes Save available. The new row takes the tick, while
    // the opened one must still read 0.
    d->chkComplete->setChecked(true);
    const int added = save(d);
    EXPECT_NE(added, key);
    EXPECT_EQ(row(added), QVariantList({1, "2026-01-15", "Appointment", "Holiday", "Trip", 1, "08:00 AM", "05:00 PM", 9}));
    // The comparison stops before icon_id, a column for which addRow() was given no value here.
    EXPECT_EQ(row(key).mid(0, 8), QVariantList({1, "2026-01-10", "Appointment", "Holiday", "Trip", 0, "08:00 AM", "05:00 PM"}))
        << "the opened note is left as it was";
}

TEST_F(frmAppointmentTest, TimesAreCheckedBeforeSaving)
{
    struct Case {
        const char* box;
        int ampm;   // -1 none, 1 AM, 2 PM
        const char* stored;   // nullptr: refused
    };
    // Entry 0 counts as no AM or PM, like -1, so 19:15 passes with either. 00:00 with AM becomes
    // 12:00 AM and 12:00 with PM stays noon. 25:00 and 12:60 are no times of day, and 13:15 is
    // refused because PM calls for an hour on the 12-hour clock.
    const Case cases[] = {{"07:15", 2, "07:15 PM"}, {"19:15", -1, "07:15 PM"}, {"19:15", 0, "07:15 PM"},
                          {"00:00", 1, "12:00 AM"}, {"12:00", 2, "12:00 PM"}, {"25:00", -1, nullptr},
                          {"13:15", 2, nullptr},    {"12:60", -1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        responder().clearMessages();
        QPointer<frmAppointment> d = open();
        d->txtStartTime->setText(QString::fromLatin1(c.box));
        // Set after the text, because editing the time can enable or disable this box.
        // setCurrentIndex() works on a disabled box as well, so a 24-hour time can be given PM
        // here.
        d->cboAM->setCurrentIndex(c.ampm);
        d->txtNote->setPlainText("time");
        const int before = rows();
        // The refusal shows a message that needs an answer, so OK is queued before the click. For
        // accepted times nothing is queued and the message list must stay empty.
        if (!c.stored) responder().answerNext(vbOK);
        d->cmdSave->click();
        processEvents();
        if (c.stored) {
            EXPECT_FALSE(d);
            EXPECT_EQ(Scalar(UserDb(), "SELECT starttime FROM calendar WHERE \"key\" = ?", {SelectedCalendarKey}).toString(),
                      c.stored);
            EXPECT_TRUE(responder().messages().isEmpty());
        } else {
            ASSERT_TRUE(d) << "a refused time keeps the dialog open";
            EXPECT_EQ(rows(), before);
            ASSERT_EQ(responder().messages().size(), 1);
            EXPECT_TRUE(responder().lastMessage().startsWith("The start time is not a valid time of day"));
            EXPECT_EQ(responder().messages().back().title, "Message");
            // The refused dialog is still loaded. It is unloaded here so that the next case starts
            // with a new one.
            Unload<frmAppointment>();
            processEvents();
        }
    }

    frmAppointment* d = open();
    d->txtNote->setPlainText("end");
    // The start time keeps its default 00:00, which is valid, so the one message expected is about
    // the end time.
    d->txtEndTime->setText("99:99");
    responder().clearMessages();
    responder().answerNext(vbOK);
    d->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"The end time is not a valid time of day. Enter it as, for "
                                                      "example, 07:15 with PM, or as 19:15."});
}

TEST_F(frmAppointmentTest, TimeBoxesFillTheirBlanksWhenLeftAndTheNoteIsCut)
{
    frmAppointment* d = open();
    d->txtStartTime->setText("071");
    // displayText() shows the mask's blanks, which text() leaves out.
    EXPECT_EQ(d->txtStartTime->displayText(), "07:1_");
    // The event is sent straight to the box, so the test does not depend on the window really
    // having the focus. On leaving, the open last place is filled with 0, which gives 07:10.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->txtStartTime, &out);
    EXPECT_EQ(d->txtStartTime->text(), "07:10");

    // The box itself cuts the text as it is set, before any save.
    d->txtNote->setPlainText(QString(300, QLatin1Char('n')));
    EXPECT_EQ(d->txtNote->toPlainText().size(), frmAppointment::MaxNoteLength);

    // A typed type is stored cut at 254 characters too, never inside a character.
    const QString emoji = QString::fromUtf8("\U0001F3C3");
    // The emoji takes two UTF-16 units, so the second text is 255 units long. A plain cut at 254
    // would keep half of the pair; the whole character is dropped instead and 253 remain.
    for (const auto& [typed, stored] : {std::pair{QString(400, 'T'), QString(254, 'T')},
                                        std::pair{QString(253, 'T') + emoji, QString(253, 'T')}}) {
        d = open();
        d->cboType->setEditText(typed);
        const int key = save(d);
        ASSERT_GT(key, 0);
        EXPECT_EQ(Scalar(UserDb(), "SELECT Name FROM calendar WHERE \"key\" = ?", {key}).toString(), stored);
    }
}

TEST_F(frmAppointmentTest, DeleteRemovesTheNoteAndItsEvent)
{
    frmMainCalendar* cal = openCalendar();
    const int key = addRow({"2026-01-15", "Appointment", "Note", "", "09:00 AM", "10:00 AM", "gone"});
    cal->ShowDay(QString());
    // Checked beforehand, since the missing event at the end proves a removal only if the event
    // was there.
    ASSERT_TRUE(cal->Cal->store()->getEvent(key));
    QPointer<frmAppointment> d = open(QString::number(key));
    d->cmdDelete->click();
    processEvents();
    EXPECT_FALSE(d) << "Delete closes the dialog";
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(cal->Cal->store()->getEvent(key));
}

TEST_F(frmAppointmentTest, ANoteReachesTheCalendarWhetherItWasOpenOrNot)
{
    // A day other than the default shows that saving leaves the working date as it is.
    CurrentDate = "2026-01-20";
    frmAppointment* d = open();
    d->txtNote->setPlainText("Closed");
    const int first = save(d);
    EXPECT_FALSE(IsLoaded<frmMainCalendar>()) << "saving never loads the calendar";
    EXPECT_EQ(CurrentDate, "2026-01-20");

    frmMainCalendar* cal = openCalendar();
    ASSERT_TRUE(cal->Cal->store()->getEvent(first)) << "the load shows the note saved while closed";
    EXPECT_EQ(cal->Cal->store()->getEvent(first)->subject, "Note - Closed");

    QList<int> added;
    // The listener counts announcements, as a row announced twice would still look right in the
    // store. Passing cal as context ends the connection when the calendar window is destroyed.
    QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, cal, [&added](int k) { added << k; });
    d = open();
    d->txtNote->setPlainText("Open");
    const int second = save(d);
    EXPECT_EQ(added, QList<int>({second})) << "announced once";
    const auto e = cal->Cal->store()->getEvent(second);
    ASSERT_TRUE(e) << "shown at once";
    EXPECT_EQ(e->subject, "Note - Open");
}

TEST_F(frmAppointmentTest, TheCalendarOpensNotesThroughTheRegisteredHooks)
{
    RegisterNotesAndJournal();
    const int key = addRow({"2026-01-14", "Appointment", "Testing", "", "09:00 AM", "10:00 AM", "Mile"});
    frmMainCalendar* cal = openCalendar();
    QString shown;
    // The handler runs while the dialog is up, which is the time to read its text, because the
    // dialog is unloaded once it closes. The cast relies on the name given to onModal().
    responder().onModal("frmAppointment", [&shown](QDialog* dialog) {
        shown = static_cast<frmAppointment*>(dialog)->txtNote->toPlainText();
    });
    SendMouse(cal->Cal, QEvent::MouseButtonDblClick, cal->Cal->eventRect(key).center());
    EXPECT_EQ(shown, "Mile");
    processEvents();
    EXPECT_FALSE(IsLoaded<frmAppointment>()) << "the dialog unloads when it closes";

    // Clearing the key makes the last check meaningful: the key found there must come from the
    // save made inside the handler.
    SelectedCalendarKey.clear();
    responder().onModal("frmAppointment", [](QDialog* dialog) {
        auto* d = static_cast<frmAppointment*>(dialog);
        d->txtNote->setPlainText("from the button");
        d->cmdSave->click();
    });
    cal->cmdAddUser->click();
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar WHERE \"key\" = ?", {SelectedCalendarKey}).toString(),
              "from the button");
}
