#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

const QLatin1String PieceMark(".qvpart-");
// The mode a piece has while it bears a name.
constexpr mode_t PieceMode = 0600;

// ".<name>.qvpart-" and the six letters QTemporaryFile puts for "XXXXXX".
bool IsPieceName(const QString& name, const QString& of = QString())
{
    static const QRegularExpression piece(QStringLiteral("^\\.(.+)\\.qvpart-[A-Za-z]{6}$"));
    const QRegularExpressionMatch match = piece.match(name);
    return match.hasMatch() && (of.isEmpty() || match.captured(1) == of);
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file that a write of `path` lands in: a chain of links followed to its
// end, in its folder as the disk has it (links to folders resolved), so that
// the piece and the rename are in the folder that holds the file. Empty when
// the chain does not end.
QString FinalPath(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int step = 0; info.isSymLink(); ++step) {
        if (step == 40) return QString();   // as the system counts a loop
        info = QFileInfo(info.symLinkTarget());
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// Makes a rename in `folder` durable: the folder's entry is on the disk too.
// A file system that cannot sync a folder has nothing to sync there.
bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* reason, QFileDevice::Permissions permissions)
{
    const auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    const QString target = FinalPath(path);
    if (target.isEmpty()) return fail(ErrnoText(ELOOP));
    const QFileInfo info(target);
    // A file the person made read-only keeps what it holds.
    if (info.exists() && info.isFile() && !(info.permissions() & QFileDevice::WriteOwner))
        return fail(QStringLiteral("the file is read-only"));
    QTemporaryFile piece(info.absolutePath() + QStringLiteral("/.") + info.fileName() + PieceMark
                         + QStringLiteral("XXXXXX"));
    // Readable by its owner alone before a byte is in it, and of the mode
    // the start's clean-up knows for as long as it bears a name; the file's
    // own mode is given once it has the file's name.
    const QFileDevice::Permissions pieceMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!piece.open() || !piece.setPermissions(pieceMode)) return fail(piece.errorString());
    if (!WriteAll(piece.handle(), bytes) || ::fsync(piece.handle()) != 0) return fail(ErrnoText(errno));
    // The rename replaces the file in one step: a reader sees the old file or
    // the new one, never a part of either. Only a write killed between naming
    // the piece and the rename leaves a piece behind.
    if (std::rename(QFile::encodeName(piece.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(ErrnoText(errno));
    piece.setAutoRemove(false);
    if (permissions != pieceMode && (!piece.setPermissions(permissions) || ::fsync(piece.handle()) != 0))
        return fail(ErrnoText(errno));
    if (!SyncFolder(info.absolutePath())) return fail(ErrnoText(errno));
    return true;
}

int RemoveUnfinishedWrites(const QString& folder, const QStringList& linkedFolders)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    int removed = 0;
    const auto removeIfPiece = [&removed](const QString& path, const QString& of = QString()) {
        // A plain single-link file of this user's, of the writer's name and mode.
        if (!IsPieceName(QFileInfo(path).fileName(), of)) return;
        struct stat st{};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()
            || (st.st_mode & 07777) != PieceMode || st.st_nlink != 1)
            return;
        if (::unlink(name.constData()) == 0) ++removed;
    };
    QSet<QString> looked;                  // files at the end of links, looked beside once
    QSet<QPair<dev_t, ino_t>> walked;      // folders, each walked once
    // A folder and its own folders below it, read entry by entry from the
    // folder itself (the kind of an entry as the folder tells it, a file's
    // status read only for a piece's name or a link); a link to a folder is
    // never followed, so a link to a large tree elsewhere costs nothing.
    std::function<void(const QString&)> walk = [&](const QString& dir) {
        struct stat st{};
        const QByteArray dirName = QFile::encodeName(dir);
        if (::stat(dirName.constData(), &st) != 0 || walked.contains({st.st_dev, st.st_ino})) return;
        walked.insert({st.st_dev, st.st_ino});
        DIR* d = ::opendir(dirName.constData());
        if (!d) return;
        QStringList folders, links;
        while (const dirent* e = ::readdir(d)) {
            const QString name = QFile::decodeName(e->d_name);
            if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
            const QString entry = dir + QLatin1Char('/') + name;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat es{};
                if (::lstat(QFile::encodeName(entry).constData(), &es) != 0) continue;
                type = S_ISDIR(es.st_mode) ? DT_DIR : S_ISLNK(es.st_mode) ? DT_LNK : S_ISREG(es.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_DIR) folders.append(entry);
            else if (type == DT_LNK) links.append(entry);
            else if (type == DT_REG) removeIfPiece(entry);
        }
        ::closedir(d);
        // A write through a link to a file leaves its piece beside the file
        // at the link's end.
        for (const QString& link : links) {
            if (!QFileInfo(link).isFile()) continue;
            const QFileInfo final(FinalPath(link));
            if (final.fileName().isEmpty() || looked.contains(final.absoluteFilePath())) continue;
            looked.insert(final.absoluteFilePath());
            for (const QString& piece : QDir(final.absolutePath())
                                            .entryList({QStringLiteral(".") + final.fileName() + PieceMark + QStringLiteral("*")},
                                                       QDir::Files | QDir::Hidden | QDir::System))
                removeIfPiece(final.absolutePath() + QLatin1Char('/') + piece, final.fileName());
        }
        for (const QString& sub : folders) walk(sub);
    };
    walk(folder);
    // A folder the writer writes into that the person made a link to another
    // place: walked there, its own links not followed either.
    for (const QString& name : linkedFolders) {
        const QFileInfo linked(folder + QLatin1Char('/') + name);
        if (linked.isSymLink() && linked.isDir()) walk(linked.canonicalFilePath());
    }
    return removed;
}

} // namespace qv
