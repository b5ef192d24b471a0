// The program's web site: the exchange pages and the contact page live under
// one base address (scheme and host), the setting Setting::WebSite
// (core/Settings.h).
#pragma once

#include "core/Settings.h"

#include <QString>
#include <QUrl>

namespace qv {

inline constexpr const char* DefaultWebSite = SettingRow(Setting::WebSite).fallback;

// The base address without a trailing "/": the setting when it is an http or
// https address with a host, else the default.
QString WebSiteAddress();
// An address on the web site: the base address followed by `path` ("/...").
QUrl WebSiteUrl(const QString& path);
// Whether a secret may travel to `url`: an https address, or an http one
// whose host is a loopback address (IsLoopbackHost: 127.0.0.0/8 or ::1
// written as such, never a name), which never leaves the machine. The FTP
// upload sends its log-in without TLS by the same rule.
bool IsSecureAddress(const QUrl& url);

} // namespace qv
