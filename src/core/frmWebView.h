// The HTML viewer: the one window in which the program shows its reports, its
// help pages and the exchange pages of its web site, with Save and Print.
//
// A requester hands the page over in two globals: DialogText names an
// exchange mode ("Foods", "Recipes", "Strength", "StrengthExercises",
// "TrainingPlans", compared exactly) or holds any other text for a local page,
// and ReportPage names the local page relative to the program folder. The
// window reads them when its timer fires, 100 ms after it loads. Closing it
// empties DialogText; ReportPage keeps its value.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qv {

class HtmlViewer;

class frmWebView : public Form {
    Q_OBJECT
public:
    frmWebView();
    ~frmWebView() override;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    HtmlViewer* WebBrowser1 = nullptr;   // a loaded page of the web site goes to the exchange import
    QTimer* Timer1 = nullptr;
    // Shown beside the buttons while the page prints: the words and a busy bar.
    QLabel* printStatus = nullptr;
    QProgressBar* printProgress = nullptr;

    // True from the navigation until the page has loaded (or failed).
    bool isNavigating() const { return navigating_; }

protected:
    void Load() override;
    void Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Timer1_Timer();
    void cmdPrint_Click();
    void WebBrowser1_DocumentComplete(bool ok);
    void showPrinting(bool on);
    void setNavigating(bool on);

    bool navigating_ = false;
};

// The kind of report the viewer shows while it is open (3 the progress
// report), set by the report's writer and set back to 0 when the viewer has
// closed. The viewer does not read it.
inline int ReportKind = 0;

// The page a request names: the exchange page of a mode, else the local file
// ReportPage names under the program folder ("\" read as "/").
QUrl WebViewTarget(const QString& mode, const QString& reportPage);

// Shows the viewer for the request the globals hold: modal (returns when it
// has closed) or beside the main window (the help file). A modal request while
// the viewer is open beside the main window gets a viewer window of its own; a
// second non-modal request shows its page in the open window.
void ShowWebView(bool modal = true);
// Sets DialogText to `mode` and, when `page` is given, ReportPage to it; then
// shows the viewer as ShowWebView does.
void WebViewRequest(const QString& mode, const QString& page = QString(), bool modal = true);

// Writes a report page of the program folder (`name` as for ProgramPath) and
// makes it the ReportPage. When it cannot be written, the hourglass pointer
// goes and "The page <file> could not be written." is shown; false.
bool WriteReportPage(const QString& name, const QByteArray& page);

} // namespace qv
