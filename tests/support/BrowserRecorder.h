// What the program hands to the web browser in a test: every address, in
// order; nothing is opened. The test fixtures install it for every test and
// empty it before each.
#pragma once

#include "platform/Browser.h"

#include <QList>
#include <QUrl>

namespace qv::test {

class BrowserRecorder : public BrowserResponder {
public:
    bool openInBrowser(const QUrl& url) override
    {
        opens.append(url);
        return !refuse;
    }
    QList<QUrl> opens;
    // Answers as a desktop without a browser does.
    bool refuse = false;
};

// The fixtures' recorder.
BrowserRecorder& Browser();

} // namespace qv::test
