// The statements of the progress window's Watches / Tests and Wellness pages:
// the names of the user's tracked values and wellness items, and the range's
// rows, each read at once. Days are "YYYY-MM-DD"; every value is bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv::summary {

// The distinct names of the user's tracked values (daily_watches) of all
// dates, each spelling of its own, ordered by name.
QStringList WatchNames(qint64 user);

// A tracked value of a day.
struct WatchRow {
    QString day;
    QString watch;
    QString value;
};
// The user's tracked values from `first` to `last`, by day, then as stored.
QList<WatchRow> WatchRows(qint64 user, const QString& first, const QString& last);

// The distinct names of the user's wellness lines (daily_meds) of all dates,
// each spelling of its own, ordered by name.
QStringList MedNames(qint64 user);

// A wellness line of a day.
struct MedRow {
    QString day;
    QString med;
    QString time;
    QVariant amount;
    QVariant amount2;
    QString measure;
};
// The user's wellness lines from `first` to `last`, by day, then by time of
// day (a text that is no time after the others), then as stored.
QList<MedRow> MedRows(qint64 user, const QString& first, const QString& last);

} // namespace qv::summary

// Rows of texts and values move in memory as a whole.
Q_DECLARE_TYPEINFO(qv::summary::WatchRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::summary::MedRow, Q_RELOCATABLE_TYPE);
