// The muscle groups of each workout type (`groups`, program database).
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// The groups of one workout type in group order, trimmed (a Null group as "").
QStringList GroupsOfType(const QString& category);

// The distinct groups of every type as stored, Null left out.
QStringList AllGroupNames();

// True when the type has a group of that name, letter case ignored for every
// letter ("Übung" matches "übung").
bool GroupExists(const QString& category, const QString& group);

void AddGroup(const QString& category, const QString& group);

// True when any strength exercise, of any type, names the group.
bool GroupInUse(const QString& group);

// Deletes the group from every type.
void DeleteGroup(const QString& group);

} // namespace qv
