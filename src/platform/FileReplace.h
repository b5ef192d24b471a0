// Writing a file whole or not at all. The bytes go into a piece beside the
// file, hidden and of a name of this program's own (".<name>.qvpart-XXXXXX"),
// which is renamed over the file once it is whole and on the disk; a write
// that fails takes its piece away and leaves the older file as it was. A
// process killed while it writes leaves the piece behind:
// RemoveUnfinishedWrites takes such pieces away at the next start.
#pragma once

#include <QFileDevice>
#include <QString>

class QByteArray;

namespace qv {

// Writes `bytes` as the file `path` (a link is written through to the file it
// names), with `permissions` from before the file has its name. False, with
// the reason in words in `reason`, when the file could not be written.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                 QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

// Removes the pieces that writes by ReplaceFile left unfinished in `folder`
// and the folders below it (links to folders are not followed). Only a run
// that alone writes there may call it: the program holding its instance lock.
// Returns how many were removed.
int RemoveUnfinishedWrites(const QString& folder);

} // namespace qv
