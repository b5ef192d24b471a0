#include "platform/FileReplace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

int RemoveUnfinishedWrites(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    int removed = 0;
    QSet<QString> looked;   // folders outside looked at for a linked file's pieces
    const auto removeIfPiece = [&removed](const QFileInfo& file, const QString& of = QString()) {
        // A plain file of this user's, of the writer's name and mode.
        if (file.isSymLink() || !file.isFile() || !IsPieceName(file.fileName(), of) || file.ownerId() != ::getuid())
            return;
        struct stat st{};
        const QByteArray name = QFile::encodeName(file.absoluteFilePath());
        if (::lstat(name.constData(), &st) != 0 || (st.st_mode & 07777) != PieceMode || st.st_nlink != 1) return;
        if (::unlink(name.constData()) == 0) ++removed;
    };
    // The folder and every folder below it, links to folders followed (each
    // folder once); a file's pieces are beside the file a link names.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isSymLink()) {
            removeIfPiece(entry);
            continue;
        }
        if (entry.isDir()) continue;   // walked as a folder
        const QFileInfo final(FinalPath(entry.absoluteFilePath()));
        if (final.fileName().isEmpty()) continue;
        const QString key = final.absoluteFilePath();
        if (looked.contains(key)) continue;
        looked.insert(key);
        const QDir beside(final.absolutePath());
        for (const QFileInfo& file : beside.entryInfoList({QStringLiteral(".") + final.fileName() + PieceMark
                                                           + QStringLiteral("*")},
                                                          QDir::Files | QDir::Hidden | QDir::System))
            removeIfPiece(file, final.fileName());
    }
    return removed;
}

} // namespace qv
