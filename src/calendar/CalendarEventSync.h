// CalendarEventSync: the one way every window that writes a `calendar` row
// keeps the calendar window's events in step, right after its database work.
//
//   new row written and its key read back  ->  CalendarEventSync::RowAdded(key)
//   row saved again from its window         ->  CalendarEventSync::RowChanged(key)
//   row and its detail rows deleted         ->  CalendarEventSync::RowDeleted(key)
//
// The event is built from the stored row of the current user by the same rules
// as the calendar's own loader. A save that only adds or changes detail rows
// of an existing row needs no call.
//
// Each call does nothing while the calendar window is not loaded (its next load
// shows the rows as stored), and never fails for a missing event or row.
#pragma once

#include <QString>

namespace qv {

class CalendarControl;

namespace CalendarEventSync {

void RowAdded(int key);
void RowChanged(int key);
void RowDeleted(int key);

// The calendar control of the loaded calendar window, or nullptr.
CalendarControl* LoadedCalendar();

} // namespace CalendarEventSync

} // namespace qv
