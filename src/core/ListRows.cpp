/*
 * Each call runs its own statements on the program database and keeps nothing between calls. The
 * list_id that ListItems and AddListItem hand out is the key that updating and deleting take back.
 */
#include "core/ListRows.h"

#include "core/Database.h"
#include "core/RowWriter.h"

#include <QSqlQuery>

namespace qv {

QList<ListItemRow> ListItems(const QString& list)
{
    QList<ListItemRow> rows;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT item, measure, list_id FROM lists WHERE list = ?"), {list});
    while (q.next()) rows.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2)});
    return rows;
}

bool UpdateListItem(const QString& list, const QVariant& key, const QString& item, const QString& measure)
{
    Transaction t(ProgramDb());
    // The list is part of the check, so a key belonging to another list changes nothing and
    // returns before the commit.
    const QVariant row = Scalar(ProgramDb(), QStringLiteral("SELECT list_id FROM lists WHERE list_id = ? AND list = ?"),
                                {key, list});
    if (!row.isValid()) return false;
    UpdateRows(ProgramDb(), QStringLiteral("lists"), {{QStringLiteral("item"), item}, {QStringLiteral("measure"), measure}},
               {{QStringLiteral("list_id"), row}});
    t.commit();
    return true;
}

QVariant AddListItem(const QString& list, const QString& item, const QString& measure)
{
    return InsertRow(ProgramDb(), QStringLiteral("lists"),
                     {{QStringLiteral("list"), list}, {QStringLiteral("item"), item}, {QStringLiteral("measure"), measure}});
}

void DeleteListItem(const QString& list, const QVariant& key)
{
    // Deletes by item text, so duplicates go too: if rows 4 and 9 both hold "kg", key 4 removes
    // both. An unknown key makes the subquery NULL, which matches no row.
    Exec(ProgramDb(), QStringLiteral("DELETE FROM lists WHERE list = ? AND item = (SELECT item FROM lists WHERE list_id = ?)"),
         {list, key});
}

} // namespace qv
