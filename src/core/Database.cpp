#include "core/Database.h"
#include "core/DatabaseLook.h"
#include "core/SchemaFollowUp.h"

#include "core/Ini.h"
#include "core/Paths.h"
#include "core/RowWriter.h"
#include "core/RunTimeHook.h"
#include "core/Settings.h"
#include "core/UserDataNotifier.h"
#include "core/globals.h"
#include "platform/LockWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace qv {

// How long a connection waits by itself for another's lock, in ms.
static constexpr int BusyTimeoutMs = 5000;

namespace {

struct DatabaseOpenCheckTag;

constexpr const char* ProgramConnection = "ProgramDb";
constexpr const char* UserConnection = "UserDb";

// PRAGMA application_id of each kind of file, so that a file of another
// program (or the other kind) is never taken for one of ours.
constexpr int ProgramAppId = 0x51565037;   // "QVP7"
constexpr int UserAppId = 0x51565537;      // "QVU7"

int appId(DbKind kind) { return kind == DbKind::Program ? ProgramAppId : UserAppId; }

QString dbError(const QString& path, const QString& what)
{
    return QStringLiteral("The database file %1 could not be opened: %2").arg(QDir::toNativeSeparators(path), what);
}

int savepointCounter = 0;

// Driver texts go to the log, never to the person.
void logError(const QString& path, const QSqlError& error)
{
    qWarning("%s: %s (SQLite code %s)", qPrintable(QDir::toNativeSeparators(path)), qPrintable(error.text()),
             qPrintable(error.nativeErrorCode()));
}

bool writable(const QString& path)
{
    const QFileInfo file(path);
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
}

// Files in the program folder are its owner's alone; a data folder the
// person chose elsewhere keeps the modes and the group they gave it.
bool inProgramFolder(const QString& path)
{
    const QString home = QFileInfo(ProgramFolder()).canonicalFilePath();
    return !home.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == home;
}

// Per connection: the Transactions open now, and the work to run when the
// outermost of them commits.
struct OpenChange {
    int depth = 0;
    std::vector<std::function<void()>> afterCommit;
    bool wrote = false;   // a statement wrote rows of the user database
    int held = 0;         // YieldToEvents running in the middle of it
    // From its first YieldToEvents to its end: what a signal asks for then
    // waits for the change (see WorkUnderWay).
    std::shared_ptr<WorkUnderWay> underWay;
};

QHash<QString, OpenChange>& openChanges()
{
    static QHash<QString, OpenChange> changes;
    return changes;
}

// A statement that ran: one that wrote to the user database is announced
// once it has landed (UserDataNotifier).
void noteWrite(const QSqlQuery& q)
{
    if (q.isSelect()) return;
    const QSqlDatabase user = QSqlDatabase::database(QLatin1String(UserConnection), false);
    if (!user.isValid() || q.driver() != user.driver()) return;
    auto& changes = openChanges();
    const auto it = changes.find(user.connectionName());
    if (it != changes.end() && it->depth > 0)
        it->wrote = true;
    else
        UserDataNotifier::instance()->noteChange();
}

} // namespace

// Whether the disk that holds `path` has no room left to write a page.
static bool noRoomOnDisk(const QString& path)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < 64 * 1024;
}

QString SqliteErrorInWords(const QSqlError& error, const QString& path)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    // The file, or the journal beside it, could not be opened: say which
    // when the file or its folder cannot be written.
    if (ok && code == 14 && !path.isEmpty() && !writable(path)) return QStringLiteral("the file or its folder is read-only.");
    // A write that failed (of the file, its log or its shared-memory file)
    // on a disk without room left: the disk's reason.
    if (ok && (code == 10 || code == 13) && !path.isEmpty() && noRoomOnDisk(path)) return QStringLiteral("the disk is full.");
    return DatabaseReason(error) + QLatin1Char('.');
}

QSqlDatabase ProgramDb() { return QSqlDatabase::database(QLatin1String(ProgramConnection), false); }
QSqlDatabase UserDb() { return QSqlDatabase::database(QLatin1String(UserConnection), false); }
QSqlDatabase Db(DbKind kind) { return kind == DbKind::Program ? ProgramDb() : UserDb(); }

QString DataFolder()
{
    const QString path = Settings::dataFolder();
    if (path.isEmpty()) return ProgramFolder();
    return ProgramPath(path);
}

bool DataFolderIsDefault() { return Settings::dataFolder().isEmpty(); }

QList<SchemaStep> SchemaSteps(DbKind kind)
{
    const QString folder = kind == DbKind::Program ? QStringLiteral(":/schema/program")
                                                   : QStringLiteral(":/schema/user");
    QList<SchemaStep> steps;
    static const QRegularExpression re(QStringLiteral("^(\\d+)_(.*)\\.sql$"));
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const auto m = re.match(it.fileName());
        if (!m.hasMatch()) continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        steps.append({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())});
    }
    std::sort(steps.begin(), steps.end(), [](const SchemaStep& a, const SchemaStep& b) { return a.number < b.number; });
    return steps;
}

int SchemaVersion(DbKind kind)
{
    const auto steps = SchemaSteps(kind);
    return steps.isEmpty() ? 0 : steps.back().number;
}

