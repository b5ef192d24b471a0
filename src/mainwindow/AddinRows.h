// Every statement of the add-in editor on the program database's `addins`,
// tested without its window. An add-in is found by its name.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

struct AddinRow {
    QString name;
    QString path;
    bool sendUser = false;   // SendID
    bool sendPath = false;   // SendPath
};

// The add-ins' names, in name order.
QStringList AddinNames();
// The first add-in of that name.
std::optional<AddinRow> AddinNamed(const QString& name);
// Writes the add-in into the first row of its name, or adds a row.
void SaveAddin(const AddinRow& addin);
// Deletes every add-in of that name.
void DeleteAddin(const QString& name);

} // namespace qv
