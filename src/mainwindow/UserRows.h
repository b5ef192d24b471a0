// The tables that hold a user's rows, and the removal of all of a user's rows.
//
// The list is kept once, beside the schema (resources/schema/user_tables.txt,
// compiled in as ":/schema/user_tables.txt"): one line per table naming its
// database, the table and the column that holds the user's id.
#pragma once

#include "core/Database.h"

#include <QList>
#include <QSqlRecord>
#include <QVariant>
#include <utility>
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

// The program password as stored in the first row of `settings`; invalid
// when there is no row.
QVariant StoredProgramPassword();

// The users' names and User_IDs, in name order.
QList<std::pair<QString, QVariant>> UserNamesAndIds();
bool AnyUserExists();
// The user's `User_Info` row; an empty record when there is none.
QSqlRecord UserInfoRecord(qint64 user);
// The user's own password as stored (Null when none).
QVariant StoredUserPassword(qint64 user);

} // namespace qv
