// What the program's style (ProgramStyle) decides before it draws, decided
// without drawing: the palette a control is drawn with, and whether the
// desktop is scaled by a fraction. The style asks these and draws.
//
// - A control whose ground the style paints itself (a header, a tab, a
//   raised button, a drop-down list) takes that ground and the ink on it from
//   the desktop together (`DesktopGroundPalette`): the ink of a window's
//   designed ground never reaches a ground painted in the desktop's colours.
// - What stands on the ground of the window or panel that holds it (a check
//   box's or option button's caption, a frame's title) is written in the ink
//   of that ground (`GroundInkPalette`).
// - A list or grid writes its entries in the colours of a window in front,
//   whether or not it has the focus (`FrontWindowPalette`).
// - On a desktop scaled by a fraction a one-pixel outline is drawn one
//   screen pixel wide (`FractionalScale`).
#pragma once

#include <QPalette>

class QTransform;

namespace qv::style {

// The colour groups a palette is drawn in.
inline constexpr QPalette::ColorGroup ColourGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Whether `role` of `group` is set on a widget's own palette `own` (its
// palette()), not taken from the widget that holds it.
bool SetOnItself(const QPalette& own, QPalette::ColorGroup group, QPalette::ColorRole role);

// The palette a control that paints its own ground draws with, from the
// palette it is drawn with (`shown`), its own palette and the desktop's: a
// colour it only takes from a window or panel that holds it gives way to the
// desktop's; a colour set on the control itself, or by what it shows (a
// header section's own ground), stays. A header section's ink is the one of
// the ground it has, whichever roles the style draws it with.
QPalette DesktopGroundPalette(const QPalette& shown, const QPalette& own, const QPalette& desktop, bool header);

// `shown` with its text and button text in the window's text colour: the
// ink of the ground a caption stands on.
QPalette GroundInkPalette(const QPalette& shown);

// `shown` with the text and grounds of a window in back (Inactive) as those
// of a window in front, but where the view's own palette sets them: a style
// may write a view without the focus in the fainter colours of a window in
// back, and the program's windows hold several lists and grids side by side.
QPalette FrontWindowPalette(const QPalette& shown, const QPalette& own);

// Whether a painter's scale to the screen's pixels is a fraction (120 dpi is
// 1.25 times): a frame's lines are then drawn a fraction of a pixel wide and
// off the pixel grid, and an edge may fall between pixels and not be drawn.
bool FractionalScale(const QTransform& toDevice);

} // namespace qv::style
