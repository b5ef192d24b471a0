#include "summary/WatchesRows.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Shared.h"

#include <QSqlQuery>

namespace qv::summary {

QList<WatchItem> ListWatches(qint64 user, bool tests)
{
    QList<WatchItem> items;
    QSqlQuery q = Exec(UserDb(),
                       tests ? QStringLiteral("SELECT Watch, Measure FROM Watches WHERE User_ID = ? AND WType = 1 "
                                              "ORDER BY WORDER, Watches_id")
                             : QStringLiteral("SELECT Watch, Measure FROM Watches WHERE User_ID = ? AND WType IS NULL "
                                              "ORDER BY WORDER, Watches_id"),
                       {user});
    while (q.next()) items.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return items;
}

namespace {

// The user's rows of the item `name` (an item is known by its name as
// SameName compares names).
QVariantList ItemRows(qint64 user, const QString& name)
{
    return RowsNamed(UserDb(), QStringLiteral("Watches"), QStringLiteral("Watch"), name, QStringLiteral("User_ID = ?"),
                     {user});
}

// Writes the item's values into its rows named `key`, or adds one.
void Write(qint64 user, const QString& key, const QString& name, const QString& measure, int worder, bool test)
{
    const QSqlDatabase db = UserDb();
    const QVariantList rows = ItemRows(user, key);
    if (rows.isEmpty()) {
        Exec(db, QStringLiteral("INSERT INTO Watches (User_ID, Watch, Measure, WType, WORDER) VALUES (?, ?, ?, ?, ?)"),
             {user, name, measure, test ? QVariant(1) : QVariant(), worder});
        return;
    }
    for (const QVariant& row : rows) {
        if (test)
            Exec(db, QStringLiteral("UPDATE Watches SET Watch = ?, Measure = ?, WORDER = ?, WType = 1 WHERE Watches_id = ?"),
                 {name, measure, worder, row});
        else
            Exec(db, QStringLiteral("UPDATE Watches SET Watch = ?, Measure = ?, WORDER = ? WHERE Watches_id = ?"),
                 {name, measure, worder, row});
    }
}

} // namespace

void StoreWatch(qint64 user, const QString& name, const QString& measure, int worder, bool test)
{
    Transaction t(UserDb());
    Write(user, name, name, measure, worder, test);
    t.commit();
}

bool RenameWatch(qint64 user, const QString& oldName, const QString& name, const QString& measure, int worder,
                 bool test)
{
    Transaction t(UserDb());
    // The same name in another letter case is the same item.
    if (!SameName(oldName, name) && !ItemRows(user, name).isEmpty()) return false;
    Write(user, oldName, name, measure, worder, test);
    t.commit();
    return true;
}

void DeleteWatch(qint64 user, const QString& name)
{
    DeleteRowsNamed(UserDb(), QStringLiteral("Watches"), QStringLiteral("Watch"), name, QStringLiteral("User_ID = ?"),
                    {user});
}

void RenumberWatches(qint64 user, const QStringList& names)
{
    Transaction t(UserDb());
    for (int i = 0; i < names.size(); ++i)
        for (const QVariant& row : ItemRows(user, names[i]))
            Exec(UserDb(), QStringLiteral("UPDATE Watches SET WORDER = ? WHERE Watches_id = ?"), {i + 1, row});
    t.commit();
}

} // namespace qv::summary
