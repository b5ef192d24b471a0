/*
 * Lets the user pick a target plan and copies the rows of the editor's current plan into it. The
 * source is not kept here: PlanOnScreen asks the open editor for it when Load lists the targets,
 * and again when OK is clicked. The copying is one CopyPlanRows call, and if that fails the dialog
 * stays open for another try.
 */
#include "plans/frmTrainingPlanCopy.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "plans/PlanRows.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace qv {

namespace {
const QString Message = QStringLiteral("Message");

// The plan on screen in the editor: its Plan_ID, 0 for none.
qint64 PlanOnScreen()
{
    frmTrainingPlans* editor = ExistingInstance<frmTrainingPlans>();
    if (!editor || editor->cboPlans->currentIndex() < 0) return 0;
    return editor->cboPlans->currentData().toLongLong();
}
} // namespace

frmTrainingPlanCopy::frmTrainingPlanCopy()
{
    setObjectName(QStringLiteral("frmTrainingPlanCopy"));
    setWindowTitle(QStringLiteral("Copy Plan"));
    SetFixedDialog(this, 4500, 1800);
    SetBackColor(this, QColor(0xAD, 0xD1, 0xFF));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    lblTP = MakeLabel(QStringLiteral("Select a Plan to Copy to"), this, 120, 120, 4200);
    cboTP = MakeList(this, 120, 420, 4200);
    cboTP->setObjectName(QStringLiteral("cboTP"));
    cmdOK = MakeButton(QStringLiteral("OK"), this, 3120, 960, 1200);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    connect(cboTP, &QComboBox::activated, this, [this] { cmdOK->setEnabled(cboTP->currentIndex() >= 0); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmTrainingPlanCopy::Load()
{
    TranslateForm(this);
    try {
        QList<PlanEntry> targets = CopyTargets(PlanOnScreen());
        // The order follows the user's locale, not character codes. Being stable, the sort leaves
        // plans of equal name in the order CopyTargets gave them.
        std::stable_sort(targets.begin(), targets.end(), [](const PlanEntry& a, const PlanEntry& b) {
            return a.name.localeAwareCompare(b.name) < 0;
        });
        const QSignalBlocker block(cboTP);
        for (const PlanEntry& plan : targets) cboTP->addItem(plan.name, plan.id);
        // Filling the list made its first entry current; -1 takes that back, so the target is a
        // deliberate choice.
        cboTP->setCurrentIndex(-1);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plans could not be read"), Message);
    }
}

void frmTrainingPlanCopy::cmdOK_Click()
{
    const qint64 source = PlanOnScreen();
    // Both ends must be known: with no target picked, or a source of 0, the click ends without a
    // message.
    if (cboTP->currentIndex() < 0 || source == 0) return;
    const qint64 target = cboTP->currentData().toLongLong();
    // The answer sets just the erase flag. Answering No does not cancel: the rows are copied
    // without erasing first.
    const bool erase = MsgBox(QStringLiteral("Erase Training Exercise before copy?"), vbQuestion | vbYesNo,
                              QStringLiteral("Action"))
                       == vbYes;
    try {
        CopyPlanRows(source, target, erase);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan could not be copied"), Message);
        return;
    }
    MsgBox(QStringLiteral("Exercises Copied."), vbInformation, Message);
    unloadForm();
}

} // namespace qv