QStringList SplitSqlStatements(const QString& script)
{
    QStringList out;
    QString current;
    bool inTrigger = false;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n')) ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            current += script.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char(';')) {
            const QString stmt = current.trimmed();
            if (!inTrigger && stmt.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)) inTrigger = true;
            if (inTrigger) {
                static const QRegularExpression endRe(QStringLiteral("\\bEND\\s*$"),
                                                      QRegularExpression::CaseInsensitiveOption);
                if (!endRe.match(stmt).hasMatch()) { current += c; continue; }
                inTrigger = false;
            }
            if (!stmt.isEmpty()) out.append(stmt);
            current.clear();
            continue;
        }
        current += c;
    }
    const QString rest = current.trimmed();
    if (!rest.isEmpty()) out.append(rest);
    return out;
}

QString DatabaseReason(const QSqlError& error)
{
    // SQLite's primary result codes; an extended code carries one in its low
    // byte. The shared-memory file beside a database in WAL mode is grown by
    // writing into it, which fails only for want of room.
    bool ok = false;
    const int extended = error.nativeErrorCode().toInt(&ok);
    if (ok && extended == 4874)   // SQLITE_IOERR_SHMSIZE
        return QStringLiteral("the disk has no room for the database's shared-memory file (-shm)");
    const int code = extended & 0xff;
    if (ok) {
        switch (code) {
        case 3:    // SQLITE_PERM
        case 23:   // SQLITE_AUTH
            return QStringLiteral("access to the database file is denied");
        case 5:    // SQLITE_BUSY: another connection held the file past the wait
            return QStringLiteral("another Quorvane or another program holds the database");
        case 6:    // SQLITE_LOCKED
            return QStringLiteral("the database is locked by another program");
        case 7: return QStringLiteral("there is not enough memory");
        case 8: return QStringLiteral("the database file or its folder is read-only");
        case 10: return QStringLiteral("the database file could not be read or written");
        case 11: return QStringLiteral("the database file is damaged");
        case 13: return QStringLiteral("the disk is full");
        case 14: return QStringLiteral("the database file or the journal beside it could not be opened");
        case 19: return QStringLiteral("the values break a rule of the database");
        case 26: return QStringLiteral("the file is not a database");
        default: break;
        }
    }
    return QStringLiteral("the database could not carry out the request");
}

