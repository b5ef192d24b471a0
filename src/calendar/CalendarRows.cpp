#include "calendar/CalendarRows.h"

#include "core/Database.h"
#include "core/globals.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace qv {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

const QString RowColumns = QStringLiteral(
    "\"key\", \"Date\", activity, Name, category, starttime, endtime, comment, Complete");

bool ReadYesNo(const QVariant& v)
{
    if (v.isNull()) return false;
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && n != 0;
}

CalendarRow ReadRow(const QSqlQuery& q)
{
    CalendarRow r;
    r.key = q.value(0).toInt();
    r.dateText = q.value(1).toString();
    r.date = QDate::fromString(r.dateText.left(10), DateFormat);
    r.activity = q.value(2).toString();
    r.name = q.value(3).toString();
    r.category = q.value(4).toString();
    r.starttime = q.value(5).toString();
    r.endtime = q.value(6).toString();
    r.comment = q.value(7).toString();
    r.complete = ReadYesNo(q.value(8));
    return r;
}

} // namespace

std::optional<QTime> ParseTimeOfDay(const QString& text)
{
    static const QRegularExpression datePrefix(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]+"));
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})(?::(\\d{2}))?(?::(\\d{2}))?\\s*(?:([AaPp])\\.?[Mm]?\\.?)?$"));
    QString t = text.trimmed();
    t.remove(datePrefix);
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    const bool hasDesignator = m.capturedLength(4) > 0;
    if (!hasMinutes && !hasDesignator) return std::nullopt;   // a bare number is no time
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    if (hasDesignator) {
        if (hour > 12) return std::nullopt;
        const bool pm = m.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        if (hour == 12) hour = 0;
        if (pm) hour += 12;
    }
    const QTime time(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
    return time;
}

QString FormatStoredTime(const QTime& time)
{
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<int> CalendarKeysOfDay(const QString& day, const QString& activity)
{
    QList<int> keys;
    const auto user = CurrentUser();
    if (!user) return keys;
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

QList<CalendarRow> CalendarRowsAround(const QDate& day)
{
    QList<CalendarRow> rows;
    const auto user = CurrentUser();
    if (!user || !day.isValid()) return rows;
    const int month = day.month();
    const int before = month == 1 ? 12 : month - 1;
    const int after = month == 12 ? 1 : month + 1;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT ") + RowColumns
                           + QStringLiteral(" FROM calendar WHERE User_ID = ?"
                                            " AND CAST(strftime('%m', \"Date\") AS INTEGER) IN (?, ?, ?)"
                                            " ORDER BY \"Date\", \"key\""),
                       {*user, before, month, after});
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
    if (a == Activity::Appointment) return subject.startsWith(QLatin1String("Note")) ? 6 : 10;
    return 0;
}

bool IsShownRow(const CalendarRow& row)
{
    if (!row.date.isValid() || row.date.year() <= 1950) return false;
    const QString a = row.activity.trimmed();
    if (a == Activity::Strength) return ShowWorkouts;
    if (a == Activity::Exercise) return ShowCardio;
    if (a == Activity::Nutrition) return ShowNutrition;
    return a == Activity::Appointment || a == Activity::WeighIn || a == Activity::Journal || a == Activity::Wellness;
}

CalendarEvent CalendarEventFromRow(const CalendarRow& row)
{
    CalendarEvent e;
    e.id = row.key;
    const QTime start = ParseTimeOfDay(row.starttime).value_or(QTime(9, 0));
    const QTime end = ParseTimeOfDay(row.endtime).value_or(QTime(9, 30));
    e.start = QDateTime(row.date, start);
    e.end = QDateTime(row.date, end);
    e.subject = row.name.trimmed();
    if (row.activity.trimmed() == Activity::Appointment)
        e.subject += QStringLiteral(" - ") + row.comment.trimmed().left(100);
    e.body = row.activity.trimmed();
    e.label = CalendarLabel(row.activity, e.subject);
    if (row.complete) e.customIcons.append(DoneIconId);
    return e;
}

// --- moving an item ------------------------------------------------------------------

namespace {

bool Exists(const QString& sql, const QVariantList& values) { return Scalar(UserDb(), sql, values).isValid(); }

// The day of the row as its detail rows store it.
QString StoredDay(const CalendarRow& row)
{
    return row.date.isValid() ? row.date.toString(DateFormat) : row.dateText;
}

// Another row of the kind on the target day, besides the one moved.
bool OtherRowOnDay(qlonglong user, const QString& day, const QString& activity, int key,
                   const QString& extra = QString(), const QVariantList& extraValues = {})
{
    QVariantList values{user, day, activity, key};
    values += extraValues;
    return Exists(QStringLiteral("SELECT 1 FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ?"
                                 " AND \"key\" <> ?")
                      + extra + QStringLiteral(" LIMIT 1"),
                  values);
}

} // namespace

MoveResult MoveCalendarItem(int key, const QDateTime& start, const QDateTime& end)
{
    MoveResult result;
    const auto user = CurrentUser();
    if (!user || key < 1 || !start.isValid()) return result;
    const std::optional<CalendarRow> row = FetchCalendarRow(key);
    if (!row) return result;

    const QString oldDay = StoredDay(*row);
    const QString newDay = start.date().toString(DateFormat);
    const QString activity = row->activity.trimmed();
    const QDateTime finish = end.isValid() ? end : start;

    const auto refuse = [&result](const char* reason) {
        result.outcome = MoveResult::Refused;
        result.reason = QString::fromLatin1(reason);
        return result;
    };
    Transaction t(UserDb());
    if (oldDay != newDay) {
        if (activity == Activity::WeighIn) {
            if (OtherRowOnDay(*user, newDay, Activity::WeighIn, key)
                || Exists(QStringLiteral("SELECT 1 FROM WeighIn WHERE user_id = ? AND \"Date\" = ? LIMIT 1"), {*user, newDay}))
                return refuse("That day already has a weigh-in.");
        } else if (activity == Activity::Wellness) {
            const QString ratings = QStringLiteral("SELECT 1 FROM daily_wellness WHERE user_id = ? AND \"Date\" = ? LIMIT 1");
            if (OtherRowOnDay(*user, newDay, Activity::Wellness, key)
                || (Exists(ratings, {*user, newDay}) && Exists(ratings, {*user, oldDay})))
                return refuse("That day already has a wellness record.");
        } else if (activity == Activity::Nutrition) {
            QString meal = row->category.trimmed();
            if (meal.isEmpty()) meal = QStringLiteral("1");
            if (OtherRowOnDay(*user, newDay, Activity::Nutrition, key, QStringLiteral(" AND (trim(category) = ? OR Name = ?)"),
                              {meal, row->name}))
                return refuse("That day already has this meal.");
        } else if (activity == Activity::Journal) {
            if (OtherRowOnDay(*user, newDay, Activity::Journal, key)) return refuse("That day already has a journal entry.");
        }
    }
    MoveCalendarRow(*user, key, newDay, FormatStoredTime(start.time()), FormatStoredTime(finish.time()));
    t.commit();
    result.outcome = MoveResult::Moved;
    return result;
}

} // namespace qv
