#include "core/Pictures.h"

#include "core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace qv {

QString PictureFilePath(const QString& name) { return FolderFilePath(QStringLiteral("images"), name); }

QString FolderFilePath(const QString& folderName, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return QString();
    const QDir folder(ProgramPath(folderName));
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

} // namespace qv
