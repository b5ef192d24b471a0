// The workout window's own pictures, drawn in code: the five rating stars and
// the muscle chart.
#pragma once

#include <QPixmap>

namespace qv {

// Five stars side by side, 1500 x 285 twips, 300 twips a star: a label that
// shows it narrower shows fewer stars.
QPixmap StarPicture();

// A front view of the body with the muscle groups named, 10545 x 12720 twips.
QPixmap MuscleChartPicture();

} // namespace qv
