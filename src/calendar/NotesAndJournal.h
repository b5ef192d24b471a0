// The notes dialog and the journal as the calendar reaches them.
#pragma once

namespace qv {

// Registers with the calendar how a note event opens the notes dialog (by the
// event's key), how a journal event opens the journal on its day, and how the
// journal in front follows a new selected day. Called once at start.
void RegisterNotesAndJournal();

} // namespace qv
