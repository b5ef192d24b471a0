#include "core/CalendarWriter.h"

#include "core/Database.h"
#include "core/RowWriter.h"
#include "core/TimeText.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace qv {

namespace {

// The columns that hold a value, in the table's order. Column names come from
// here only; every value is bound.
Columns ColumnsOf(const CalendarValues& v)
{
    Columns c;
    const auto put = [&c](const char* column, const auto& field) {
        if (field) c.append({QLatin1String(column), QVariant::fromValue(*field)});
    };
    put("Date", v.date);
    put("activity", v.activity);
    put("Name", v.name);
    put("category", v.category);
    put("starttime", v.startTime);
    put("endtime", v.endTime);
    put("rating", v.rating);
    if (v.intensity) c.append({QLatin1String("intensity"), *v.intensity});
    put("cals_burned", v.calsBurned);
    if (v.complete) c.append({QLatin1String("Complete"), *v.complete ? 1 : 0});
    put("comment", v.comment);
    if (v.sendToDevice) c.append({QLatin1String("sendtodevice"), *v.sendToDevice ? 1 : 0});
    put("icon_id", v.iconId);
    put("duration", v.duration);
    put("Image", v.image);
    return c;
}

enum class Signal { Added, Changed, Removed };

// Emits the signal for the key once the change in progress has landed.
void Announce(Signal signal, int key)
{
    AfterCommit(UserDb(), [signal, key] {
        CalendarRowNotifier* n = CalendarRowNotifier::instance();
        switch (signal) {
        case Signal::Added: emit n->rowAdded(key); break;
        case Signal::Changed: emit n->rowChanged(key); break;
        case Signal::Removed: emit n->rowRemoved(key); break;
        }
    });
}

// The stored day, kind and category of the user's row; nothing when none.
struct StoredRow {
    QString day;
    QString activity;
    QString category;
    QString name;
};

std::optional<StoredRow> FetchStored(qint64 user, int key)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", activity, category, Name FROM calendar WHERE \"key\" = ? AND User_ID = ?"),
                       {key, user});
    if (!q.next()) return std::nullopt;
    const QString stored = q.value(0).toString();
    const QDate date = ParseStoredDate(stored);
    return StoredRow{date.isValid() ? FormatStoredDate(date) : stored,
                     q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

// The detail rows that hang on a calendar row, by its kind: on the row's key,
// or on the user and the row's day (a meal's on its meal number too). Notes
// and journal entries have none.
struct DetailRows {
    QString whereClause;   // selects the rows, after the table's name
    QVariantList values;
    QList<QLatin1String> tables;
};

} // namespace

std::optional<QString> MealNumberOfRow(qint64 user, const QString& day, const QString& category, const QString& name)
{
    if (!category.trimmed().isEmpty()) return category.trimmed();
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT DISTINCT meal_id FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ?"
                                      " AND meal_name = ? AND meal_id IS NOT NULL"),
                       {user, day, name.trimmed()});
    QStringList numbers;
    while (q.next()) numbers << q.value(0).toString();
    if (numbers.size() > 1) return std::nullopt;
    if (!numbers.isEmpty()) return numbers.first();
    // Meal 1, unless another of the day's rows holds it by its number.
    const bool claimed = Scalar(UserDb(), QStringLiteral("SELECT 1 FROM calendar WHERE User_ID = ? AND \"Date\" = ? "
                                                         "AND activity = 'Nutrition' AND trim(category) = '1' LIMIT 1"),
                                {user, day})
                             .isValid();
    if (claimed) return std::nullopt;
    return QStringLiteral("1");
}

