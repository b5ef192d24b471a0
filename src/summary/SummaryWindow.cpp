#include "summary/SummaryWindow.h"

#include "core/SummaryHooks.h"
#include "summary/frmMainSummary.h"

namespace qv {

void RegisterSummary()
{
    SetSummaryWindowShower([] { DefaultInstance<frmMainSummary>()->Show(); });
}

} // namespace qv
