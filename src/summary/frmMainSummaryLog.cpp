// The progress window's Log Book page: the range's journal entries in list1,
// the chosen one shown in RTB.
#include "summary/frmMainSummary.h"

#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "summary/SummaryRows.h"
#include "summary/SummaryTrap.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

void frmMainSummary::buildLogBookPage()
{
    LogBookPage = new QWidget(SummaryTab);
    LogBookPage->setObjectName(QStringLiteral("LogBookPage"));
    list1 = new QListWidget(LogBookPage);
    list1->setObjectName(QStringLiteral("list1"));
    SetControlKind(list1, ControlKind::ListBox);
    PlaceTwips(list1, 105, 420, 1800, 7460);
    RTB = new RichTextBox(LogBookPage);
    RTB->setObjectName(QStringLiteral("RTB"));
    RTB->setReadOnly(true);   // it shows the entry; the journal window edits it
    PlaceTwips(RTB, 2010, 405, 11350, 7460);
    addPage(Page::LogBook, LogBookPage, QStringLiteral("Log Book"));

    // The person's choice (a click, a key) shows the entry; the focus alone
    // chooses nothing.
    connect(list1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) Trap(QStringLiteral("The journal entry could not be read"), [this] { list1_Click(); });
    });
}

void frmMainSummary::LoadLog()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QList<JournalEntry> entries = user ? JournalEntries(*user, firstDay(), lastDay()) : QList<JournalEntry>{};
    filling_ = true;
    list1->clear();
    for (const JournalEntry& e : entries) {
        auto* item = new QListWidgetItem(e.day, list1);
        item->setData(Qt::UserRole, e.key);
    }
    if (list1->count() > 0) list1->setCurrentRow(0);
    filling_ = false;
    // A range without entries shows none: the entry shown before is gone.
    if (list1->count() > 0)
        list1_Click();
    else
        RTB->clear();
}

void frmMainSummary::list1_Click()
{
    const QList<QListWidgetItem*> chosen = list1->selectedItems();
    if (chosen.isEmpty()) return;
    RTB->clear();
    const auto user = CurrentUser();
    if (!user) return;
    // Each listed entry shows its own row, also when a day has two.
    if (const auto comment = JournalComment(*user, chosen.first()->data(Qt::UserRole).toLongLong()))
        RTB->setRtfText(*comment);
}

} // namespace qv
