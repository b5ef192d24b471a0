/*
 * Reads and writes the add-in rows of the program database for the editor and the Tools menu.
 * Names need not be unique, so the lookup and the save both settle on the lowest addin_id of a
 * name, while a delete takes all rows of that name.
 */
#include "mainwindow/AddinRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RowWriter.h"

#include <QSqlQuery>

namespace qv {

QStringList AddinNames()
{
    QStringList names;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT COALESCE(Name, '') FROM addins ORDER BY Name, addin_id"));
    while (q.next()) names.append(q.value(0).toString());
    return names;
}

std::optional<AddinRow> AddinNamed(const QString& name)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT COALESCE(Name, ''), Path, SendID, SendPath FROM addins "
                                      "WHERE Name = ? ORDER BY addin_id LIMIT 1"),
                       {name});
    if (!q.next()) return std::nullopt;
    return AddinRow{q.value(0).toString(), q.value(1).toString(), YesNoValue(q.value(2)), YesNoValue(q.value(3))};
}

void SaveAddin(const AddinRow& addin)
{
    const Columns values{{QStringLiteral("Name"), addin.name},
                         {QStringLiteral("Path"), addin.path},
                         {QStringLiteral("SendID"), addin.sendUser ? 1 : 0},
                         {QStringLiteral("SendPath"), addin.sendPath ? 1 : 0}};
    // The lookup and the write belong to one transaction, so the row found is the row changed.
    Transaction t(ProgramDb());
    const QVariant id = Scalar(ProgramDb(), QStringLiteral("SELECT addin_id FROM addins WHERE Name = ? ORDER BY addin_id LIMIT 1"),
                               {addin.name});
    // An invalid id means no row has this name. With rows 3 and 7 both named "Timer", row 3 is
    // updated, the same one AddinNamed returns, and row 7 stays as it was.
    if (id.isValid())
        UpdateRows(ProgramDb(), QStringLiteral("addins"), values, {{QStringLiteral("addin_id"), id}});
    else
        InsertRow(ProgramDb(), QStringLiteral("addins"), values);
    t.commit();
}

void DeleteAddin(const QString& name) { DeleteRows(ProgramDb(), QStringLiteral("addins"), {{QStringLiteral("Name"), name}}); }

} // namespace qv
