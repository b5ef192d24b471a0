/*
 * Reads one user's logged day from the user database into the structures the sync sends.
 * ReadDayLog queries the calendar first, then fetches the detail rows of strength and exercise
 * events by the calendar key, and last reads the day's foods. The sent columns are taken from the
 * table's own column order at run time, so the same list must build the SELECT and name the values
 * read from it.
 */
#include "online/DaySyncRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RowWriter.h"

namespace qv {

namespace {

// Table names are compared without regard to case. A table not named here starts at 2, so one with
// another layout needs its own case.
int FirstSentColumn(const QString& table)
{
    return table.compare(QLatin1String("Daily_Weights"), Qt::CaseInsensitive) == 0 ? 4 : 2;
}

QString SelectList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns) quoted << QuoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

DayRow RowOf(const QSqlQuery& q, const QStringList& columns)
{
    DayRow row;
    // Names and values are paired by position alone: the query must select exactly this list in
    // this order.
    for (int i = 0; i < columns.size(); ++i) row.append({columns[i], q.value(i)});
    return row;
}

QList<DayRow> DetailRows(const QString& table, const QString& order, qint64 user, const QVariant& key)
{
    const QStringList columns = SentColumns(table);
    // Table, columns and `order` become part of the SQL text, so `order` has to be a constant of
    // the code; only the key and the user are bound.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT %1 FROM %2 WHERE \"key\" = ? AND User_ID = ? ORDER BY %3")
                           .arg(SelectList(columns), QuoteIdentifier(table), order),
                       {key, user});
    QList<DayRow> rows;
    while (q.next()) rows.append(RowOf(q, columns));
    return rows;
}

} // namespace

bool DayHasAnythingToSync(qint64 user, const QString& day)
{
    // The SELECT yields one row or none, so the validity of the scalar is the answer, not its
    // value.
    return Scalar(UserDb(),
                  QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM calendar WHERE User_ID = ? AND \"Date\" = ?) "
                                 "OR EXISTS (SELECT 1 FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ?)"),
                  {user, day, user, day})
        .isValid();
}

QStringList SentColumns(const QString& table)
{
    QStringList columns = TableColumns(UserDb(), table).mid(FirstSentColumn(table));
    const QString ownKey = table + QStringLiteral("_id");
    if (!columns.isEmpty() && columns.last().compare(ownKey, Qt::CaseInsensitive) == 0) columns.removeLast();
    return columns;
}

SyncDayLog ReadDayLog(qint64 user, const QString& day)
{
    SyncDayLog log;
    log.date = day;
    // A row whose activity is Null is left out too, as NOT IN gives Null for it.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", Name, activity, intensity, starttime, endtime, Complete, "
                                      "\"key\", \"Image\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? "
                                      "AND lower(activity) NOT IN ('wellness', 'journal') ORDER BY \"key\""),
                       {user, day});
    while (q.next()) {
        DayEvent e;
        e.date = q.value(0);
        e.name = q.value(1);
        e.activity = q.value(2).toString();
        e.intensity = q.value(3);
        e.startTime = q.value(4);
        e.endTime = q.value(5);
        e.complete = YesNoValue(q.value(6));
        e.image = q.value(8);
        // Other activities keep `details` empty.
        if (e.activity == Activity::Strength)
            e.details = DetailRows(QStringLiteral("Daily_Weights"), QStringLiteral("WORDER, rowid"), user, q.value(7));
        else if (e.activity == Activity::Exercise)
            e.details = DetailRows(QStringLiteral("daily_exercise"), QStringLiteral("rowid"), user, q.value(7));
        log.events.append(e);
    }

    const QStringList columns = SentColumns(QStringLiteral("daily_nutrition"));
    QSqlQuery foods = Exec(UserDb(),
                           QStringLiteral("SELECT %1 FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? ORDER BY auto_id")
                               .arg(SelectList(columns)),
                           {user, day});
    while (foods.next()) {
        DayRow food;
        for (int i = 0; i < columns.size(); ++i) {
            QVariant value = foods.value(i);
            // The column keeps its name meal_id but carries the meal's name; a Null or empty id
            // passes through as it is.
            if (columns[i].compare(QLatin1String("meal_id"), Qt::CaseInsensitive) == 0 && !value.isNull() &&
                !value.toString().isEmpty()) {
                value = Scalar(UserDb(), QStringLiteral("SELECT meal FROM user_meals WHERE meal_id = ?"), {value});
                if (!value.isValid()) continue;   // the meal is gone: no element
            }
            food.append({columns[i], value});
        }
        log.foods.append(food);
    }
    return log;
}

} // namespace qv
