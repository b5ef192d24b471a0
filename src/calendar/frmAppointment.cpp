/*
 * Edits one note row through a modal form. ShowNoteDialog shows it; Load reads the row named by
 * SelectedCalendarKey into the boxes and keeps its key in noteKey_, which decides whether Save
 * tries to change a row or adds one, and whether Delete is offered. While filling_ is set, the
 * handlers for the title and the Save button do nothing, so values set from code do not count as
 * edits. Save checks both times before it opens its transaction. Save and Delete unload the form
 * on success and leave it open, input intact, after a database failure.
 */
#include "calendar/frmAppointment.h"

#include "calendar/CalendarRows.h"
#include "core/CalendarWriter.h"
#include "core/DateCaption.h"
#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Shared.h"
#include "core/TimeBox.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace qv {

namespace {

// The name goes into the row as typed text, and it must match exactly for its icon to be found
// again.
struct NoteType {
    const char* name;
    int iconId;
};

// Load adds these to the type list in this order, so a new note starts on index 0, "Note".
constexpr std::array<NoteType, 9> NoteTypes{{{"Note", 16},
                                             {"Appointment", 14},
                                             {"Competition", 7},
                                             {"Testing", 8},
                                             {"Holiday", 9},
                                             {"Injury", 10},
                                             {"Rest", 11},
                                             {"Sickness", 13},
                                             {"To Do", 17}}};
constexpr int TypedIconId = 16;

// CurrentDate as "Jan 15, 2026", or "Jan 15,2026" without the blank.
QString CaptionDate(bool blankAfterComma)
{
    // When the current date does not parse as a stored date, its raw text goes into the caption
    // instead.
    const QDate day = ParseStoredDate(GetCurrentDate());
    if (!day.isValid()) return CurrentDate;
    QString text = FormatDateCaption(day);
    if (!blankAfterComma) text.replace(QLatin1String(", "), QLatin1String(","));
    return text;
}

} // namespace

frmAppointment::frmAppointment()
{
    setObjectName(QStringLiteral("frmAppointment"));
    setWindowTitle(QStringLiteral("Add a Note"));
    SetFixedDialog(this, 5520, 4560);

    lblType = MakeLabel(QStringLiteral("Type"), this, 120, 120, 1500, 240);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->setEditable(true);
    // A combo box has no line edit until it is editable, so setEditable must come first.
    CapLength(cboType->lineEdit(), CalendarNameLength);
    // A typed type belongs to this note only; pressing Enter does not add it to the list.
    cboType->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(cboType, 120, 360, 3300, 330);

    chkComplete = Named(MakeCheck(QStringLiteral("Done"), this, 3660, 360, 1200, 330), "chkComplete");

    lblStart = MakeLabel(QStringLiteral("Starts at"), this, 120, 840, 1500, 240);
    txtStartTime = Named(MakeEdit(this, 120, 1080, 900, 330), "txtStartTime");
    cboAM = Named(MakeList(this, 1080, 1080, 900, 330), "cboAM");

    lblEnd = MakeLabel(QStringLiteral("Ends at"), this, 2400, 840, 1500, 240);
    txtEndTime = Named(MakeEdit(this, 2400, 1080, 900, 330), "txtEndTime");
    cboAM2 = Named(MakeList(this, 3360, 1080, 900, 330), "cboAM2");

    txtNote = Limited(new MultiLineBox(this), MaxNoteLength);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    PlaceTwips(txtNote, 120, 1560, 5160, 2160);

    cmdSave = Named(MakeButton(QStringLiteral("Save"), this, 120, 3840, 1200, 420), "cmdSave");
    cmdNew = Named(MakeButton(QStringLiteral("Clear"), this, 1440, 3840, 1200, 420), "cmdNew");
    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), this, 2760, 3840, 1200, 420), "cmdDelete");
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);

    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        box->setInputMask(TimeBoxMask());
        // Set before the signals are connected, so neither EnableSave nor FollowClock runs for
        // this text. Load calls FollowClock itself to make up for it.
        box->setText(QStringLiteral("00:00"));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &frmAppointment::EnableSave);
    }
    // FollowClock does not look at filling_, unlike EnableSave, so it also runs while Load or
    // Clear sets the boxes.
    connect(txtStartTime, &QLineEdit::textChanged, this, [this] { FollowClock(txtStartTime, cboAM); });
    connect(txtEndTime, &QLineEdit::textChanged, this, [this] { FollowClock(txtEndTime, cboAM2); });
    for (QComboBox* list : {cboAM, cboAM2}) {
        FillAmPmList(list);
        connect(list, &QComboBox::currentIndexChanged, this, &frmAppointment::EnableSave);
    }
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmAppointment::cboType_Click);
    connect(cboType, &QComboBox::editTextChanged, this, &frmAppointment::EnableSave);
    connect(chkComplete, &QCheckBox::toggled, this, &frmAppointment::EnableSave);
    connect(txtNote, &QPlainTextEdit::textChanged, this, &frmAppointment::LimitNote);
    connect(txtNote, &QPlainTextEdit::textChanged, this, &frmAppointment::EnableSave);
    connect(cmdSave, &QPushButton::clicked, this, &frmAppointment::cmdSave_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmAppointment::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAppointment::cmdDelete_Click);
}

