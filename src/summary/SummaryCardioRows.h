// The statements of the progress window's Cardio page: the user's cardio
// exercise names and the cardio entries of a range, one query each. Every
// value is bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv::summary {

// One logged cardio entry as the Cardio page reads it: the stored values as
// they are (Null stays Null), the day as "YYYY-MM-DD".
struct CardioEntryValues {
    QString day;
    QString name;
    QVariant distance;
    QString distanceUnit;
    QString duration;
    QVariant intensity;
    QVariant calories;
    QVariant avgHr;
    QVariant maxHr;
    std::array<QVariant, 5> zones;
};

} // namespace qv::summary
// Moved in memory as a whole when a list grows (its members all are).
Q_DECLARE_TYPEINFO(qv::summary::CardioEntryValues, Q_RELOCATABLE_TYPE);
namespace qv::summary {

// The distinct names of every cardio entry the user logged, whatever its
// date, in name order (letter case ignored, as names are compared); blank
// names are left out.
QStringList CardioExerciseNames(qint64 user);

// The user's cardio entries from `first` to `last`, both included, by day
// then entry; only those named `name` (letter case ignored) when one is given.
QList<CardioEntryValues> CardioEntries(qint64 user, const QString& first, const QString& last,
                                       const std::optional<QString>& name = std::nullopt);

} // namespace qv::summary
