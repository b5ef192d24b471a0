/*
 * Lets the user view, add and delete the muscle groups of a chosen workout type. Load fills the
 * type list, choosing a type fills the group list, and the buttons follow the typed name and the
 * selection. Each change goes to the database first and is then repeated in the list, so no reload
 * is needed. The global DialogText carries the starting type in and the last added group out;
 * callers set it before showing the window.
 */
#include "strength/library/frmExerciseGroups.h"

#include "core/Shared.h"
#include "core/globals.h"
#include "platform/forms/Design.h"
#include "strength/library/ExerciseGroupRows.h"
#include "strength/library/LibraryControls.h"
#include "strength/library/WorkoutTypeRows.h"

#include <QListWidget>

namespace qv {

using namespace library;

namespace {

constexpr int GroupLength = 20;
const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmExerciseGroups::frmExerciseGroups()
{
    setObjectName(QStringLiteral("frmExerciseGroups"));
    setWindowTitle(QStringLiteral("Groups"));
    SetFixedDialog(this, 4230, 5160);

    MakeLabel(QStringLiteral("Category"), this, 120, 120, 3000);
    cboCategory = MakeCombo(this, 120, 360, 3975);
    cboCategory->setToolTip(QStringLiteral("Select a muscle group."));
    MakeLabel(QStringLiteral("Group"), this, 120, 780, 3000);
    lstGroups = new QListWidget(this);
    lstGroups->setSortingEnabled(true);
    PlaceTwips(lstGroups, 120, 1020, 3975, 2760);
    MakeLabel(QStringLiteral("New Group"), this, 120, 3900, 3000);
    txtMuscleGroup = MakeBox(this, 120, 4140, 3975, GroupLength);
    cmdAddMuscleGroup = MakeButton(QStringLiteral("Add"), this, 1575, 4590, 1215, 405);
    cmdDelMuscleGroup = MakeButton(QStringLiteral("Delete"), this, 2880, 4590, 1215, 405);
    // Nothing is typed or selected yet; the change signals connected below turn the buttons on
    // later.
    cmdAddMuscleGroup->setEnabled(false);
    cmdDelMuscleGroup->setEnabled(false);

    connect(cboCategory, &QComboBox::activated, this, Guarded([this] { cboCategory_Click(); }));
    connect(txtMuscleGroup, &QLineEdit::textChanged, this, [this] { enableAdd(); });
    connect(lstGroups, &QListWidget::itemSelectionChanged, this,
            [this] { cmdDelMuscleGroup->setEnabled(!lstGroups->selectedItems().isEmpty()); });
    connect(cmdAddMuscleGroup, &QPushButton::clicked, this, Guarded([this] { cmdAddMuscleGroup_Click(); }));
    connect(cmdDelMuscleGroup, &QPushButton::clicked, this, Guarded([this] { cmdDelMuscleGroup_Click(); }));
}

void frmExerciseGroups::Load()
{
    // A failed read is reported and ends here, so the window still opens with whatever its lists
    // hold by then.
    try {
        setcombos();
        if (!DialogText.isEmpty()) SelectListItem(cboCategory, DialogText);
    } catch (const Failure& e) {
        MsgBox(e.description(), vbExclamation, MessageTitle);
    }
}

void frmExerciseGroups::setcombos()
{
    QStringList types = WorkoutTypeNames();
    types.sort(Qt::CaseInsensitive);   // a sorted list
    FillCombo(cboCategory, types);
    // Without a type from the caller the window opens on "Strength".
    SelectListItem(cboCategory, DialogText.isEmpty() ? QStringLiteral("Strength") : DialogText);
    enableAdd();
}

void frmExerciseGroups::cboCategory_Click()
{
    // Emptied first, because addItems appends and would otherwise mix in the groups of the type
    // chosen before.
    lstGroups->clear();
    lstGroups->addItems(GroupsOfType(cboCategory->currentText()));
    enableAdd();
}

// Add needs a name that is not blank and a workout type to put it under.
void frmExerciseGroups::enableAdd()
{
    cmdAddMuscleGroup->setEnabled(!txtMuscleGroup->text().trimmed().isEmpty() && cboCategory->currentIndex() >= 0);
}

void frmExerciseGroups::cmdAddMuscleGroup_Click()
{
    const QString name = txtMuscleGroup->text().trimmed();
    const QString category = cboCategory->currentText();
    // The same conditions as in enableAdd, tested again so that the insert does not depend on the
    // state of the button.
    if (name.isEmpty() || cboCategory->currentIndex() < 0) return;
    if (GroupExists(category, name)) {
        MsgBox(QStringLiteral("This Muscle Group already exists."), vbInformation, MessageTitle);
        return;
    }
    AddGroup(category, name);
    // Reached only after AddGroup has returned, so a failed insert leaves the list unchanged. The
    // list sorts itself and puts the name in its place.
    lstGroups->addItem(name);
    txtMuscleGroup->clear();
    // Hands the new name to the window that opened this one, which can then select it.
    DialogText = name;
}

void frmExerciseGroups::cmdDelMuscleGroup_Click()
{
    const QList<QListWidgetItem*> selected = lstGroups->selectedItems();
    if (!selected.isEmpty()) {
        QListWidgetItem* item = selected.first();
        const QString name = item->text();
        if (GroupInUse(name)) {
            MsgBox(QStringLiteral("This Muscle Group has exercises in it.  Please remove the exercises before deleting "
                                  "this muscle group."),
                   vbInformation, MessageTitle);
            return;
        }
        DeleteGroup(name);
        // takeItem removes the entry from the list and passes its ownership to the caller, so it
        // has to be deleted here. The name was copied out before this point.
        delete lstGroups->takeItem(lstGroups->row(item));
    }
    lstGroups->clearSelection();
    cmdDelMuscleGroup->setEnabled(false);
}

} // namespace qv