// The comparison is case sensitive: "Rest" gives 11, while "rest" falls through to 16.
int frmAppointment::IconForType(const QString& type)
{
    for (const NoteType& t : NoteTypes)
        if (type == QLatin1String(t.name)) return t.iconId;
    return TypedIconId;
}

void frmAppointment::Load()
{
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged; the
    // flag keeps that from reaching the title and the Save button.
    filling_ = true;
    setWindowTitle(QStringLiteral("Add a Note to ") + CaptionDate(false));
    for (const NoteType& t : NoteTypes) cboType->addItem(QString::fromLatin1(t.name));
    cboType->setCurrentIndex(0);

    bool ok = false;
    // An empty or non-numeric key leaves ok false, and the form stays on a new note.
    const int key = SelectedCalendarKey.trimmed().toInt(&ok);
    if (ok && key != 0) {
        try {
            const std::optional<CalendarRow> row = FetchCalendarRow(key);
            if (row && row->activity.trimmed() == Activity::Appointment) {
                noteKey_ = key;
                // A type that is not in the list gives index -1; the next line then puts its
                // stored name in the edit field.
                cboType->setCurrentIndex(cboType->findText(row->name, Qt::MatchExactly | Qt::MatchCaseSensitive));
                cboType->setEditText(row->name);
                txtNote->setPlainText(row->comment.trimmed());
                FillTime(txtStartTime, cboAM, row->starttime);
                FillTime(txtEndTime, cboAM2, row->endtime);
                chkComplete->setChecked(row->complete);
            }
        } catch (const Failure& f) {
            // The read throws before noteKey_ is set, so the form goes on as a new note.
            ShowFailure(f, QStringLiteral("The note could not be read"), QStringLiteral("Message"));
        }
    }
    filling_ = false;
    // Needed even when nothing was loaded: a new note still shows the "00:00" of the constructor,
    // for which no change signal has run. Its hour 0 is a 24-hour time, so both AM/PM lists are
    // disabled here.
    for (auto [box, ampm] : {std::pair{txtStartTime, cboAM}, std::pair{txtEndTime, cboAM2}}) FollowClock(box, ampm);
    ShowTitle();
    // Comes after filling_ is cleared and FollowClock has run, since a list changed there can call
    // EnableSave and turn the button on.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(noteKey_ > 0);
}

void frmAppointment::ShowTitle()
{
    setWindowTitle(noteKey_ > 0 ? QStringLiteral("Edit a Note on ") + CaptionDate(false)
                                : QStringLiteral("Add a Note to ") + CaptionDate(false));
}

// Judges the hour while it is still being typed, counting an unfilled place as zero. "1_:30" reads
// as hour 10 and keeps the list enabled; "13:30" reads as 13, so the list goes back to index 0 and
// is disabled. Text without a readable hour leaves the list enabled.
void frmAppointment::FollowClock(QLineEdit* box, QComboBox* ampm)
{
    QString text = box->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char('0'));
    bool ok = false;
    const int hour = text.section(QLatin1Char(':'), 0, 0).trimmed().toInt(&ok);
    const bool twelveHour = !ok || (hour >= 1 && hour <= 12);
    // Only a real choice is reset; the index -1 set by cmdNew_Click stays as it is.
    if (!twelveHour && ampm->currentIndex() > 0) ampm->setCurrentIndex(0);
    ampm->setEnabled(twelveHour);
}

void frmAppointment::FillTime(QLineEdit* box, QComboBox* ampm, const QString& stored) { FillTimeBox(box, ampm, stored); }

// On false, `stored` is left untouched.
bool frmAppointment::StoredTime(QLineEdit* box, QComboBox* ampm, QString& stored) const
{
    const std::optional<QString> time = StoredTimeOfBox(box, ampm);
    if (!time) return false;
    stored = *time;
    return true;
}

bool frmAppointment::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtStartTime || box == txtEndTime)) {
        // The box is the timer's context object, so the delayed selection is dropped if the box is
        // destroyed before it runs.
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            FillTimeBoxBlanks(box);
        }
    }
    // The event is passed on, so the box still does its own focus handling.
    return Form::eventFilter(watched, event);
}

void frmAppointment::cboType_Click()
{
    if (filling_) return;
    if (noteKey_ > 0)
        setWindowTitle(QStringLiteral("Edit ") + cboType->currentText() + QStringLiteral(" on ") + CaptionDate(true));
    else
        setWindowTitle(QStringLiteral("Add ") + cboType->currentText() + QStringLiteral(" to ") + CaptionDate(true));
}

