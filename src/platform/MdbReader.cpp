#include "platform/MdbReader.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace qv {

namespace {
MdbHandle* H(void* p) { return static_cast<MdbHandle*>(p); }

struct TableDefDeleter {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefDeleter>;

TableDef readTable(MdbHandle* mdb, const QString& name)
{
    QByteArray n = name.toUtf8();
    TableDef t(mdb_read_table_by_name(mdb, n.data(), MDB_TABLE));
    if (t && !mdb_read_columns(t.get())) t.reset();
    return t;
}

QStringList columnNames(MdbTableDef* t)
{
    QStringList out;
    for (unsigned i = 0; i < t->num_cols; ++i)
        out << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
    return out;
}
} // namespace

MdbReader::~MdbReader() { close(); }

void MdbReader::close()
{
    if (handle_) mdb_close(H(handle_));
    handle_ = nullptr;
    tables_.clear();
}

bool MdbReader::open(const QString& path, QString* error)
{
    close();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        close();
        return false;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("the file does not exist."));
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) return fail(QStringLiteral("it is not an Access database."));
    handle_ = mdb;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return fail(QStringLiteral("its list of tables cannot be read."));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            tables_ << QString::fromUtf8(entry->object_name);
    }
    return true;
}

QString MdbReader::tableName(const QString& table) const
{
    for (const QString& t : tables_)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    return QString();
}

QStringList MdbReader::columns(const QString& table) const
{
    const QString name = tableName(table);
    if (!handle_ || name.isEmpty()) return {};
    TableDef t = readTable(H(handle_), name);
    return t ? columnNames(t.get()) : QStringList();
}

bool MdbReader::read(const QString& table, const QStringList& columns,
                     const std::function<void(const QVariantList&)>& row, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString name = tableName(table);
    if (!handle_ || name.isEmpty()) return fail(QStringLiteral("the table %1 is missing.").arg(table));
    TableDef t = readTable(H(handle_), name);
    if (!t) return fail(QStringLiteral("the table %1 cannot be read.").arg(table));
    const QStringList names = columnNames(t.get());

    const size_t size = H(handle_)->bind_size ? H(handle_)->bind_size : MDB_BIND_SIZE;
    std::vector<std::vector<char>> buffers(size_t(columns.size()), std::vector<char>(size + 1, 0));
    std::vector<int> lengths(size_t(columns.size()), 0);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        int number = 0;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(columns[c], Qt::CaseInsensitive) == 0) number = int(i) + 1;
        if (number == 0) return fail(QStringLiteral("the table %1 has no column %2.").arg(table, columns[c]));
        if (mdb_bind_column(t.get(), number, buffers[size_t(c)].data(), &lengths[size_t(c)]) < 0)
            return fail(QStringLiteral("the column %1 of the table %2 cannot be read.").arg(columns[c], table));
    }
    mdb_rewind_table(t.get());
    QVariantList values;
    // The library takes a data page it cannot read for the table's end: the
    // row count the table states tells a damaged table from a short one.
    qulonglong fetched = 0;
    while (mdb_fetch_row(t.get())) {
        ++fetched;
        values.clear();
        for (size_t c = 0; c < buffers.size(); ++c) {
            const int len = lengths[c];
            if (len <= 0) values << QVariant();
            else values << QString::fromUtf8(buffers[c].data(), qMin<qsizetype>(len, qsizetype(size)));
        }
        row(values);
    }
    if (fetched < t->num_rows)
        return fail(QStringLiteral("the table %1 is damaged: %2 of its %3 rows could be read.")
                        .arg(table)
                        .arg(fetched)
                        .arg(t->num_rows));
    return true;
}

} // namespace qv
