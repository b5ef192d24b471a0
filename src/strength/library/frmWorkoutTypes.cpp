/*
 * Edits the workout types: the list on the left picks one, and the twelve rows on the right hold
 * its captions, show flags and, for the last four, a field kind. A change of list row runs
 * lstTypes_Click, which clears the form and refills it from the stored type. Edits enable Save,
 * and filling the boxes from code does so too, so the methods that fill them switch Save off last.
 * New and Delete write to the store at once and then bring the list up to date.
 */
#include "strength/library/frmWorkoutTypes.h"

#include "core/FormKit.h"
#include "core/Shared.h"
#include "core/frmInput.h"
#include "core/globals.h"
#include "platform/forms/Design.h"
#include "strength/library/LibraryControls.h"
#include "strength/library/WorkoutTypeRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

namespace qv {

using namespace library;

namespace {

constexpr int CaptionLength = 50;
const QString MessageTitle = QStringLiteral("Message");
const QStringList FieldKinds = {QStringLiteral("Text"), QStringLiteral("Number")};
const char* const DefaultCaptions[8] = {"Exercise", "Group", "Set", "Reps", "Weight", "Rest", "Goal", "Instruction"};

} // namespace

frmWorkoutTypes::frmWorkoutTypes()
{
    setObjectName(QStringLiteral("frmWorkoutTypes"));
    setWindowTitle(QStringLiteral("Workout Types"));
    SetFixedDialog(this, 8760, 6180);
    cmdSave = MakeButton(QStringLiteral("Save"), this, 4800, 5640, 1215, 405);
    cmdNew = MakeButton(QStringLiteral("New"), this, 6105, 5640, 1215, 405);
    cmdDelete = MakeButton(QStringLiteral("Delete"), this, 7410, 5640, 1215, 405);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);

    GroupBox2 = MakeFrame(QStringLiteral("Workout Types"), this, 120, 60, 3000, 5460);
    lstTypes = new QListWidget(GroupBox2);
    PlaceTwips(lstTypes, 120, 300, 2760, 5040);

