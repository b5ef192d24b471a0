/*
 * Loads and stores the heart-rate data of one logged entry with bound SQL statements on the user
 * database. The fetch functions run one query apiece and give nothing back when no row matches,
 * turning stored values into text or numbers on the way out. SaveHeartRate confirms the entry with
 * the same calendar query as FetchHeartRateEntry, then replaces the samples and updates the
 * summary in one transaction. Reading and writing the summary share one array of column names, so
 * an index means the same column in both directions.
 */
#include "heartrate/HeartRateRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Numbers.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace qv {

namespace {

// The heart-rate columns of `daily_exercise`, in the order of the grid's rows.
const char* const SummaryColumns[SummaryRowCount] = {"targetHR", "avghr",  "maxhr",  "zone1",
                                                     "zone2",    "zone3",  "zone4",  "zone5",
                                                     "\"1MinRecovery\"", "\"2MinRecovery\"", "\"5MinRecovery\""};

// Rows whose value is a number (average, maximum, recovery rates).
bool IsNumberRow(int index) { return index == 1 || index == 2 || index >= 8; }

// The user's calendar row of a key, when it is a strength workout or a cardio
// entry: the only rows heart-rate data belongs to.
const QString EntryQuery = QStringLiteral("SELECT \"Date\", Name FROM calendar WHERE User_ID = ? AND \"key\" = ? "
                                          "AND activity IN (?, ?)");
// The order follows the placeholders of EntryQuery: user, key, then the two activity kinds of its
// IN list.
QVariantList EntryValues(qint64 user, qint64 key) { return {user, key, Activity::Strength, Activity::Exercise}; }

QString SummaryColumnList()
{
    QStringList names;
    // The names go in as they stand: those that begin with a digit already carry their SQL quotes
    // in the array.
    for (const char* c : SummaryColumns) names << QLatin1String(c);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::optional<HeartRateEntryRow> FetchHeartRateEntry(qint64 user, qint64 key)
{
    QSqlQuery q = Exec(UserDb(), EntryQuery, EntryValues(user, key));
    if (!q.next()) return std::nullopt;
    return HeartRateEntryRow{q.value(0).toString(), q.value(1).toString()};
}

std::optional<UserHeartRate> FetchUserHeartRate(qint64 user)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Z1Lower, Z1Upper, Z2Lower, Z2Upper, Z3Lower, Z3Upper, Z4Lower, Z4Upper, "
                                      "Z5Lower, Z5Upper, trainingLower, trainingUpper FROM user_hrm WHERE User_ID = ? "
                                      "ORDER BY user_hrm_id LIMIT 1"),
                       {user});
    if (!q.next()) return std::nullopt;
    // The columns alternate lower and upper bound, so zone z sits at 2z and 2z + 1: the third zone
    // (z = 2) reads columns 4 and 5. The training range follows at 10 and 11, which ties these
    // indexes to the order of the SELECT.
    const auto number = [&](int i) { return LeadingNumberOrZero(StoredValueText(q.value(i))); };
    UserHeartRate h;
    for (int z = 0; z < 5; ++z) {
        h.zones.lower[z] = number(2 * z);
        h.zones.upper[z] = number(2 * z + 1);
    }
    h.trainingLower = number(10);
    h.trainingUpper = number(11);
    return h;
}

std::optional<HeartRateSummary> FetchHeartRateSummary(qint64 user, qint64 key)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT %1 FROM daily_exercise WHERE User_ID = ? AND \"key\" = ? LIMIT 1")
                           .arg(SummaryColumnList()),
                       {user, key});
    if (!q.next()) return std::nullopt;
    HeartRateSummary s;
    for (int i = 0; i < SummaryRowCount; ++i) {
        const QString text = StoredValueText(q.value(i));
        // Column i of the query is element i of the summary, because the SELECT was built from the
        // same array that IsNumberRow's indexes count in.
        s[i] = IsNumberRow(i) ? PlainNumber(LeadingNumberOrZero(text)) : text;
    }
    return s;
}

std::optional<StoredSamples> FetchStoredSamples(qint64 user, qint64 key)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Length_Interval, hrm, durations FROM daily_hrm WHERE user_id = ? "
                                      "AND \"key\" = ? ORDER BY daily_hrm_id LIMIT 1"),
                       {user, key});
    if (!q.next()) return std::nullopt;
    return StoredSamples{StoredValueText(q.value(0)), StoredValueText(q.value(1)), StoredValueText(q.value(2))};
}

bool SaveHeartRate(qint64 user, qint64 key, const HeartRateData& data)
{
    // Kept prepared: a person saves often, and the samples' row is large.
    static const QString DeleteSamples = QStringLiteral("DELETE FROM daily_hrm WHERE user_id = ? AND \"key\" = ?");
    static const QString InsertSamples =
        QStringLiteral("INSERT INTO daily_hrm (user_id, \"Date\", Length_Interval, exercise, \"key\", hrm, durations) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Built once, on the first call, from the column array. Its placeholders come in array order,
    // and the values bound below have to follow that order.
    static const QString UpdateSummary = [] {
        QStringList sets;
        for (const char* column : SummaryColumns) sets << QLatin1String(column) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE daily_exercise SET %1 WHERE User_ID = ? AND \"key\" = ?")
            .arg(sets.join(QStringLiteral(", ")));
    }();

    // A Failure thrown by a statement below leaves the function before commit(), so the delete is
    // not committed without the insert that belongs to it.
    Transaction t(UserDb());
    QSqlQuery& entry = KeptStatement(UserDb(), EntryQuery).run(EntryValues(user, key));
    if (!entry.next()) {
        // The kept statement outlives this call, so its open result is ended on this way out too.
        entry.finish();
        return false;
    }
    // Copied out before finish(), which discards the row they are read from.
    const QVariant date = entry.value(0);
    const QVariant name = entry.value(1);
    entry.finish();
    // The old rows go first, so that one row is left for the user and key however many there were.
    KeptStatement(UserDb(), DeleteSamples).run({user, key});
    KeptStatement(UserDb(), InsertSamples)
        .run({user, date.toString(), data.interval, name.toString(), key, data.hrm, data.durations});
    QVariantList values;
    values.reserve(SummaryRowCount + 2);
    for (int i = 0; i < SummaryRowCount; ++i) {
        const QString& cell = data.summary[i];
        if (IsNumberRow(i)) values << LeadingNumberOrZero(cell);
        else if (i == 0) values << cell.trimmed();
        else values << cell;
    }
    // User and key come last, for the two placeholders of the WHERE clause after the eleven of the
    // SET list.
    values << user << key;
    // For an entry without a `daily_exercise` row this matches nothing and changes nothing; the
    // samples are still committed and the save counts as done.
    KeptStatement(UserDb(), UpdateSummary).run(values);
    t.commit();
    return true;
}


QList<SyncUser> ListSyncUsers()
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Name, User_ID FROM User_Info ORDER BY Name"));
    QList<SyncUser> users;
    while (q.next()) users.append({q.value(0).toString(), q.value(1).toLongLong()});
    return users;
}

} // namespace qv
