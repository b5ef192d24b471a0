/*
 * Hands a web address to the installed responder when there is one and otherwise to the desktop;
 * one static pointer holds that choice.
 */
#include "platform/Browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv {

namespace {
BrowserResponder*& responderSlot()
{
    static BrowserResponder* responder = nullptr;
    return responder;
}
} // namespace

void SetBrowserResponder(BrowserResponder* responder) { responderSlot() = responder; }

bool OpenInBrowser(const QUrl& url)
{
    if (BrowserResponder* responder = responderSlot()) return responder->openInBrowser(url);
    return QDesktopServices::openUrl(url);
}

} // namespace qv
