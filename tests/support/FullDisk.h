// A database whose disk is full, as its connection meets it: from the call on,
// every statement that writes (an insert, a change or a removal, in any table
// of the file) fails with SQLite's own "database or disk is full", as on a
// file system without room; reads go on. The file cannot grow by a page
// (max_page_count is its page count), and a temporary trigger on each table
// makes each write add a row larger than a page to a table of its own, so a
// write that would fit into room left on a page fails too.
#pragma once

#include "core/Database.h"
#include "support/FileSizeLimit.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QStringList>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace qv::test {

// The first column of a statement's rows, as texts.
inline QStringList FirstColumn(const QSqlDatabase& db, const QString& sql)
{
    QStringList texts;
    for (QSqlQuery q = Exec(db, sql); q.next();) texts.append(q.value(0).toString());
    return texts;
}

inline void FillDisk(const QSqlDatabase& db)
{
    const QStringList tables =
        FirstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    Exec(db, QStringLiteral("CREATE TABLE qv_full_disk (fill BLOB)"));
    const int pages = Scalar(db, QStringLiteral("PRAGMA page_count")).toInt();
    Exec(db, QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    int n = 0;
    for (const QString& table : tables) {
        for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
            Exec(db, QStringLiteral("CREATE TEMP TRIGGER qv_full_%1 BEFORE %2 ON main.\"%3\" "
                                    "BEGIN INSERT INTO qv_full_disk VALUES (zeroblob(65536)); END")
                         .arg(++n)
                         .arg(QLatin1String(write), table));
        }
    }
}

// Room again on the disk FillDisk filled: every write goes through.
inline void FreeDisk(const QSqlDatabase& db)
{
    const QStringList triggers = FirstColumn(
        db, QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE 'qv_full_%'"));
    for (const QString& trigger : triggers) Exec(db, QStringLiteral("DROP TRIGGER temp.\"%1\"").arg(trigger));
    Exec(db, QStringLiteral("PRAGMA max_page_count = 1073741823"));
}

} // namespace qv::test
