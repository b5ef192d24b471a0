// The one way to write a row from named values: insert (returning the key),
// update by key, delete by key. Table and column names are given plain and
// quoted here, one way (QuoteIdentifier); every value is bound. The
// statements are kept prepared (KeptStatement), so a loop that writes many
// rows with the same columns prepares its statement once.
#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace qv {

// A row's values by column name, in the order they are written.
using Columns = QList<std::pair<QString, QVariant>>;

// Quotes an identifier for SQL ("Vitamin A" -> "\"Vitamin A\"", a quote
// inside doubled).
QString QuoteIdentifier(const QString& name);

// The table's column names in their order; empty when it does not exist.
// Kept per file and table while the file's schema stays as it is.
QStringList TableColumns(const QSqlDatabase& db, const QString& table);
bool TableExists(const QSqlDatabase& db, const QString& table);
// Closing the databases forgets the kept column lists.
void ForgetTableColumns();

// Adds a row with the values; returns its key (0 when the table has none).
qint64 InsertRow(const QSqlDatabase& db, const QString& table, const Columns& values);
// Sets the values in the rows whose `key` columns hold the key's values;
// returns the number of rows changed. Nothing is run for no values.
int UpdateRows(const QSqlDatabase& db, const QString& table, const Columns& values, const Columns& key);
// Deletes the rows whose `key` columns hold the key's values; returns how
// many went.
int DeleteRows(const QSqlDatabase& db, const QString& table, const Columns& key);

} // namespace qv
