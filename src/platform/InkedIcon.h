// An icon drawn from an SVG picture whose lines and shapes in `currentColor`
// take a given ink (the text colour of the control that shows it), so that
// the picture reads on the control's ground as its caption does.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace qv {

// The picture of `svgFile` at `size` pixels (and twice that for dense
// screens), `currentColor` drawn in `ink`; a null icon when the file cannot
// be read.
QIcon InkedIcon(const QString& svgFile, const QColor& ink, int size = 32);

} // namespace qv