Failure StatementFailure(const QSqlError& error, const QString& sql)
{
    return Failure(Failure::DatabaseError, DatabaseReason(error), error.text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

bool StatementWrites(const QString& sql)
{
    // The first word after blanks and comments decides; a WITH begins a
    // write when one of the writing words follows it. Every statement the
    // program runs outside a change asks this: the first word is read in
    // place, a pattern only for a WITH.
    const QStringView text(sql);
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && text[at].isSpace()) ++at;
        if (text.mid(at, 2) == u"--") {
            at = text.indexOf(u'\n', at);
        } else if (text.mid(at, 2) == u"/*") {
            at = text.indexOf(u"*/", at + 2);
            if (at >= 0) at += 2;
        } else {
            break;
        }
        if (at < 0) return false;   // nothing but a comment
    }
    qsizetype end = at;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_')) ++end;
    const QStringView word = text.mid(at, end - at);
    for (const char* writer : {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER"})
        if (word.compare(QLatin1String(writer), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0) return false;
    static const QRegularExpression writing(QStringLiteral(R"(\b(?:INSERT|UPDATE|DELETE|REPLACE)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return sql.contains(writing);
}

// The open change of `db`'s connection, none when none is open, looked up
// in place: a copy would copy the work queued for its commit, statement by
// statement.
static const OpenChange* OpenChangeOf(const QSqlDatabase& db)
{
    const auto& changes = openChanges();
    const auto it = changes.constFind(db.connectionName());
    return it != changes.cend() && it->depth > 0 ? &*it : nullptr;
}

// A write that an event begins while a long change of its connection
// handles events (YieldToEvents) would land with that change, or fall with
// it: it is refused instead.
static Failure HeldChangeFailure()
{
    return Failure(Failure::DatabaseError,
                   QStringLiteral("the database is still saving another change; try again once it has finished"));
}

// A statement that writes while no change of its connection is open is one
// change of its own: it waits for another writer's lock as a save does (the
// wait shown, Cancel offered) instead of SQLite's silent wait on the
// window's thread. `writes` tells whether the statement writes; it is asked
// only where no change is open or the open one is held (inside one, every
// statement just runs).
template <typename Writes, typename Run>
static void throughWriteDoor(const QSqlDatabase& db, Writes&& writes, Run&& run)
{
    if (const OpenChange* change = OpenChangeOf(db)) {
        if (change->held > 0 && writes()) throw HeldChangeFailure();
        run();
        return;
    }
    if (!writes()) {
        run();
        return;
    }
    Transaction change(db);
    run();
    change.commit();
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    throughWriteDoor(db, [&] { return StatementWrites(sql); }, [&] {
        if (!q.prepare(sql)) throw StatementFailure(q.lastError(), sql);
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) throw StatementFailure(q.lastError(), sql);
    });
    noteWrite(q);
    return q;
}

Statement::Statement(const QSqlDatabase& db, QString sql)
    : query_(db), db_(db), sql_(std::move(sql)), writes_(StatementWrites(sql_))
{
}

QVariant Statement::scalar(const QVariantList& values)
{
    QSqlQuery& q = run(values);
    const QVariant value = q.next() ? q.value(0) : QVariant();
    q.finish();
    return value;
}

QSqlQuery& Statement::run(const QVariantList& values)
{
    if (!prepared_) {
        query_.setForwardOnly(true);
        if (!query_.prepare(sql_)) throw StatementFailure(query_.lastError(), sql_);
        prepared_ = true;
    }
    for (qsizetype i = 0; i < values.size(); ++i) query_.bindValue(int(i), values[i]);
    throughWriteDoor(db_, [this] { return writes_; }, [&] {
        if (!query_.exec()) throw StatementFailure(query_.lastError(), sql_);
    });
    noteWrite(query_);
    return query_;
}

namespace {
// Kept statements by connection name and statement text, hashed: a loop that
// writes many rows looks its statement up once a row.
struct KeptKey {
    QString connection;
    QString sql;
    bool operator==(const KeptKey&) const = default;
};
struct KeptKeyHash {
    size_t operator()(const KeptKey& k) const noexcept { return qHash(k.sql, qHash(k.connection)); }
};
std::unordered_map<KeptKey, std::unique_ptr<Statement>, KeptKeyHash>& KeptStatements()
{
    static std::unordered_map<KeptKey, std::unique_ptr<Statement>, KeptKeyHash> kept;
    return kept;
}
} // namespace

// The kept statements of a connection go before the connection does.
static void ForgetKeptStatements(const QString& connectionName)
{
    std::erase_if(KeptStatements(), [&](const auto& entry) { return entry.first.connection == connectionName; });
}

Statement& KeptStatement(const QSqlDatabase& db, const QString& sql)
{
    std::unique_ptr<Statement>& kept = KeptStatements()[KeptKey{db.connectionName(), sql}];
    if (!kept) kept = std::make_unique<Statement>(db, sql);
    return *kept;
}

QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = Exec(db, sql, values);
    if (q.next()) return q.value(0);
    return {};
}

static void execPlain(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw StatementFailure(q.lastError(), sql);
}

// The copy is written by the open connection itself (it also holds what the
// journal has not yet moved into the file). Opening and closing the file
// through another handle would drop the lock SQLite keeps on it, as record
// locks belong to the process and not the handle; another program could then
// take the file as unused, move the journal in and delete it while this
// connection still writes there.
static void backupBeforeUpgrade(const QSqlDatabase& db, int version)
{
    const QString path = db.databaseName();
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    const QString target = path + QStringLiteral(".v%1.bak").arg(version);
    // The copy is written under a temporary name, created readable by its
    // owner alone (outside the program folder: with the modes of the file it
    // copies) before any byte goes in (its journal takes the same permissions), and takes its
    // name only when it is whole: a copy cut off by a crash is never taken
    // for a backup.
    const QString partial = target + QStringLiteral(".part");
    // The message names the copy and the system's reason ("No space left on device").
    const auto cannotCopy = [&target](const QString& reason) {
        return Failure(Failure::DatabaseError, QStringLiteral("its copy %1 could not be written before the upgrade: %2.")
                                                   .arg(QDir::toNativeSeparators(target), reason));
    };
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    {
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            qWarning("%s: %s", qPrintable(partial), qPrintable(empty.errorString()));
            throw cannotCopy(empty.errorString());
        }
    }
    if (!inProgramFolder(path)) QFile::setPermissions(partial, QFile::permissions(path));
    QSqlQuery copy(db);
    copy.prepare(QStringLiteral("VACUUM INTO ?"));
    copy.addBindValue(partial);
    if (!copy.exec()) {
        logError(path, copy.lastError());
        QFile::remove(partial);
        throw cannotCopy(DatabaseReason(copy.lastError()));
    }
    copy.finish();
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(strerror(errno));
        qWarning("%s: %s", qPrintable(target), qPrintable(reason));
        QFile::remove(partial);
        throw cannotCopy(reason);
    }
    // Keep the newest three copies.
    const QFileInfo fi(path);
    QDir dir = fi.absoluteDir();
    QFileInfoList copies = dir.entryInfoList({fi.fileName() + QStringLiteral(".v*.bak")}, QDir::Files);
    static const QRegularExpression re(QStringLiteral("\\.v(\\d+)\\.bak$"));
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return re.match(a.fileName()).captured(1).toInt() > re.match(b.fileName()).captured(1).toInt();
    });
    for (int i = 3; i < copies.size(); ++i) QFile::remove(copies[i].absoluteFilePath());
    // Copies an earlier run did not finish.
    for (const QFileInfo& left : dir.entryInfoList({fi.fileName() + QStringLiteral(".v*.bak.part*")}, QDir::Files))
        QFile::remove(left.absoluteFilePath());
}

// Why an upgrade lost its transaction: the system's words for a disk
// without room when the file's disk has none left, else that it was cut off.
static QString LostUpgradeReason(const QString& path)
{
    if (noRoomOnDisk(path)) {
        QString reason = QString::fromLocal8Bit(strerror(ENOSPC));   // "No space left on device"
        if (!reason.isEmpty()) reason[0] = reason.at(0).toLower();
        return reason;
    }
    return QStringLiteral("it was cut off by a failure of one of its steps");
}

namespace {
QString VersionProblem(int version, DbKind kind);
}

void UpgradeSchema(QSqlDatabase& db, DbKind kind) { UpgradeSchema(db, kind, SchemaSteps(kind)); }

