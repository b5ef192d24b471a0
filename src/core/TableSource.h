// Tables of a database file from outside the program, read only: an Access
// (Jet) file through MdbReader or an SQLite file of the same tables. Which
// reader serves a file is decided by its content, not its name. Table and
// column names are found ignoring letter case; an empty text reads as null.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace qv {

class TableSource {
public:
    virtual ~TableSource() = default;

    // The file's tables, as it names them.
    virtual QStringList tables() = 0;
    // The columns of a table, as the file names them; empty when the table is
    // missing.
    virtual QStringList columns(const QString& table) = 0;
    // The number of rows of a table (0 when it is missing).
    virtual qint64 rowCount(const QString& table) = 0;
    // Calls `row` for every row of the table with the values of `columns` in
    // that order. Throws Failure naming the table or column that is missing,
    // or saying that the file is damaged.
    virtual void read(const QString& table, const QStringList& columns,
                      const std::function<void(const QVariantList&)>& row) = 0;

    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
};

// Opens the file read-only. Throws Failure (FileNotFound, or a description in
// words of why it cannot be read) when it is neither form. `whileWaiting` is
// called every few tens of milliseconds while the reader of an Access file
// waits for its helper (MdbReader::setWhileWaiting).
std::unique_ptr<TableSource> OpenTableSource(const QString& path, std::function<void()> whileWaiting = {});

// True when the file begins as an SQLite database.
bool IsSqliteFile(const QString& path);

} // namespace qv
