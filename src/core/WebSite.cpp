#include "core/WebSite.h"

#include <QHostAddress>


namespace qv {

QString WebSiteAddress()
{
    QString value = Settings::webSite();
    while (value.endsWith(QLatin1Char('/'))) value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QString::fromLatin1(DefaultWebSite);
    return url.toString(QUrl::FullyEncoded);
}

QUrl WebSiteUrl(const QString& path)
{
    return QUrl(WebSiteAddress() + path, QUrl::StrictMode);
}

bool IsSecureAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    // A host name, even "localhost", could be made to resolve elsewhere:
    // only a loopback address written as such counts.
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

} // namespace qv
