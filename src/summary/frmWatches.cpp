/*
 * Lets the current user keep two named lists, watches and tests, each item with a measure, and
 * add, rename, delete and reorder them. The option buttons choose the list, listItems fills the
 * grid from the store, and a click copies a row into the edit fields. The field active_ ties these
 * together: it holds the 1-based grid row being worked on, or 0 for none, and decides whether
 * cmdAdd_Click stores a new item or changes one. Each change goes to the store first and reaches
 * the grid only if that raised no Failure. Load must run after construction, as the constructor
 * reads no items.
 */
#include "summary/frmWatches.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"
#include "summary/WatchesRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

namespace {

const QString MessageTitle = QStringLiteral("Message");
// Limits the name twice: in the edit field, and again in cmdAdd_Click just before it is stored.
constexpr int NameLength = 50;
constexpr int MeasureLength = 20;

} // namespace

frmWatches::frmWatches()
{
    setObjectName(QStringLiteral("frmWatches"));
    setWindowTitle(QStringLiteral("Watches / Tests"));
    SetFixedDialog(this, 7200, 5400);

    SSOption1[0] = Named(MakeOption(QStringLiteral("Show Watches"), this, 120, 120, 1800, 285), "SSOption1_0");
    SSOption1[1] = Named(MakeOption(QStringLiteral("Show Tests"), this, 2040, 120, 1800, 285), "SSOption1_1");
    // Checked before the toggled signals are connected, so the list is not read here; Load does
    // the first read.
    SSOption1[0]->setChecked(true);

    SSWatch = new SpreadGrid(this);
    SSWatch->setObjectName(QStringLiteral("SSWatch"));
    SetControlKind(SSWatch, ControlKind::Spread);
    PlaceTwips(SSWatch, 120, 480, 5535, 3330);

    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), this, 5820, 480, 1215), "cmdDelete");
    cmdUp = Named(MakeButton(QStringLiteral("Move Up"), this, 5820, 960, 1215), "cmdUp");
    cmdDown = Named(MakeButton(QStringLiteral("Move Down"), this, 5820, 1440, 1215), "cmdDown");

    Label2[2] = Named(MakeLabel(QStringLiteral("Watch"), this, 120, 3930, 3000), "Label2_2");
    cboWatch = Named(MakeList(this, 120, 4200, 3000), "cboWatch");
    cboWatch->setEditable(true);
    CapLength(cboWatch->lineEdit(), NameLength);
    // Without this, pressing Enter would add the typed text to the drop-down's suggestions.
    cboWatch->setInsertPolicy(QComboBox::NoInsert);
    Label2[3] = Named(MakeLabel(QStringLiteral("Measure"), this, 3240, 3930, 2000), "Label2_3");
    txtMeasure = Named(MakeEdit(this, 3240, 4200, 2000), "txtMeasure");
    CapLength(txtMeasure, MeasureLength);
    cmdAdd = Named(MakeButton(QStringLiteral("Add"), this, 4560, 4740, 1215), "cmdAdd");
    cmdClear = Named(MakeButton(QStringLiteral("Clear"), this, 5820, 4740, 1215), "cmdClear");

    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);

    for (QRadioButton* option : SSOption1)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles both buttons, one off and one on; only the one turned on reads the
            // list, so it is read once.
            if (on) listItems();
        });
    connect(cboWatch, &QComboBox::editTextChanged, this, &frmWatches::cboWatch_Change);
    connect(cboWatch, &QComboBox::activated, this, &frmWatches::cboWatch_Change);
    connect(SSWatch, &SpreadGrid::clicked, this, [this](int, int row) { SSWatch_Click(row); });
    connect(SSWatch, &SpreadGrid::keyDown, this, [this](int& keyCode, int) {
        // The key acts on the row in active_, the same one the Delete button uses, and does
        // nothing while that is 0.
        if (keyCode == vbKeyDelete && active_ > 0) cmdDelete_Click();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmWatches::cmdAdd_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmWatches::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmWatches::cmdDelete_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { move(1); });
}

// FormatGrid comes before listItems because it sets up the two columns that the rows are written
// to. It also appends its names to the drop-down without clearing it, so a second call would list
// them twice.
void frmWatches::Load()
{
    TranslateForm(this);
    FormatGrid();
    listItems();
}

void frmWatches::FormatGrid()
{
    SSWatch->setMaxCols(2);
    SSWatch->setMaxRows(0);
    SSWatch->setCellText(1, 0, QStringLiteral("Watch"));
    SSWatch->setCellText(2, 0, QStringLiteral("Measure"));
    SSWatch->setColWidthTwips(1, 3000);
    SSWatch->setColWidthTwips(2, 2000);
    SSWatch->setRow(-1);
    SSWatch->setCol(-1);
    SSWatch->setCellType(SpreadGrid::CellStatic);   // nothing typed into the grid is kept

    // Filling an empty drop-down selects its first entry, and that text change would enable Add
    // through cboWatch_Change. Signals stay blocked until the text is empty again.
    const QSignalBlocker blocker(cboWatch);
    cboWatch->addItems({QStringLiteral("Weight"), QStringLiteral("Bodyfat"), QStringLiteral("Sleep Quality"),
                        QStringLiteral("Hours of Sleep"), QStringLiteral("Mood"), QStringLiteral("Focus"),
                        QStringLiteral("Fatigue"), QStringLiteral("Soreness"), QStringLiteral("Stress"),
                        QStringLiteral("Blood Pressure"), QStringLiteral("Cholesterol"), QStringLiteral("Pulse")});
    cboWatch->setCurrentIndex(-1);
    cboWatch->setEditText(QString());
}

