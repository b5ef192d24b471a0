#include "calendar/frmMainJournal.h"

#include "calendar/CalendarRows.h"
#include "calendar/JournalRows.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmSearchLog.h"
#include "core/Database.h"
#include "core/RichTextToolbar.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/LeavingABox.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "platform/TextIntake.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace qv {

namespace {

const QString DesignFontName = QStringLiteral("Calibri");
const QString EntryStart = FormatStoredTime(QTime(9, 0));
const QString EntryEnd = FormatStoredTime(QTime(9, 30));
constexpr double StartSize = 12;
constexpr int OneInch = 1440;
// The most characters an entry holds: what a long-text column takes from a box.
constexpr int EntryLength = LongTextLength;

// Design positions in twips.
constexpr int TitleHeight = 600;
constexpr int FrameLeft = 120;
constexpr int FrameTop = 1260;
constexpr int ToolTop = 240;
constexpr int BoxLeft = 150;
constexpr int BoxTop = 800;

} // namespace

frmMainJournal::frmMainJournal()
{
    setObjectName(QStringLiteral("frmMainJournal"));
    setWindowTitle(QStringLiteral("Journal"));
    SetBackColor(this, QColor(224, 224, 224));
    SizeTwips(this, 11840, 9000);

    GroupBox3 = new QFrame(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(GroupBox3, 0, 0, 11840, TitleHeight);
    lblCategory = new QLabel(QStringLiteral("Journal"), GroupBox3);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    QFont titleFont = DesignFont(QStringLiteral("Arial"), 18);
    titleFont.setBold(true);
    lblCategory->setFont(titleFont);
    PlaceTwips(lblCategory, 120, 60, 4000, 480);

    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        PlaceTwips(b, left, 720, 1100, 420);
        return b;
    };
    cmdSaveLog = button("cmdSaveLog", "Save", 120);
    cmdNew = button("cmdNew", "Clear", 1320);
    cmdDelete = button("cmdDelete", "Delete", 2520);
    cmdPrint = button("cmdPrint", "Print", 3720);
    cmdSaveLog->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(false);

    GroupBox1 = new QFrame(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(GroupBox1, FrameLeft, FrameTop, 11340, 7140);

    cmdFont = new QToolButton(GroupBox1);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    cmdFont->setToolTip(QStringLiteral("Change Font Size"));
    cmdFont->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PlaceTwips(cmdFont, 120, ToolTop, 420, 420);
    RTB = new RichTextBox(GroupBox1);
    RTB->setObjectName(QStringLiteral("RTB"));
    PlaceTwips(RTB, BoxLeft, BoxTop, 11040, 6140);
    RTB->installEventFilter(this);
    RTB->setMaxLength(EntryLength);
    RTB->setTabChangesFocus(false);   // an entry is written with tabs
    toolbar_ = new RichTextToolbar(
        RTB, {DesignFontName, QString::number(StartSize), StartSize, QStringLiteral("Text Style & Position")}, GroupBox1,
        600, ToolTop);
    Font = toolbar_->Font;
    text2 = toolbar_->text2;
    Combo3 = toolbar_->Combo3;
    Combo2 = toolbar_->Combo2;
    Picture1 = toolbar_->swatch;
    Picture1->setObjectName(QStringLiteral("Picture1"));

    connect(RTB, &QTextEdit::textChanged, this, &frmMainJournal::RTB_Change);
    connect(RTB, &RichTextBox::insertRefused, this, [] {
        MsgBox(QStringLiteral("This is too long to paste: a journal entry holds at most 65,535 characters."),
               vbInformation, QStringLiteral("Message"));
    });
    connect(cmdSaveLog, &QPushButton::clicked, this, &frmMainJournal::cmdSaveLog_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmMainJournal::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMainJournal::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMainJournal::cmdPrint_Click);
    connect(cmdFont, &QToolButton::clicked, this, &frmMainJournal::cmdFont_Click);
    // Text not saved yet is saved on the way out, whichever it is: the
    // program's end (File > Exit, the last window closed, a SIGTERM) and the
    // desktop's request to save before it ends the session.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &frmMainJournal::saveUnsaved);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMainJournal::saveUnsaved);
    // The window opens with the focus in the text, so that what a person types
    // goes into the entry and never presses a button (a Space on Clear would
    // empty it). Tab types a tab there; Shift+Tab and Ctrl+Tab leave the box.
    RTB->setFocus();
}

frmMainJournal::~frmMainJournal() = default;

void frmMainJournal::Load()
{
    CurrentView = QStringLiteral("Journal");
    FormatLog();
    LoadLog(0);
}

bool frmMainJournal::letEnd()
{
    bool cancel = false;
    QueryUnload(cancel, vbFormCode);
    return !cancel;
}

// Text not saved yet is saved as the window goes. When that fails, the person
// is told once and asked whether to close without it (No keeps the window,
// and the program with it); asked to end from outside, nothing is asked.
void frmMainJournal::QueryUnload(bool& cancel, UnloadMode mode)
{
    if (!isLoaded() || isUnloaded() || !cmdSaveLog->isEnabled() || leaveUnsaved_) return;
    const std::optional<Failure> failed = storeEntry(entryDay_);
    if (!failed) return;
    const QString what = QStringLiteral("The journal entry could not be saved");
    if (mode == vbAppWindows) {
        qWarning("%s", qPrintable(FailureMessage(*failed, what)));
        return;
    }
    if (AskCloseWithoutSaving(*failed, what))
        leaveUnsaved_ = true;
    else
        cancel = true;
}

// Saves text not saved yet (a drop gives the box no focus, so no focus loss
// saved it) as the entry of its own day, unless the person chose to leave it.
void frmMainJournal::saveUnsaved()
{
    if (!isLoaded() || isUnloaded() || !cmdSaveLog->isEnabled() || leaveUnsaved_) return;
    saveEntry(entryDay_);
}

void frmMainJournal::Form_Activate()
{
    if (!isLoaded() || isUnloaded()) return;
    CurrentView = QStringLiteral("Journal");
    showStoredEntry();
}

void frmMainJournal::reloadForNewDay()
{
    if (movingCalendar_ || !isLoaded() || isUnloaded()) return;
    showStoredEntry();
}

// Shows the stored entry of CurrentDate. Text not saved yet is never thrown
// away (a drop gives the box no focus, so nothing saved it on leaving): it
// stays while its day is the current one, and is saved on its own day before
// another day's entry is shown.
void frmMainJournal::showStoredEntry()
{
    if (cmdSaveLog->isEnabled()) {
        if (entryDay_ == GetCurrentDate()) return;
        if (!saveEntry(entryDay_)) return;
    }
    LoadLog(0);
}

bool frmMainJournal::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the text box with unsaved changes saves the entry. A window,
    // menu or list coming over the box is no leaving, and a text whose save
    // failed and was said is tried again only once it changes or the person
    // saves.
    if (watched == RTB && event->type() == QEvent::FocusOut && cmdSaveLog->isEnabled() && !saveFailed_
        && LeavesForAnotherControl(static_cast<QFocusEvent*>(event)))
        cmdSaveLog_Click();
    return Form::eventFilter(watched, event);
}

