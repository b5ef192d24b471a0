// An embedded browser for the program's HTML: report and help pages written
// by the program, and the pages of one trusted web site.
//
// A local page is shown with scripts off and nothing fetched from the network
// (its style sheets and pictures come from local files); a link on it to the
// network is not followed. A web page is shown with scripts on; the view
// then follows links within that site only.
//
// Print asks for the printer through the print dialog of the interaction
// seam; a PDF printer gets the page as a PDF with its text, any other printer
// the rendered pages. Save asks for a file name through the file-dialog seam
// and writes a copy of the shown page. A cancelled dialog changes nothing.
//
// The browser engine is a module loaded with the first viewer (HtmlEngine);
// when it cannot be loaded the viewer says so in place of the page.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

#include <functional>

class QPrinter;
class QVariant;

namespace qv {

class HtmlEngine;

class HtmlViewer : public QWidget {
    Q_OBJECT
public:
    explicit HtmlViewer(QWidget* parent = nullptr);
    ~HtmlViewer() override;

    // Shows a local file (report or help page).
    void showLocalFile(const QString& path);
    // Shows a page of a trusted web site; its origin becomes the one site the
    // view may navigate within.
    void showWebPage(const QUrl& url);
    // Shows the empty page.
    void showBlank();

    QUrl url() const;
    QString title() const;
    bool isLoading() const { return loading_; }
    // True while a local page (or the empty page) is shown.
    bool isLocal() const;

    // Whether the browser engine could be loaded; why not, when it could not.
    bool hasEngine() const { return bool(engine_); }
    static QString engineError();

    // Shows a page made of `html` (no file behind it).
    void setHtml(const QString& html);
    // Runs a script in the shown page; `done` gets its result.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done);

    // The printer Print uses: the program's printer.
    QPrinter* printer() const;
    bool isPrinting() const { return printing_; }
    // Returns when a print that runs has ended (at once when none runs). The
    // web engine cannot cancel one, and a view that goes away while it prints
    // takes the program down with it.
    void waitForPrint();

    // Print: the print dialog, then the shown page to the chosen printer.
    // Returns false when the dialog was cancelled or a print still runs;
    // printFinished reports the end of a print that started, false for one
    // the engine or the print server refused or a PDF file not written
    // whole, which is then said ("The page was not printed: ...").
    bool print(const QString& caption = QString());
    // Save: the save dialog, then a copy of the shown page into the chosen
    // file. Returns false when the dialog was cancelled; saveFinished reports
    // the end of a copy that started.
    bool saveCopy(const QString& caption = QString());

signals:
    // A page finished loading (ok false: it could not be loaded); also after a
    // link followed inside the page. A load that a later request overtook is
    // not reported.
    void loadFinished(bool ok);
    void printFinished(bool ok);
    void saveFinished(bool ok);

private:
    void applyTrust(bool local, const QUrl& site);
    void navigate(const QUrl& url);

    std::unique_ptr<HtmlEngine> engine_;
    QUrl requested_;       // the latest page asked for
    bool pending_ = false; // its load has not started yet
    bool loading_ = false;
    bool printing_ = false;
    QString jobFile_;   // the PDF a print to a printer is made into, then sent
};

} // namespace qv
