#include "platform/HtmlViewer.h"

#include "platform/Interaction.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <atomic>

namespace qv {

namespace {

// Schemes that never reach the network.
bool isLocalScheme(const QString& scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("about") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob") || scheme == QLatin1String("qrc");
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

bool sameUrl(const QUrl& a, const QUrl& b)
{
    const auto form = QUrl::StripTrailingSlash | QUrl::NormalizePathSegments;
    return a.adjusted(form) == b.adjusted(form);
}

bool isBlank(const QUrl& url) { return url.scheme() == QLatin1String("about"); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes);
    return out.commit();
}

} // namespace

// Blocks every request that would reach the network while a local page is shown.
class HtmlViewer::Guard : public QWebEngineUrlRequestInterceptor {
public:
    std::atomic<bool> localOnly{true};

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (localOnly && !isLocalScheme(info.requestUrl().scheme().toLower())) info.block(true);
    }
};

// Follows links within what the view trusts: local pages among local files,
// web pages within their site.
class HtmlViewer::Page : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool local = true;
    QUrl site;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame) return true;   // frames load through the request guard
        const QString scheme = url.scheme().toLower();
        if (local) return isLocalScheme(scheme);
        return sameOrigin(url, site) || scheme == QLatin1String("about");
    }
};

HtmlViewer::HtmlViewer(QWidget* parent)
    : QWidget(parent), guard_(std::make_unique<Guard>())
{
    view_ = new QWebEngineView(this);
    page_ = new Page(QWebEngineProfile::defaultProfile(), this);
    page_->setUrlRequestInterceptor(guard_.get());
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);   // the window shows none
    applyTrust(true, QUrl());

    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        const bool requested = sameUrl(info.url(), requested_);
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            if (requested) pending_ = false;
            loading_ = true;
            return;
        }
        // The end of a load that the latest request overtook is not reported.
        if (!requested && (pending_ || (isBlank(info.url()) && !isBlank(requested_)))) return;
        pending_ = false;
        loading_ = false;
        emit loadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    connect(view_, &QWebEngineView::pdfPrintingFinished, this, [this](const QString&, bool ok) {
        printing_ = false;
        emit printFinished(ok);
    });
    connect(view_, &QWebEngineView::printFinished, this, [this](bool ok) {
        printing_ = false;
        emit printFinished(ok);
    });
}

HtmlViewer::~HtmlViewer()
{
    waitForPrint();
    // The page uses the guard: both go before it.
    delete view_;
    delete page_;
}

QWebEnginePage* HtmlViewer::page() const { return page_; }

void HtmlViewer::waitForPrint()
{
    if (!printing_) return;
    QEventLoop loop;
    connect(this, &HtmlViewer::printFinished, &loop, &QEventLoop::quit);
    // The person's clicks and keys wait until the print has ended.
    if (printing_) loop.exec(QEventLoop::ExcludeUserInputEvents);
}
QPrinter* HtmlViewer::printer() const { return ProgramPrinter(); }

void HtmlViewer::applyTrust(bool local, const QUrl& site)
{
    page_->local = local;
    page_->site = site;
    guard_->localOnly = local;
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, !local);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, local);
}

void HtmlViewer::navigate(const QUrl& url)
{
    requested_ = url;
    pending_ = true;
    loading_ = true;
    page_->setUrl(url);
}

void HtmlViewer::showLocalFile(const QString& path)
{
    applyTrust(true, QUrl());
    navigate(QUrl::fromLocalFile(path));
}

void HtmlViewer::showWebPage(const QUrl& url)
{
    applyTrust(false, url);
    navigate(url);
}

void HtmlViewer::showBlank()
{
    applyTrust(true, QUrl());
    // A new view is blank already; loading the empty page there would race
    // with the page asked for next.
    if (page_->url().isEmpty() || isBlank(page_->url())) return;
    navigate(QUrl(QStringLiteral("about:blank")));
}

QUrl HtmlViewer::url() const { return page_->url(); }
QString HtmlViewer::title() const { return page_->title(); }
bool HtmlViewer::isLocal() const { return page_->local; }

bool HtmlViewer::print(const QString& caption)
{
    if (printing_) return false;
    QPrinter* target = printer();
    if (!ChoosePrinter(target, caption)) return false;
    printing_ = true;
    if (target->outputFormat() == QPrinter::PdfFormat) {
        // A PDF keeps the page's text and links.
        view_->printToPdf(target->outputFileName(), target->pageLayout(), target->pageRanges());
    } else {
        view_->print(target);
    }
    return true;
}

bool HtmlViewer::saveCopy(const QString& caption)
{
    const QUrl shown = url();
    QString name = shown.fileName();
    if (name.isEmpty()) name = QStringLiteral("page.htm");
    const QString target = GetSaveFileName(caption, QString(), name,
                                           QStringLiteral("Web Page (*.htm *.html);;All Files (*)"));
    if (target.isEmpty()) return false;

    if (shown.isLocalFile() && QFileInfo(shown.toLocalFile()).isFile()) {
        // The page as it was written.
        QFile in(shown.toLocalFile());
        const bool ok = in.open(QIODevice::ReadOnly) && writeFile(target, in.readAll());
        emit saveFinished(ok);
        return true;
    }
    // A page of the web site: its document as the view holds it.
    QPointer<HtmlViewer> self(this);
    page_->toHtml([self, target](const QString& html) {
        const bool ok = writeFile(target, html.toUtf8());
        if (self) emit self->saveFinished(ok);
    });
    return true;
}

} // namespace qv
