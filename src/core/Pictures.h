// Pictures kept in a folder of the program folder (images/, recipes/): a
// stored name is used only as a bare file name there, a file is decoded by
// its content, and a chosen file is brought in without ever replacing one.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace qv {

// True for a bare file name: no folder part, not "." or "..". Only such a
// stored name is read from a picture folder.
bool IsBarePictureName(const QString& name);

// The file of a stored picture name: <folder>/<name> in the program folder,
// or a file there whose name differs only in letter case. Empty when the
// name is not a bare file name or no such file exists.
QString PictureFilePath(const QString& name, const QString& folder = QStringLiteral("images"));

// The picture of a file, decoded by its content; a null image when the file
// cannot be read.
QImage ReadPicture(const QString& path);

// The size a picture is drawn at from a view's top-left corner: its own when
// it is smaller than the view both ways; else the view's width (a picture
// wider than tall, cut at the bottom when it is taller in proportion) or the
// view's height, the proportions kept.
QSizeF PictureViewSize(const QSize& picture, const QSize& view);

// Brings a chosen picture file into `folder` (a path) and returns the name
// to store: the file itself when it lies there already; else a copy under its
// own name, or, when that name holds another picture, under the first free
// name "front_2.jpg", "front_3.jpg", ... (a file with the same bytes is used
// as it is). Throws Failure naming the file when it cannot be copied, and,
// unless `anyFile`, when it is no picture this program reads; nothing is
// copied then.
QString PlacePicture(const QString& chosenPath, const QString& folder, bool anyFile = false);

} // namespace qv
