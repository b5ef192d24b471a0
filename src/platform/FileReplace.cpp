#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// The name of the file a piece's name ".<name>.qvpart-" and the six letters
// QTemporaryFile puts for "XXXXXX" is for; empty for any other name.
QString PieceOf(const QString& name)
{
    static const QRegularExpression piece(QStringLiteral("^\\.(.+)\\.qvpart-[A-Za-z]{6}$"));
    const QRegularExpressionMatch match = piece.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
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

int RemoveUnfinishedWrites(const QString& folder, const QStringList& subfolders, const std::function<bool()>& stop)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    int removed = 0;
    const auto removeIfPiece = [&removed](const QString& path) {
        // A plain single-link file of this user's, of the writer's name and mode.
        if (PieceOf(QFileInfo(path).fileName()).isEmpty()) return;
        struct stat st{};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()
            || (st.st_mode & 07777) != PieceMode || st.st_nlink != 1)
            return;
        if (::unlink(name.constData()) == 0) ++removed;
    };
    // Reads the entries of one folder, not of the folders in it: `each` gets
    // an entry's name and its kind as the folder tells it. False when stopped.
    const auto read = [&stop](const QString& dir, const std::function<void(const QString&, unsigned char)>& each) {
        DIR* d = ::opendir(QFile::encodeName(dir).constData());
        if (!d) return true;
        bool going = true;
        int count = 0;
        while (const dirent* e = ::readdir(d)) {
            if (++count % 256 == 0 && stop && stop()) {
                going = false;
                break;
            }
            const QString name = QFile::decodeName(e->d_name);
            if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat es{};
                if (::lstat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &es) != 0) continue;
                type = S_ISLNK(es.st_mode) ? DT_LNK : S_ISREG(es.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            each(name, type);
        }
        ::closedir(d);
        return going;
    };
    // The places the writer writes into: the folder and its folders named in
    // `subfolders`, where they lead when they are links, each read once.
    QStringList places;
    QSet<QPair<dev_t, ino_t>> seen;
    for (const QString& sub : QStringList{QString()} + subfolders) {
        const QString place = sub.isEmpty() ? folder : folder + QLatin1Char('/') + sub;
        struct stat st{};
        if (::stat(QFile::encodeName(place).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || seen.contains({st.st_dev, st.st_ino}))
            continue;
        seen.insert({st.st_dev, st.st_ino});
        const QString end = QFileInfo(place).canonicalFilePath();
        places.append(end.isEmpty() ? place : end);
    }
    // A write through a link to a file puts its piece beside the file at the
    // link's end, named after that file: those names, by the folder that
    // holds them, so that each such folder is read once however many links
    // lead into it.
    QHash<QString, QSet<QString>> linkedFiles;
    for (const QString& place : places) {
        const bool going = read(place, [&](const QString& name, unsigned char type) {
            const QString entry = place + QLatin1Char('/') + name;
            if (type == DT_REG) {
                removeIfPiece(entry);
            } else if (type == DT_LNK && QFileInfo(entry).isFile()) {
                const QFileInfo final(FinalPath(entry));
                if (!final.fileName().isEmpty()) linkedFiles[final.absolutePath()].insert(final.fileName());
            }
        });
        if (!going) return removed;
    }
    for (auto it = linkedFiles.cbegin(); it != linkedFiles.cend(); ++it) {
        const QString& dir = it.key();
        const QSet<QString>& names = it.value();
        const bool going = read(dir, [&](const QString& name, unsigned char type) {
            if (type == DT_REG && names.contains(PieceOf(name))) removeIfPiece(dir + QLatin1Char('/') + name);
        });
        if (!going) break;
    }
    return removed;
}

} // namespace qv
