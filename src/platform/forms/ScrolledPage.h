// A window's controls moved into the page of a scroll area that fills the
// window, for a window whose design is larger than the room it has.
#pragma once

#include <functional>

class QScrollArea;
class QSize;
class QWidget;

namespace qv {

// Moves every control of `window` into a new page (as large as the window)
// of a frameless scroll area that fills the window, each as it stands:
// where it is, whether it was hidden, the order Tab visits it in, and the
// focus the window gave one of them. The page is the area's widget.
QScrollArea* MoveIntoScrollArea(QWidget* window);

// Calls `layOut` with the page's new size each time the page is resized.
void FollowPageSize(QWidget* page, std::function<void(const QSize&)> layOut);

} // namespace qv
