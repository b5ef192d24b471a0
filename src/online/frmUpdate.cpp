/*
 * Checks whether a newer version is offered, and leads the person to the download page if so. Two
 * requests run one after the other through the same Transfer: the version file, then its
 * signature, with stage_ telling replied which answer is due. The version file is written to disk
 * after its signature has been verified, and finishCheck reads the version back from there to
 * compare it with the program's own. Each way out of a running check passes through fail or
 * finishCheck, which restore the button and the cursor.
 */
#include "online/frmUpdate.h"

#include "core/FormKit.h"
#include "core/Ini.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/RunTimeHook.h"
#include "core/WebSite.h"
#include "core/frmAboutBox.h"
#include "online/UpdateKey.h"
#include "platform/Browser.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <sodium.h>
#include <vector>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString VersionFileName = QStringLiteral("update.ini");

// Never defined: the type serves as a tag that tells this run-time value from others of the same
// type.
struct UpdateKeyTag;
// Returns a reference to the one stored key, shared by the setter and the verification. Empty
// means that UpdatePublicKey applies.
std::vector<unsigned char>& TestKey() { return RunTimeValue<UpdateKeyTag, std::vector<unsigned char>>(); }

QString ConnectError(const QString& reason) { return QStringLiteral("Error trying to Connect. Error: ") + reason; }

QString StatusReason(long status)
{
    return QStringLiteral("the server answered with status %1").arg(status);
}

} // namespace

// Returns true just when the detached signature matches the file's exact bytes. Outer blanks and
// line ends around the base64 text are dropped, but a bad character inside fails the decoding. An
// empty signature decodes to 0 bytes and fails the length test, which replied relies on when it
// has no signature to give.
bool VerifyUpdateSignature(const QByteArray& file, const QByteArray& signatureBase64)
{
    if (file.size() > MaxVersionFileBytes) return false;
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES) return false;
    // A repeated call is fine: sodium_init returns 1 when the library is already set up, and a
    // negative value means failure.
    if (sodium_init() < 0) return false;
    const std::vector<unsigned char>& testKey = TestKey();
    const unsigned char* key = UpdatePublicKey.data();
    if (!testKey.empty()) {
        // A test key of the wrong length refuses the file; it does not fall back to the built-in
        // key. The test also keeps libsodium from reading past the vector's end.
        if (testKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
        key = testKey.data();
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(file.constData()),
                                       static_cast<unsigned long long>(file.size()), key)
        == 0;
}

// An empty array removes the test key and brings the built-in one back.
void SetUpdateKeyForTest(const QByteArray& publicKey) { TestKey().assign(publicKey.cbegin(), publicKey.cend()); }

// LenientNumberOrZero returns a plain double and cannot report a missing number, so the start of
// the text is tested first. "4.2", " 4.2" and ".5" pass; an empty text, "." and "v4.2" give
// nullopt.
std::optional<double> OfferedVersion(const QString& text)
{
    // Blanks may stand anywhere, as the lenient reading skips them; a number
    // must come first.
    QString bare = text;
    bare.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    const bool number = !bare.isEmpty()
        && (bare[0].isDigit() || (bare[0] == QLatin1Char('.') && bare.size() > 1 && bare[1].isDigit()));
    if (!number) return std::nullopt;
    return LenientNumberOrZero(text);
}

// The version text must carry its number in its last four characters: an ending of "4.25" is read
// as 4.25.
double ProgramVersionNumber() { return LenientNumberOrZero(QString::fromLatin1(ProgramVersion).right(4)); }

frmUpdate::frmUpdate()
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Check for Updates"));
    SetFixedDialog(this, 5640, 3600);
    setFont(DesignFont(QStringLiteral("Tahoma"), 8.25));
    List1 = Named(new QListWidget(this), "List1");
    SetControlKind(List1, ControlKind::ListBox);
    PlaceTwips(List1, 120, 120, 5400, 1830);
    lblStatus = Named(MakeLabel(QString(), this, 120, 2040, 5400), "lblStatus");
    Label7_1 = Named(MakeLabel(QStringLiteral("If your firewall is stopping Quorvane from updating,  click here to "
                                              "download the latest update."),
                               this, 120, 2340, 5400, 450),
                     "Label7_1");
    Label7_1->setWordWrap(true);
    Label7_1->setCursor(Qt::PointingHandCursor);
    QPalette link = Label7_1->palette();
    link.setColor(QPalette::WindowText, link.color(QPalette::Link));   // the desktop's link colour reads on its ground
    Label7_1->setPalette(link);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    Label7_1->installEventFilter(this);
    cmdUpdate = Named(MakeButton(QStringLiteral("Check for Updates"), this, 2040, 3000, 2055), "cmdUpdate");
    cmdCancel = Named(MakeButton(QStringLiteral("Cancel"), this, 4215, 3000, 1305), "cmdCancel");
    setEscapeButton(cmdCancel);
    transfer = new Transfer(this);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUpdate::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUpdate::cmdCancel_Click);
    connect(transfer, &Transfer::finished, this, &frmUpdate::replied);
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::Load() { TranslateForm(this); }

// Acts on the release of the left button over the label and consumes that event. Everything else
// goes on to Form, which may have filters of its own.
bool frmUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label7_1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label7_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmUpdate::Label7_Click()
{
    const QUrl page = WebSiteUrl(QString::fromLatin1(DownloadPagePath));
    if (!OpenInBrowser(page))
        MsgBox(QStringLiteral("No web browser could be opened. The download is at:\n") + page.toString(),
               vbInformation, MessageTitle);
}

