/*
 * Builds the search dialog in code and carries a search from the typed text to the opened entry.
 * Go adds one line to the list for each entry found and keeps that entry's key in the line's data;
 * Show reads the key back from the chosen line and has the journal window load it. Both buttons
 * start disabled and follow the text box and the list's selection. The dialog is run modal on the
 * form's default instance and unloaded afterwards.
 */
#include "calendar/frmSearchLog.h"

#include "calendar/CalendarRows.h"
#include "calendar/frmMainJournal.h"
#include "core/Database.h"
#include "core/FormKit.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "platform/Rtf.h"
#include "platform/forms/Design.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace qv {

namespace {

// A stored day in the medium date form ("15-Jan-26"); text that is no date as it is.
QString MediumDate(const QString& stored)
{
    const QDate day = ParseStoredDate(stored);
    return day.isValid() ? FormatMediumDate(day) : stored;
}

} // namespace

frmSearchLog::frmSearchLog()
{
    setObjectName(QStringLiteral("frmSearchLog"));
    setWindowTitle(QStringLiteral("Search Journal"));
    SetFixedDialog(this, 5400, 4440);

    lblSearch = MakeLabel(QStringLiteral("Search for"), this, 120, 120, 2000, 240);
    txtSearch = new QLineEdit(QStringLiteral("Enter Search"), this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    PlaceTwips(txtSearch, 120, 360, 4440, 330);
    cmdGo = new QPushButton(this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setToolTip(QStringLiteral("Go"));
    cmdGo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    PlaceTwips(cmdGo, 4680, 330, 480, 390);
    cmdGo->setEnabled(false);

    lblResults = MakeLabel(QStringLiteral("Results"), this, 120, 840, 2000, 240);
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    PlaceTwips(lstResults, 120, 1080, 4440, 3120);
    cmdShow = new QPushButton(this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Go"));
    cmdShow->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    PlaceTwips(cmdShow, 4680, 1080, 480, 390);
    cmdShow->setEnabled(false);

    txtSearch->installEventFilter(this);
    // Connected after the starting text is set, so "Enter Search" does not enable Go; the first
    // change that leaves some text in the box does.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) { cmdGo->setEnabled(!t.isEmpty()); });
    connect(lstResults, &QListWidget::itemSelectionChanged, this,
            [this] { cmdShow->setEnabled(!lstResults->selectedItems().isEmpty()); });
    connect(cmdGo, &QPushButton::clicked, this, &frmSearchLog::cmdGo_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmSearchLog::cmdShow_Click);
}

bool frmSearchLog::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop: a mouse click that gives the box the focus would
    // otherwise place the cursor afterwards and clear it. The event is only watched here and still
    // goes on to the form's own filter.
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearch, [box = txtSearch] { box->selectAll(); });
    return Form::eventFilter(watched, event);
}

void frmSearchLog::cmdGo_Click()
{
    QList<JournalEntryFound> found;
    // A failed search ends in a message and leaves the result list as it was.
    try {
        found = FindJournalEntries(txtSearch->text());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The journal could not be searched"), QStringLiteral("Message"));
        return;
    }
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("No entries found."), vbInformation, QStringLiteral("Message"));
        return;
    }
    for (const JournalEntryFound& entry : found) {
        auto* line = new QListWidgetItem(QStringLiteral("Log Entry for ") + MediumDate(entry.date), lstResults);
        line->setData(Qt::UserRole, entry.key);
    }
}

void frmSearchLog::cmdShow_Click()
{
    const QList<QListWidgetItem*> chosen = lstResults->selectedItems();
    if (chosen.isEmpty()) return;
    const int key = chosen.first()->data(Qt::UserRole).toInt();
    SelectedCalendarKey = QString::number(key);
    frmMainJournal* journal = DefaultInstance<frmMainJournal>();
    // The journal window is loaded before LoadLog runs, so that LoadLog fills a window that is
    // already set up.
    journal->ensureLoaded();
    journal->LoadLog(key);
}

void ShowJournalSearch()
{
    // The dialog can be destroyed or unloaded while the modal loop runs. The QPointer shows the
    // first and isUnloaded the second, and unloadForm runs only when neither has happened.
    QPointer<frmSearchLog> dialog = DefaultInstance<frmSearchLog>();
    dialog->ShowModal();
    if (dialog && !dialog->isUnloaded()) dialog->unloadForm();
}

} // namespace qv
