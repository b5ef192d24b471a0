// A person typing into a grid cell: the cell made active, its editor opened,
// the text put in (a drop-down cell picks the entry of that text), the
// editor closed, which stores the text and tells the window of the change.
#pragma once

#include "platform/SpreadGrid.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace qv::test {

inline void TypeCell(SpreadGrid* grid, int col, int row, const QString& text)
{
    grid->setActiveCell(col, row);
    grid->setEditMode(true);
    QWidget* editor = grid->view()->indexWidget(grid->view()->model()->index(row - 1, col - 1));
    ASSERT_NE(editor, nullptr);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(editor)) c->setCurrentIndex(c->findText(text));
    grid->setEditMode(false);
}

} // namespace qv::test
