// Add-in programs of the Tools menu: one menu entry per row of `addins`, in
// name order; choosing an entry starts the program.
#pragma once

#include <QString>
#include <QStringList>

class QAction;

class QMenu;

namespace qv {

// Rebuilds the add-in entries (`itm1`) at the end of the Tools menu: the
// first entry stays (hidden, "item1", when there is no add-in), the others are
// made anew, one per add-in in name order.
void RebuildAddinMenu(QMenu* mnuTools);
// Makes a Tools menu item an add-in entry: it starts the add-in its data names.
void MarkAddinItem(QAction* item);

// Shows the add-in editor modal, then rebuilds the Tools menu.
void SetupAddins(QMenu* mnuTools);

// The arguments an add-in gets: "User_ID=<id>" when `sendId`, then
// "Path=<user database file>" when `sendPath`.
QStringList AddinArguments(bool sendId, bool sendPath);

// Starts the add-in of that name without waiting for it (never through a
// shell). A program that is missing or cannot start is reported.
void StartAddin(const QString& name);

} // namespace qv
