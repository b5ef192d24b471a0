#include "mainwindow/DatabaseFiles.h"

#include "core/Database.h"
#include "core/DatabaseLook.h"
#include "core/Settings.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "platform/forms/Form.h"
#include "platform/Interaction.h"
#include "platform/ProgramApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

bool sameOrBelow(const QString& folder, const QString& base)
{
    if (folder.isEmpty() || base.isEmpty()) return false;
    return folder == base || folder.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

struct PendingCopy {
    QSqlDatabase db;
    QString target;
    QString temp;
};

// A failed copy leaves nothing: neither its file nor the journal SQLite
// kept beside it while writing.
void removeTemps(const QList<PendingCopy>& copies)
{
    for (const PendingCopy& c : copies) {
        if (c.temp.isEmpty()) continue;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(c.temp + QLatin1String(suffix));
    }
}

} // namespace

void CopyDatabasesTo(const QString& folder)
{
    QList<PendingCopy> copies{{ProgramDb(), folder + QLatin1Char('/') + QLatin1String(ProgramDbName), {}},
                              {UserDb(), folder + QLatin1Char('/') + QLatin1String(UserDbName), {}}};
    try {
        for (PendingCopy& c : copies) {
            if (!c.db.isOpen()) throw Failure(Failure::DatabaseError, QStringLiteral("The databases are not open."));
            // An empty file of a name of our own beside the target; the copy
            // fills it and is renamed over the target only when both copies
            // are whole.
            QTemporaryFile temp(c.target + QStringLiteral(".XXXXXX.tmp"));
            temp.setAutoRemove(false);
            if (!temp.open())
                throw Failure(Failure::PathNotFound, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(c.target), temp.errorString()));
            c.temp = temp.fileName();
            temp.close();
            Exec(c.db, QStringLiteral("VACUUM INTO ?"), {c.temp});
        }
        for (PendingCopy& c : copies) {
            // Leftovers of an older copy's journal must not be applied to the new file.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(c.target + QLatin1String(suffix));
            if (std::rename(QFile::encodeName(c.temp).constData(), QFile::encodeName(c.target).constData()) != 0)
                throw Failure(Failure::PathNotFound,
                              QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(c.target), QString::fromLocal8Bit(std::strerror(errno))));
            c.temp.clear();
            MakePrivateFile(c.target);
        }
    } catch (...) {
        removeTemps(copies);
        throw;
    }
}

void BackupDatabase()
{
    const QString chosen = GetExistingDirectory(QString(), ProgramFolder());
    if (chosen.trimmed().isEmpty()) return;
    const QFileInfo info(chosen);
    if (!info.isDir()) {
        MsgBox(QStringLiteral("Problem backing up database. ")
                   + QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(chosen)),
               vbCritical, MessageTitle);
        return;
    }
    const QString folder = info.canonicalFilePath();
    // Neither the program folder (nor a folder below it) nor the data folder:
    // a copy there would stand over, or beside, the files it copies.
    if (sameOrBelow(folder, canonical(ProgramFolder())) || folder == canonical(DataFolder())) {
        MsgBox(QStringLiteral("Please select a different folder to backup your data."), vbInformation, MessageTitle);
        return;
    }
    const QString programTarget = folder + QLatin1Char('/') + QLatin1String(ProgramDbName);
    if (QFileInfo::exists(programTarget)
        && MsgBox(QStringLiteral("Quorvane databases already exists in this folder. Overwrite them?"), vbYesNo | vbQuestion,
                  MessageTitle) != vbYes)
        return;
    try {
        CopyDatabasesTo(folder);
    } catch (const Failure& f) {
        qWarning().noquote() << f.text();
        MsgBox(QStringLiteral("Problem backing up database. ") + FailureMessage(f, QStringLiteral("The databases could not be copied")), vbCritical, MessageTitle);
        return;
    }
    MsgBox(QStringLiteral("Backup Complete."), vbInformation, MessageTitle);
    Settings::setBackupDir(QDir::toNativeSeparators(programTarget));
}

void LocateDatabase()
{
    // The program ends with the databases located: the windows go first, each
    // saving what it holds, so that the files the person is told to copy hold
    // it. One that stays (its save failed and the person kept it) ends Locate.
    if (!Form::unloadAll(nullptr, Form::vbFormCode, false)) return;
    // What the running program saved is still in the logs beside the files:
    // it goes into the files themselves before the person is told to copy them.
    try {
        CheckpointDatabases();
    } catch (const Failure& f) {
        ShowFailure(f, QString(), MessageTitle);
        return;
    }
    MsgBox(QStringLiteral("Use Locate Database to put your Quorvane datafiles (qv7.mdb and qvu7.mdb) on a memory stick "
                          "or on a shared folder.  First copy your database files to their new location and then "
                          "locate them with the browse window."),
           vbInformation, MessageTitle);
    // Opens in the program folder with qv7.mdb chosen.
    const QString chosen = GetOpenFileName(QString(), ProgramFolder() + QLatin1Char('/') + QLatin1String(ProgramDbName),
                                           QStringLiteral("Quorvane Database (qv7.mdb)"));
    if (chosen.trimmed().isEmpty()) return;
    const QFileInfo chosenFile(chosen);
    if (!chosenFile.isFile()) return;
    // Only the folder counts: a file of another name there gives the same folder.
    const QString folder = QDir::cleanPath(chosenFile.absolutePath());
    const QString programFile = folder + QLatin1Char('/') + QLatin1String(ProgramDbName);
    const QString userFile = folder + QLatin1Char('/') + QLatin1String(UserDbName);
    for (const auto& [file, kind] : {std::pair{programFile, DbKind::Program}, std::pair{userFile, DbKind::User}}) {
        const DbFileLook look = LookAtDatabaseFile(file, kind);
        if (look.state == DbFileState::Ours) continue;
        // The folder is the right one where a file in it is named: it is there, but not usable.
        const QString name = QDir::toNativeSeparators(file);
        MsgBox(look.state == DbFileState::Damaged
                   ? QStringLiteral("The file %1 is damaged and cannot be opened.").arg(name)
               : !look.problem.isEmpty()
                   ? QStringLiteral("The file %1 cannot be opened: %2").arg(name, look.problem)
                   : QStringLiteral("The folder %1 does not hold the Quorvane databases (qv7.mdb and qvu7.mdb).")
                         .arg(QDir::toNativeSeparators(folder)),
               vbCritical, MessageTitle);
        return;
    }
    // A folder not recorded is not located: the program goes on with its own.
    if (!Settings::setDataFolder(folder)) return;
    CloseDatabases();
    // The program ends here: while its last message is up, nothing else runs
    // (a window brought back, a refill queued by the last save), as every
    // window would meet the databases closed.
    ProgramApplication::stopHandlers(true);
    MsgBox(QStringLiteral("Database Located.  Please restart Quorvane."), vbInformation, MessageTitle);
    EndProgram(0);
}

} // namespace qv
