// Every statement of the list editor on the program database's `lists`
// (a row per item of a named list, with its measure), tested without its
// window.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv {

struct ListItemRow {
    QString item;      // trimmed
    QString measure;   // trimmed
    QVariant key;      // list_id
};
// The items of the list, as stored.
QList<ListItemRow> ListItems(const QString& list);

// Gives the row `key` of the list the new texts; false when the list holds no
// such row (nothing is written).
bool UpdateListItem(const QString& list, const QVariant& key, const QString& item, const QString& measure);
// Adds an item to the list; its key.
QVariant AddListItem(const QString& list, const QString& item, const QString& measure);
// Deletes every row of the list holding the item of row `key`.
void DeleteListItem(const QString& list, const QVariant& key);

} // namespace qv
