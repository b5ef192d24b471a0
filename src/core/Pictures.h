// Pictures kept in the program folder's images/: a stored name is used only as
// a bare file name there, and a file is decoded by its content.
#pragma once

#include <QImage>
#include <QString>

namespace qv {

// The file of a stored picture name: images/<name> in the program folder, or
// a file there whose name differs only in letter case. Empty when the name is
// not a bare file name (a folder part, "." or "..") or no such file exists.
QString PictureFilePath(const QString& name);
// The same in another folder of the program folder ("recipes").
QString FolderFilePath(const QString& folder, const QString& name);

// The picture of a file, decoded by its content; a null image when the file
// cannot be read.
QImage ReadPicture(const QString& path);

} // namespace qv
