/*
 * Finds journal entries among a user's calendar rows, by searched text, by day or by key. The
 * search converts each entry from RTF to plain text before comparing, so it runs here and not in
 * SQL. The two single lookups share EntryOf, which turns the first row into an entry.
 */
#include "calendar/JournalRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Shared.h"
#include "platform/Rtf.h"

#include <QSqlQuery>

namespace qv {

namespace {

// Steps the query itself, so it needs a freshly run one with the date first and the comment
// second.
std::optional<StoredJournalEntry> EntryOf(QSqlQuery& q)
{
    if (!q.next()) return std::nullopt;
    StoredJournalEntry e{q.value(0).toString(), std::nullopt};
    // A null comment leaves rtf unset, distinct from an empty text.
    if (!q.value(1).isNull()) e.rtf = q.value(1).toString();
    return e;
}

} // namespace

QList<JournalEntryFound> FindJournalEntries(const QString& text)
{
    QList<JournalEntryFound> found;
    const auto user = CurrentUser();
    // Empty text is contained in every string and would match all entries.
    if (!user || text.isEmpty()) return found;
    // The entries are RTF: their text is compared, never the formatting words.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"key\", \"Date\", comment FROM calendar WHERE User_ID = ? AND activity = ?"
                                      " ORDER BY \"Date\", \"key\""),
                       {*user, Activity::Journal});
    while (q.next()) {
        if (RtfToPlainText(q.value(2).toString()).contains(text, Qt::CaseInsensitive))
            found.append({q.value(0).toInt(), q.value(1).toString()});
    }
    return found;
}

std::optional<StoredJournalEntry> JournalEntryOfDay(qint64 user, const QString& day)
{
    // The lowest key wins if a day has several entries.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", comment FROM calendar WHERE User_ID = ? AND \"Date\" = ?"
                                      " AND activity = ? ORDER BY \"key\" LIMIT 1"),
                       {user, day, Activity::Journal});
    return EntryOf(q);
}

std::optional<StoredJournalEntry> JournalEntryOfKey(qint64 user, int key)
{
    // A key of another user or activity finds nothing.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", comment FROM calendar WHERE \"key\" = ? AND User_ID = ?"
                                      " AND activity = ?"),
                       {key, user, Activity::Journal});
    return EntryOf(q);
}

} // namespace qv
