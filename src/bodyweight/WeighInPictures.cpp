/*
 * Prepares weigh-in pictures for display and storage: it scales a picture to a view, tests whether
 * a stored name is a plain file name, and copies a chosen file into the images folder. Storing
 * decodes the file first, so nothing is written for one that cannot be read, and returns the bare
 * name under which the picture can be found in that folder.
 */
#include "bodyweight/WeighInPictures.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace qv::weighin {

// A picture smaller than the view both ways keeps its size. Otherwise a wide one takes the view's
// width and a tall or square one its height: 1156 × 600 in 578 × 392 becomes 578 × 300.
QSizeF PictureViewSize(const QSize& picture, const QSize& view)
{
    if (picture.width() < view.width() && picture.height() < view.height()) return QSizeF(picture);
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    if (picture.height() < picture.width())
        return {double(view.width()), double(view.width()) * picture.height() / picture.width()};
    return {double(view.height()) * picture.width() / picture.height(), double(view.height())};
}

bool IsBarePictureName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

QString StorePicture(const QString& chosenPath, const QString& imagesFolder)
{
    const QFileInfo chosen(chosenPath);
    const QString name = chosen.fileName();
    const auto refuse = [&](const QString& why) {
        return Failure(Failure::FileNotFound, QStringLiteral("The picture %1 could not be loaded: %2").arg(name, why));
    };
    QImageReader reader(chosenPath);
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull()) throw refuse(QStringLiteral("it is no picture this program can read."));

    const QDir images(imagesFolder);
    const QString canonical = chosen.canonicalFilePath();
    // A file that already lies in the images folder is used where it is, without a copy.
    if (!canonical.isEmpty() && QFileInfo(images.filePath(name)).canonicalFilePath() == canonical) return name;

    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly)) throw refuse(QStringLiteral("the file cannot be read."));
    const QByteArray bytes = source.readAll();

    QString target = name;
    // A taken name is reused when its bytes are the same; otherwise photo.jpg becomes photo_2.jpg,
    // then photo_3.jpg.
    for (int n = 2;; ++n) {
        QFile existing(images.filePath(target));
        if (!existing.exists()) break;
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return target;
        target = chosen.completeBaseName() + QStringLiteral("_%1").arg(n)
               + (chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix());
    }
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial picture
    // under the target name.
    QSaveFile copy(images.filePath(target));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        throw refuse(QStringLiteral("it cannot be copied into the images folder."));
    return target;
}

} // namespace qv::weighin
