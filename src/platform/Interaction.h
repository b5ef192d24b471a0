// The one seam through which the program reaches a person: message boxes,
// file and folder dialogs, the print, colour and font dialogs, and modal
// windows. The program uses the real Qt dialogs; a test installs a responder
// that records each request and answers it, so no test ever blocks.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QMessageBox;
class QPainter;
class QPrinter;
class QWidget;

namespace qv {

// Message-box styles (buttons + icon + default button), combined with |.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Message-box answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;
};

struct FileDialogRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString caption;
    QString directory;   // initial folder
    QString fileName;    // proposed file name
    QString filter;      // Qt filter text, e.g. "Pages (*.htm *.html)"
};

class InteractionResponder {
public:
    virtual ~InteractionResponder() = default;
    virtual int msgBox(const MsgBoxRequest& request) = 0;
    // A chosen path, or the empty text when the person cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    virtual bool printDialog(QPrinter* printer, const QString& caption) = 0;
    virtual std::optional<QColor> colorDialog(const QColor& initial) = 0;
    virtual std::optional<QFont> fontDialog(const QFont& initial) = 0;
    // Runs a window modally; returns the dialog's result code.
    virtual int runModal(QDialog* dialog) = 0;
};

// Installs a responder (tests); nullptr restores the real dialogs.
void SetInteractionResponder(InteractionResponder* responder);
InteractionResponder* CurrentInteractionResponder();

// The title message boxes get when the caller gives none.
QString DefaultMsgBoxTitle();

// Room beside a message box's title for the window manager's title-bar
// buttons and margins, in pixels.
inline constexpr int TitleBarAllowance = 150;

// Room above and around a message box for the window manager's title bar and
// borders, in pixels: a box is never taller than its screen's available
// height less this.
inline constexpr int WindowFrameAllowance = 64;

// Gives a message box the title, plain text and icon of a request, and a
// width that shows the whole title. The text is shown in a view that scrolls
// when it is taller than the box's screen leaves room for, so the box fits
// the screen with its buttons in view. Call it before anything else lays the
// box out (an icon set later drops the view).
void PrepareMessageBox(QMessageBox& box, const MsgBoxRequest& request);

// Shows a message box; returns one of MsgBoxResult.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

class Failure;
// Reports a trapped failure: the log (stderr) gets its number and detail, the
// person a message box in words: `what` ("The entry could not be saved")
// followed by the failure's reason, or the reason alone when `what` is empty.
void ShowFailure(const Failure& failure, const QString& what = QString(), const QString& title = QString());
// A reason as the end of a sentence: the system's words begin one ("No space
// left on device"), here they follow a colon.
QString ReasonInSentence(QString reason);
// The words ShowFailure shows.
QString FailureMessage(const Failure& failure, const QString& what = QString());
// A window whose close saves can always be left: when that save failed, this
// says why (`why`, whole sentences) and asks whether to close the window
// without saving. True: close it.
bool AskCloseWithoutSaving(const QString& why);
// The same for a trapped failure, in ShowFailure's words; the log gets it too.
bool AskCloseWithoutSaving(const Failure& failure, const QString& what);

// File and folder dialogs; each returns the empty text when cancelled.
QString GetOpenFileName(const QString& caption, const QString& directory = QString(),
                        const QString& filter = QString());
QString GetSaveFileName(const QString& caption, const QString& directory = QString(),
                        const QString& fileName = QString(), const QString& filter = QString());
QString GetExistingDirectory(const QString& caption, const QString& directory = QString());

// The printer dialog: true when the person chose to print. The print server
// is asked first (see ProgramPrinter).
bool ShowPrintDialog(QPrinter* printer, const QString& caption = QString());
std::optional<QColor> ShowColorDialog(const QColor& initial);
std::optional<QFont> ShowFontDialog(const QFont& initial);

// Runs a dialog modally through the seam. A dialog without a parent is owned,
// while it runs, by the window in front (see ModalOwner), so it comes in front
// of that window and gives the input back to it when it closes.
int RunModal(QDialog* dialog);

// The window a dialog opened now belongs to: the innermost modal window, else
// the active window (nullptr when none).
QWidget* ModalOwner();

} // namespace qv
