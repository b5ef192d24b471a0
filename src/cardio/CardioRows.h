// Every statement the cardio window runs: a logged cardio entry (its
// `calendar` row through the core writer, its `daily_exercise` row and its
// extra fields in `daily_templates`, all under the calendar row's key), the
// library rows it reads and refreshes (`exercises`, `exercise_templates`,
// `DefaultUnits`, `exercise_categories`, `lists`, `units`), the user's burn
// rates and weigh-ins, and the totals it shows.
//
// Entries are read and written by the user's id and the entry's key. Every
// change runs in one Transaction and throws Failure on an error, leaving the
// databases as they were.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "records/CardioLists.h"

namespace qv {

// An entry as the window holds it, every value already read from its box.
struct CardioEntry {
    QString name;            // cut to 254 characters, trimmed
    QString startTime;       // "07:30 PM", or "07:30" without AM/PM
    QString endTime;
    QString rating;
    double intensity = 0;    // the level's number
    double calories = 0;
    bool complete = false;
    QString comment;         // trimmed
    double distance = 0;
    QString distanceUnit;
    double plannedDistance = 0;
    QString duration;        // "hh:mm:ss", unfilled places as "0"
    QString plannedDuration;
    QString pace;
    QString speedUnit;
    QString plannedPace;
    QString phase;           // cut to 50
    QString equipment;       // cut to 50
    QString route;           // cut to 100
};

// One extra field as stored: `formula` holds a formula ("=..."), a totals
// keyword or a units text.
struct ExtraField {
    QString name;
    QString value;
    QString formula;
};

// Adds the entry on `day` ("YYYY-MM-DD"): its calendar row, detail row and
// extra fields in one transaction. Returns the new key.
int AddCardioEntry(qint64 user, const QString& day, const CardioEntry& entry, const QList<ExtraField>& fields);

// What saving an open entry came to.
enum class OpenEntrySave { Saved, DetailAdded, EntryGone };

// Rewrites the user's entry `key` in place, on its own date: the calendar row
// (the category becomes "Cardio" when blank), the detail row (added when
// missing) and the extra fields. Nothing is written when the user has no
// calendar row of that key (EntryGone).
OpenEntrySave SaveOpenCardioEntry(qint64 user, int key, const CardioEntry& entry, const QList<ExtraField>& fields);

// Deletes the user's entry `key`: its calendar row, detail row, extra fields
// and heart-rate samples, in one transaction.
void DeleteCardioEntry(qint64 user, int key);

// The library's row of the exercise: added (with `category`, `comments`) when
// the name is new; its last values refreshed either way.
struct LastValues {
    QString instruction;
    double distance = 0;
    QString distanceUnit;
    QString time;   // the time box as shown, "_" kept
};
void SaveLibraryExercise(const QString& name, const QString& category, const LastValues& last);
// The keys of the library rows of that name (as SameName compares names), by
// key; removes them.
QVariantList LibraryRowsOf(const QString& name);
void DeleteLibraryExercise(const QString& name);

// The distinct non-blank routes, trimmed, of every user's entries of the
// exercise.
QStringList RoutesOfExercise(const QString& name);

// The user's cardio entries of a day: the trimmed name and the key, by name.
struct DayEntry {
    QString name;
    int key = 0;
};
QList<DayEntry> CardioEntriesOfDay(qint64 user, const QString& day);

// A logged entry as stored: the calendar part and, when present, the detail
// part (column name to value).
struct StoredCardioEntry {
    QString day;
    QString name;
    QVariant startTime, endTime, rating, intensity, calories, complete, comment;
    bool hasDetail = false;
    QVariant distance, distanceUnit, plannedDistance, duration, plannedDuration, pace, speedUnit, plannedPace,
        phase, equipment, route;
};
// The user's cardio entry `key`; none when the user has no calendar row of
// that key and activity 'Exercise'.
std::optional<StoredCardioEntry> ReadCardioEntry(qint64 user, int key);

// Template lines of an exercise (names compare as SameName compares them).
struct TemplateLine {
    QString fieldName;
    QString value;
    QString formula;   // "" when none
    QString units;
};
QList<TemplateLine> TemplateLines(const QString& exercise);
// The stored extra fields of the user's entry, in their order.
QList<ExtraField> SavedFields(qint64 user, int key);
// The value list of a field (its name compared as SameName compares names):
// its non-null items in stored order.
QStringList ValueList(const QString& fieldName);

// A distance and a time, added up.
struct DistanceTime {
    double distance = 0;
    qint64 seconds = 0;
};
// The user's entries in which any extra field holds `value`: their distances
// in the distance unit of `speedUnit` and their durations (an entry counts
// once per field holding the value).
DistanceTime ValueTotals(qint64 user, const QString& value, const QString& speedUnit);
// The user's entries that used the equipment item, their distances in
// `distanceUnit`.
double EquipmentDistance(qint64 user, const QString& equipment, const QString& distanceUnit);
// The user's completed entries of the exercise in the day, week (Sunday to
// Saturday), month and year of `day`, distances in the distance unit of
// `speedUnit`.
std::array<DistanceTime, 4> CardioSummary(qint64 user, const QString& exercise, const QDate& day,
                                          const QString& speedUnit);

} // namespace qv

namespace qv {

// --- the exercise categories ---------------------------------------------------------
// The categories as stored, in order (every row, an empty name too).
QStringList StoredCardioCategories();
// True when a category of that name exists (as SameName compares names).
bool CardioCategoryExists(const QString& name);
// Adds the category exactly as typed.
void AddCardioCategory(const QString& name);
// True when an exercise of the library is filed under the category (its name
// in any letter case).
bool CardioCategoryInUse(const QString& name);
void DeleteCardioCategory(const QString& name);

} // namespace qv

namespace qv {

// --- the route picture ---------------------------------------------------------------
// The `map` of the user's entry `key`, trimmed; none when the entry has no
// detail row.
std::optional<QString> RouteMapName(qint64 user, int key);
// Sets it; false when the entry has no detail row.
bool SetRouteMapName(qint64 user, int key, const QString& name);

} // namespace qv
