/*
 * Reads the current user's calendar rows, turns them into events for the calendar window, and
 * moves an item to another day or time. Queries fill a CalendarRow through ReadRow;
 * CalendarEventFromRow and CalendarLabel derive its times, subject and colour, while IsShownRow
 * applies the display preferences. A move fetches the row by key, settles a meal's number, asks
 * OccupantOfDay whether the target day is taken, and only then has MoveCalendarRow write. Without
 * a current user the reads return nothing and a move ends as NoRow.
 */
#include "calendar/CalendarRows.h"
#include "platform/WallClock.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"

#include <QSqlQuery>

namespace qv {

namespace {

// ReadRow picks these columns by position, 0 for key to 8 for Complete, so a change in the order
// here needs the same change there.
const QString RowColumns = QStringLiteral(
    "\"key\", \"Date\", activity, Name, category, starttime, endtime, comment, Complete");

CalendarRow ReadRow(const QSqlQuery& q)
{
    CalendarRow r;
    r.key = q.value(0).toInt();
    r.dateText = q.value(1).toString();
    r.date = ParseStoredDate(r.dateText);
    r.activity = q.value(2).toString();
    r.name = q.value(3).toString();
    r.category = q.value(4).toString();
    r.starttime = q.value(5).toString();
    r.endtime = q.value(6).toString();
    r.comment = q.value(7).toString();
    r.complete = YesNoValue(q.value(8));
    return r;
}

} // namespace

QList<int> CalendarKeysOfDay(const QString& day, const QString& activity)
{
    QList<int> keys;
    const auto user = CurrentUser();
    if (!user) return keys;
    // Day and activity are compared as stored text, without trimming, so `day` must be in the
    // stored date format.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ?"
                                      " ORDER BY \"key\""),
                       {*user, day, activity});
    while (q.next()) keys.append(q.value(0).toInt());
    return keys;
}

std::optional<CalendarRow> FetchCalendarRow(int key)
{
    const auto user = CurrentUser();
    if (!user || key < 1) return std::nullopt;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT ") + RowColumns + QStringLiteral(" FROM calendar WHERE \"key\" = ? AND User_ID = ?"),
                       {key, *user});
    if (!q.next()) return std::nullopt;
    return ReadRow(q);
}

QList<int> MonthsAround(const QDate& day)
{
    const int month = day.month();
    // The numbers carry no year: a day in January gives 12, 1, 2. CalendarRowsInMonths therefore
    // needs its date range as well, or the same months of other years would match.
    return {month == 1 ? 12 : month - 1, month, month == 12 ? 1 : month + 1};
}

QList<CalendarRow> CalendarRowsInMonths(const QDate& first, const QDate& last, const QList<int>& months)
{
    QList<CalendarRow> rows;
    const auto user = CurrentUser();
    if (!user || !first.isValid() || !last.isValid() || last < first || months.isEmpty()) return rows;
    // The range compares the stored text; strftime keeps out what is no date
    // ("2026-01-15x") as the month condition always did.
    QVariantList values{*user, FormatStoredDate(first), FormatStoredDate(last.addDays(1))};
    // One placeholder per month; the month values follow the user and the two dates, in the order
    // of the question marks in the query. Months 12, 1, 2 give IN (?,?,?).
    QStringList marks;
    for (int month : months) {
        marks << QStringLiteral("?");
        values << month;
    }
    // The upper bound is the day after `last` and is exclusive, so a stored text that goes on
    // after the date, such as one with a time, still counts on the last day.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT ") + RowColumns
                           + QStringLiteral(" FROM calendar WHERE User_ID = ? AND \"Date\" >= ? AND \"Date\" < ?"
                                            " AND CAST(strftime('%m', \"Date\") AS INTEGER) IN (")
                           + marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY \"Date\", \"key\""),
                       values);
    while (q.next()) rows.append(ReadRow(q));
    return rows;
}

