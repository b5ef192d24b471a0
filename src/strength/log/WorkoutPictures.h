// The workout window's own picture, drawn in code: the muscle chart (its
// rating stars are core/StarPicture.h).
#pragma once

#include <QPixmap>

namespace qv {

// A front view of the body with the muscle groups named, 10545 x 12720 twips.
QPixmap MuscleChartPicture();

} // namespace qv
