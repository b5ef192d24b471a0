// The statements of the things-to-track dialog frmWatches: a user's watches
// and tests (table Watches). Within a user an item is known by its name
// (letter case in any script and composition ignored, as SameName compares
// names); every value is bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::summary {

struct WatchItem {
    QString watch;
    QString measure;
};

// The user's watches (WType empty) or tests (WType 1), by WORDER.
QList<WatchItem> ListWatches(qint64 user, bool tests);

// Stores an item: the user's row named `name` gets the measure and the place
// `worder` (and becomes a test when `test`); without one a row is added.
void StoreWatch(qint64 user, const QString& name, const QString& measure, int worder, bool test);

// Renames the user's item `oldName` to `name` with the measure and place (a
// test when `test`). False, with nothing written, when another item of the
// user holds `name`. An item `oldName` that is gone is stored anew.
bool RenameWatch(qint64 user, const QString& oldName, const QString& name, const QString& measure, int worder,
                 bool test);

// Deletes every row of the user named `name`, watch or test.
void DeleteWatch(qint64 user, const QString& name);

// Gives the user's items named `names[i]` the place i + 1, in one
// transaction; a name without a stored row is skipped.
void RenumberWatches(qint64 user, const QStringList& names);

} // namespace qv::summary