// --- formatting ----------------------------------------------------------------------

void frmMainJournal::FormatLog() { toolbar_->FormatLog(); }

QColor frmMainJournal::swatchColor() const { return toolbar_->swatchColor(); }

void frmMainJournal::RTB_Change()
{
    saveFailed_ = false;   // another text: its save is worth a try
    leaveUnsaved_ = false;
    if (toolbar_->formatting()) return;
    const bool hasText = !RTB->text().isEmpty();
    cmdSaveLog->setEnabled(hasText);
    cmdPrint->setEnabled(hasText);
}

// --- the entry -------------------------------------------------------------------------

void frmMainJournal::LoadLog(int key)
{
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdSaveLog->setEnabled(false);
    RTB->clear();
    entryDay_ = GetCurrentDate();

    const auto user = CurrentUser();
    if (user) {
        try {
            const std::optional<StoredJournalEntry> entry =
                key <= 0 ? JournalEntryOfDay(*user, GetCurrentDate()) : JournalEntryOfKey(*user, key);
            if (entry) {
                const QDate day = ParseStoredDate(entry->date);
                CurrentDate = day.isValid() ? FormatStoredDate(day) : entry->date;
                entryDay_ = GetCurrentDate();
                if (entry->rtf) RTB->setRtfText(*entry->rtf);
                cmdDelete->setEnabled(true);
                cmdPrint->setEnabled(true);
                cmdSaveLog->setEnabled(false);
            }
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The journal entry could not be read"), QStringLiteral("Message"));
        }
    }

    if (key > 0) {
        if (frmMainCalendar* calendar = frmMainCalendar::loadedInstance()) {
            const QDate day = ParseStoredDate(GetCurrentDate());
            movingCalendar_ = true;
            calendar->Cal->showDayInMonthView(day, true);
            movingCalendar_ = false;
        }
    }
}