namespace {

DetailRows DetailRowsOf(qint64 user, int key, const StoredRow& row)
{
    const auto onDay = [&](std::initializer_list<const char*> tables) {
        DetailRows d{QStringLiteral(" WHERE user_id = ? AND \"Date\" = ?"), {user, row.day}, {}};
        for (const char* t : tables) d.tables.append(QLatin1String(t));
        return d;
    };
    if (row.activity == Activity::Journal || row.activity == Activity::Appointment) return {};
    if (row.activity == Activity::WeighIn) return onDay({"WeighIn"});
    if (row.activity == Activity::Wellness) return onDay({"daily_meds", "daily_wellness"});
    if (row.activity == Activity::Nutrition) {
        // Never another meal's foods: a row whose foods cannot be told apart
        // takes none.
        const std::optional<QString> meal = MealNumberOfRow(user, row.day, row.category, row.name);
        if (!meal) return {};
        DetailRows d = onDay({"daily_nutrition"});
        d.whereClause += QStringLiteral(" AND meal_id = ?");
        d.values.append(*meal);
        return d;
    }
    // Workouts and cardio entries keep their rows by key.
    return {QStringLiteral(" WHERE \"key\" = ? AND User_ID = ?"),
            {key, user},
            {QLatin1String("Daily_Weights"), QLatin1String("daily_exercise"), QLatin1String("daily_templates"),
             QLatin1String("daily_hrm")}};
}

void UpdateRow(qint64 user, int key, const Columns& columns)
{
    UpdateRows(UserDb(), QStringLiteral("calendar"), columns, {{QStringLiteral("key"), key}, {QStringLiteral("User_ID"), user}});
}

} // namespace

CalendarRowNotifier* CalendarRowNotifier::instance()
{
    static QPointer<CalendarRowNotifier> notifier;
    if (!notifier) {
        notifier = new CalendarRowNotifier;
        notifier->setParent(QCoreApplication::instance());   // goes with the application
    }
    return notifier;
}

int AddCalendarRow(qint64 user, const CalendarValues& values)
{
    // One statement, kept prepared: a loop of rows (an import, a plan laid
    // over a year) prepares it once for each set of columns. The signal goes
    // when the change this row is part of lands.
    Columns columns{{QStringLiteral("User_ID"), user}};
    columns += ColumnsOf(values);
    const int key = int(InsertRow(UserDb(), QStringLiteral("calendar"), columns));
    if (key < 1) throw Failure(Failure::DatabaseError, QStringLiteral("The new calendar row has no key."));
    Announce(Signal::Added, key);
    return key;
}

bool ChangeCalendarRow(qint64 user, int key, const CalendarValues& values)
{
    Transaction t(UserDb());
    if (!FetchStored(user, key)) return false;
    const Columns columns = ColumnsOf(values);
    if (!columns.isEmpty()) {
        UpdateRow(user, key, columns);
        Announce(Signal::Changed, key);
    }
    t.commit();
    return true;
}

bool RemoveCalendarRow(qint64 user, int key, RemoveOptions options)
{
    Transaction t(UserDb());
    const std::optional<StoredRow> row = FetchStored(user, key);
    if (!row) return false;
    DetailRows details = options.keepDetailRows ? DetailRows{} : DetailRowsOf(user, key, *row);
    if (options.keepDayRatings) details.tables.removeAll(QLatin1String("daily_wellness"));
    for (const QLatin1String& table : details.tables)
        Exec(UserDb(), QStringLiteral("DELETE FROM ") + table + details.whereClause, details.values);
    Exec(UserDb(), QStringLiteral("DELETE FROM calendar WHERE \"key\" = ? AND User_ID = ?"), {key, user});
    Announce(Signal::Removed, key);
    t.commit();
    return true;
}

bool MoveCalendarRow(qint64 user, int key, const QString& day, const QString& startTime, const QString& endTime)
{
    Transaction t(UserDb());
    const std::optional<StoredRow> row = FetchStored(user, key);
    if (!row) return false;
    if (row->day != day) {
        const DetailRows details = DetailRowsOf(user, key, *row);
        QVariantList values{day};
        values += details.values;
        for (const QLatin1String& table : details.tables)
            Exec(UserDb(), QStringLiteral("UPDATE ") + table + QStringLiteral(" SET \"Date\" = ?") + details.whereClause,
                 values);
    }
    UpdateRow(user, key, ColumnsOf(CalendarValues{.date = day, .startTime = startTime, .endTime = endTime}));
    Announce(Signal::Changed, key);
    t.commit();
    return true;
}

} // namespace qv
