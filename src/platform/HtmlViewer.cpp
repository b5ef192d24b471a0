#include "platform/HtmlViewer.h"

#include "platform/HtmlEngine.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/PrintServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QPrinter>
#include <QSaveFile>
#include <utility>
#include <QVBoxLayout>

namespace qv {

namespace {

const QString PageNotPrinted = QStringLiteral("The page was not printed");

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

// The engine module, loaded once: beside the executable, one folder up (the
// test programs), then in the build folder.
struct EngineModule {
    CreateHtmlEngine create = nullptr;
    QString error;
    EngineModule()
    {
        const QString name = QStringLiteral("qv_webengine");
        QStringList folders{QCoreApplication::applicationDirPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/..")};
#ifdef QV_MODULE_DIR
        folders << QStringLiteral(QV_MODULE_DIR);
#endif
        QStringList tried;
        for (const QString& folder : folders) {
            QLibrary module(QDir(folder).filePath(name));
            // Kept loaded for the run: the engine's code stays in use.
            module.setLoadHints(QLibrary::PreventUnloadHint);
            if (!module.load()) {
                tried << module.errorString();
                continue;
            }
            create = reinterpret_cast<CreateHtmlEngine>(module.resolve(CreateHtmlEngineSymbol));
            if (create) return;
            tried << module.errorString();
        }
        error = tried.join(QLatin1Char('\n'));
    }
};

EngineModule& Module()
{
    static EngineModule module;
    return module;
}

} // namespace

QString HtmlViewer::engineError() { return Module().error; }

HtmlViewer::HtmlViewer(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (CreateHtmlEngine create = Module().create) engine_.reset(create(this));
    if (!engine_) {
        auto* missing = new QLabel(QStringLiteral("The page viewer could not be loaded:\n") + engineError(), this);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        layout->addWidget(missing);
        return;
    }
    layout->addWidget(engine_->widget());
    applyTrust(true, QUrl());

    engine_->loadStarted = [this](const QUrl& url) {
        if (sameUrl(url, requested_)) pending_ = false;
        loading_ = true;
    };
    engine_->loadEnded = [this](const QUrl& url, bool ok) {
        // The end of a load that the latest request overtook is not reported.
        const bool requested = sameUrl(url, requested_);
        if (!requested && (pending_ || (isBlank(url) && !isBlank(requested_)))) return;
        pending_ = false;
        loading_ = false;
        emit loadFinished(ok);
    };
    engine_->printEnded = [this](bool ok) {
        // The engine's end, the job the print server was sent and the PDF
        // file it wrote, as for every print: a failure is said once the
        // window has taken the print's end.
        const QString job = std::exchange(jobFile_, QString());
        const QString file = job.isEmpty() ? printer()->outputFileName() : job;
        // A file not written whole is said with its reason (a full disk) and
        // not kept, as is what the engine left of one it could not write.
        QString failure = ok || QFileInfo::exists(file) ? PdfFileFailure(file) : QString();
        if (!ok && failure.isEmpty()) {
            failure = QStringLiteral("the print engine reported a failure");
            if (QFileInfo(file).isFile()) QFile::remove(file);
        }
        bool cancelled = false;
        if (!job.isEmpty()) {
            // A page for a printer was made into a PDF file: it goes to the
            // print server through the door's send, where its answer is read
            // (the engine would send it from a thread of its own and never
            // tell), while Print stays refused.
            if (failure.isEmpty()) {
                const PrintJobEnd end = SendPdfToPrinter(printer(), job, title());
                cancelled = end.cancelled;
                failure = end.failure;
            }
            QFile::remove(job);
        }
        printing_ = false;
        emit printFinished(failure.isEmpty() && !cancelled);
        if (!failure.isEmpty())
            ShowFailure(Failure(Failure::PrinterError, failure), PageNotPrinted, QStringLiteral("Message"));
    };
}

HtmlViewer::~HtmlViewer()
{
    waitForPrint();
    engine_.reset();
}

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
    if (engine_) engine_->setTrust(local, site);
}

void HtmlViewer::navigate(const QUrl& url)
{
    if (!engine_) return;
    requested_ = url;
    pending_ = true;
    loading_ = true;
    engine_->load(url);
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
    if (!engine_ || engine_->url().isEmpty() || isBlank(engine_->url())) return;
    navigate(QUrl(QStringLiteral("about:blank")));
}

void HtmlViewer::setHtml(const QString& html)
{
    if (engine_) engine_->setHtml(html);
}

void HtmlViewer::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (engine_) engine_->runJavaScript(script, std::move(done));
}

QUrl HtmlViewer::url() const { return engine_ ? engine_->url() : QUrl(); }
QString HtmlViewer::title() const { return engine_ ? engine_->title() : QString(); }
bool HtmlViewer::isLocal() const { return !engine_ || engine_->isLocal(); }

bool HtmlViewer::print(const QString& caption)
{
    if (printing_ || !engine_) return false;
    QPrinter* target = printer();
    if (!ChoosePrinter(target, caption)) return false;
    if (target->outputFormat() == QPrinter::PdfFormat) {
        // A PDF keeps the page's text and links.
        printing_ = true;
        engine_->printToPdf(target->outputFileName(), target->pageLayout(), target->pageRanges());
        return true;
    }
    // A printer gets the page as a PDF file, sent when it is written.
    QString why;
    jobFile_ = TemporaryPrintFile(&why);
    if (jobFile_.isEmpty()) {
        ShowFailure(Failure(Failure::PrinterError, QStringLiteral("the print file could not be made (%1)").arg(why)),
                    PageNotPrinted, QStringLiteral("Message"));
        return false;
    }
    printing_ = true;
    engine_->printToPdf(jobFile_, target->pageLayout(), target->pageRanges());
    return true;
}

bool HtmlViewer::saveCopy(const QString& caption)
{
    if (!engine_) return false;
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
    engine_->toHtml([self, target](const QString& html) {
        const bool ok = writeFile(target, html.toUtf8());
        if (self) emit self->saveFinished(ok);
    });
    return true;
}

} // namespace qv