void frmAppointment::EnableSave()
{
    if (filling_) return;
    // A type of blanks only counts as none. This is the one field Save requires; the times are
    // checked on the click.
    cmdSave->setEnabled(!cboType->currentText().trimmed().isEmpty());
}

// Cuts the text after the fact, so typing and pasting are both covered. With 300 characters and
// the caret at 300, the text is cut to at most 254 and the caret ends at the end of what is kept.
void frmAppointment::LimitNote()
{
    const QString text = txtNote->toPlainText();
    if (text.size() <= MaxNoteLength) return;
    const QString kept = CutText(text, MaxNoteLength);
    const int caret = txtNote->textCursor().position();
    // Emits textChanged and so enters this method again; the inner call returns at once because
    // the text now fits. It also puts the caret at the start, which is why the position was read
    // before.
    txtNote->setPlainText(kept);
    QTextCursor cursor = txtNote->textCursor();
    cursor.setPosition(std::min<int>(caret, int(kept.size())));
    txtNote->setTextCursor(cursor);
}

void frmAppointment::cmdSave_Click()
{
    const auto user = CurrentUser();
    if (!user) return;
    QString starttime;
    QString endtime;
    // Stops at the first time that is not valid, start before end, and puts the focus there.
    // Nothing has been written by then.
    for (auto [box, ampm, stored, which] : {std::tuple{txtStartTime, cboAM, &starttime, "start"},
                                            std::tuple{txtEndTime, cboAM2, &endtime, "end"}}) {
        if (StoredTime(box, ampm, *stored)) continue;
        MsgBox(InvalidTimeMessage(QLatin1String(which)), vbExclamation, QStringLiteral("Message"));
        box->setFocus();
        return;
    }

    const QString day = GetCurrentDate();
    // Names are stored cut at 254 characters, never inside a character.
    const QString type = CutText(cboType->currentText(), MaxNoteLength);
    // Date and activity are left unset here and filled in only when a row is added.
    CalendarValues note{.name = type,
                        .startTime = starttime,
                        .endTime = endtime,
                        .complete = chkComplete->isChecked(),
                        .comment = txtNote->toPlainText().trimmed(),
                        .iconId = IconForType(type)};
    int key = 0;
    bool added = false;
    try {
        Transaction t(UserDb());
        // The note opened is rewritten while it is still a note of this day.
        if (noteKey_ > 0) {
            // Read again inside the transaction, because the row may have been moved, removed or
            // changed since Load.
            const std::optional<CalendarRow> row = FetchCalendarRow(noteKey_);
            if (row && row->dateText == day && row->activity.trimmed() == Activity::Appointment
                && ChangeCalendarRow(*user, noteKey_, note))
                key = noteKey_;
        }
        // Reached for a new note, and also when the opened row is gone, lies on another day, is no
        // longer a note or was not changed. The input then becomes a new row on the current day.
        if (key == 0) {
            note.date = day;
            note.activity = Activity::Appointment;
            key = AddCalendarRow(*user, note);
            added = true;
        }
        t.commit();
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The note could not be saved"), QStringLiteral("Message"));
        return;
    }
    // Set after the commit, so a failed save leaves the key as it was.
    if (added) SelectedCalendarKey = QString::number(key);
    unloadForm();
}

void frmAppointment::cmdNew_Click()
{
    // Keeps the clearing below from enabling Save or rewriting the title. The stored row is not
    // touched by this method.
    filling_ = true;
    txtStartTime->clear();
    txtEndTime->clear();
    cboAM->setCurrentIndex(-1);
    cboAM2->setCurrentIndex(-1);
    txtNote->clear();
    cboType->setCurrentIndex(-1);
    cboType->setEditText(QString());
    chkComplete->setChecked(false);
    filling_ = false;
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    noteKey_ = 0;   // what is saved now is a new note
    // Reads noteKey_, so it must follow the reset to 0 to show the caption of a new note.
    ShowTitle();
}

void frmAppointment::cmdDelete_Click()
{
    const auto user = CurrentUser();
    if (!user || noteKey_ <= 0) return;
    try {
        const std::optional<CalendarRow> row = FetchCalendarRow(noteKey_);
        // A row that has gone or is no longer a note is left alone, and the form closes all the
        // same.
        if (row && row->activity.trimmed() == Activity::Appointment) RemoveCalendarRow(*user, noteKey_);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The note could not be deleted"), QStringLiteral("Message"));
        return;
    }
    unloadForm();
}

void ShowNoteDialog()
{
    // A guarded pointer, because the form may be destroyed while it is shown; it then reads as
    // null below.
    QPointer<frmAppointment> dialog = DefaultInstance<frmAppointment>();
    dialog->ShowModal();
    // Save and Delete unload the form themselves; this covers a form that was closed without
    // either.
    if (dialog && !dialog->isUnloaded()) dialog->unloadForm();
}

} // namespace qv
