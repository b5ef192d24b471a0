// Calendar rows: one `calendar` row per logged item of a user and day, and
// the rules that turn a row into the event the calendar window shows.
//
// Rows are always read and written by key together with the current user.
#pragma once

#include "core/CalendarWriter.h"
#include "core/Shared.h"

#include "platform/CalendarControl.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv {

// The icon id of the done mark.
inline constexpr int DoneIconId = -1;


struct CalendarRow {
    int key = 0;
    QString dateText;    // as stored
    QDate date;          // invalid when the stored text is no date
    QString activity;
    QString name;
    QString category;
    QString starttime;
    QString endtime;
    QString comment;
    bool complete = false;
};

// The current user's row with that key.
std::optional<CalendarRow> FetchCalendarRow(int key);

// The keys of the current user's rows of that day and kind, in key order.
QList<int> CalendarKeysOfDay(const QString& day, const QString& activity);

// The month numbers the calendar shows around `day`: the month before, the
// month of the day and the month after (December before January, January
// after December).
QList<int> MonthsAround(const QDate& day);
// The current user's rows dated from `first` to `last` (both included) whose
// month number is one of `months`, in date order. The (User_ID, Date) index
// serves the range, so the cost follows the days asked for, not the years of
// history.
QList<CalendarRow> CalendarRowsInMonths(const QDate& first, const QDate& last, const QList<int>& months);

// The colour label of an activity (0 for an activity outside the seven).
int CalendarLabel(const QString& activity, const QString& subject);
// True when the row has a date after 1950 and an activity that the current
// user's preferences let the calendar show.
bool IsShownRow(const CalendarRow& row);
// The event that shows a row (without the "type" property, which writers set).
CalendarEvent CalendarEventFromRow(const CalendarRow& row);

// The rule that keeps one weigh-in, one wellness record, one journal entry and
// one row of each meal per user and day, shared by moving an item and by
// pasting a copy of one. `item` is the row that goes to the day; its detail
// rows are those of `itemUser` on `itemDay` (its own log for a move, the
// copied user's for a paste); `itemKey` is the row itself when it moves
// within its user's log, 0 for a copy. `meal` is a meal's number.
struct DayOccupant {
    QString reason;       // for the person, as "That day already has a weigh-in."
    bool sameMeal = false;
    int key = 0;          // the day's row of that meal
};
std::optional<DayOccupant> OccupantOfDay(qlonglong user, const QString& day, const CalendarRow& item, qlonglong itemUser,
                                         const QString& itemDay, const QString& meal, int itemKey);

// A meal row's number (MealNumberOfRow): its trimmed category, or, when it has
// none, the one meal number of the foods that carry its name on its day, and
// meal 1 when no food carries it and no other row of the day is meal 1's.
// Nothing when the foods cannot be told apart from another meal's.
std::optional<QString> MealNumberOf(qlonglong user, const QString& day, const CalendarRow& row);

// The day of the row as its detail rows store it.
QString StoredDay(const CalendarRow& row);

// Rewrites a row after its event was moved or resized in the calendar: the
// row's day and times, and its detail rows, all in one transaction (through
// the calendar-row writer). A move that would give the target day a second weigh-in,
// wellness record, journal entry or the same meal twice is refused.
struct MoveResult {
    enum Outcome { Moved, NoRow, Refused } outcome = NoRow;
    QString reason;   // Refused: why, for the person
};
MoveResult MoveCalendarItem(int key, const QDateTime& start, const QDateTime& end);

} // namespace qv
