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

} // namespace qv
