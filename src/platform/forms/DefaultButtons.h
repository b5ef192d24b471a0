// Which button Enter presses in a window of the kit. No button becomes a
// window's default by being its first (or by once having had the focus), as
// Qt's dialogs make every push button "auto default": Enter in a box presses
// the button the window names as its default (Form::setDefaultButton), or
// none. Enter on a push button that has the focus presses that button, as
// Space does.
#pragma once

class QWidget;

namespace qv {

// Once per application; the window kit installs it as its first window is made.
void InstallDefaultButtonRule();

// Turns "auto default" off on every push button `form` holds now; a window
// runs it as it shows, for the buttons polished before they stood in it (a
// tab's page made on its own and added later). A button polished later in
// the window is turned off by the rule.
void NoAutoDefaultButtons(QWidget* form);

} // namespace qv
