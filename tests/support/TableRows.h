// Every row of every table of a database, for tests that check that a copy,
// an upgrade or a move keeps them all.
#pragma once

#include "core/Database.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

namespace qv::test {

// Sets a closed file's schema version through a connection of its own.
inline void SetUserVersion(const QString& file, int version)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
}

// Every row of every table of a database, table by table, in key order.
inline QMap<QString, QList<QVariantList>> AllRows(const QSqlDatabase& db)
{
    QMap<QString, QList<QVariantList>> rows;
    const QVariantList tables = [&] {
        QVariantList t;
        QSqlQuery q = Exec(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        while (q.next()) t << q.value(0);
        return t;
    }();
    for (const QVariant& table : tables) {
        QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.toString()));
        QList<QVariantList>& list = rows[table.toString()];
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
            list << row;
        }
    }
    return rows;
}

// Two rows in every table, with a value in every column but the key. The
// nutrient list is left as seeded: its rows must match the nutrient columns
// of the food tables, or the databases are refused at the next opening.
inline void FillEveryTable(const QSqlDatabase& db)
{
    QStringList tables;
    QSqlQuery q = Exec(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"
                           " AND name <> 'nutrients'");
    while (q.next()) tables << q.value(0).toString();
    for (const QString& table : tables) {
        QStringList columns;
        QStringList types;
        QSqlQuery info = Exec(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        while (info.next())
            if (info.value(5).toInt() == 0) {
                columns << QLatin1Char('"') + info.value(1).toString() + QLatin1Char('"');
                types << info.value(2).toString().toUpper();
            }
        for (int n = 1; n <= 2; ++n) {
            QVariantList values;
            for (int c = 0; c < columns.size(); ++c) {
                if (types[c].contains("INT")) values << n * 10 + c;
                else if (types[c].contains("REAL") || types[c].contains("DOUBLE")) values << n + c / 8.0;
                else values << QStringLiteral("%1 %2.%3").arg(table).arg(n).arg(c);
            }
            QStringList marks;
            for (int c = 0; c < columns.size(); ++c) marks << QStringLiteral("?");
            Exec(db, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, columns.join(','), marks.join(',')), values);
        }
    }
}

} // namespace qv::test
