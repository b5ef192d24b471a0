// The File menu's two actions on the database files as a whole.
#pragma once

#include <QString>

namespace qv {

// Backup Database: copies both open databases into a folder the person picks
// (never the program folder or the data folder themselves), each as a
// consistent copy written under a temporary name and then renamed into place.
// The program goes on with its databases as they were. Writes BackupDir.
void BackupDatabase();

// Locate Database: first writes what the logs of the open databases hold into
// the two files, so that a copy of them made while its message shows holds
// everything saved; then asks for qv7.mdb in the folder that holds the copies
// (a file-open dialog), records that folder as the data folder (qv.ini
// Program/Path), closes the databases and ends the program, so the next start
// opens them there. A folder without both files of this program, or with a
// file that cannot be used, is refused with a message saying why, and nothing
// changes.
void LocateDatabase();

// Writes consistent copies of both open databases as qv7.mdb and qvu7.mdb
// into `folder`, replacing files of those names. Throws Failure; a copy that
// fails replaces no file.
void CopyDatabasesTo(const QString& folder);

} // namespace qv
