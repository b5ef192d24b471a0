/*
 * Reads tables out of a SQLite or Access file through one interface. OpenTableSource checks that
 * the file exists, tells the formats apart by the first bytes and builds the matching source,
 * whose constructor opens the file or throws. After that the source answers questions about tables
 * and columns, and read hands the rows to a callback one at a time. Failures to open or read
 * arrive as Failure exceptions, whereas a row count that cannot be had is 0.
 */
#include "core/TableSource.h"

#include "core/RowWriter.h"
#include "platform/Failure.h"
#include "platform/MdbReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace qv {

namespace {

Failure unreadable(const QString& why) { return Failure(Failure::DatabaseError, why); }

// Returns the name as the list spells it, not as the caller does, or a null string when none
// matches.
QString findName(const QStringList& names, const QString& wanted)
{
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

class AccessSource : public TableSource {
public:
    AccessSource(const QString& path, std::function<void()> whileWaiting)
    {
        // Set before open so that the callback is already in place while the file is being opened.
        reader_.setWhileWaiting(std::move(whileWaiting));
        QString error;
        if (!reader_.open(path, &error)) throw unreadable(error);
    }
    QStringList tables() override { return reader_.tables(); }
    QStringList columns(const QString& table) override { return reader_.columns(table); }
    qint64 rowCount(const QString& table) override
    {
        qint64 rows = 0;
        return reader_.describe(table, nullptr, &rows) ? rows : 0;
    }
    void read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row) override
    {
        QString error;
        if (!reader_.read(table, columns, row, &error)) throw unreadable(error);
    }

private:
    MdbReader reader_;
};

// Opened as an immutable read-only URI: SQLite then neither writes nor makes
// a -wal or -shm file beside it, also in a folder the user cannot write.
class SqliteSource : public TableSource {
public:
    // Qt keeps connections in a global registry by name; the object's address gives each living
    // source a name of its own, so two can be open at once.
    explicit SqliteSource(const QString& path)
        : connection_(QStringLiteral("qv_source_%1").arg(quintptr(this)))
    {
        bool ok = false;
        {
            // Going through QUrl encodes characters that mean something in a URI: a "?" in the
            // file name becomes %3F instead of starting the query part.
            QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
            query.addQueryItem(QStringLiteral("immutable"), QStringLiteral("1"));
            url.setQuery(query);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(url.toString(QUrl::FullyEncoded));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
            ok = db.open();
            if (ok) {
                QSqlQuery probe(db);
                // SQLite reads the file lazily, so open can succeed on a file that is no database.
                // This first query forces a read and also collects the table names used later.
                ok = probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
                while (ok && probe.next()) tables_ << probe.value(0).toString();
            }
            if (!ok) {
                qWarning("%s: %s", qPrintable(path), qPrintable(db.lastError().text()));
                db.close();
            }
        }
        if (!ok) {
            // The inner block has ended db and probe, as Qt requires before a connection is
            // removed. The destructor does not run when a constructor throws, so the removal has
            // to happen here.
            QSqlDatabase::removeDatabase(connection_);
            throw unreadable(QStringLiteral("it is not a readable SQLite database."));
        }
    }
    ~SqliteSource() override
    {
        { QSqlDatabase::database(connection_, false).close(); }
        // The braces above destroy the temporary handle first; removing a connection that is still
        // in use makes Qt warn. The false argument keeps Qt from reopening it just to close it.
        QSqlDatabase::removeDatabase(connection_);
    }

    QStringList tables() override { return tables_; }

    QStringList columns(const QString& table) override
    {
        const QString name = findName(tables_, table);
        QStringList names;
        if (name.isEmpty()) return names;
        QSqlQuery info(QSqlDatabase::database(connection_, false));
        // A table name cannot be a bound parameter, so the name found in the file is quoted into
        // the text. Field 1 of each result row is the column's name.
        info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(name)));
        while (info.next()) names << info.value(1).toString();
        return names;
    }

    qint64 rowCount(const QString& table) override
    {
        const QString name = findName(tables_, table);
        if (name.isEmpty()) return 0;
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuoteIdentifier(name))) || !q.next()) return 0;
        return q.value(0).toLongLong();
    }

    void read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row) override
    {
        const QString name = findName(tables_, table);
        if (name.isEmpty()) throw unreadable(QStringLiteral("the table %1 is missing.").arg(table));
        // Every column is resolved before the query runs, so an unknown one throws before the
        // callback has seen a row. An empty column list gives invalid SQL and ends in the
        // exception below.
        const QStringList names = this->columns(name);
        QStringList selected;
        for (const QString& c : columns) {
            const QString found = findName(names, c);
            if (found.isEmpty()) throw unreadable(QStringLiteral("the table %1 has no column %2.").arg(table, c));
            selected << QuoteIdentifier(found);
        }
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        // Must precede exec; Qt then need not cache the rows already passed, which matters for
        // large tables.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1Char(',')), QuoteIdentifier(name)))) {
            qWarning("%s", qPrintable(q.lastError().text()));
            throw unreadable(QStringLiteral("the table %1 cannot be read.").arg(table));
        }
        const int n = int(columns.size());
        while (q.next()) {
            // A new list each row, sized once: callers keep the rows they are
            // given, so a list reused and cleared would be copied every row.
            QVariantList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                // NULL and empty text both reach the callback as an invalid QVariant, so it has
                // one case to test; a 0 or a text of blanks stays a value.
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) v = QVariant();
                values << v;
            }
            row(values);
        }
        // next returns false at the end and on an error alike, and only lastError tells them
        // apart. Rows before the error have already been handed over, so a caller must be able to
        // discard them.
        if (q.lastError().isValid()) throw unreadable(QStringLiteral("the table %1 cannot be read.").arg(table));
    }

private:
    QString connection_;
    QStringList tables_;
};

} // namespace

bool TableSource::hasTable(const QString& table) { return !findName(tables(), table).isEmpty(); }

bool TableSource::hasColumn(const QString& table, const QString& column)
{
    // Columns are fetched anew at each call, which for a SQLite source means one query a time.
    return !findName(columns(table), column).isEmpty();
}

bool IsSqliteFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The signature is 15 characters and a zero byte. The explicit 16 keeps QByteArray from
    // stopping at that zero, and a shorter file compares unequal.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

std::unique_ptr<TableSource> OpenTableSource(const QString& path, std::function<void()> whileWaiting)
{
    // Tested first because IsSqliteFile is also false for a missing file, which would then go to
    // the Access reader. Only that reader uses whileWaiting.
    if (!QFileInfo(path).isFile()) throw Failure(Failure::FileNotFound, QStringLiteral("the file does not exist."));
    if (IsSqliteFile(path)) return std::make_unique<SqliteSource>(path);
    return std::make_unique<AccessSource>(path, std::move(whileWaiting));
}

} // namespace qv