void UpgradeSchema(QSqlDatabase& db, DbKind kind, const QList<SchemaStep>& steps)
{
    const int version = Scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
    // Checked again where the file is open: nothing of a newer version is
    // changed, whatever the look before the open found.
    if (const QString problem = VersionProblem(version, kind); !problem.isEmpty())
        throw Failure(Failure::DatabaseError, problem);
    QList<SchemaStep> pending;
    for (const SchemaStep& s : steps)
        if (s.number > version) pending.append(s);
    if (pending.isEmpty()) return;

    if (version > 0) {
        // A damaged file is left as it is: neither copied nor changed.
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next()) {
            logError(db.databaseName(), check.lastError());
            throw Failure(Failure::DatabaseError, SqliteErrorInWords(check.lastError(), db.databaseName()));
        }
        if (check.value(0).toString() != QLatin1String("ok")) {
            qWarning("%s: integrity check: %s", qPrintable(db.databaseName()), qPrintable(check.value(0).toString()));
            throw Failure(Failure::DatabaseError, QStringLiteral("the file is damaged."));
        }
        check.finish();
        backupBeforeUpgrade(db, version);
    }
    Transaction change(db);
    {
        for (const SchemaStep& s : pending) {
            for (const QString& stmt : SplitSqlStatements(s.sql)) {
                QSqlQuery q(db);
                if (!q.exec(stmt)) {
                    qWarning("Schema step %d (%s) failed", s.number, qPrintable(s.name));
                    logError(db.databaseName(), q.lastError());
                    throw Failure(Failure::DatabaseError,
                                  QStringLiteral("its upgrade failed: %1").arg(SqliteErrorInWords(q.lastError(), db.databaseName())));
                }
            }
            RunSchemaStepFollowUp(kind, s.name);
            // A failure for want of room can roll the whole upgrade back even
            // where it was trapped (a follow-up that goes on): the steps after
            // it must not run outside the one transaction.
            if (QSqlQuery probe(db); probe.exec(QStringLiteral("BEGIN"))) {
                probe.exec(QStringLiteral("ROLLBACK"));
                qWarning("Schema step %d (%s) left the upgrade's transaction", s.number, qPrintable(s.name));
                throw Failure(Failure::DatabaseError,
                              QStringLiteral("its upgrade failed: %1.").arg(LostUpgradeReason(db.databaseName())));
            }
        }
        execPlain(db, QStringLiteral("PRAGMA application_id = %1").arg(appId(kind)));
        execPlain(db, QStringLiteral("PRAGMA user_version = %1").arg(pending.back().number));
    }
    change.commit();
}

// What a file holds: -1 unreadable (the reason in `error`), 0 an empty
// database, 1 ours, 2 someone else's.
static int classify(QSqlDatabase& db, DbKind kind, QSqlError* error = nullptr)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
        if (error) *error = q.lastError();
        return -1;
    }
    const int objects = q.value(0).toInt();
    const int id = Scalar(db, QStringLiteral("PRAGMA application_id")).toInt();
    if (id == appId(kind)) return 1;
    if (id == 0 && objects == 0) return 0;
    return 2;
}

namespace {

// SQLite's primary result codes for a damaged file and for one that is no database.
bool damagedFileError(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 11 || code == 26);   // SQLITE_CORRUPT, SQLITE_NOTADB
}

