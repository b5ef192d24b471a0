// The key of a name as SameName (core/Shared.h) compares names: trimmed of
// blanks, its letters composed (NFC) and case folded, so that letter case in
// any script and the way the letters are composed do not count. Two names are
// one name exactly when their keys are equal: the key of a set or a hash of
// names, or of a lookup among many rows.
//
// The columns' NOCASE folds A-Z only, so a row is found by its name here: a
// statement selects the candidate rows by their other columns (user, list,
// category), these helpers keep the ones of the name, and the rows are then
// read, written or deleted by their keys.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace qv {

QString NameKey(const QString& name);

// The first column of every row of `rows` whose second column is `name` as
// SameName compares names, in the order of the rows. A Null name is no name.
QVariantList KeysOfName(QSqlQuery rows, const QString& name);

// The rowids of the rows of `table` whose `column` holds `name`, among the
// rows that the condition `where` selects with its bound `values` (every row
// when it is empty), in rowid order. Table and column are this program's own
// names; every value is bound.
QVariantList RowsNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
                       const QString& where = QString(), const QVariantList& values = {});
// Deletes those rows, in one transaction; how many went.
int DeleteRowsNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
                    const QString& where = QString(), const QVariantList& values = {});

} // namespace qv
