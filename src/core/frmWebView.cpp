#include "core/frmWebView.h"

#include "core/Localisation.h"
#include "core/OnlineHooks.h"
#include "core/Paths.h"
#include "core/WebSite.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/WaitCursor.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace qv {

namespace {

struct ExchangeMode {
    const char* mode;
    const char* path;
};

constexpr ExchangeMode ExchangeModes[] = {
    {"Foods", "/exchange/php/foods/map.php"},
    {"Recipes", "/exchange/php/recipeBook.php"},
    {"Strength", "/exchange/php/workouts.php"},
    {"StrengthExercises", "/exchange/php/exercises.php"},
    {"TrainingPlans", "/exchange/php/trainingPlans.php"},
};

} // namespace

QUrl WebViewTarget(const QString& mode, const QString& reportPage)
{
    for (const auto& m : ExchangeModes) {
        if (mode == QLatin1String(m.mode)) return WebSiteUrl(QString::fromLatin1(m.path));
    }
    QString page = reportPage;
    page.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QUrl::fromLocalFile(ProgramPath(page));
}

frmWebView::frmWebView()
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    SizeTwips(this, 14700, 10545);

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    PlaceTwips(cmdSave, 120, 30, 1110, 450);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    PlaceTwips(cmdPrint, 1260, 30, 1110, 450);
    WebBrowser1 = new HtmlViewer(this);
    PlaceTwips(WebBrowser1, 90, 510, 14520, 9945);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    printStatus = new QLabel(QStringLiteral("Printing..."), this);
    printStatus->setObjectName(QStringLiteral("printStatus"));
    PlaceTwips(printStatus, 2520, 30, 1400, 450);
    printProgress = new QProgressBar(this);
    printProgress->setObjectName(QStringLiteral("printProgress"));
    printProgress->setRange(0, 0);   // no measure of the engine's progress: a busy bar
    printProgress->setTextVisible(false);
    PlaceTwips(printProgress, 3960, 120, 2400, 270);
    showPrinting(false);

    // Save and Print are push buttons of the kind that keeps its design text;
    // translation changes the window's caption and font only.

    connect(Timer1, &QTimer::timeout, this, &frmWebView::Timer1_Timer);
    connect(cmdPrint, &QPushButton::clicked, this, &frmWebView::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { WebBrowser1->saveCopy(); });
    connect(WebBrowser1, &HtmlViewer::loadFinished, this, &frmWebView::WebBrowser1_DocumentComplete);
    // A print that failed is said by the viewer.
    connect(WebBrowser1, &HtmlViewer::printFinished, this, [this] { showPrinting(false); });
}

frmWebView::~frmWebView() { setNavigating(false); }

void frmWebView::Load()
{
    TranslateForm(this);
    WebBrowser1->showBlank();
    Timer1->start();
}

void frmWebView::Timer1_Timer()
{
    Timer1->stop();   // once per showing
    setNavigating(true);
    setWindowTitle(QStringLiteral("Web Browser"));
    const QUrl target = WebViewTarget(DialogText, ReportPage);
    if (target.isLocalFile())
        WebBrowser1->showLocalFile(target.toLocalFile());
    else
        WebBrowser1->showWebPage(target);
}

void frmWebView::cmdPrint_Click()
{
    // The engine prints one page at a time; a second print waits for none.
    if (WebBrowser1->isPrinting()) {
        MsgBox(QStringLiteral("This page is still printing. Print it again when that print has finished."),
               vbInformation, QStringLiteral("Message"));
        return;
    }
    if (WebBrowser1->print()) showPrinting(true);
}

void frmWebView::showPrinting(bool on)
{
    // A long page takes the engine many seconds: the window says so, and
    // stays usable meanwhile.
    printStatus->setVisible(on);
    printProgress->setVisible(on);
    if (on)
        WebBrowser1->setCursor(Qt::BusyCursor);
    else
        WebBrowser1->unsetCursor();
}

void frmWebView::WebBrowser1_DocumentComplete(bool ok)
{
    // Also after a page that could not be loaded: the view shows its error page.
    setNavigating(false);
    // A page of the web site may offer an item to import (by its title); the
    // view reports top-level loads only, so a page's frames never do.
    if (ok && !WebBrowser1->isLocal()) ImportExchangePage(WebBrowser1);
}

void frmWebView::setNavigating(bool on)
{
    if (on == navigating_) return;
    navigating_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmWebView::Unload(bool&)
{
    Timer1->stop();
    // Closed while it prints (also by a user switch): the print ends first,
    // so the file is written whole and the web engine is not cut off.
    WebBrowser1->waitForPrint();
    setNavigating(false);
    DialogText.clear();
}

void frmWebView::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The browser fills the window below the buttons; a window of 100 twips or
    // less in one dimension leaves that dimension as it was.
    const int width = PixelsToTwipsX(event->size().width());
    const int height = PixelsToTwipsY(event->size().height());
    QSize size = WebBrowser1->size();
    if (width > 100) size.setWidth(std::max(0, qRound((width - 300) / TwipsPerPixelX())));
    if (height > 100) size.setHeight(std::max(0, qRound((height - 500) / TwipsPerPixelY())));
    WebBrowser1->resize(size);
}

void ShowWebView(bool modal)
{
    frmWebView* open = ExistingInstance<frmWebView>();
    const bool openBeside = open && open->isVisible() && !open->isShownModal();
    if (!modal) {
        frmWebView* f = DefaultInstance<frmWebView>();
        if (openBeside) {
            // The open window takes the new page.
            f->Timer1->start();
        }
        f->Show();
        return;
    }
    // While the help file is open beside the main window, this request gets a
    // window of its own.
    QPointer<frmWebView> f = openBeside ? new frmWebView() : DefaultInstance<frmWebView>();
    f->ShowModal();
    // Each request starts afresh at loading.
    if (f && !f->isUnloaded()) f->unloadForm();
}

void WebViewRequest(const QString& mode, const QString& page, bool modal)
{
    DialogText = mode;
    if (!page.isEmpty()) ReportPage = page;
    ShowWebView(modal);
}

bool WriteReportPage(const QString& name, const QByteArray& page)
{
    try {
        WriteProgramFile(name, page);
    } catch (const Failure&) {
        ReleaseWaitCursor();
        MsgBox(QStringLiteral("The page %1 could not be written.").arg(QDir::toNativeSeparators(ProgramPath(name))),
               vbExclamation, QStringLiteral("Message"));
        return false;
    }
    ReportPage = name;
    return true;
}

} // namespace qv
