/*
 * Hands the calendar two openers and one day reloader as callbacks; the reloader does nothing when
 * ExistingInstance finds no journal window.
 */
#include "calendar/NotesAndJournal.h"

#include "core/CalendarItemRouter.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmMainJournal.h"

namespace qv {

void RegisterNotesAndJournal()
{
    SetCalendarOpener(CalendarTarget::Note, [] { ShowNoteDialog(); });
    SetCalendarOpener(CalendarTarget::Journal, [] { ShowJournalWindow(); });
    SetDayReloader(CalendarTarget::Journal, [] {
        if (frmMainJournal* journal = ExistingInstance<frmMainJournal>()) journal->reloadForNewDay();
    });
}

} // namespace qv
