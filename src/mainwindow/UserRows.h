// The tables that hold a user's rows, and the removal of all of a user's rows.
//
// The list is kept once, beside the schema (resources/schema/user_tables.txt,
// compiled in as ":/schema/user_tables.txt"): one line per table naming its
// database, the table and the column that holds the user's id.
#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>

namespace qv {

struct UserTable {
    DbKind db = DbKind::User;
    QString table;
    QString userColumn;
};

// The tables of the list, in its order. A malformed line is a Failure.
QList<UserTable> UserTables();
QList<UserTable> ParseUserTables(const QString& text);

// Deletes every row of the user `userId` from each table, in one transaction
// per database: both land, or nothing is deleted. Throws Failure naming the
// table whose statement failed.
void DeleteUserRows(const QString& userId, const QList<UserTable>& tables = UserTables());

} // namespace qv
