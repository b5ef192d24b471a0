#include "core/NameKey.h"

#include "core/RowWriter.h"

namespace qv {

QString NameKey(const QString& name)
{
    // Most names asked (units, measures, list entries) are already their
    // key: ASCII without capitals or blanks at the ends is in normal form and
    // folded. They are handed back as they are, without the three copies.
    bool key = name.isEmpty() || (!name.front().isSpace() && !name.back().isSpace());
    for (qsizetype i = 0; key && i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        key = c < 0x80 && !(c >= u'A' && c <= u'Z');
    }
    if (key) return name;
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
