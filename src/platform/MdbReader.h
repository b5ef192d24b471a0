// Reads the tables of an Access (Jet) database file through libmdb.
//
// Table and column names are found ignoring letter case. Values come as text,
// as libmdb renders them; an empty value reads as null.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace qv {

class MdbReader {
public:
    MdbReader() = default;
    ~MdbReader();
    MdbReader(const MdbReader&) = delete;
    MdbReader& operator=(const MdbReader&) = delete;

    // Opens the file and reads its catalog. False when it is no Access file
    // libmdb can read; `error` then says why in words.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // The user tables, as the file names them.
    QStringList tables() const { return tables_; }
    // The columns of a table (empty when there is no such table).
    QStringList columns(const QString& table) const;

    // Calls `row` for every row of the table with the values of `columns`, in
    // that order. False (with `error` in words) when the table or a column is
    // missing or a row cannot be read, also when fewer rows could be read than
    // the table states it holds (a damaged page); the rows read before are
    // handed over all the same.
    bool read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row, QString* error = nullptr) const;

private:
    QString tableName(const QString& table) const;

    void* handle_ = nullptr;   // the library's MdbHandle
    QStringList tables_;
};

} // namespace qv
