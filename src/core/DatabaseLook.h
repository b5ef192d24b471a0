// Looking at a database file from outside (a folder the person locates) and
// making the two files whole for a copy.
#pragma once

#include "core/Database.h"

#include <QString>

namespace qv {

// What ProbeDatabaseFile finds, with the reason a file cannot be used in
// words, as a sentence's end, where there is one worth naming: a file this
// account may not read ("Permission denied."), one that is no SQLite file
// ("it is not a Quorvane database."), an Access file of the previous version,
// one written by a newer version (its version and the program's), a damaged
// one ("the file is damaged."). Empty for this program's database, a missing
// file, and any other database (an empty one, another program's, the other
// kind). Nothing is created or changed.
struct DbFileLook {
    DbFileState state = DbFileState::Other;
    QString problem;
};
DbFileLook LookAtDatabaseFile(const QString& path, DbKind kind);

// Writes what the write-ahead logs of both open databases hold into the
// database files themselves and empties the logs, so that a copy of the two
// files alone holds everything saved. Throws Failure naming the file.
void CheckpointDatabases();

} // namespace qv
