#include "foods/NutrientRelease.h"

#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "platform/Failure.h"
#include "platform/MdbReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv {

namespace {

Failure unreadable(const QString& why) { return Failure(Failure::DatabaseError, why); }

class MdbRelease : public NutrientRelease {
public:
    explicit MdbRelease(const QString& path)
    {
        QString error;
        if (!reader_.open(path, &error)) throw unreadable(error);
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

class SqliteRelease : public NutrientRelease {
public:
    explicit SqliteRelease(const QString& path)
        : connection_(QStringLiteral("qv_release_%1").arg(quintptr(this)))
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ok = db.open();
            if (ok) {
                QSqlQuery probe(db);
                ok = probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
                while (ok && probe.next()) tables_ << probe.value(0).toString();
            }
            if (!ok) {
                qWarning("%s: %s", qPrintable(path), qPrintable(db.lastError().text()));
                db.close();
            }
        }
        if (!ok) {
            QSqlDatabase::removeDatabase(connection_);
            throw unreadable(QStringLiteral("it is not a readable SQLite database."));
        }
    }
    ~SqliteRelease() override
    {
        { QSqlDatabase::database(connection_, false).close(); }
        QSqlDatabase::removeDatabase(connection_);
    }

    void read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row) override
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        QString name;
        for (const QString& t : tables_)
            if (t.compare(table, Qt::CaseInsensitive) == 0) name = t;
        if (name.isEmpty()) throw unreadable(QStringLiteral("the table %1 is missing.").arg(table));
        QStringList names;
        {
            QSqlQuery info(db);
            info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(name)));
            while (info.next()) names << info.value(1).toString();
        }
        QStringList selected;
        for (const QString& c : columns) {
            QString found;
            for (const QString& n : names)
                if (n.compare(c, Qt::CaseInsensitive) == 0) found = n;
            if (found.isEmpty()) throw unreadable(QStringLiteral("the table %1 has no column %2.").arg(table, c));
            selected << QuoteIdentifier(found);
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1Char(',')), QuoteIdentifier(name)))) {
            qWarning("%s", qPrintable(q.lastError().text()));
            throw unreadable(QStringLiteral("the table %1 cannot be read.").arg(table));
        }
        QVariantList values;
        const int n = int(columns.size());
        while (q.next()) {
            values.clear();
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) v = QVariant();
                values << v;
            }
            row(values);
        }
        if (q.lastError().isValid()) throw unreadable(QStringLiteral("the table %1 cannot be read.").arg(table));
    }

private:
    QString connection_;
    QStringList tables_;
};

bool isSqliteFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

std::unique_ptr<NutrientRelease> OpenNutrientRelease(const QString& path)
{
    if (!QFileInfo(path).isFile()) throw Failure(Failure::FileNotFound, QStringLiteral("the file does not exist."));
    if (isSqliteFile(path)) return std::make_unique<SqliteRelease>(path);
    return std::make_unique<MdbRelease>(path);
}

} // namespace qv
