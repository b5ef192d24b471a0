/*
 * Builds addresses on the web site from the setting and decides which addresses may carry a
 * secret; WebSiteUrl goes through WebSiteAddress, so a setting that fails the checks gives an
 * address on the default site.
 */
#include "core/WebSite.h"

#include "platform/Transfer.h"

namespace qv {

QString WebSiteAddress()
{
    QString value = Settings::webSite();
    while (value.endsWith(QLatin1Char('/'))) value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A query, fragment or log-in part is refused too, because WebSiteUrl appends its path to the
    // end of this text.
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
    return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

} // namespace qv
