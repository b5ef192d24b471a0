// The weigh-in pictures: where a picture stands in the view, which stored
// names are used, and how a chosen file comes into the images folder.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

namespace qv::weighin {

// The view of the Photos page, in pixels (8670 × 5880 twips).
inline constexpr QSize PictureView{578, 392};

// The size a picture is drawn at from the view's top-left corner: its own
// when it is smaller than the view both ways; else the view's width (a
// picture wider than tall, cut at the bottom when it is taller in proportion)
// or the view's height, the proportions kept.
QSizeF PictureViewSize(const QSize& picture, const QSize& view = PictureView);

// True for a bare file name: no folder part, not "." or "..". Only such a
// stored name is read from the images folder.
bool IsBarePictureName(const QString& name);

// Brings a chosen picture file into `imagesFolder` and returns the name to
// store: the file itself when it lies there already; else a copy under its
// own name, or, when that name holds another picture, under the first free
// name "front_2.jpg", "front_3.jpg", ... (a file with the same bytes is used
// as it is). Throws Failure naming the file when it is no picture this
// program reads or when it cannot be copied; nothing is copied then.
QString StorePicture(const QString& chosenPath, const QString& imagesFolder);

} // namespace qv::weighin
