/*
 * Edits one named pick list, writing each change to the database before the list box shows it.
 * Load takes the name from DialogText and puts it into the combo box, whose index change calls
 * LoadList. The selection decides what the Add button does: with an entry selected it updates that
 * entry's row, otherwise it adds a new one. Each entry carries its row key, item and measure as
 * data, and the handlers work from these and not from the shown text.
 */
#include "core/FormKit.h"
#include "core/frmLists.h"

#include "core/Database.h"
#include "core/ListRows.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qv {

namespace {

const QChar Tab = QLatin1Char('\t');

// An entry of the item list: sorted as a list box sorts, letter case aside.
class ListEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Texts that differ only in letter case are ordered by character code, so "Apple" comes before
    // "apple" and two different texts never count as equal.
    bool operator<(const QListWidgetItem& other) const override
    {
        const int c = text().compare(other.text(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text() < other.text();
    }
};

// What an entry keeps besides its shown text: the key of its row, its item
// and its measure (an item may itself hold a tab, so the text is never cut).
constexpr int KeyRole = Qt::UserRole;
constexpr int ItemRole = Qt::UserRole + 1;
constexpr int MeasureRole = Qt::UserRole + 2;

void reportFailure(const Failure& f) { ShowFailure(f, QStringLiteral("The list could not be saved"), QStringLiteral("Message")); }

} // namespace

frmLists::frmLists()
{
    setWindowTitle(QStringLiteral("Lists"));
    SetFixedDialog(this, 6390, 6510);
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    GroupBox3 = MakeFrame(QStringLiteral("List"), this, 120, 105, 6060, 735);
    cboList = MakeList(GroupBox3, 120, 300, 5820, 330);

    GroupBox1 = MakeFrame(QStringLiteral("Enter Items"), this, 120, 945, 6060, 1365);
    lblName = MakeLabel(QStringLiteral("Name"), GroupBox1, 120, 345, 900, 225);
    txtitem = MakeEdit(GroupBox1, 1080, 300, 3540, 330);
    lblMeasure = MakeLabel(QStringLiteral("Measure"), GroupBox1, 120, 825, 900, 225);
    txtMeasure = MakeEdit(GroupBox1, 1080, 780, 3540, 330);
    cmdAdd = MakeButton(QStringLiteral("Add"), GroupBox1, 4740, 285, 1200);
    cmdClear = MakeButton(QStringLiteral("Clear"), GroupBox1, 4740, 765, 1200);

    GroupBox2 = MakeFrame(QStringLiteral("List Items"), this, 120, 2415, 6060, 3555);
    lblItems = MakeLabel(QStringLiteral("Items"), GroupBox2, 120, 270, 1200, 225);
    lstitems = new QListWidget(GroupBox2);
    PlaceTwips(lstitems, 120, 525, 4500, 2880);
    lstitems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstitems->setSortingEnabled(true);
    cmdDelete = MakeButton(QStringLiteral("Delete"), GroupBox2, 4740, 525, 1200);

    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);

    connect(cboList, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the combo box reports index -1, which must not load anything; the entry added
        // next reports index 0.
        if (index >= 0) LoadList();
    });
    connect(lstitems, &QListWidget::itemSelectionChanged, this, &frmLists::lstitems_Click);
    connect(txtitem, &QLineEdit::textChanged, this, &frmLists::txtitem_Change);
    connect(cmdAdd, &QPushButton::clicked, this, &frmLists::cmdAdd_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmLists::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLists::cmdDelete_Click);
}

void frmLists::Load()
{
    listName_ = DialogText.trimmed();
    setWindowTitle(listName_);
    GroupBox1->setTitle(QStringLiteral("Enter ") + listName_);
    GroupBox2->setTitle(listName_ + QStringLiteral("List"));
    cboList->clear();
    cboList->addItem(listName_);   // selecting it loads the list
}

void frmLists::LoadList()
{
    lstitems->clear();
    try {
        // The rows are fetched before the first entry is added, so a failed read leaves the list
        // empty; the input fields are reset either way.
        for (const ListItemRow& row : ListItems(listName_)) addEntry(row.item, row.measure, row.key);
    } catch (const Failure& f) {
        reportFailure(f);
    }
    cmdAdd->setText(QStringLiteral("Add"));
    txtitem->clear();
    txtMeasure->clear();
}

