// Opening an address in the person's web browser: a part of the interaction
// seam (platform/Interaction.h) of its own. The program hands the address to
// the desktop, which starts the person's browser; a test installs a
// responder that records the address and opens nothing.
#pragma once

class QUrl;

namespace qv {

class BrowserResponder {
public:
    virtual ~BrowserResponder() = default;
    // True when the address was handed over.
    virtual bool openInBrowser(const QUrl& url) = 0;
};

// Installs a responder (tests); nullptr restores the desktop's browser.
void SetBrowserResponder(BrowserResponder* responder);

// Opens `url` in the person's web browser; false when none could be started.
bool OpenInBrowser(const QUrl& url);

} // namespace qv