    GroupBox3 = MakeFrame(QStringLiteral("Workout Fields"), this, 3240, 60, 5400, 5460);
    Label1 = MakeLabel(QStringLiteral("Field Type"), GroupBox3, 3720, 180, 1200);
    for (int k = 0; k < 12; ++k) {
        // Rows are 405 twips apart: row 0 is at 420 and row 11 at 420 + 11 * 405 = 4875.
        const int top = 420 + k * 405;
        Field[k] = MakeBox(GroupBox3, 120, top, 2640, CaptionLength);
        Field[k]->setObjectName(QStringLiteral("Field_%1").arg(k));
        Field[k]->setFrame(false);
        chkShow[k] = new QCheckBox(QStringLiteral("Show"), GroupBox3);
        chkShow[k]->setObjectName(QStringLiteral("chkShow_%1").arg(k));
        PlaceTwips(chkShow[k], 2880, top, 780, 315);
        // textChanged also fires for setText from code, while clicked on the check boxes answers
        // only to the user.
        connect(Field[k], &QLineEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
        connect(chkShow[k], &QCheckBox::clicked, this, [this] { cmdSave->setEnabled(true); });
    }
    for (int k = 0; k < 8; ++k) Field[k]->setText(QString::fromLatin1(DefaultCaptions[k]));
    // The default captions set just above have enabled Save through textChanged.
    cmdSave->setEnabled(false);
    Field[0]->setReadOnly(true);
    SetBoxColor(Field[0], QColor(0xE0, 0xE0, 0xE0));
    chkShow[0]->setChecked(true);
    chkShow[0]->setEnabled(false);
    for (int k = 0; k < 4; ++k) {
        // The kind boxes stand beside the last four fields: cboType[0] is level with Field[8] at
        // 420 + 8 * 405 = 3660.
        cboType[k] = MakeCombo(GroupBox3, 3720, 420 + (8 + k) * 405, 1500);
        cboType[k]->setObjectName(QStringLiteral("cboType_%1").arg(k));
        connect(cboType[k], &QComboBox::currentIndexChanged, this, [this] { cmdSave->setEnabled(true); });
    }


    connect(lstTypes, &QListWidget::currentRowChanged, this, Guarded([this] { lstTypes_Click(); }));
    connect(cmdNew, &QPushButton::clicked, this, Guarded([this] { cmdNew_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, Guarded([this] { cmdSave_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded([this] { cmdDelete_Click(); }));
}

void frmWorkoutTypes::Load()
{
    for (QComboBox* c : cboType) {
        // The first item added to an empty combo becomes current, and without the block that
        // signal would enable Save before any edit.
        const QSignalBlocker block(c);
        c->addItems(FieldKinds);
    }
    try {
        LoadCategories();
    } catch (const Failure& e) {
        MsgBox(e.description(), vbExclamation, MessageTitle);
    }
    // Nothing is current after the list is filled, so this is a change of row and loads the first
    // type.
    if (lstTypes->count() > 0) lstTypes->setCurrentRow(0);
}

void frmWorkoutTypes::LoadCategories()
{
    lstTypes->clear();
    lstTypes->addItems(WorkoutTypeNames());
}

void frmWorkoutTypes::ClearForm()
{
    for (QLineEdit* f : Field) f->clear();
    // Row 0 is left out because the exercise column is always shown; its box stays ticked and
    // disabled.
    for (int k = 1; k < 12; ++k) chkShow[k]->setChecked(false);
    for (QComboBox* c : cboType) c->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmWorkoutTypes::lstTypes_Click()
{
    // Emptying the list can report row -1, for which there is no item to read.
    if (lstTypes->currentRow() < 0) return;
    ClearForm();
    if (const std::optional<WorkoutType> type = FetchWorkoutType(lstTypes->currentItem()->text())) {
        for (int k = 0; k < 12; ++k) {
            Field[k]->setText(type->captions[k]);
            chkShow[k]->setChecked(k == 0 || type->shows[k]);
        }
        // The first caption is fixed, whatever the stored row holds.
        Field[0]->setText(QStringLiteral("Exercise"));
        // A blank stored kind keeps the first entry, "Text", which ClearForm has selected.
        for (int k = 0; k < 4; ++k)
            if (!type->kinds[k].trimmed().isEmpty()) SelectListItem(cboType[k], type->kinds[k].trimmed());
    }
    cmdDelete->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmWorkoutTypes::cmdNew_Click()
{
    const QString name = InputBox(QStringLiteral("New Category"));
    if (name.isEmpty()) return;
    if (WorkoutTypeExists(name)) {
        MsgBox(QStringLiteral("This Category already exists."), vbInformation, MessageTitle);
        return;
    }
    AddWorkoutType(name);
    LoadCategories();
    SelectListItem(lstTypes, name);
    // Set after the selection, because a change of row clears and refills these boxes.
    for (int k = 0; k < 8; ++k) Field[k]->setText(QString::fromLatin1(DefaultCaptions[k]));
}

void frmWorkoutTypes::cmdSave_Click()
{
    const QListWidgetItem* item = lstTypes->currentRow() >= 0 ? lstTypes->currentItem() : nullptr;
    if (!item || item->text().trimmed().isEmpty()) return;
    WorkoutType type;
    type.category = item->text().trimmed();
    for (int k = 0; k < 12; ++k) {
        type.captions[k] = Field[k]->text().trimmed();
        type.shows[k] = chkShow[k]->isChecked();
    }
    for (int k = 0; k < 4; ++k) type.kinds[k] = cboType[k]->currentText();
    SaveWorkoutType(type);
}

void frmWorkoutTypes::cmdDelete_Click()
{
    const QListWidgetItem* item = lstTypes->currentRow() >= 0 ? lstTypes->currentItem() : nullptr;
    if (!item) return;
    if (lstTypes->count() <= 1) {
        MsgBox(QStringLiteral("You must have at least one workout type."), vbInformation, MessageTitle);
        return;
    }
    // Copied now, since the item is destroyed further down.
    const QString name = item->text();
    if (MsgBox(QStringLiteral("Delete ") + name + QStringLiteral(" workout type?"), vbYesNo | vbQuestion,
               QStringLiteral("Action"))
        != vbYes)
        return;
    DeleteWorkoutType(name);
    {
        // Taking the current item out moves the selection to a neighbour; the block keeps that
        // from loading a type halfway through. takeItem hands over ownership, hence the delete.
        // Row -1 makes the later setCurrentRow(0) a real change: after deleting row 0 of three,
        // the new first row would otherwise already be current and would not be loaded.
        const QSignalBlocker block(lstTypes);
        delete lstTypes->takeItem(lstTypes->currentRow());
        lstTypes->setCurrentRow(-1);
    }
    ClearForm();
    if (lstTypes->count() > 0) lstTypes->setCurrentRow(0);
}

} // namespace qv
