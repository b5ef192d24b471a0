// Where the main window's area shows one of its child windows: each child
// keeps its own place, as the person left it.
#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace qv {

class KeptPlace {
public:
    explicit KeptPlace(QWidget* window) : window_(window) {}

    // Notes where the window's frame stands in the area's view (the part of
    // it the area shows), when it is shown.
    void keep();
    // Scrolls the area so that the window stands where it was kept; a window
    // not kept yet shows its top left corner. Nothing moves while a mouse
    // button is down: a click on a window keeps the page under it.
    void giveBack();

private:
    QWidget* window_;
    std::optional<QPoint> at_;   // the frame's top left corner in the area's view
};

} // namespace qv
