#include "core/Database.h"

#include "core/Ini.h"
#include "core/Paths.h"
#include "core/globals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

namespace qv {

namespace {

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

// Per connection: the Transactions open now, and the work to run when the
// outermost of them commits.
struct OpenChange {
    int depth = 0;
    std::vector<std::function<void()>> afterCommit;
};

QHash<QString, OpenChange>& openChanges()
{
    static QHash<QString, OpenChange> changes;
    return changes;
}

} // namespace

QSqlDatabase ProgramDb() { return QSqlDatabase::database(QLatin1String(ProgramConnection), false); }
QSqlDatabase UserDb() { return QSqlDatabase::database(QLatin1String(UserConnection), false); }
QSqlDatabase Db(DbKind kind) { return kind == DbKind::Program ? ProgramDb() : UserDb(); }

QString DataFolder()
{
    const QString path = ReadIni(QStringLiteral("Program"), QStringLiteral("Path"));
    if (path.size() < 2) return ProgramFolder();
    return ProgramPath(path);
}

bool DataFolderIsDefault() { return ReadIni(QStringLiteral("Program"), QStringLiteral("Path")).size() < 2; }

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

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw Failure(Failure::DatabaseError, q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw Failure(Failure::DatabaseError, q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    return q;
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
    if (!q.exec(sql)) throw Failure(Failure::DatabaseError, q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

static void backupBeforeUpgrade(const QString& path, int version)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    const QString target = path + QStringLiteral(".v%1.bak").arg(version);
    QFile::remove(target);
    if (!QFile::copy(path, target))
        throw Failure(Failure::DatabaseError, QStringLiteral("Could not copy %1 before upgrading it.").arg(path));
    // Keep the newest three copies.
    const QFileInfo fi(path);
    QDir dir = fi.absoluteDir();
    QFileInfoList copies = dir.entryInfoList({fi.fileName() + QStringLiteral(".v*.bak")}, QDir::Files);
    static const QRegularExpression re(QStringLiteral("\\.v(\\d+)\\.bak$"));
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return re.match(a.fileName()).captured(1).toInt() > re.match(b.fileName()).captured(1).toInt();
    });
    for (int i = 3; i < copies.size(); ++i) QFile::remove(copies[i].absoluteFilePath());
}

void UpgradeSchema(QSqlDatabase& db, DbKind kind) { UpgradeSchema(db, kind, SchemaSteps(kind)); }

void UpgradeSchema(QSqlDatabase& db, DbKind kind, const QList<SchemaStep>& steps)
{
    const int version = Scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
    QList<SchemaStep> pending;
    for (const SchemaStep& s : steps)
        if (s.number > version) pending.append(s);
    if (pending.isEmpty()) return;

    if (version > 0) {
        // Make sure the WAL is in the main file before copying it.
        execPlain(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        backupBeforeUpgrade(db.databaseName(), version);
    }
    execPlain(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const SchemaStep& s : pending) {
            for (const QString& stmt : SplitSqlStatements(s.sql)) {
                QSqlQuery q(db);
                if (!q.exec(stmt))
                    throw Failure(Failure::DatabaseError,
                                  QStringLiteral("Schema step %1 (%2) failed: %3").arg(s.number).arg(s.name, q.lastError().text()));
            }
        }
        execPlain(db, QStringLiteral("PRAGMA application_id = %1").arg(appId(kind)));
        execPlain(db, QStringLiteral("PRAGMA user_version = %1").arg(pending.back().number));
        execPlain(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// What a file holds: -1 not a database, 0 an empty database, 1 ours, 2 someone else's.
static int classify(QSqlDatabase& db, DbKind kind)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) return -1;
    const int objects = q.value(0).toInt();
    const int id = Scalar(db, QStringLiteral("PRAGMA application_id")).toInt();
    if (id == appId(kind)) return 1;
    if (id == 0 && objects == 0) return 0;
    return 2;
}

QSqlDatabase OpenDatabaseFile(const QString& path, DbKind kind, const QString& connectionName, bool create)
{
    const bool exists = QFileInfo(path).isFile();
    if (!exists && !create) throw Failure(Failure::FileNotFound, dbError(path, QStringLiteral("the file does not exist.")));
    if (!exists && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw Failure(Failure::PathNotFound, dbError(path, QStringLiteral("the folder does not exist.")));

    if (QSqlDatabase::contains(connectionName)) QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    auto fail = [&](const QString& what) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw Failure(Failure::DatabaseError, dbError(path, what));
    };
    if (!db.open()) fail(db.lastError().text());
    const int kindOfFile = classify(db, kind);
    if (kindOfFile < 0) fail(QStringLiteral("it is not a database."));
    if (kindOfFile == 2) fail(QStringLiteral("it is not a database of this program."));
    if (kindOfFile == 0 && exists && QFileInfo(path).size() > 0 && !create)
        fail(QStringLiteral("it is not a database of this program."));
    if (kindOfFile == 0) execPlain(db, QStringLiteral("PRAGMA application_id = %1").arg(appId(kind)));
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    try {
        UpgradeSchema(db, kind);
    } catch (const Failure& f) {
        fail(f.description());
    }
    return db;
}

bool IsProgramDatabase(const QString& path, DbKind kind)
{
    if (!QFileInfo(path).isFile()) return false;
    const QString name = QStringLiteral("qv_probe_%1").arg(++savepointCounter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) ok = classify(db, kind) == 1;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void OpenDatabases()
{
    const QString folder = DataFolder();
    const bool create = DataFolderIsDefault();
    ProgramDbPath = folder + QLatin1Char('/') + QLatin1String(ProgramDbName);
    UserDbPath = folder + QLatin1Char('/') + QLatin1String(UserDbName);
    CloseDatabases();
    OpenDatabaseFile(ProgramDbPath, DbKind::Program, QLatin1String(ProgramConnection), create);
    OpenDatabaseFile(UserDbPath, DbKind::User, QLatin1String(UserConnection), create);
}

void CloseDatabases()
{
    for (const char* name : {ProgramConnection, UserConnection}) {
        const QString n = QLatin1String(name);
        if (!QSqlDatabase::contains(n)) continue;
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
}

bool DatabasesOpen() { return ProgramDb().isOpen() && UserDb().isOpen(); }

Transaction::Transaction(const QSqlDatabase& db) : db_(db)
{
    name_ = QStringLiteral("qv_sp_%1").arg(++savepointCounter);
    execPlain(db_, QStringLiteral("SAVEPOINT ") + name_);
    OpenChange& change = openChanges()[db_.connectionName()];
    ++change.depth;
    mark_ = qsizetype(change.afterCommit.size());
}

Transaction::~Transaction()
{
    if (!done_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK TO ") + name_);
        q.exec(QStringLiteral("RELEASE ") + name_);
        leave(false);
    }
}

void Transaction::commit()
{
    if (done_) return;
    execPlain(db_, QStringLiteral("RELEASE ") + name_);
    done_ = true;
    leave(true);
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK TO ") + name_);
    q.exec(QStringLiteral("RELEASE ") + name_);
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
    changes.erase(it);
    for (const auto& w : work) w();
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