int CalendarLabel(const QString& activity, const QString& subject)
{
    const QString a = activity.trimmed();
    if (a == Activity::Wellness) return 1;
    if (a == Activity::Exercise) return 2;
    if (a == Activity::Strength) return 3;
    if (a == Activity::Journal) return 4;
    if (a == Activity::WeighIn) return 5;
    if (a == Activity::Nutrition) return 8;
    // Appointments split by the start of the subject, case-sensitively: "Note - call back" gets 6,
    // "Dentist - 2nd visit" gets 10.
    if (a == Activity::Appointment) return subject.startsWith(QLatin1String("Note")) ? 6 : 10;
    return 0;
}

bool IsShownRow(const CalendarRow& row)
{
    // The first date shown is 1 January 1951.
    if (!row.date.isValid() || row.date.year() <= 1950) return false;
    const QString a = row.activity.trimmed();
    if (a == Activity::Strength) return ShowWorkouts;
    if (a == Activity::Exercise) return ShowCardio;
    if (a == Activity::Nutrition) return ShowNutrition;
    // These four kinds have no preference and always show; an unknown or empty activity stays
    // hidden.
    return a == Activity::Appointment || a == Activity::WeighIn || a == Activity::Journal || a == Activity::Wellness;
}

CalendarEvent CalendarEventFromRow(const CalendarRow& row)
{
    CalendarEvent e;
    e.id = row.key;
    // No times: 09:00 to 09:30. A start alone: the item lasts 30 minutes.
    const std::optional<QTime> startTime = ParseStoredTime(row.starttime);
    // Start and end fall back separately: a start of 14:00 alone ends at 14:30, and an end of
    // 11:00 alone gives 09:00 to 11:00.
    const QTime start = startTime.value_or(QTime(9, 0));
    e.start = QDateTime(row.date, start);
    const std::optional<QTime> endTime = ParseStoredTime(row.endtime);
    e.end = endTime ? QDateTime(row.date, *endTime) : WallAddSecs(e.start, 30 * 60);
    e.subject = row.name.trimmed();
    if (row.activity.trimmed() == Activity::Appointment)
        e.subject += QStringLiteral(" - ") + CutText(row.comment.trimmed(), 100);
    e.body = row.activity.trimmed();
    // The label of an appointment depends on how the subject begins, so the subject has to be set
    // first.
    e.label = CalendarLabel(row.activity, e.subject);
    if (row.complete) e.customIcons.append(DoneIconId);
    return e;
}

// --- moving an item ------------------------------------------------------------------

namespace {

bool Exists(const QString& sql, const QVariantList& values) { return Scalar(UserDb(), sql, values).isValid(); }

// Another row of the kind on the day, besides `key`.
bool OtherRowOnDay(qlonglong user, const QString& day, const QString& activity, int key,
                   const QString& extra = QString(), const QVariantList& extraValues = {})
{
    // `extra` is SQL appended after the four fixed conditions, so its values bind last. The row
    // being moved is left out by its key, or it would block itself.
    QVariantList values{user, day, activity, key};
    values += extraValues;
    return Exists(QStringLiteral("SELECT 1 FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ?"
                                 " AND \"key\" <> ?")
                      + extra + QStringLiteral(" LIMIT 1"),
                  values);
}

// The first row of the kind on the day, besides `key` (0 when none).
int RowOnDay(qlonglong user, const QString& day, const QString& activity, int key, const QString& extra,
             const QVariantList& extraValues)
{
    QVariantList values{user, day, activity, key};
    values += extraValues;
    // With no match the empty result converts to 0, which callers read as "none".
    return Scalar(UserDb(),
                  QStringLiteral("SELECT \"key\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ?"
                                 " AND \"key\" <> ?")
                      + extra + QStringLiteral(" ORDER BY \"key\" LIMIT 1"),
                  values)
        .toInt();
}

} // namespace

QString StoredDay(const CalendarRow& row)
{
    // A date that parses is written back in the stored format; a text that does not is returned as
    // it stands, so lookups by day still have a value to match.
    return row.date.isValid() ? FormatStoredDate(row.date) : row.dateText;
}

std::optional<QString> MealNumberOf(qlonglong user, const QString& day, const CalendarRow& row)
{
    return MealNumberOfRow(user, day, row.category, row.name);
}

