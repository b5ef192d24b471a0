/*
 * Finds, reads, sizes and brings in pictures that are stored by bare name. A chosen file is
 * checked first, then matched against what the folder holds, and copied only when neither the file
 * itself nor an equal copy is found; the name returned is what PictureFilePath later resolves.
 */
#include "core/Pictures.h"

#include "core/Paths.h"
#include "platform/Failure.h"
#include "platform/FileReplace.h"
#include "platform/Interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qv {

bool IsBarePictureName(const QString& name)
{
    // Both kinds of slash are refused on every platform, so a joined path cannot lead out of the
    // picture folder.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

QString PictureFilePath(const QString& name, const QString& folderName)
{
    if (!IsBarePictureName(name)) return QString();
    const QDir folder(ProgramPath(folderName));
    // The exact name is tried first, so where "A.jpg" and "a.jpg" both exist each name finds its
    // own file.
    const QFileInfo exact(folder.filePath(name));
    if (exact.isFile()) return exact.filePath();
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(file);
    return QString();
}

QImage ReadPicture(const QString& path)
{
    if (path.isEmpty()) return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QSizeF PictureViewSize(const QSize& picture, const QSize& view)
{
    // A picture as wide or as tall as the view is not smaller, and goes on to the scaling below.
    if (picture.width() < view.width() && picture.height() < view.height()) return QSizeF(picture);
    // Guards the divisions that follow against a zero side.
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    if (picture.height() < picture.width())
        return {double(view.width()), double(view.width()) * picture.height() / picture.width()};
    // Also taken by square pictures. In a 400 by 400 view, 800 by 600 gives 400 by 300 above, and
    // 300 by 600 gives 200 by 400 here.
    return {double(view.height()) * picture.width() / picture.height(), double(view.height())};
}

QString PlacePicture(const QString& chosenPath, const QString& folder, bool anyFile)
{
    const QFileInfo chosen(chosenPath);
    const QString name = chosen.fileName();
    // Builds the Failure and leaves the throwing to the caller.
    const auto refuse = [&](const QString& why) {
        return Failure(Failure::FileNotFound, QStringLiteral("The picture %1 could not be loaded: %2").arg(name, why));
    };
    if (!anyFile && ReadPicture(chosenPath).isNull()) throw refuse(QStringLiteral("it is no picture this program can read."));

    const QDir target(folder);
    const QString canonical = chosen.canonicalFilePath();
    // The canonical path resolves links and is empty for a missing file; without the first test,
    // two missing files would count as the same one.
    if (!canonical.isEmpty() && QFileInfo(target.filePath(name)).canonicalFilePath() == canonical) return name;

    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly)) throw refuse(QStringLiteral("the file cannot be read."));
    const QByteArray bytes = source.readAll();

    QString free = name;
    for (int n = 2;; ++n) {
        QFile existing(target.filePath(free));
        if (!existing.exists()) break;
        // A file that cannot be opened counts as different, so its name is passed over.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return free;
        // Built from the chosen name each time, so after "front_2.jpg" comes "front_3.jpg", and
        // "a.b.jpg" gives "a.b_2.jpg".
        free = chosen.completeBaseName() + QStringLiteral("_%1").arg(n)
             + (chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix());
    }
    QString why;
    if (!ReplaceFile(target.filePath(free), bytes, &why))
        throw refuse(QStringLiteral("it cannot be copied into the %1 folder: %2.").arg(target.dirName(), ReasonInSentence(why)));
    return free;
}

} // namespace qv
