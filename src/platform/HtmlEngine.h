// What the HTML viewer needs of a browser engine. The engine lives in a
// module of its own (src/webengine), loaded when the first viewer is made, so
// that a start of the program that shows no page never loads the web engine's
// libraries. The interface holds Qt value types only: the module and the
// program share no code but Qt's.
#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QPrinter;
class QWidget;

namespace qv {

class HtmlEngine {
public:
    virtual ~HtmlEngine() = default;

    // The engine's view, a child of the widget the engine was made for.
    virtual QWidget* widget() = 0;

    // Local pages: scripts off, no request to the network, links among local
    // files only. Otherwise scripts on and links within `site` only.
    virtual void setTrust(bool local, const QUrl& site) = 0;
    virtual bool isLocal() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;

    virtual void printToPdf(const QString& file, const QPageLayout& layout, const QPageRanges& ranges) = 0;
    virtual void toHtml(std::function<void(const QString&)> done) = 0;
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;

    // Reports from the engine: a load started or ended (with the page's URL
    // and, at the end, whether it loaded), a print ended.
    std::function<void(const QUrl&)> loadStarted;
    std::function<void(const QUrl&, bool ok)> loadEnded;
    std::function<void(bool ok)> printEnded;
};

// The module's one entry point, looked up by this name.
using CreateHtmlEngine = HtmlEngine* (*)(QWidget* parent);
inline constexpr char CreateHtmlEngineSymbol[] = "QvCreateHtmlEngine";

} // namespace qv
