#include "app/Wiring.h"

#include "calendar/CalendarItemRouter.h"
#include "calendar/NotesAndJournal.h"
#include "mainwindow/frmQuickPick.h"
#include "platform/forms/Form.h"

namespace qv {

void WireAreas()
{
    RegisterNotesAndJournal();   // the calendar reaches the notes and the journal
    SetCalendarOpener(CalendarTarget::QuickPick, [] { DefaultInstance<frmQuickPick>()->ShowModal(); });
}

} // namespace qv
