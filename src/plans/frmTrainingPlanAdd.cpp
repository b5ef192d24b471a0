/*
 * Takes a plan name, a type and a description and stores them as a new plan, provided the name is
 * not in use yet. The constructor builds the controls and connects their signals, Load then fills
 * the type list, and enableOK keeps OK disabled until both a type and a name are there. On OK the
 * plan is written first; after that an editor that is already open gets the new entry and selects
 * it. When the write fails, the dialog stays open with what was typed.
 */
#include "plans/frmTrainingPlanAdd.h"

#include "core/FormKit.h"
#include "core/Shared.h"
#include "plans/PlanRows.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace qv {

namespace {
const QString Message = QStringLiteral("Message");
constexpr int NotesLength = 254;
} // namespace

frmTrainingPlanAdd::frmTrainingPlanAdd()
{
    setObjectName(QStringLiteral("frmTrainingPlanAdd"));
    setWindowTitle(QStringLiteral("Add a Training Plan"));
    SetFixedDialog(this, 5400, 3900);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    lblName = MakeLabel(QStringLiteral("Training Plan"), this, 120, 180, 1400);
    txtName = MakeEdit(this, 1560, 120, 3660);
    txtName->setObjectName(QStringLiteral("txtName"));
    CapLength(txtName, 100);
    lblType = MakeLabel(QStringLiteral("Type"), this, 120, 600, 1400);
    cboType = MakeList(this, 1560, 540, 2400);
    cboType->setObjectName(QStringLiteral("cboType"));
    lblNotes = MakeLabel(QStringLiteral("Description"), this, 120, 1020, 1400);
    txtNotes = Limited(new MultiLineBox(this), PlanDescriptionLength);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    PlaceTwips(txtNotes, 1560, 960, 3660, 1800);
    cmdOK = MakeButton(QStringLiteral("OK"), this, 4020, 3000, 1200);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setEnabled(false);

    connect(txtName, &QLineEdit::textChanged, this, [this] { enableOK(); });
    connect(cboType, &QComboBox::activated, this, [this] { enableOK(); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        // The description is capped as a one-line box is, at a character boundary.
        const QString text = txtNotes->toPlainText();
        if (text.size() <= NotesLength) return;
        // setPlainText would raise textChanged again from inside its own handler, so signals are
        // blocked first. It also puts the cursor back at the start, which is why the cursor is
        // then moved to the end.
        const QSignalBlocker block(txtNotes);
        txtNotes->setPlainText(CutText(text, NotesLength));
        txtNotes->moveCursor(QTextCursor::End);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmTrainingPlanAdd::Load()
{
    try {
        const QSignalBlocker block(cboType);
        cboType->addItems(PlanTypes());
        // Filling an empty combo box makes its first entry current. Index -1 undoes that, so the
        // user has to choose a type before enableOK lets OK through.
        cboType->setCurrentIndex(-1);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan types could not be read"), Message);
    }
    // Runs after a failed read too: the list is then empty, its index is -1 and OK stays disabled.
    enableOK();
}

void frmTrainingPlanAdd::enableOK()
{
    // Blanks do not count as a name, and cmdOK_Click trims in the same way before it stores: "
    // Base " becomes "Base".
    cmdOK->setEnabled(cboType->currentIndex() >= 0 && !txtName->text().trimmed().isEmpty());
}

void frmTrainingPlanAdd::cmdOK_Click()
{
    const QString name = txtName->text().trimmed();
    qint64 planId = 0;
    try {
        if (PlanNameExists(name)) {
            MsgBox(QStringLiteral("This plan already exists. Please enter a different name."), vbInformation, Message);
            return;
        }
        planId = CreatePlan(name, txtNotes->toPlainText(), cboType->currentText());
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan could not be added"), Message);
        return;
    }
    // The name is read back from the stored plan, with the typed one as fallback. The entry goes
    // to the end of the list, so its index is count - 1: after four plans the new one has index 4.
    if (frmTrainingPlans* editor = ExistingInstance<frmTrainingPlans>()) {
        const std::optional<PlanHeader> header = ReadPlanHeader(planId);
        editor->cboPlans->addItem(header ? header->name : name, planId);
        editor->SelectPlan(editor->cboPlans->count() - 1);
    }
    unloadForm();
}

} // namespace qv