// Whether this account can reach and read the file: empty when it can, else
// the system's reason ("Permission denied"). `missing` tells that there is no
// such file (or no folder on the way to it). Nothing is opened: closing any
// handle of a file would drop the record locks a connection of this process
// keeps on it.
QString readProblem(const QString& path, bool* missing)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    *missing = false;
    if (::stat(name.constData(), &st) != 0) {
        const int error = errno;
        *missing = error == ENOENT || error == ENOTDIR;
        return QString::fromLocal8Bit(std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        *missing = true;
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    if (::access(name.constData(), R_OK) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// What a file that SQLite cannot read as a database is, judged by its first
// bytes: an Access file of the previous version, no SQLite file at all, or a
// damaged one. Only for a file no connection of this process can use.
DbFileLook headLook(const QString& path)
{
    QFile f(path);
    const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(19) : QByteArray();
    if (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB")
        return {DbFileState::Other,
                QStringLiteral("it is a database of Quorvane 6, whose data is brought in with File > Import Data from "
                               "Quorvane 6.")};
    if (!head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return {DbFileState::Other, QStringLiteral("it is not a Quorvane database.")};
    return {DbFileState::Damaged, QStringLiteral("the file is damaged.")};
}

QString newerWords(int version, DbKind kind)
{
    return QStringLiteral("it was written by a newer version of Quorvane (its database version is %1, this "
                          "program's is %2); open it with that version.")
        .arg(version)
        .arg(SchemaVersion(kind));
}

// What keeps a file of ours of that version from being opened: written by a
// newer version, or a version no version writes; empty when it opens.
QString VersionProblem(int version, DbKind kind)
{
    if (version > SchemaVersion(kind)) return newerWords(version, kind);
    if (version < 0)
        return QStringLiteral("its database version is %1, which no version of Quorvane writes.").arg(version);
    return {};
}

// Runs `look` on a connection that sees the file without changing anything:
// read only, without locks and without the shared-memory and log files that a
// read of a WAL-mode file makes beside it, so the folder looked at stays as it
// was. A log left beside the file is not read here: the file's own pages are
// judged, and the log is read from its bytes (readLog).
template <typename Look>
void lookAtFile(const QString& path, Look look)
{
    const QString name = QStringLiteral("qv_probe_%1").arg(++savepointCounter);
    {
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(QStringLiteral("immutable=1"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) look(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The schema version of a file of ours of that kind (0 for any other file).
int storedVersion(QSqlDatabase& db, DbKind kind)
{
    if (classify(db, kind) != 1) return 0;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
}

// The database header at the start of a file or of a page 1 image, as far as
// the checks of a log need it.
struct PageOneHeader {
    quint32 pageSize = 0;
    quint32 changeCounter = 0;
    quint32 pages = 0;
    quint32 appId = 0;
    qint32 version = 0;
};

PageOneHeader readPageOne(const char* at)
{
    PageOneHeader h;
    const quint16 size = qFromBigEndian<quint16>(at + 16);
    h.pageSize = size == 1 ? 65536u : size;
    h.changeCounter = qFromBigEndian<quint32>(at + 24);
    h.pages = qFromBigEndian<quint32>(at + 28);
    h.version = qFromBigEndian<qint32>(at + 60);
    h.appId = qFromBigEndian<quint32>(at + 68);
    return h;
}

// What a file's log (`-wal`) holds as SQLite reads it when it recovers the
// log: a header of the right form and checksum, then frames while each has a
// page number, the header's salts and the running checksum; only frames up to
// the last one that ends a commit count. A log SQLite reads as empty holds
// nothing of any file.
struct LogContent {
    bool readable = false;          // there is a log of SQLite's form
    bool knownFormat = true;        // of the one format version SQLite reads
    quint32 pageSize = 0;
    QList<PageOneHeader> pageOnes;  // page 1 as each committed frame of it holds it, in order
    QList<quint32> commitSizes;     // the database's size in pages after each commit
    quint32 highestPage = 0;        // the highest page a committed frame holds
    bool committed() const { return !commitSizes.isEmpty(); }
};

LogContent readLog(const QString& path)
{
    LogContent log;
    QFile wal(path + QStringLiteral("-wal"));
    if (!wal.open(QIODevice::ReadOnly)) return log;
    const QByteArray head = wal.read(32);
    if (head.size() != 32) return log;
    const auto word = [](const char* at) { return qFromBigEndian<quint32>(at); };
    const quint32 magic = word(head.constData());
    if ((magic & ~1u) != 0x377f0682u) return log;
    const quint32 pageSize = word(head.constData() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return log;
    const bool bigEndianSums = magic & 1u;
    quint32 s0 = 0, s1 = 0;
    const auto sum = [&](const char* data, qsizetype n) {
        for (qsizetype i = 0; i + 8 <= n; i += 8) {
            const quint32 x0 = bigEndianSums ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
            const quint32 x1 = bigEndianSums ? qFromBigEndian<quint32>(data + i + 4)
                                             : qFromLittleEndian<quint32>(data + i + 4);
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    };
    sum(head.constData(), 24);
    if (s0 != word(head.constData() + 24) || s1 != word(head.constData() + 28)) return log;
    log.readable = true;
    log.pageSize = pageSize;
    log.knownFormat = word(head.constData() + 4) == 3007000u;
    if (!log.knownFormat) return log;
    QList<PageOneHeader> pageOnes;
    quint32 highest = 0;
    for (;;) {
        const QByteArray frame = wal.read(24 + qint64(pageSize));
        if (frame.size() != 24 + qsizetype(pageSize)) break;
        const char* f = frame.constData();
        const quint32 page = word(f);
        if (page == 0) break;
        if (word(f + 8) != word(head.constData() + 16) || word(f + 12) != word(head.constData() + 20)) break;
        sum(f, 8);
        sum(f + 24, pageSize);
        if (s0 != word(f + 16) || s1 != word(f + 20)) break;
        highest = std::max(highest, page);
        if (page == 1) pageOnes.append(readPageOne(f + 24));
        if (const quint32 size = word(f + 4); size != 0) {   // a commit's last frame
            log.commitSizes.append(size);
            log.pageOnes = pageOnes;
            log.highestPage = highest;
        }
    }
    return log;
}

// Whether the log beside a file is the file's own, as far as the file's
// header and the log can tell: words that refuse the pair, or nothing. A log
// not its own would be replayed into the file's pages and moved into the file
// at its close, damaging it. Each commit that writes page 1 counts its
// change counter up by one, and the file holds what the log's frames from
// some commit on were moved in from: the file's counter lies between the
// log's first page 1 less one and its last. A log that never writes page 1
// leaves the size of the file as its header has it. `last` gets the log's
// last page 1 when the log is the file's own and has one.
QString judgeLog(const QString& path, DbKind kind, const LogContent& log, const QByteArray& head,
                 std::optional<PageOneHeader>* last)
{
    if (!log.readable) return {};
    const QString foreign = QStringLiteral("the file %1 beside %2 is not its log: move it away to open the database as "
                                           "it was saved.")
                                .arg(QDir::toNativeSeparators(path + QStringLiteral("-wal")), QFileInfo(path).fileName());
    if (!log.knownFormat) return foreign;
    if (!log.committed()) return {};
    const bool hasHeader = head.size() == 100 && head.startsWith(QByteArrayLiteral("SQLite format 3"));
    const PageOneHeader own = hasHeader ? readPageOne(head.constData()) : PageOneHeader{};
    if (hasHeader && own.appId != quint32(appId(kind))) return QStringLiteral("it is not a database of this program.");
    if (hasHeader && log.pageSize != own.pageSize) return foreign;
    for (const PageOneHeader& p : log.pageOnes)
        if (p.appId != quint32(appId(kind)) || p.pageSize != log.pageSize) return foreign;
    if (log.pageOnes.isEmpty()) {
        // Nothing to go by but the frames and sizes: a file without a header
        // has no log of changes that leave page 1 alone, and such changes
        // keep the size the file's header gives.
        if (!hasHeader) return foreign;
        for (const quint32 size : log.commitSizes)
            if (size != own.pages) return foreign;
        if (log.highestPage > own.pages) return foreign;
        return {};
    }
    const quint64 first = log.pageOnes.front().changeCounter, newest = log.pageOnes.back().changeCounter;
    const quint64 counter = hasHeader ? own.changeCounter : 0;
    if (counter + 1 < first || counter > newest) return foreign;
    if (last) *last = log.pageOnes.back();
    return {};
}

// The log's size and header: what changes when a running program (another
// Quorvane on a shared folder) adds to its log or starts it afresh.
QByteArray logStamp(const QString& path)
{
    QFile wal(path + QStringLiteral("-wal"));
    if (!wal.open(QIODevice::ReadOnly)) return {};
    return QByteArray::number(wal.size()) + ':' + wal.read(32);
}

// Whether a connection of this program has the file open: its log is the
// one that connection writes, and no handle of the file may be opened and
// closed beside it (that would drop the locks the connection holds on it).
bool openHere(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) return false;
    for (const QSqlDatabase& db : {ProgramDb(), UserDb()}) {
        struct stat open {};
        if (db.isOpen() && ::stat(QFile::encodeName(db.databaseName()).constData(), &open) == 0
            && open.st_dev == file.st_dev && open.st_ino == file.st_ino)
            return true;
    }
    return false;
}

QString logProblem(const QString& path, DbKind kind, std::optional<PageOneHeader>* last = nullptr)
{
    if (openHere(path)) {
        if (last) {
            const LogContent log = readLog(path);
            if (!log.pageOnes.isEmpty()) *last = log.pageOnes.back();
        }
        return {};
    }
    // The file's header is read after its log, and the pair judged only when
    // the log did not change meanwhile: a log another instance writes to
    // and moves into the file as it goes is never taken for a stranger.
    for (int attempt = 0;; ++attempt) {
        const QByteArray before = logStamp(path);
        const LogContent log = readLog(path);
        QFile file(path);
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
        if (logStamp(path) == before || attempt == 4) return judgeLog(path, kind, log, head, last);
    }
}

// What keeps a file of ours of that kind from being opened, judged without
// changing the file, its log or anything beside them: a log that is not its
// own, or a version of this program's, the log's last commit included, that
// this program does not open. Empty when it opens.
QString problemLookedAt(const QString& path, DbKind kind)
{
    std::optional<PageOneHeader> logged;
    if (const QString log = logProblem(path, kind, &logged); !log.isEmpty()) return log;
    int version = 0;
    lookAtFile(path, [&](QSqlDatabase& db) { version = storedVersion(db, kind); });
    // SQLite reads page 1 from the log's last commit that holds it.
    if (logged) version = logged->version;
    return VersionProblem(version, kind);
}

// A file of a newer version, or beside a log not its own, is left as it is:
// nothing of this program may write into it, not even the log moved into it
// when the file is closed.
void refuseBeforeOpening(const QString& path, DbKind kind)
{
    bool missing = false;
    if (!readProblem(path, &missing).isEmpty()) return;
    const QString problem = problemLookedAt(path, kind);
    if (!problem.isEmpty()) throw Failure(Failure::DatabaseError, dbError(path, problem));
}

} // namespace

QSqlDatabase OpenDatabaseFile(const QString& path, DbKind kind, const QString& connectionName, bool create)
{
    bool missing = false;
    const QString unreadable = readProblem(path, &missing);
    const bool exists = !missing;
    if (!exists && !create)
        throw Failure(Failure::FileNotFound, dbError(path, QStringLiteral("the file does not exist.")), unreadable);
    if (!exists && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw Failure(Failure::PathNotFound, dbError(path, QStringLiteral("the folder does not exist.")));
    if (exists && !unreadable.isEmpty()) throw Failure(Failure::DatabaseError, dbError(path, unreadable + QLatin1Char('.')));
    if (exists) {
        refuseBeforeOpening(path, kind);
        // A file, journal or copy left open to others by an earlier build is
        // made private before SQLite opens it (new journals take the file's
        // permissions).
        if (inProgramFolder(path)) {
            for (const char* companion : {"", "-wal", "-shm", "-journal"})
                if (QFileInfo::exists(path + QLatin1String(companion))) KeepFromOthers(path + QLatin1String(companion));
            const QFileInfo fi(path);
            for (const QFileInfo& copy : fi.absoluteDir().entryInfoList({fi.fileName() + QStringLiteral(".v*.bak")}, QDir::Files))
                KeepFromOthers(copy.absoluteFilePath());
        }
    } else {
        // Created readable by its owner alone; SQLite gives its journals the
        // file's permissions.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw Failure(Failure::PathNotFound, dbError(path, file.errorString()));
        file.close();
        MakePrivateFile(path);
    }

    ForgetKeptStatements(connectionName);
    if (QSqlDatabase::contains(connectionName)) QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    auto fail = [&](const QString& what) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw Failure(Failure::DatabaseError, dbError(path, what));
    };
    if (!db.open()) {
        logError(path, db.lastError());
        fail(SqliteErrorInWords(db.lastError(), path));
    }
    QSqlError probeError;
    const int kindOfFile = classify(db, kind, &probeError);
    if (kindOfFile < 0) {
        logError(path, probeError);
        if (!damagedFileError(probeError)) fail(SqliteErrorInWords(probeError, path));
        db.close();   // before the file's first bytes are read through a handle of its own
        fail(headLook(path).problem);
    }
    if (kindOfFile == 2) fail(QStringLiteral("it is not a database of this program."));
    // Nothing is ever created in a folder named by Path, not even in an empty file.
    if (kindOfFile == 0 && exists && !create)
        fail(QFileInfo(path).size() == 0 ? QStringLiteral("the file is empty.")
                                         : QStringLiteral("it is not a database of this program."));
    try {
        if (kindOfFile == 0) execPlain(db, QStringLiteral("PRAGMA application_id = %1").arg(appId(kind)));
        // Checked and upgraded before anything else writes to the file.
        UpgradeSchema(db, kind);
    } catch (const Failure& f) {
        fail(f.description());
    }
    {
        // Every commit is synced: a save reported done survives a power cut
        // or a memory stick pulled out.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    return db;
}

DbFileLook LookAtDatabaseFile(const QString& path, DbKind kind)
{
    bool missing = false;
    const QString unreadable = readProblem(path, &missing);
    if (missing) return {DbFileState::Missing, {}};
    if (!unreadable.isEmpty()) return {DbFileState::Other, unreadable + QLatin1Char('.')};
    DbFileLook look;
    bool unreadableAsDatabase = false;
    lookAtFile(path, [&](QSqlDatabase& db) {
        QSqlError error;
        const int kindOfFile = classify(db, kind, &error);
        if (kindOfFile < 0) {
            unreadableAsDatabase = damagedFileError(error);
        } else if (kindOfFile == 1) {
            look.problem = problemLookedAt(path, kind);
            if (!look.problem.isEmpty()) return;
            // A sound header says little of the pages behind it.
            QSqlQuery check(db);
            const bool sound = check.exec(QStringLiteral("PRAGMA quick_check(1)")) && check.next()
                            && check.value(0).toString() == QLatin1String("ok");
            if (!sound) qWarning("%s: quick check: %s", qPrintable(path),
                                 qPrintable(check.lastError().isValid() ? check.lastError().text()
                                                                        : check.value(0).toString()));
            look = sound ? DbFileLook{DbFileState::Ours, {}}
                         : DbFileLook{DbFileState::Damaged, QStringLiteral("the file is damaged.")};
        }
    });
    return unreadableAsDatabase ? headLook(path) : look;
}

DbFileState ProbeDatabaseFile(const QString& path, DbKind kind) { return LookAtDatabaseFile(path, kind).state; }

bool IsProgramDatabase(const QString& path, DbKind kind) { return ProbeDatabaseFile(path, kind) == DbFileState::Ours; }

void CheckpointDatabases()
{
    for (const QSqlDatabase& db : {ProgramDb(), UserDb()}) {
        if (!db.isOpen()) continue;
        // Waits for readers of another instance as long as the connection
        // waits for a lock; a log still not empty after that is a failure.
        const QString file = db.databaseName();
        const auto cannot = [&file](const QString& why) {
            return Failure(Failure::DatabaseError, QStringLiteral("What was saved could not be written into %1: %2")
                                                       .arg(QDir::toNativeSeparators(file), why));
        };
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next()) {
            logError(file, q.lastError());
            throw cannot(SqliteErrorInWords(q.lastError(), file));
        }
        if (q.value(0).toInt() != 0)
            throw cannot(QStringLiteral("another Quorvane is reading it; close it and try again."));
    }
}

void OpenDatabases()
{
    const QString folder = DataFolder();
    const bool create = DataFolderIsDefault();
    ProgramDbPath = folder + QLatin1Char('/') + QLatin1String(ProgramDbName);
    UserDbPath = folder + QLatin1Char('/') + QLatin1String(UserDbName);
    CloseDatabases();
    // The program folder is its owner's alone; a folder the person chose keeps
    // its own modes and group.
    if (create && QFileInfo(folder).isDir()) MakePrivateFolder(folder);
    QString opening = ProgramDbPath;
    try {
        // Neither file is opened for writing while the other is too new.
        refuseBeforeOpening(ProgramDbPath, DbKind::Program);
        refuseBeforeOpening(UserDbPath, DbKind::User);
        OpenDatabaseFile(ProgramDbPath, DbKind::Program, QLatin1String(ProgramConnection), create);
        opening = UserDbPath;
        OpenDatabaseFile(UserDbPath, DbKind::User, QLatin1String(UserConnection), create);
    } catch (const Failure& f) {
        CloseDatabases();
        if (f.number() != Failure::FileNotFound) throw;
        // A folder on a memory stick left out, or a shared folder not there.
        throw Failure(Failure::FileNotFound,
                      QStringLiteral("The data folder %1 that the Path setting of qv.ini names does not hold %2 (%3). "
                                     "If it is on a memory stick or a shared folder, insert the stick or connect the "
                                     "folder and start Quorvane again, or locate the databases again.")
                          .arg(QDir::toNativeSeparators(folder), QFileInfo(opening).fileName(), f.detail()),
                      f.description());
    }
    // The check set at start (the nutrient columns of both files must follow
    // one nutrient list).
    try {
        CallRunTimeHook(RunTimeHook<DatabaseOpenCheckTag, void()>());
    } catch (...) {
        CloseDatabases();
        throw;
    }
}

void SetDatabaseOpenCheck(std::function<void()> check)
{
    RunTimeHook<DatabaseOpenCheckTag, void()>() = std::move(check);
}

void CloseDatabases()
{
    ForgetTableColumns();
    for (const char* name : {ProgramConnection, UserConnection}) {
        const QString n = QLatin1String(name);
        ForgetKeptStatements(n);
        if (!QSqlDatabase::contains(n)) continue;
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
}

bool DatabasesOpen() { return ProgramDb().isOpen() && UserDb().isOpen(); }

// BEGIN IMMEDIATE, the write lock waited for outside SQLite while another
// connection (another Quorvane, a sqlite3 shell) holds it: each try takes it
// at once or not at all, and the window shows the wait and answers between
// the tries (WaitForLock). Cancel there is the refusal SQLite would give.
static void beginWriting(const QSqlDatabase& db)
{
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    QSqlQuery q(db);
    QSqlError busy;
    const auto attempt = [&] {
        if (q.exec(begin)) return true;
        if ((q.lastError().nativeErrorCode().toInt() & 0xff) != 5) throw StatementFailure(q.lastError(), begin);
        busy = q.lastError();
        return false;
    };
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    bool began = false;
    try {
        began = attempt()
             || WaitForLock(attempt, QStringLiteral("Waiting to save: another Quorvane or another program holds the "
                                                    "database %1. The save goes on as soon as it is free; Cancel "
                                                    "stops it.")
                                         .arg(QDir::toNativeSeparators(db.databaseName())));
    } catch (...) {
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
        throw;
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
    if (!began) throw StatementFailure(busy, begin);
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db)
{
    // The outermost change takes the write lock as it begins, so that a save
    // that reads before it writes waits for another instance's save to end
    // (as long as the connection waits for a lock) instead of failing at
    // once when that one commits in between. Inner ones are savepoints. The
    // change is noted once it has begun: the wait for the lock handles
    // events, and what they run changes the list of open changes.
    if (const OpenChange* open = OpenChangeOf(db_); !open) {
        beginWriting(db_);
    } else if (open->held > 0) {
        throw HeldChangeFailure();
    } else {
        name_ = QStringLiteral("qv_sp_%1").arg(++savepointCounter);
        execPlain(db_, QStringLiteral("SAVEPOINT ") + name_);
    }
    OpenChange& change = openChanges()[db_.connectionName()];
    ++change.depth;
    mark_ = qsizetype(change.afterCommit.size());
}

// Undoes a change: the whole transaction when it is the outermost (no
// savepoint), else back to its savepoint.
static void undoChange(const QSqlDatabase& db, const QString& savepoint)
{
    QSqlQuery q(db);
    if (savepoint.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    q.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
    q.exec(QStringLiteral("RELEASE ") + savepoint);
}

Transaction::~Transaction()
{
    if (!done_) {
        undoChange(db_, name_);
        leave(false);
    }
}

void Transaction::commit()
{
    if (done_) return;
    execPlain(db_, name_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name_);
    done_ = true;
    leave(true);
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    undoChange(db_, name_);
    leave(false);
}

void Transaction::leave(bool committed)
{
    auto& changes = openChanges();
    const auto it = changes.find(db_.connectionName());
    if (it == changes.end()) return;
    if (!committed) it->afterCommit.resize(std::min<size_t>(it->afterCommit.size(), size_t(mark_)));
    if (--it->depth > 0) return;
    std::vector<std::function<void()>> work = std::move(it->afterCommit);
    const bool wrote = committed && it->wrote;
    changes.erase(it);
    if (wrote) UserDataNotifier::instance()->noteChange();
    for (const auto& w : work) w();
}

void YieldToEvents(QEventLoop::ProcessEventsFlags flags)
{
    // The changes open now are held until the events have been handled; a
    // change that ends meanwhile is no longer in the list.
    QStringList held;
    for (auto it = openChanges().begin(); it != openChanges().end(); ++it)
        if (it->depth > 0) {
            ++it->held;
            if (!it->underWay) it->underWay = std::make_shared<WorkUnderWay>();
            held << it.key();
        }
    const auto release = qScopeGuard([&held] {
        auto& changes = openChanges();
        for (const QString& name : std::as_const(held))
            if (const auto it = changes.find(name); it != changes.end()) --it->held;
    });
    QCoreApplication::processEvents(flags);
}

void AfterCommit(const QSqlDatabase& db, std::function<void()> work)
{
    auto& changes = openChanges();
    const auto it = changes.find(db.connectionName());
    if (it == changes.end() || it->depth <= 0) {
        work();
        return;
    }
    it->afterCommit.push_back(std::move(work));
}

} // namespace qv
