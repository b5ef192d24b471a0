// A choice from a grid cell's drop-down list made as a person makes it: the
// cell clicked, F2, the list opened, the entry clicked (or Escape). The
// grid's window must be shown.
#pragma once

#include "platform/SpreadGrid.h"
#include "support/Mouse.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTableView>

namespace qv::test {

// Opens the editor of the cell at (col, row) and its list; null when the
// cell has no list.
inline QComboBox* OpenCellList(SpreadGrid* grid, int col, int row)
{
    QTableView* view = grid->view();
    const QModelIndex index = view->model()->index(row - 1, col - 1);
    view->scrollTo(index);
    // The window's scrolled page is scrolled to the cell, as a person does
    // before clicking it.
    for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget()) {
        auto* page = qobject_cast<QScrollArea*>(p);
        if (!page || !page->widget() || !page->widget()->isAncestorOf(grid)) continue;
        const QRect cell = view->visualRect(index);
        const QPoint centre = view->viewport()->mapTo(page->widget(), cell.center());
        page->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 2, cell.height() / 2 + 2);
    }
    Click(view->viewport(), view->visualRect(index).center());
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(view, &f2);
    QCoreApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(view->indexWidget(index));
    if (!combo) return nullptr;
    combo->showPopup();
    QCoreApplication::processEvents();
    return combo->view()->isVisible() ? combo : nullptr;
}

// Clicks the entry `text` in the open list of `combo`; false when the list
// is not open or lacks the entry.
inline bool ClickListEntry(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text, Qt::MatchExactly);
    QAbstractItemView* list = combo->view();
    if (i < 0 || !list->isVisible()) return false;
    const QPoint at = list->visualRect(list->model()->index(i, 0)).center();
    SendMouse(list->viewport(), QEvent::MouseMove, at);
    Click(list->viewport(), at);
    QCoreApplication::processEvents();
    return true;
}

// Picks `text` from the list of the cell at (col, row).
inline bool PickFromCellList(SpreadGrid* grid, int col, int row, const QString& text)
{
    QComboBox* combo = OpenCellList(grid, col, row);
    return combo && ClickListEntry(combo, text);
}

} // namespace qv::test
