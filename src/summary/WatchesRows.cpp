#include "summary/WatchesRows.h"

#include "core/Database.h"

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

// Writes the item's values into its rows named `key`, or adds one.
void Write(qint64 user, const QString& key, const QString& name, const QString& measure, int worder, bool test)
{
    const QSqlDatabase db = UserDb();
    const int found = Scalar(db, QStringLiteral("SELECT count(*) FROM Watches WHERE User_ID = ? AND Watch = ?"),
                             {user, key})
                          .toInt();
    if (found == 0) {
        Exec(db, QStringLiteral("INSERT INTO Watches (User_ID, Watch, Measure, WType, WORDER) VALUES (?, ?, ?, ?, ?)"),
             {user, name, measure, test ? QVariant(1) : QVariant(), worder});
        return;
    }
    if (test)
        Exec(db,
             QStringLiteral("UPDATE Watches SET Watch = ?, Measure = ?, WORDER = ?, WType = 1 WHERE User_ID = ? AND Watch = ?"),
             {name, measure, worder, user, key});
    else
        Exec(db, QStringLiteral("UPDATE Watches SET Watch = ?, Measure = ?, WORDER = ? WHERE User_ID = ? AND Watch = ?"),
             {name, measure, worder, user, key});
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
    if (oldName.compare(name, Qt::CaseInsensitive) != 0 &&
        Scalar(UserDb(), QStringLiteral("SELECT count(*) FROM Watches WHERE User_ID = ? AND Watch = ?"), {user, name})
                .toInt() > 0)
        return false;
    Write(user, oldName, name, measure, worder, test);
    t.commit();
    return true;
}

void DeleteWatch(qint64 user, const QString& name)
{
    Exec(UserDb(), QStringLiteral("DELETE FROM Watches WHERE User_ID = ? AND Watch = ?"), {user, name});
}

void RenumberWatches(qint64 user, const QStringList& names)
{
    Transaction t(UserDb());
    for (int i = 0; i < names.size(); ++i)
        Exec(UserDb(), QStringLiteral("UPDATE Watches SET WORDER = ? WHERE User_ID = ? AND Watch = ?"),
             {i + 1, user, names[i].trimmed()});
    t.commit();
}

} // namespace qv::summary
