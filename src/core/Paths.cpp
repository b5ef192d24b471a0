/*
 * Decides where the program's files live, fills that folder at start and writes into it. Relative
 * names are resolved against the program folder, which is worked out anew at each call from the
 * override, the environment or the user's data location. Setting up gathers failures and goes on,
 * so that one message can tell them all, while writing a single file throws. Helpers here also
 * make file names from free text and narrow access rights to the owner.
 */
#include "core/Paths.h"

#include "platform/Failure.h"
#include "platform/FileReplace.h"
#include "platform/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv {

namespace {
// A static inside a function is built at its first use, so the order in which source files are
// initialised does not matter.
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty()) return overrideFolder();
    const QString env = qEnvironmentVariable("QUORVANE_HOME");
    // A relative value is taken from the current directory at the time of the call, so a later
    // change of directory would move the folder.
    if (!env.isEmpty()) return QDir::cleanPath(QDir(env).absolutePath());
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Quorvane");
}

void SetProgramFolder(const QString& folder)
{
    // Made absolute once, here, so unlike the environment value it no longer follows the current
    // directory.
    overrideFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString ProgramPath(const QString& name)
{
    if (QDir::isAbsolutePath(name)) return name;
    return ProgramFolder() + QLatin1Char('/') + name;
}

const QStringList& ProgramSubfolders()
{
    static const QStringList folders = {QStringLiteral("reports"), QStringLiteral("help"),   QStringLiteral("sounds"),
                                        QStringLiteral("Icons"),   QStringLiteral("images"), QStringLiteral("weighin"),
                                        QStringLiteral("recipes")};
    return folders;
}

QString ShareFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/share");
    // A share folder beside the executable wins over the installed one, and the compiled-in path
    // is the last resort.
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane");
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
#ifdef QV_SHARE_DIR
    return QStringLiteral(QV_SHARE_DIR);
#else
    return beside;
#endif
}

namespace {

// Makes a folder with its parents; the reason it could not be made, or
// nothing.
QString MakeFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) return {};
    // exists() follows links and is false for a link whose target is gone, so isSymLink is asked
    // as well.
    if (info.exists() || info.isSymLink()) return QStringLiteral("a file of that name is in the way");
    // With an error_code, create_directories reports a failure there instead of throwing.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (!error && QFileInfo(path).isDir()) return {};
    // A parent that is a file is named as such.
    for (QFileInfo up(info.absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath()))
        if (up.exists() && !up.isDir())
            return QStringLiteral("%1 is a file, not a folder").arg(QDir::toNativeSeparators(up.absoluteFilePath()));
    // Reached when no parent is to blame; the general wording covers the case where no error was
    // reported and yet there is no folder.
    return error ? QString::fromStdString(error.message()) : QStringLiteral("it could not be made");
}

} // namespace

