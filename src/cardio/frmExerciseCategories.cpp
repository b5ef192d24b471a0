/*
 * Edits the exercise categories in a small modal dialog, writing each change to the database
 * straight away. Add and Delete first check whether the change is allowed, then write it, then
 * fill the list again from the database, so the list shows what is stored rather than what was
 * typed. Both clicks and the first load run through Trap, which turns a Failure into a message.
 */
#include "cardio/frmExerciseCategories.h"
#include "core/FormKit.h"

#include "cardio/CardioRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");

// Catches Failure before it can leave a slot, as Qt does not support exceptions passing through
// its signal delivery; anything else thrown goes on.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what, Message);
    }
}

} // namespace

frmExerciseCategories::frmExerciseCategories()
{
    setObjectName(QStringLiteral("frmExerciseCategories"));
    setWindowTitle(QStringLiteral("Exercise Categories"));
    SetFixedDialog(this, 4800, 5400);

    GroupBox2 = MakeFrame(QStringLiteral("Enter Category"), this, 120, 105, 4560, 900);
    Label10 = MakeLabel(QStringLiteral("Category"), GroupBox2, 120, 420, 900);
    txtcategory = new QLineEdit(GroupBox2);
    txtcategory->setObjectName(QStringLiteral("txtcategory"));
    CapLength(txtcategory, 50);
    PlaceTwips(txtcategory, 1020, 375, 2220, 315);
    cmdAdd = Named(MakeButton(QStringLiteral("Add"), GroupBox2, 3360, 345, 1080), "cmdAdd");

    GroupBox1 = MakeFrame(QStringLiteral("Categories"), this, 120, 1110, 4560, 4140);
    List1 = new QListWidget(GroupBox1);
    List1->setObjectName(QStringLiteral("List1"));
    PlaceTwips(List1, 120, 300, 3120, 3690);
    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), GroupBox1, 3360, 300, 1080), "cmdDelete");

    // Set by hand because the two handlers below run only when the text or the selection changes.
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    connect(txtcategory, &QLineEdit::textChanged, this, [this] { cmdAdd->setEnabled(!txtcategory->text().isEmpty()); });
    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this] { cmdDelete->setEnabled(!List1->selectedItems().isEmpty()); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The category could not be added"), [this] { cmdAdd_Click(); });
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The category could not be deleted"), [this] { cmdDelete_Click(); });
    });
}

void frmExerciseCategories::Load()
{
    Trap(QStringLiteral("The categories could not be read"), [this] { LoadCategories(); });
}

void frmExerciseCategories::LoadCategories()
{
    // After a deletion no row is selected but Delete is still enabled, hence the empty-name case
    // in cmdDelete_Click.
    const QSignalBlocker blocker(List1);   // a reload keeps Delete as it is
    List1->clear();
    List1->addItems(StoredCardioCategories());
}

void frmExerciseCategories::cmdAdd_Click()
{
    const QString name = txtcategory->text();
    if (CardioCategoryExists(name)) {
        MsgBox(QStringLiteral("This category already exists."), vbInformation, Message);
        return;
    }
    AddCardioCategory(name);
    // Fires textChanged, which switches Add off again; a refused duplicate stays in the box
    // instead.
    txtcategory->clear();
    LoadCategories();
}

void frmExerciseCategories::cmdDelete_Click()
{
    // Checked first, so a sole category gets this message even when exercises are filed under it.
    if (List1->count() == 1) {
        MsgBox(QStringLiteral("You must have at least one category."), vbInformation, Message);
        return;
    }
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // Nothing chosen stands for the empty name (an empty text, never Null).
    const QString name = selected.isEmpty() ? QStringLiteral("") : selected.first()->text();
    if (CardioCategoryInUse(name)) {
        MsgBox(QStringLiteral("This category has associated exercises. Please remove the exercises before deleting the "
                              "category."),
               vbInformation, Message);
        return;
    }
    DeleteCardioCategory(name);
    LoadCategories();
}

void EditExerciseCategories()
{
    QPointer<frmExerciseCategories> f = DefaultInstance<frmExerciseCategories>();
    f->ShowModal();
    // The QPointer is null if the form was deleted while it was shown, so it is tested before use.
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
