// Every statement the journal and its search run on the user's journal rows
// (`calendar` rows of the activity "Journal"), tested without their windows.
// Journal rows are written through the core calendar writer.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

struct JournalEntryFound {
    int key = 0;
    QString date;   // as stored
};

// The current user's journal entries whose text contains `text`, in date order.
QList<JournalEntryFound> FindJournalEntries(const QString& text);

// A journal row as stored: its day and its RTF text (none when the column is
// empty).
struct StoredJournalEntry {
    QString date;
    std::optional<QString> rtf;
};
// The user's first journal entry of the day.
std::optional<StoredJournalEntry> JournalEntryOfDay(qint64 user, const QString& day);
// The user's journal entry of that calendar key.
std::optional<StoredJournalEntry> JournalEntryOfKey(qint64 user, int key);

} // namespace qv
