// The two database connections, the schema steps that create and upgrade the
// files, and small helpers for running bound statements.
//
// ProgramDb (qv7.mdb: libraries, translations, program settings) and UserDb
// (qvu7.mdb: users and everything they log) are SQLite files in the data
// folder, opened once at start and held for the run.
#pragma once

#include "platform/Failure.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace qv {

enum class DbKind { Program, User };

inline constexpr const char* ProgramDbName = "qv7.mdb";
inline constexpr const char* UserDbName = "qvu7.mdb";

// The open connections (invalid before OpenDatabases).
QSqlDatabase ProgramDb();
QSqlDatabase UserDb();
QSqlDatabase Db(DbKind kind);

// The data folder: qv.ini Program/Path when it has two or more characters,
// else the program folder.
QString DataFolder();
bool DataFolderIsDefault();

// Determines the data folder, sets ProgramDbPath and UserDbPath and opens both
// connections, bringing their schema up to date. With the default data folder
// a missing file is created from the schema; a folder named by Path that lacks
// a file, or a file that is not one of this program's databases, is a Failure
// naming the file (nothing is created there). Databases whose nutrient
// columns do not follow one nutrient list are closed again with a Failure
// naming the table: the check set by SetDatabaseOpenCheck runs after both
// files are open, and a throw from it closes them again.
void OpenDatabases();
void SetDatabaseOpenCheck(std::function<void()> check);
void CloseDatabases();
bool DatabasesOpen();

// Opens one file as a database of the given kind under a connection name,
// creating it from the schema only when `create` is true and the file is
// missing. Upgrades the schema. Throws Failure naming the file.
QSqlDatabase OpenDatabaseFile(const QString& path, DbKind kind, const QString& connectionName, bool create);
// What a file holds, looked at read only (nothing is created or changed):
// this program's database of that kind at a version it knows (Ours; its pages
// are checked too), no file (Missing), a database file SQLite finds damaged
// behind SQLite's own header (Damaged), or anything else: a file that cannot
// be read, no SQLite file, an empty file, another program's file, the other
// kind, a newer version's (Other). LookAtDatabaseFile (core/DatabaseLook.h)
// gives the reason too.
enum class DbFileState { Ours, Missing, Damaged, Other };
DbFileState ProbeDatabaseFile(const QString& path, DbKind kind);
// True when the probe finds the file to be this program's database of that kind.
bool IsProgramDatabase(const QString& path, DbKind kind);

// What SQLite reported, in words a person can act on, as a sentence's end:
// DatabaseReason and a full stop ("the disk is full."), but that a file which
// cannot be opened because it or its folder cannot be written says so. `path`
// is the file it concerns.
QString SqliteErrorInWords(const QSqlError& error, const QString& path = QString());

// The schema: ordered steps compiled in from resources/schema/<program|user>/.
struct SchemaStep {
    int number = 0;
    QString name;
    QString sql;
};
QList<SchemaStep> SchemaSteps(DbKind kind);
int SchemaVersion(DbKind kind);   // number of the newest step
// Runs the steps above the file's user_version in one transaction. A file
// that already holds a schema is first checked (PRAGMA integrity_check: a
// damaged file is a Failure and is left as it was) and copied beside itself
// (<file>.v<N>.bak, readable by its owner alone; the newest three kept).
void UpgradeSchema(QSqlDatabase& db, DbKind kind);
void UpgradeSchema(QSqlDatabase& db, DbKind kind, const QList<SchemaStep>& steps);
// Splits a script into statements (quotes, comments and trigger bodies kept).
QStringList SplitSqlStatements(const QString& script);

// Whether a statement changes a file (INSERT, UPDATE, DELETE, REPLACE, a
// schema change, or a WITH leading to one of them).
bool StatementWrites(const QString& sql);

// Runs a statement with positional bound values; throws Failure on error.
// Every statement that writes goes through the write door: one run while no
// Transaction of its connection is open is a Transaction of its own (it waits
// for another writer's lock as a save does, shown and cancellable). Exec and
// Statement are the only ways the program runs its statements.
QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// A failed statement in words for the person ("the database is locked"); the
// driver's text and the statement go into the failure's detail, for the log.
QString DatabaseReason(const QSqlError& error);
Failure StatementFailure(const QSqlError& error, const QString& sql);
// First column of the first row, or an invalid QVariant when no row.
QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// One statement prepared once and run many times with new bound values (a
// loop of inserts); prepared on its first run. Throws Failure on error.
class Statement {
public:
    Statement(const QSqlDatabase& db, QString sql);
    QSqlQuery& run(const QVariantList& values);
    // The first column of the first row (invalid when there is none); the
    // statement is finished, so that it holds no read open.
    QVariant scalar(const QVariantList& values);

private:
    QSqlQuery query_;
    QSqlDatabase db_;
    QString sql_;
    bool writes_ = false;
    bool prepared_ = false;
};

// The statement of that text on that connection, prepared on its first use
// and kept until the databases close: for statements that run at every press
// of a button (logging a food). Its result must be read before the same text
// runs again, and finished once read (scalar does): a statement left in the
// middle of its rows keeps a read of the file open.
Statement& KeptStatement(const QSqlDatabase& db, const QString& sql);

// A change that lands whole or not at all. The outermost one of a connection
// begins IMMEDIATE (it takes the write lock at once, waiting for another
// instance's save as long as the connection waits for a lock); inner ones nest
// through savepoints. Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    void leave(bool committed);

    QSqlDatabase db_;
    QString name_;
    qsizetype mark_ = 0;   // work queued by AfterCommit before this savepoint began
    bool done_ = false;
};

// Handles the events that wait now (repaints, timers, the window system's;
// the person's clicks and keys only when `flags` lets them through) in the
// middle of a long change, so that its window shows its progress and
// answers. Meanwhile every change open now is held: a statement that writes
// or a Transaction begun on its connection by one of those events is refused
// with a Failure, for it would land with the held change or fall with it.
// The one way the program handles events while a change runs.
void YieldToEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);

// Runs `work` once the change in progress on `db` has landed: when the
// outermost open Transaction of that connection commits, or at once when none
// is open. Work queued inside a savepoint that rolls back is dropped, so it
// never runs for a change that did not land.
void AfterCommit(const QSqlDatabase& db, std::function<void()> work);

} // namespace qv
