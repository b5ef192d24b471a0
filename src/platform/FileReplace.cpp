#include "platform/FileReplace.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qv {

namespace {

const QLatin1String PieceMark(".qvpart-");

// ".<name>.qvpart-" and the six characters QTemporaryFile puts for "XXXXXX".
bool IsPieceName(const QString& name)
{
    static const QRegularExpression piece(QStringLiteral("^\\..+\\.qvpart-[^/]{6}$"));
    return piece.match(name).hasMatch();
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* reason, QFileDevice::Permissions permissions)
{
    const auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    QFileInfo info(path);
    if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
    const QString target = info.absoluteFilePath();
    QTemporaryFile piece(info.absolutePath() + QStringLiteral("/.") + info.fileName() + PieceMark
                         + QStringLiteral("XXXXXX"));
    // Made readable by its owner alone, before a byte is in it.
    if (!piece.open()) return fail(piece.errorString());
    if (!piece.setPermissions(permissions)) return fail(piece.errorString());
    if (piece.write(bytes) != bytes.size() || !piece.flush()) return fail(piece.errorString());
    if (::fsync(piece.handle()) != 0) return fail(ErrnoText(errno));
    // The rename replaces the file in one step: a reader sees the old file or
    // the new one, never a part of either.
    if (std::rename(QFile::encodeName(piece.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(ErrnoText(errno));
    piece.setAutoRemove(false);
    return true;
}

int RemoveUnfinishedWrites(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    int removed = 0;
    QDirIterator it(folder, {QStringLiteral(".*") + PieceMark + QStringLiteral("*")},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Only a plain file of this user's that bears the writer's mark.
        if (file.isSymLink() || !file.isFile() || !IsPieceName(file.fileName()) || file.ownerId() != ::getuid())
            continue;
        if (QFile::remove(file.absoluteFilePath())) ++removed;
    }
    return removed;
}

} // namespace qv
