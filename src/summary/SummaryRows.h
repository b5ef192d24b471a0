// Every statement of the progress window: the rows each page reads over the
// chosen range, one query per source, grouped by day where a page needs days.
// Days are "YYYY-MM-DD" texts; every value is bound.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv::summary {

// One weigh-in as the Summary page takes it (Null values read 0).
struct WeighInValues {
    QString day;
    double bmr = 0;
    double weight = 0;
    double bodyFat = 0;
};

// What the Summary page reads for a range.
struct SummarySources {
    QString unit = QStringLiteral("lbs");   // the profile's body unit, "lbs" or "kg"
    double goalWeight = 0;
    double goalBodyFat = 0;
    // In date order: the user's last weigh-in before the range (else, after
    // those of the range, the user's latest of all) and those of the range.
    QList<WeighInValues> weighIns;
    QMap<QString, double> burnedByDay;      // days with a calendar row: the sum of cals_burned
    QHash<QString, double> eatenByDay;      // the sum of the day's food calories
};

SummarySources ReadSummarySources(qint64 user, const QString& first, const QString& last);

// A journal row of the range.
struct JournalEntry {
    qint64 key = 0;
    QString day;
};

// The user's journal rows from `first` to `last`, both included, by day then key.
QList<JournalEntry> JournalEntries(qint64 user, const QString& first, const QString& last);

// The comment of the user's journal row `key`; nothing when the row is gone or
// its comment is Null.
std::optional<QString> JournalComment(qint64 user, qint64 key);

} // namespace qv::summary
