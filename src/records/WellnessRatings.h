// The nine wellness ratings of a user and day, as the wellness window and the
// calendar's day panel both show and store them.
//
// `user_wellness` holds one row per user: the names of ratings 0 to 8 at
// fields 1 to 9. `daily_wellness` holds at most one row per user and day:
// the ratings 0 to 8 at fields 2 to 10. Both are read and written by
// position. A day gets its ratings row at the first change of one of its
// ratings, holding all nine values shown; later changes set one rating.
#pragma once

#include "platform/Failure.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv {

// The names a user has before any are stored: "Mood", "Fatigue", "Stress",
// "Focus", "Sleep Quality", "Health" and three empty names.
QStringList DefaultWellnessNames();

// The user's nine rating names (trimmed), nothing when the user has no row.
std::optional<QStringList> ReadWellnessNames(const QString& userId);
void AddWellnessNames(const QString& userId, const QStringList& names);
// Stores rating name `index` (trimmed); a user without a row gets one.
void SaveWellnessName(const QString& userId, int index, const QString& name);

// The names to show: the user's row, or, when the user has none, the names
// shown now, which become the user's row. A row that cannot be stored (a full
// disk) goes into `notStored` when given, the names shown all the same; else
// it is thrown.
QStringList LoadWellnessNames(const QString& userId, const QStringList& shown,
                              std::optional<Failure>* notStored = nullptr);

// The day's nine ratings (an invalid QVariant where none is stored); nothing
// when the day has no row.
std::optional<QList<QVariant>> ReadWellnessDay(const QString& userId, const QDate& day);

// What each of the nine sliders shows for a day: 5 each for a day without a
// row, the stored rating otherwise; nothing for an empty rating (the slider
// keeps its value). The slider clamps a stored value outside 1 to 10.
std::array<std::optional<int>, 9> WellnessSliderValues(const QString& userId, const QDate& day);

// Stores rating `index`; a day without a row gets all nine `values`.
void SaveWellnessRating(const QString& userId, const QDate& day, int index, const std::array<int, 9>& values);

} // namespace qv
