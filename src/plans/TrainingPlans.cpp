/*
 * Shows the plan editor modally and registers that function with the core as its opener.
 */
#include "plans/TrainingPlans.h"

#include "core/PlanHooks.h"
#include "plans/frmTrainingPlans.h"

#include <QPointer>

namespace qv {

void ShowTrainingPlans()
{
    // The guarded pointer turns null if the form is deleted while it is shown, which the check
    // below relies on.
    QPointer<frmTrainingPlans> editor = DefaultInstance<frmTrainingPlans>();
    editor->ShowModal();
    if (editor && !editor->isUnloaded()) editor->unloadForm();
}

void RegisterTrainingPlans()
{
    SetTrainingPlansOpener(ShowTrainingPlans);
}

} // namespace qv
