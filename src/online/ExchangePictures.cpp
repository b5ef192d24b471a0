#include "online/ExchangePictures.h"

#include "core/Paths.h"
#include "core/Pictures.h"
#include "core/WebSite.h"
#include "platform/Failure.h"
#include "platform/Transfer.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>

namespace qv {

namespace {

bool IsPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "jpeg" && format != "jpg" && format != "png" && format != "gif" && format != "bmp") return false;
    return !reader.read().isNull();
}

} // namespace

QString FetchExchangePicture(const QString& name, const QString& folder, const QString& serverPath)
{
    if (name.isEmpty() || !PictureFilePath(name, folder).isEmpty()) return QString();

    Transfer transfer;
    transfer.setFollowRedirects(false);   // pictures come from the web site's own host only
    transfer.setMaxReplyBytes(MaxExchangePictureBytes);
    TransferReply reply;
    QEventLoop loop;
    QObject::connect(&transfer, &Transfer::finished, &loop, [&](const TransferReply& r) {
        reply = r;
        loop.quit();
    });
    const QUrl url = WebSiteUrl(serverPath + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    if (!transfer.get(url)) return QStringLiteral("the address %1 cannot be fetched").arg(url.toDisplayString());
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!reply.ok) return reply.error;
    if (reply.status != 200) return HttpStatusInWords(reply.status);
    if (!IsPicture(reply.body)) return QStringLiteral("what the server sent is not a picture");
    const QString file = folder + QLatin1Char('/') + name;
    try {
        WriteProgramFile(file, reply.body, QStringLiteral("The picture"));
    } catch (const Failure&) {
        return QStringLiteral("the file %1 cannot be written").arg(QDir::toNativeSeparators(ProgramPath(file)));
    }
    return QString();
}

} // namespace qv