void frmLists::addEntry(const QString& item, const QString& measure, const QVariant& key)
{
    // The text and the data are complete before addItem, because the list sorts the entry in by
    // its text when it is inserted.
    auto* entry = new ListEntry(item + Tab + measure);
    entry->setData(KeyRole, key);
    entry->setData(ItemRole, item);
    entry->setData(MeasureRole, measure);
    lstitems->addItem(entry);
}

void frmLists::removeEntry(QListWidgetItem* entry)
{
    // Nothing is selected afterwards, also not the entry that follows.
    lstitems->clearSelection();
    lstitems->setCurrentItem(nullptr);
    // takeItem hands the entry over to the caller, so it has to be deleted here; pointers to it
    // are invalid afterwards.
    delete lstitems->takeItem(lstitems->row(entry));
}

void frmLists::lstitems_Click()
{
    const QList<QListWidgetItem*> selected = lstitems->selectedItems();
    cmdDelete->setEnabled(!selected.isEmpty());
    // The input fields keep their texts when the selection goes, so an update that replaces its
    // entry does not wipe what was typed.
    if (selected.isEmpty()) return;
    txtitem->setText(selected.first()->data(ItemRole).toString());
    txtMeasure->setText(selected.first()->data(MeasureRole).toString());
    cmdAdd->setText(QStringLiteral("Update"));
}

void frmLists::txtitem_Change()
{
    // Also runs when code sets or clears the text, so clearing the item disables Add without a
    // further step. Blanks alone do not count as an item.
    cmdAdd->setEnabled(!listName_.isEmpty() && !txtitem->text().trimmed().isEmpty());
}

void frmLists::cmdAdd_Click()
{
    const QString item = txtitem->text().trimmed();
    const QString measure = txtMeasure->text().trimmed();
    if (listName_.isEmpty() || item.isEmpty()) return;
    const QList<QListWidgetItem*> selected = lstitems->selectedItems();
    try {
        // With an entry selected, its own row takes the new texts.
        if (!selected.isEmpty()) {
            // The key is copied out first, because removeEntry deletes the entry that holds it.
            const QVariant row = selected.first()->data(KeyRole);
            // When the update returns false, control falls through to the code below and the texts
            // are stored as a new row.
            if (UpdateListItem(listName_, row, item, measure)) {
                removeEntry(selected.first());
                // A new entry under the old key sets the shown text and the stored item and
                // measure together, and lands in its sorted place.
                addEntry(item, measure, row);
                return;
            }
        }
        // The row is stored while the arguments are evaluated, so a failure there leaves no entry
        // in the list without a row behind it.
        addEntry(item, measure, AddListItem(listName_, item, measure));
        txtitem->clear();   // the measure stays for the next item
    } catch (const Failure& f) {
        reportFailure(f);
    }
}

void frmLists::cmdClear_Click()
{
    cmdAdd->setText(QStringLiteral("Add"));
    txtitem->clear();
    txtMeasure->clear();
    lstitems->clearSelection();
    lstitems->setCurrentItem(nullptr);
    txtitem->setFocus();
}

void frmLists::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = lstitems->selectedItems();
    if (selected.isEmpty()) return;
    try {
        // Every row of the entry's item goes; there is no confirmation.
        DeleteListItem(listName_, selected.first()->data(KeyRole));
    } catch (const Failure& f) {
        reportFailure(f);
        // The row was not deleted, so its entry and the input fields stay as they are.
        return;
    }
    removeEntry(selected.first());
    txtitem->clear();
    txtMeasure->clear();
    cmdDelete->setEnabled(false);
    cmdAdd->setText(QStringLiteral("Add"));
}

void EditPickList(const QString& listName)
{
    // Has to be set before the form loads, because Load reads the list's name from it.
    DialogText = listName;
    QPointer<frmLists> f = DefaultInstance<frmLists>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
    DialogText.clear();
}

} // namespace qv