bool frmWatches::showingTests() const { return SSOption1[1]->isChecked(); }

// Empties the grid before reading, so with no user or after a failed read it stays empty instead
// of showing the other list's rows under the new label. active_ is reset because its row number
// belonged to the old rows.
void frmWatches::listItems()
{
    SSWatch->setMaxRows(0);
    Label2[2]->setText(showingTests() ? QStringLiteral("Test") : QStringLiteral("Watch"));
    active_ = 0;
    const auto user = CurrentUser();
    if (!user) return;
    try {
        const QList<WatchItem> items = ListWatches(*user, showingTests());
        SSWatch->setMaxRows(int(items.size()));
        for (int r = 1; r <= items.size(); ++r) {
            SSWatch->setCellText(1, r, items[r - 1].watch);
            SSWatch->setCellText(2, r, items[r - 1].measure);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be read"), MessageTitle);
    }
}

// Blanks alone enable the button too; cmdAdd_Click trims the name and turns an empty one away.
void frmWatches::cboWatch_Change() { cmdAdd->setEnabled(!cboWatch->currentText().isEmpty()); }

void frmWatches::SSWatch_Click(int row)
{
    // Row 0 is the header and can't become the active row.
    if (row < 1 || row > SSWatch->maxRows()) return;
    active_ = row;
    SSWatch->setActiveCell(1, row);
    cmdDelete->setEnabled(row > 0);
    // The first row can't go up nor the last down: of 5 rows, row 1 allows only Down, row 5 only
    // Up, and row 3 both.
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < SSWatch->maxRows());
    cmdAdd->setText(QStringLiteral("Update"));
    cboWatch->setEditText(SSWatch->cellText(1, row));
    txtMeasure->setText(SSWatch->cellText(2, row));
}

void frmWatches::cmdAdd_Click()
{
    const auto user = CurrentUser();
    // Trimmed before it is cut, so outer blanks don't use up the length allowed.
    const QString name = CutText(cboWatch->currentText().trimmed(), NameLength);
    if (!user || name.isEmpty()) return;
    const QString measure = txtMeasure->text().trimmed();
    // With 4 rows and none active, the new item gets row 5; with row 2 active, it keeps row 2. The
    // same number is passed to the store as the item's place.
    const int row = active_ > 0 ? active_ : SSWatch->maxRows() + 1;
    try {
        if (active_ > 0) {
            // Update: the clicked row's item, found by its name, takes the new
            // name unless another item holds it.
            if (!RenameWatch(*user, SSWatch->cellText(1, active_), name, measure, row, showingTests())) {
                MsgBox(QStringLiteral("An item of this name already exists."), vbInformation, MessageTitle);
                // Leaves active_ and the typed text as they are, so another name can be tried for
                // the same row.
                return;
            }
        } else {
            StoreWatch(*user, name, measure, row, showingTests());
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The item could not be stored"), MessageTitle);
        return;
    }
    // The grid grows only for a new item. The name cell must not change before this point, since
    // RenameWatch finds the item by the old name in it.
    if (row > SSWatch->maxRows()) SSWatch->setMaxRows(row);
    SSWatch->setCellText(1, row, name);
    SSWatch->setCellText(2, row, measure);

    cboWatch->setCurrentIndex(-1);
    cboWatch->setEditText(QString());
    txtMeasure->clear();
    cmdAdd->setEnabled(false);
    active_ = 0;
    cboWatch->setFocus();
}

void frmWatches::cmdClear_Click()
{
    cboWatch->setCurrentIndex(-1);
    cboWatch->setEditText(QString());
    txtMeasure->clear();
    cmdAdd->setEnabled(false);
    cmdAdd->setText(QStringLiteral("Add   "));
    // Lets go of the clicked row without changing its item, so the next cmdAdd_Click stores a new
    // one.
    active_ = 0;
    cboWatch->setFocus();
}

void frmWatches::cmdDelete_Click()
{
    const auto user = CurrentUser();
    if (active_ < 1 || !user) return;
    try {
        DeleteWatch(*user, SSWatch->cellText(1, active_));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The item could not be deleted"), MessageTitle);
        return;
    }
    SSWatch->deleteRows(active_);
    // The number no longer stands for the deleted item, so a second press must not act on it.
    active_ = 0;
    cmdDelete->setEnabled(false);
}

// Moves the active row one place, up for -1 and down for 1. With no active row r is 0, and the
// check on r stops a move down from taking row 1 as its target.
void frmWatches::move(int by)
{
    const int r = active_;
    const int target = r + by;
    const auto user = CurrentUser();
    if (!user || r < 1 || target < 1 || target > SSWatch->maxRows()) return;
    // The new order is stored whole before the grid shows it.
    QStringList names;
    for (int i = 1; i <= SSWatch->maxRows(); ++i) names << SSWatch->cellText(1, i);
    // Grid rows count from 1 and the names from 0. Moving row 3 of A, B, C up swaps indexes 2 and
    // 1, so A, C, B is stored.
    names.swapItemsAt(r - 1, target - 1);
    try {
        RenumberWatches(*user, names);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The order could not be stored"), MessageTitle);
        return;
    }
    SSWatch->swapRows(r, target);
    // Follows the item to its new row, so pressing the button again moves the same item further.
    active_ = target;
    SSWatch->setActiveCell(1, target);
    if (by < 0) SSWatch->selectBlock(-1, target, -1, target);
    cmdUp->setEnabled(target > 1);
    cmdDown->setEnabled(target < SSWatch->maxRows());
    SSWatch->setFocus();
}

} // namespace qv
