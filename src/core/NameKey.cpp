#include "core/NameKey.h"

#include "core/RowWriter.h"

namespace qv {

QString NameKey(const QString& name)
{
    return name.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}

QVariantList KeysOfName(QSqlQuery rows, const QString& name)
{
    const QString key = NameKey(name);
    QVariantList keys;
    while (rows.next())
        if (!rows.value(1).isNull() && NameKey(rows.value(1).toString()) == key) keys << rows.value(0);
    return keys;
}

QVariantList RowsNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
                       const QString& where, const QVariantList& values)
{
    const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY rowid")
                            .arg(QuoteIdentifier(column), QuoteIdentifier(table),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return KeysOfName(Exec(db, sql, values), name);
}

int DeleteRowsNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
                    const QString& where, const QVariantList& values)
{
    Transaction t(db);
    const QVariantList rows = RowsNamed(db, table, column, name, where, values);
    Statement remove(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(table)));
    for (const QVariant& row : rows) remove.run({row});
    t.commit();
    return int(rows.size());
}

} // namespace qv
