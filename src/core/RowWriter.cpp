#include "core/RowWriter.h"

#include <QHash>
#include <QSqlQuery>

namespace qv {

namespace {

// The table's column names, kept per file and table until the file's schema
// changes (SQLite counts every change of its schema in schema_version): every
// food logged reads them.
struct KnownColumns {
    int schemaVersion = -1;
    QStringList columns;
};
QHash<QString, KnownColumns>& Known()
{
    static QHash<QString, KnownColumns> known;
    return known;
}

// "a" = ? AND "b" = ?, with the key's values appended to `bound`.
QString KeyClause(const Columns& key, QVariantList& bound)
{
    QStringList terms;
    for (const auto& [column, value] : key) {
        terms << QuoteIdentifier(column) + QStringLiteral(" = ?");
        bound << value;
    }
    return terms.join(QStringLiteral(" AND "));
}

// Runs a kept statement that returns no rows; the number of rows it changed.
int RunChange(const QSqlDatabase& db, const QString& sql, const QVariantList& bound, qint64* key = nullptr)
{
    QSqlQuery& q = KeptStatement(db, sql).run(bound);
    const int changed = q.numRowsAffected();
    if (key) *key = q.lastInsertId().toLongLong();
    q.finish();
    return changed;
}

} // namespace

QString QuoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QStringList TableColumns(const QSqlDatabase& db, const QString& table)
{
    auto& known = Known();
    const int version = KeptStatement(db, QStringLiteral("PRAGMA schema_version")).scalar({}).toInt();
    KnownColumns& entry = known[db.connectionName() + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n') + table];
    if (entry.schemaVersion == version && version != 0) return entry.columns;
    QStringList columns;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next()) columns.append(q.value(0).toString());
    entry = {version, columns};
    return columns;
}

bool TableExists(const QSqlDatabase& db, const QString& table)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
               .toInt()
        > 0;
}

void ForgetTableColumns() { Known().clear(); }

namespace {

// The insert statement for a table and a list of columns, written once: the
// writers of many rows (a year of plan days, an import) ask for the same
// ones again and again.
const QString& InsertStatement(const QString& table, const Columns& values)
{
    static QHash<QString, QString> written;
    QString key = table;
    for (const auto& [column, value] : values) key += QLatin1Char('\n') + column;
    auto it = written.constFind(key);
    if (it != written.constEnd()) return *it;
    QStringList names;
    for (const auto& [column, value] : values) names << QuoteIdentifier(column);
    const QString sql = values.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(QuoteIdentifier(table), names.join(QStringLiteral(", ")),
                   QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return *written.insert(key, sql);
}

} // namespace

qint64 InsertRow(const QSqlDatabase& db, const QString& table, const Columns& values)
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const auto& [column, value] : values) bound << value;
    qint64 key = 0;
    RunChange(db, InsertStatement(table, values), bound, &key);
    return key;
}

int UpdateRows(const QSqlDatabase& db, const QString& table, const Columns& values, const Columns& key)
{
    if (values.isEmpty()) return 0;
    QStringList sets;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        sets << QuoteIdentifier(column) + QStringLiteral(" = ?");
        bound << value;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(QuoteIdentifier(table), sets.join(QStringLiteral(", ")));
    if (!key.isEmpty()) sql += QStringLiteral(" WHERE ") + KeyClause(key, bound);
    return RunChange(db, sql, bound);
}

int DeleteRows(const QSqlDatabase& db, const QString& table, const Columns& key)
{
    QVariantList bound;
    QString sql = QStringLiteral("DELETE FROM ") + QuoteIdentifier(table);
    if (!key.isEmpty()) sql += QStringLiteral(" WHERE ") + KeyClause(key, bound);
    return RunChange(db, sql, bound);
}

} // namespace qv
