// The five rating stars of the workout windows (strength and cardio), drawn
// in code so that they follow the font's twips as the strip's width does.
#pragma once

#include <QPixmap>

namespace qv {

// Five stars side by side, 1500 x 285 twips, 300 twips a star: a label that
// shows it narrower shows fewer stars.
QPixmap StarPicture();

} // namespace qv
