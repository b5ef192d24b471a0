// The forms the account window posts and what it reads of the replies,
// without a window: the client list of a log-in reply and the fields of a
// workout shared with a client.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace qv {

struct WorkoutShare;

// The client names of the log-in reply's element "clients": the text cut at
// each "~"; two "~" in a row give an empty name, a "~" at the very end none.
QStringList ClientNames(QString text);

// The share of a workout with a client, in order: Category, WorkoutName,
// Count (the lines), one field per cell of rows 1 to the count and columns 2
// to the column count, named "<row>_<header with each blank as _>", then
// Username and Client. No password.
QList<std::pair<QString, QString>> ClientShareFields(const WorkoutShare& workout, const QString& userName,
                                                     const QString& client);

} // namespace qv
