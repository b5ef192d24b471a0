// A grid (a table, tree or list) that stands in a page another scroll area
// scrolls (a window's scrolled page, a child window in the main window's
// area) keeps its own scroll bars in view: where the page is scrolled so that
// the grid shows but its horizontal bar lies below the view (or its vertical
// bar right of it), a bar of the same range stands at the view's edge over
// the part of the grid that shows, and moves the grid as its own bar does.
// Without it, columns past the grid's edge (right-aligned figures above all)
// look empty and nothing in view says that the grid scrolls.
#pragma once

#include <Qt>

class QAbstractScrollArea;
class QScrollBar;
class QWidget;

namespace qv {

// Once per application; the window kit installs it as its first window is made.
void InstallKeptScrollBars();

// The scroll area whose view holds `w` (the page of a window, the main
// window's area, a grid for its cell editors), or null.
QAbstractScrollArea* ScrollAreaHolding(const QWidget* w);

// The bar standing in for `grid`'s own bar of `orientation` at the edge of the
// view that scrolls it, or null while that bar is in view (or not shown).
QScrollBar* KeptScrollBar(const QAbstractScrollArea* grid, Qt::Orientation orientation);

} // namespace qv
