// A person putting a text into a box or a grid cell: typed key by key (each
// key passes the box's validator as it would at the keyboard) or pasted whole
// from the clipboard, over what the box held.
#pragma once

#include "platform/SpreadGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace qv::test {

inline void TypeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    box->del();
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

inline void PasteInto(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    box->paste();
}

// Opens the cell's editor, types or pastes the text over the cell's and
// closes the editor, which stores what it holds.
inline void EnterCell(SpreadGrid* grid, int col, int row, const QString& text, bool paste)
{
    grid->setActiveCell(col, row);
    grid->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(grid->view()->indexWidget(grid->view()->model()->index(row - 1, col - 1)));
    ASSERT_NE(editor, nullptr);
    if (paste) PasteInto(editor, text);
    else TypeInto(editor, text);
    grid->setEditMode(false);
}

} // namespace qv::test