void frmUpdate::cmdCancel_Click()
{
    // The window's transfer goes with it: a request still running is
    // abandoned and its reply never read.
    unloadForm();
}

// Starts a check unless one is under way. stage_ moves on once the request has started, and the
// button and cursor then stay in their busy state across both requests.
void frmUpdate::cmdUpdate_Click()
{
    if (stage_ != Stage::Idle) return;
    // The list shows the steps of this try alone.
    List1->clear();
    List1->addItem(QStringLiteral("Accessing Quorvane Web Site..."));
    if (!transfer->get(WebSiteUrl(QString::fromLatin1(VersionFilePath)))) {
        fail(ConnectError(QStringLiteral("the request could not be started")));
        return;
    }
    stage_ = Stage::VersionFile;
    cmdUpdate->setEnabled(false);
    setCursor(Qt::BusyCursor);
}

void frmUpdate::replied(const TransferReply& reply)
{
    // Going back to Idle first means that each early return below leaves the window ready for
    // another try; the branch that starts the second request sets the stage again. A reply that
    // comes while Idle matches neither branch and is ignored.
    const Stage stage = std::exchange(stage_, Stage::Idle);
    if (stage == Stage::VersionFile) {
        if (!reply.ok) {
            fail(ConnectError(reply.error));
            return;
        }
        // A reply can be ok as a transfer and still carry an error page: 200 to 299 is accepted,
        // while 404 ends the check with its status in the message.
        if (reply.status < 200 || reply.status >= 300) {
            fail(ConnectError(StatusReason(reply.status)));
            return;
        }
        // Kept as raw bytes until the signature arrives, because the signature covers exactly
        // these bytes.
        versionFile_ = reply.body;
        // Too large to be ours: not verified, and its signature not asked for.
        if (versionFile_.size() > MaxVersionFileBytes) {
            checkSigned(QByteArray());
            return;
        }
        if (!transfer->get(WebSiteUrl(QString::fromLatin1(VersionSignaturePath)))) {
            fail(ConnectError(QStringLiteral("the request could not be started")));
            return;
        }
        stage_ = Stage::Signature;
        return;
    }
    if (stage == Stage::Signature) {
        if (!reply.ok) {
            fail(ConnectError(reply.error));
            return;
        }
        // A version file without its signature is not used.
        checkSigned(reply.status >= 200 && reply.status < 300 ? reply.body : QByteArray());
    }
}

// Verifies before writing, so a file that fails the test leaves the update.ini already on disk as
// it was. A write that throws ends the check as well, since finishCheck would otherwise read an
// older file.
void frmUpdate::checkSigned(const QByteArray& signature)
{
    if (!VerifyUpdateSignature(versionFile_, signature)) {
        fail(QStringLiteral("The update information could not be verified and was not used."));
        return;
    }
    try {
        WriteProgramFile(VersionFileName, versionFile_, QStringLiteral("The version file"));
    } catch (const Failure& f) {
        fail(ConnectError(f.description()));
        return;
    }
    List1->addItem(QStringLiteral("Downloading Info File..."));
    finishCheck();
}

void frmUpdate::finishCheck()
{
    // The button and cursor are restored before the message boxes, which wait for the person.
    cmdUpdate->setEnabled(true);
    unsetCursor();
    const QString text = ReadIni(QStringLiteral("Program"), QStringLiteral("version"), VersionFileName);
    // A missing version is told apart from version zero, so an unreadable entry is reported and
    // not taken for "up to date".
    const std::optional<double> offered = OfferedVersion(text);
    if (!offered) {
        MsgBox(ConnectError(QStringLiteral("the version file names no version")), vbInformation, MessageTitle);
        return;
    }
    // Versions compare as decimal numbers. With 4.25 installed, an offered 4.2 or 4.25 counts as
    // up to date and 4.3 leads to the question; 4.10 equals 4.1 and so ranks below 4.9.
    if (ProgramVersionNumber() >= *offered) {
        MsgBox(QStringLiteral("Quorvane is up to date."), vbInformation, MessageTitle);
        unloadForm();
        return;
    }
    const QString question = QStringLiteral("You currently are using ") + QString::fromLatin1(ProgramVersion)
        + QStringLiteral(" Version ") + text + QStringLiteral(" is available.  Do you want to update?");
    // Declining leaves the window open, with the button ready for another check.
    if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes) return;
    // The program's files belong to the package manager: the person installs
    // the new version from the download page.
    const QUrl page = WebSiteUrl(QString::fromLatin1(DownloadPagePath));
    if (!OpenInBrowser(page)) {
        MsgBox(QStringLiteral("No web browser could be opened. The new version is at:\n") + page.toString(),
               vbInformation, MessageTitle);
        return;
    }
    MsgBox(QStringLiteral("A new version is available from the download page, which has been opened in your web "
                          "browser. Quorvane does not replace its own files: install the new version from there."),
           vbInformation, MessageTitle);
}

// Undoes what cmdUpdate_Click set up. It can also run before any of that was set, as when the
// first request does not start.
void frmUpdate::fail(const QString& message)
{
    stage_ = Stage::Idle;
    cmdUpdate->setEnabled(true);
    unsetCursor();
    MsgBox(message, vbCritical, MessageTitle);
}

// Takes the window from DefaultInstance instead of creating one here. If it is deleted during
// ShowModal, the QPointer is null and nothing is unloaded.
void ShowUpdate()
{
    QPointer<frmUpdate> f = DefaultInstance<frmUpdate>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
