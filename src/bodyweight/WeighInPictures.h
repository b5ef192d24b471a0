// The weigh-in pictures: where a picture stands in the view, which stored
// names are used, and how a chosen file comes into the images folder.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

#include "core/Pictures.h"

namespace qv::weighin {

// The view of the Photos page, in pixels (8670 × 5880 twips).
inline constexpr QSize PictureView{578, 392};

// The size a picture is drawn at in the Photos page's view (core/Pictures.h).
inline QSizeF PictureViewSize(const QSize& picture, const QSize& view = PictureView)
{
    return qv::PictureViewSize(picture, view);
}

using qv::IsBarePictureName;

// Brings a chosen picture file into `imagesFolder` (qv::PlacePicture).
inline QString StorePicture(const QString& chosenPath, const QString& imagesFolder)
{
    return qv::PlacePicture(chosenPath, imagesFolder);
}

} // namespace qv::weighin
