// Writing a file whole or not at all. The bytes go into an unnamed file in
// the folder that holds the file (on a file system without unnamed files, a
// hidden named one from the start); once they are on the disk it gets a
// hidden name of this program's own (".<name>.qvpart-" and six letters,
// owner-only), is renamed over the file and the folder is synced, so a
// replacement reported done survives a power cut. A write that fails takes
// its piece away and leaves the older file as it was. Only a process killed
// between naming the piece and the rename (or, without unnamed files, while
// it writes) leaves the piece behind: RemoveUnfinishedWrites takes such
// pieces away at the next start.
#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <functional>

class QByteArray;

namespace qv {

// Writes `bytes` as the file `path` (a chain of links is written through to
// the file at its end), with `permissions` once the file has its name. A file
// whose owner may not write it (read-only) is not replaced. False, with the
// reason in words in `reason` (the system's own, as "No space left on
// device"), when the file could not be written.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                 QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

// Removes the pieces that writes by ReplaceFile left unfinished where the
// writer puts them: in `folder` and in its folders named in `subfolders`
// (where a link leads, for one that is a link to another place), and beside
// the file at the end of each link to a file found there, under that file's
// name: files of the pieces' own name and mode, and nothing else. Folders
// inside them, and what links to folders found there lead to, are never
// looked into. `stop`, asked now and then, ends the look early (a request to
// end the program). Only a run that alone writes there may call it: the
// program holding its instance lock. Returns how many were removed.
int RemoveUnfinishedWrites(const QString& folder, const QStringList& subfolders = {},
                           const std::function<bool()>& stop = {});

} // namespace qv
