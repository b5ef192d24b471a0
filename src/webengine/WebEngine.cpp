// The browser engine behind the HTML viewer, built as a module that the
// viewer loads on first use.
#include "platform/HtmlEngine.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <atomic>
#include <memory>

namespace qv {

namespace {

// Schemes that never reach the network.
bool IsLocalScheme(const QString& scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("about") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob") || scheme == QLatin1String("qrc");
}

bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

// Blocks every request that would reach the network while a local page is shown.
class Guard : public QWebEngineUrlRequestInterceptor {
public:
    // Starts true, so the guard already blocks before the first setTrust.
    std::atomic<bool> localOnly{true};

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // The scheme list is compared in lower case, hence toLower. Under web trust the guard
        // leaves each request alone, whatever its site; only the page's navigation check then
        // holds the user to one site.
        if (localOnly && !IsLocalScheme(info.requestUrl().scheme().toLower())) info.block(true);
    }
};

// Follows links within what the view trusts: local pages among local files,
// web pages within their site.
class Page : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // setTrust writes both fields together with the guard's flag; site is consulted only while
    // local is false.
    bool local = true;
    QUrl site;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame) return true;   // frames load through the request guard
        const QString scheme = url.scheme().toLower();
        if (local) return IsLocalScheme(scheme);
        return SameOrigin(url, site) || scheme == QLatin1String("about");
    }
};

class WebEngine : public HtmlEngine {
public:
    explicit WebEngine(QWidget* parent) : guard_(std::make_unique<Guard>())
    {
        view_ = new QWebEngineView(parent);
        page_ = new Page(QWebEngineProfile::defaultProfile(), view_);
        // Set on the page and not on the default profile, which other pages may share. The page
        // does not take ownership; guard_ keeps the object alive.
        page_->setUrlRequestInterceptor(guard_.get());
        view_->setPage(page_);
        QWebEngineSettings* s = page_->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);   // the window shows none
        // Needs page_ and guard_ in place, so it comes after both are set up. It also gives the
        // settings that depend on trust their first values.
        setTrust(true, QUrl());

        // view_ is the context object, so the connection ends with the view and the lambda cannot
        // run on a destroyed engine.
        QObject::connect(page_, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                if (loadStarted) loadStarted(info.url());
            } else if (loadEnded) {
                // A stopped load and a failed one both arrive here as false; only a succeeded one
                // gives true.
                loadEnded(info.url(), info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
            }
        });
        QObject::connect(view_, &QWebEngineView::pdfPrintingFinished, view_, [this](const QString&, bool ok) {
            if (printEnded) printEnded(ok);
        });
    }
    ~WebEngine() override
    {
        // The page uses the guard: both go before it.
        delete view_;
    }

    QWidget* widget() override { return view_; }

    // Switches the navigation check, the request guard and the page settings together. Call it
    // before load, since a web address is refused while the engine is still local.
    void setTrust(bool local, const QUrl& site) override
    {
        page_->local = local;
        page_->site = site;
        guard_->localOnly = local;
        QWebEngineSettings* s = page_->settings();
        // The two settings are opposites: web pages run scripts but cannot read files, local pages
        // read files but run no scripts of their own.
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, !local);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, local);
    }
    bool isLocal() const override { return page_->local; }
    void load(const QUrl& url) override { page_->setUrl(url); }
    void setHtml(const QString& html) override { page_->setHtml(html); }
    QUrl url() const override { return page_->url(); }
    QString title() const override { return page_->title(); }

    void printToPdf(const QString& file, const QPageLayout& layout, const QPageRanges& ranges) override
    {
        // Returns before the file is written; the result comes through pdfPrintingFinished to
        // printEnded.
        view_->printToPdf(file, layout, ranges);
    }
    void toHtml(std::function<void(const QString&)> done) override { page_->toHtml(std::move(done)); }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        // ApplicationWorld keeps the script's variables apart from the page's own, while both see
        // the same document.
        page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, std::move(done));
    }

private:
    std::unique_ptr<Guard> guard_;
    QWebEngineView* view_ = nullptr;
    Page* page_ = nullptr;
};

} // namespace

} // namespace qv

// C linkage keeps the exported name plain, so the loader can look it up as text.
extern "C" Q_DECL_EXPORT qv::HtmlEngine* QvCreateHtmlEngine(QWidget* parent) { return new qv::WebEngine(parent); }
