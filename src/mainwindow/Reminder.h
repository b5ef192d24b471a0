// The medication reminder: while the current user's reminders are on, the
// main window's timer `timerWellness` calls RemindMedicationsTick every
// minute; the tick looks for the user's `daily_meds` lines of today whose time
// is the present minute and shows them in a pop-up, with a sound.
#pragma once

#include "mainwindow/frmReminderPopup.h"

#include <QPixmap>
#include <QString>

namespace qv {

// The tick of timerWellness. Does nothing while there is no current user.
// Looks at every minute since the last tick (up to a quarter of an hour back),
// so a minute in which no tick fell is looked at by the next tick, and a
// minute is never looked at twice.
void RemindMedicationsTick();

// Forgets the minutes already looked at: the next tick starts from the minute
// in which this was called. Call it when timerWellness is switched on.
void ResetMedicationReminder();

// A picture of the program folder (`path` relative to it); a null pixmap when
// the file cannot be read.
QPixmap LoadBitmap(const QString& path);

// The pop-up the last reminder showed while it is open, else nullptr.
frmReminderPopup* ReminderPopup();

} // namespace qv