void InstallSharedResources()
{
    const QString home = ProgramFolder();
    QStringList failures;
    QSet<QString> failed;   // each folder named once, not with every file it would hold
    QMap<QPair<QString, QString>, QStringList> uncopied;   // files by their folder and the reason
    // True when the folder is there. A path that failed before gives false at once, without a
    // second try or a second line in the message.
    const auto makeFolder = [&failures, &failed](const QString& path) {
        if (failed.contains(path)) return false;
        const QString why = MakeFolder(path);
        if (why.isEmpty()) return true;
        failed.insert(path);
        failures << QStringLiteral("The folder %1 could not be made: %2.").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    // Rights are narrowed only once the folder exists. The subfolders are still tried when this
    // fails, and each one that fails gets its own line.
    if (makeFolder(home)) MakePrivateFolder(home);
    for (const QString& sub : ProgramSubfolders()) makeFolder(home + QLatin1Char('/') + sub);

    const QString share = ShareFolder();
    if (QFileInfo(share).isDir()) {
        QDirIterator it(share, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        const QDir shareDir(share);
        while (it.hasNext()) {
            const QString source = it.next();
            // The nutrient release is read where it is installed.
            if (shareDir.relativeFilePath(source).startsWith(QLatin1String("usda/"))) continue;
            // The path below the share folder is kept, so help/a.html there becomes help/a.html in
            // the program folder.
            const QString target = home + QLatin1Char('/') + shareDir.relativeFilePath(source);
            // An existing file is left alone, so changes made to it survive the next start.
            if (QFileInfo::exists(target)) continue;
            const QString folder = QFileInfo(target).absolutePath();
            if (!makeFolder(folder)) continue;
            QFile in(source);
            // errno is cleared first so that a value left by an earlier call is not taken for this
            // failure's reason; if it is still 0 afterwards, Qt's own text is used.
            errno = 0;
            if (!in.copy(target)) {
                // Said once for a folder and the system's reason, with the
                // files it kept out.
                const int error = errno;
                uncopied[{folder, error ? QString::fromLocal8Bit(std::strerror(error)) : in.errorString()}]
                    << QFileInfo(source).fileName();
                continue;
            }
            // Mode 0644. A copy takes over the source's permissions, and a read-only installed
            // file would otherwise give a copy its owner cannot change.
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    // One line for each pair of folder and reason: three files kept out of one folder by a full
    // disk give one line with three names.
    for (auto it = uncopied.cbegin(); it != uncopied.cend(); ++it) {
        const QStringList& files = it.value();
        failures << (files.size() == 1 ? QStringLiteral("The file %1 could not be copied into %2: %3.")
                                       : QStringLiteral("The files %1 could not be copied into %2: %3."))
                        .arg(files.join(QStringLiteral(", ")), QDir::toNativeSeparators(it.key().first), it.key().second);
    }
    if (!failures.isEmpty())
        MsgBox(QStringLiteral("Quorvane could not set up its program folder:\n") + failures.join(QLatin1Char('\n')),
               vbExclamation);
}

QString SafeFileName(const QString& text, const QString& fallback, int maxBytes)
{
    QString out;
    int bytes = 0;
    // Goes by whole code points, so a character stored as a surrogate pair is never split.
    for (const char32_t c : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&c, 1);
        // Other characters are dropped, not replaced: "a/b: c" becomes "ab c".
        if (!(QChar::isLetterOrNumber(c) || c == U' ' || c == U'-' || c == U'_')) continue;
        const int size = int(QFile::encodeName(ch).size());
        // Tested before the character is added. With 199 of 200 bytes used, a two-byte letter ends
        // the name at 199, and nothing shorter after it is taken.
        if (bytes + size > maxBytes) break;
        out += ch;
        bytes += size;
    }
    // Trimmed after the cut, which may leave a blank at the end; a text of blanks alone ends up as
    // the fallback, which is returned unfiltered.
    out = out.trimmed();
    return out.isEmpty() ? fallback : out;
}

bool MakePrivateFolder(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        KeepFromOthers(path);
        return true;
    }
    if (!QDir().mkpath(path)) return false;
    // Only the last folder gets mode 0700; parents that mkpath made on the way keep the default
    // mode.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

void KeepFromOthers(const QString& path)
{
    // Qt reports the rights of the file's owner and of the current user as separate flags. Both
    // sets are listed, since otherwise the user flags alone would look like rights to take away.
    const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                  | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions now = QFile::permissions(path);
    // Nothing is written when there is nothing to remove. Mode 0755 becomes 0700, and 0500 stays
    // 0500, because rights are only taken off.
    if (now & ~mine) QFile::setPermissions(path, now & mine);
}

void MakePrivateFile(const QString& path) { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }

void WriteProgramFile(const QString& name, const QByteArray& bytes, const QString& what)
{
    const QString file = ProgramPath(name);
    // This also narrows a folder that exists already, so a file written through here takes others'
    // access from the folder around it.
    MakePrivateFolder(QFileInfo(file).absolutePath());
    QString reason;
    if (!ReplaceFile(file, bytes, &reason))
        throw Failure(Failure::PathNotFound,
                      QStringLiteral("%1 %2 could not be written: %3").arg(what, QDir::toNativeSeparators(file), reason));
}

} // namespace qv
