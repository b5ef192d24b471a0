/*
 * Keeps the loaded calendar window's event store in step with one stored calendar row. Each call
 * gets the control from LoadedCalendar, and additions and changes then reread the row by key, so
 * the database write has to come first.
 */
#include "calendar/CalendarEventSync.h"

#include "calendar/CalendarRows.h"
#include "calendar/frmMainCalendar.h"

namespace qv::CalendarEventSync {

namespace {
const QString TypeProperty = QStringLiteral("type");
}

CalendarControl* LoadedCalendar()
{
    frmMainCalendar* window = ExistingInstance<frmMainCalendar>();
    if (!window || !window->isLoaded() || window->isUnloaded()) return nullptr;
    return window->Cal;
}

void RowAdded(int key)
{
    CalendarControl* cal = LoadedCalendar();
    if (!cal) return;
    const std::optional<CalendarRow> row = FetchCalendarRow(key);
    if (!row || !IsShownRow(*row)) return;
    CalendarEvent event = CalendarEventFromRow(*row);
    event.customProperties.insert(TypeProperty, row->activity.trimmed());
    if (!cal->store()->addEvent(event)) cal->store()->changeEvent(event);
}

void RowChanged(int key)
{
    CalendarControl* cal = LoadedCalendar();
    if (!cal) return;
    const std::optional<CalendarEvent> shown = cal->store()->getEvent(key);
    if (!shown) return;   // not loaded or hidden: the next load shows the row as stored
    const std::optional<CalendarRow> row = FetchCalendarRow(key);
    // The row may be gone, or its new values may no longer pass IsShownRow; either way its event
    // goes.
    if (!row || !IsShownRow(*row)) {
        cal->store()->deleteEvent(key);
        return;
    }
    CalendarEvent event = CalendarEventFromRow(*row);
    // The rebuilt event starts without properties, so the shown ones are carried over before the
    // type is refreshed.
    event.customProperties = shown->customProperties;
    event.customProperties.insert(TypeProperty, row->activity.trimmed());
    cal->store()->changeEvent(event);
}

void RowDeleted(int key)
{
    if (CalendarControl* cal = LoadedCalendar()) cal->store()->deleteEvent(key);
}

} // namespace qv::CalendarEventSync
