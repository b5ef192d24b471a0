// The workout types (`workout_categories`, program database): the named
// layouts of the strength grid, with the captions and show flags of twelve
// fields and the kinds of fields 9 to 12.
#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <QStringList>
#include <array>
#include <optional>

namespace qv {

// The distinct type names in ascending order (a Null name as "").
QStringList WorkoutTypeNames();
// The types with their keys, in name order.
QList<std::pair<QString, qint64>> WorkoutTypeKeys();

struct WorkoutType {
    QString category;
    std::array<QString, 12> captions;   // caption1 .. caption12
    std::array<bool, 12> shows{};       // show1 .. show12
    std::array<QString, 4> kinds;       // type9 .. type12
};

// The first row of that name (names compare without regard to letter case).
std::optional<WorkoutType> FetchWorkoutType(const QString& name);

// True when a type of that name exists, letter case ignored for every
// letter ("Übung" matches "übung").
bool WorkoutTypeExists(const QString& name);

// Adds a type with its name only; the other columns keep their defaults.
void AddWorkoutType(const QString& name);

// Stores the captions, flags and kinds of the type named `type.category`;
// false when no row has that name.
bool SaveWorkoutType(const WorkoutType& type);

// Deletes every row of that name.
void DeleteWorkoutType(const QString& name);

} // namespace qv