// Returns the first conflict for the item's kind, or nothing when the day can take it. Strength,
// cardio and appointment items match no branch, so a day can hold several of them.
std::optional<DayOccupant> OccupantOfDay(qlonglong user, const QString& day, const CalendarRow& item, qlonglong itemUser,
                                         const QString& itemDay, const QString& meal, int itemKey)
{
    const QString activity = item.activity.trimmed();
    const auto occupied = [](const char* reason) { return DayOccupant{QString::fromLatin1(reason), false, 0}; };
    if (activity == Activity::WeighIn) {
        // A WeighIn record blocks the day even when no calendar row stands for it.
        if (OtherRowOnDay(user, day, Activity::WeighIn, itemKey)
            || Exists(QStringLiteral("SELECT 1 FROM WeighIn WHERE user_id = ? AND \"Date\" = ? LIMIT 1"), {user, day}))
            return occupied("That day already has a weigh-in.");
    } else if (activity == Activity::Wellness) {
        // The day's ratings and medications go with the item; they never
        // join another day's.
        const auto hasLines = [](qlonglong owner, const QString& d) {
            return Exists(QStringLiteral("SELECT 1 FROM daily_wellness WHERE user_id = ? AND \"Date\" = ? LIMIT 1"), {owner, d})
                || Exists(QStringLiteral("SELECT 1 FROM daily_meds WHERE user_id = ? AND \"Date\" = ? LIMIT 1"), {owner, d});
        };
        // Detail lines conflict only when both days have some. A target day with ratings but no
        // wellness row still accepts an item whose own day has no ratings or medications.
        if (OtherRowOnDay(user, day, Activity::Wellness, itemKey) || (hasLines(user, day) && hasLines(itemUser, itemDay)))
            return occupied("That day already has a wellness record.");
    } else if (activity == Activity::Nutrition) {
        // Either the meal's number or an equal name counts as the same meal. This is the one
        // branch that hands back the key of the occupying row.
        if (const int key = RowOnDay(user, day, Activity::Nutrition, itemKey, QStringLiteral(" AND (trim(category) = ? OR Name = ?)"),
                                     {meal, item.name}))
            return DayOccupant{QStringLiteral("That day already has this meal."), true, key};
    } else if (activity == Activity::Journal) {
        if (OtherRowOnDay(user, day, Activity::Journal, itemKey)) return occupied("That day already has a journal entry.");
    }
    return std::nullopt;
}

MoveResult MoveCalendarItem(int key, const QDateTime& start, const QDateTime& end)
{
    MoveResult result;
    const auto user = CurrentUser();
    // A time of day the clock skips on the day summer time begins is an
    // invalid local date-time that still holds its date and time.
    if (!user || key < 1 || !start.date().isValid() || !start.time().isValid()) return result;
    const std::optional<CalendarRow> row = FetchCalendarRow(key);
    if (!row) return result;

    const QString oldDay = StoredDay(*row);
    const QString newDay = FormatStoredDate(start.date());
    // Without a valid end the item is stored with its end equal to its start.
    const QDateTime finish = end.date().isValid() && end.time().isValid() ? end : start;

    Transaction t(UserDb());
    // A change of times within the same day skips these checks, since the day gains no new item.
    // Both refusals return before anything is written.
    if (oldDay != newDay) {
        QString meal;
        if (row->activity.trimmed() == Activity::Nutrition) {
            // A row without its meal's number moves the foods that carry its
            // name, when they are of one meal.
            const std::optional<QString> number = MealNumberOf(*user, oldDay, *row);
            if (!number) {
                result.outcome = MoveResult::Refused;
                result.reason = QStringLiteral("The foods of this meal cannot be told apart from those of other meals, "
                                               "so it cannot be moved.");
                return result;
            }
            meal = *number;
        }
        if (const std::optional<DayOccupant> occupant = OccupantOfDay(*user, newDay, *row, *user, oldDay, meal, key)) {
            result.outcome = MoveResult::Refused;
            result.reason = occupant->reason;
            return result;
        }
    }
    // The row has a single day, taken from `start`; of `finish` only the time of day is stored.
    MoveCalendarRow(*user, key, newDay, FormatStoredTime(start.time()), FormatStoredTime(finish.time()));
    t.commit();
    // Moved is set only after the commit; the returns before the transaction leave the default
    // NoRow and an empty reason.
    result.outcome = MoveResult::Moved;
    return result;
}

} // namespace qv
