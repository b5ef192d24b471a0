// What the sync of a day's log reads: the statements of the account window's
// Go for the day's log, without a window.
#pragma once

#include "online/DayDocument.h"

#include <QString>
#include <QStringList>

namespace qv {

// True when the user's day holds a calendar row of any kind (a journal entry
// too) or a food.
bool DayHasAnythingToSync(qint64 user, const QString& day);

// The columns of a log table that the document sends, in the table's order:
// from the first sent position on (Daily_Weights 4, daily_exercise and
// daily_nutrition 2, counted from 0), without the table's own key that this
// program's schema appended to the end.
QStringList SentColumns(const QString& table);

// The user's day: the calendar rows but journal and wellness ones (by key),
// each workout's lines (by WORDER) and each cardio entry's rows, and the
// day's foods with their meal's name in the meal column. `userName`,
// `personName` are left for the caller.
SyncDayLog ReadDayLog(qint64 user, const QString& day);

} // namespace qv
