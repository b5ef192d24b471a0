// The program's web site: the exchange pages and the contact page live under
// one base address (scheme and host), kept in qv.ini section Online, key
// WebSite.
#pragma once

#include <QString>
#include <QUrl>

namespace qv {

inline constexpr const char* DefaultWebSite = "https://www.quorvane.com";

// The base address without a trailing "/": the setting when it is an http or
// https address with a host, else the default.
QString WebSiteAddress();
// An address on the web site: the base address followed by `path` ("/...").
QUrl WebSiteUrl(const QString& path);

} // namespace qv
