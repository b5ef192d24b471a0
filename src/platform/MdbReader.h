// Reads the tables of an Access (Jet) database file.
//
// The file is read by the helper program quorvane-mdbread (libmdb) in a child
// process, one per open file, so that a damaged file which makes libmdb crash,
// loop or exhaust memory ends the child and never the program: a child that
// dies, sends a malformed reply or is silent for ten seconds is killed and the
// file is reported as damaged. The file is opened read-only.
//
// Table and column names are found ignoring letter case. Values are typed by
// their Jet column type: yes/no as bool, numbers as double, dates as
// "YYYY-MM-DD HH:MM:SS" text, text as text; binary values and empty values
// read as null.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace qv {

class MdbReader {
public:
    struct Column {
        QString name;
        int type = 0;   // the Jet type number (1 yes/no ... 10 text, 12 memo ...)
    };

    MdbReader();
    ~MdbReader();
    MdbReader(const MdbReader&) = delete;
    MdbReader& operator=(const MdbReader&) = delete;

    // Opens the file and reads its catalog. False when it is no Access file
    // that can be read; `error` then says why in words.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const;

    // The user tables, as the file names them.
    QStringList tables() const;
    // The columns of a table (empty when there is no such table).
    QStringList columns(const QString& table) const;
    // The columns with their types, and the table's row count; false when the
    // table is missing or cannot be read (`error` says why).
    bool describe(const QString& table, QList<Column>* columns, qint64* rows, QString* error = nullptr) const;

    // Calls `row` for every row of the table with the values of `columns`, in
    // that order. False (with `error` in words) when the table or a column is
    // missing or a row cannot be read, also when fewer rows could be read than
    // the table states it holds (a damaged page); the rows read before are
    // handed over all the same.
    bool read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row, QString* error = nullptr) const;

    // The helper program: QUORVANE_MDBREAD when set, else quorvane-mdbread
    // beside the running program.
    static QString helperProgram();
    // The words for a file the helper could not read.
    static QString damagedText();

    // How long the helper may stay silent before it is taken as hung.
    static void setSilenceLimit(int milliseconds);

    // Called every few tens of milliseconds while the reader waits for the
    // helper (the caller repaints its window); it must not close this reader.
    void setWhileWaiting(std::function<void()> call);

private:
    struct Child;
    std::unique_ptr<Child> child_;
    std::function<void()> whileWaiting_;
};

} // namespace qv