void frmMainJournal::cmdSaveLog_Click() { saveEntry(GetCurrentDate()); }

// Stores the box's text as the entry of `day`; false when it was not stored.
bool frmMainJournal::saveEntry(const QString& day)
{
    const std::optional<Failure> failed = storeEntry(day);
    if (failed) ShowFailure(*failed, QStringLiteral("The journal entry could not be saved"), QStringLiteral("Message"));
    return !failed && !cmdSaveLog->isEnabled();
}

std::optional<Failure> frmMainJournal::storeEntry(const QString& day)
{
    const auto user = CurrentUser();
    if (!user || !ParseStoredDate(day).isValid() || !UserDb().isOpen()) return std::nullopt;
    const QString rtf = RTB->rtfText();
    try {
        Transaction t(UserDb());
        const QList<int> keys = CalendarKeysOfDay(day, Activity::Journal);
        const CalendarValues entry{.startTime = EntryStart, .endTime = EntryEnd, .comment = rtf};
        if (keys.isEmpty()) {
            CalendarValues added = entry;
            added.date = day;
            added.activity = Activity::Journal;
            added.name = Activity::Journal;
            AddCalendarRow(*user, added);
        } else {
            ChangeCalendarRow(*user, keys.first(), entry);
        }
        t.commit();
    } catch (const Failure& f) {
        // Save stays enabled: the text is still in the box.
        saveFailed_ = true;
        return f;
    }
    cmdSaveLog->setEnabled(false);
    cmdDelete->setEnabled(true);   // the entry is stored now
    leaveUnsaved_ = false;
    return std::nullopt;
}

void frmMainJournal::cmdNew_Click()
{
    RTB->clear();
    RTB->setFocus();
}

void frmMainJournal::cmdDelete_Click()
{
    const auto user = CurrentUser();
    if (user) {
        try {
            const QList<int> keys = CalendarKeysOfDay(GetCurrentDate(), Activity::Journal);
            if (!keys.isEmpty()) {
                SelectedCalendarKey = QString::number(keys.first());
                Transaction t(UserDb());
                for (int key : keys) RemoveCalendarRow(*user, key);
                t.commit();
            }
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The journal entry could not be deleted"), QStringLiteral("Message"));
            return;
        }
    }
    SelectedCalendarKey.clear();
    RTB->clear();
    cmdSaveLog->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdDelete->setEnabled(false);
    RTB->setFocus();
}

// --- printing and search ----------------------------------------------------------------

QPrinter* frmMainJournal::printer() const { return ProgramPrinter(); }

void frmMainJournal::PrintRTF(RichTextBox* RTF, int LeftMarginWidth, int TopMarginHeight, int RightMarginWidth,
                              int BottomMarginHeight)
{
    QPrinter* target = printer();
    PrintThroughDoor(target, QStringLiteral("Print"), QStringLiteral("The journal entry could not be printed"),
                     [&](QPainter& painter, QPrinter& page) {
                         RTF->printPages(painter, &page, LeftMarginWidth, TopMarginHeight, RightMarginWidth,
                                         BottomMarginHeight, false);
                     });
}

void frmMainJournal::cmdPrint_Click() { PrintRTF(RTB, OneInch, OneInch, OneInch, OneInch); }

void frmMainJournal::cmdFont_Click() { ShowJournalSearch(); }

// --- layout -----------------------------------------------------------------------------

void frmMainJournal::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmMainJournal::Form_Resize()
{
    if (!RTB) return;
    const int width = PixelsToTwipsX(pageSize().width());
    const int height = PixelsToTwipsY(pageSize().height());
    PlaceTwips(GroupBox3, 0, 0, width, TitleHeight);
    const int frameWidth = std::abs(width - 500);
    const int frameHeight = std::abs(height - FrameTop - 600);
    PlaceTwips(GroupBox1, FrameLeft, FrameTop, frameWidth, frameHeight);
    PlaceTwips(RTB, BoxLeft, BoxTop, std::abs(frameWidth - 300), std::abs(frameHeight - 1000));
}

void ShowJournalWindow()
{
    CurrentView = QStringLiteral("Journal");
    frmMainJournal* journal = DefaultInstance<frmMainJournal>();
    journal->Show();
    if (!journal->isUnloaded()) journal->showStoredEntry();
}

} // namespace qv
