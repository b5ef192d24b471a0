#include "app/Wiring.h"

#include "calendar/CalendarItemRouter.h"
#include "calendar/NotesAndJournal.h"
#include "mainwindow/frmQuickPick.h"
#include "platform/forms/Form.h"
#include "strength/library/StrengthLibrary.h"

namespace qv {

void WireAreas()
{
    RegisterNotesAndJournal();   // the calendar reaches the notes and the journal
    RegisterStrengthLibrary();   // the workout window reaches the exercise library, viewer and training settings
    SetCalendarOpener(CalendarTarget::QuickPick, [] { DefaultInstance<frmQuickPick>()->ShowModal(); });
}

} // namespace qv
