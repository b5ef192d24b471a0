/*
 * Shows the small window that shares a recipe and runs the share from the button press to the
 * answer. A share is a chain of steps: share locks the window, uploadPhoto may start a transfer,
 * post reads the recipe and sends its fields, and replied reports the outcome. The transfer and
 * the post finish through signals, so sharing_ and everyone_ carry the state between the steps.
 * Whichever way a share ends, endShare has to run, or the buttons stay disabled.
 */
#include "recipes/frmExportRecipe.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/OnlineAccount.h"
#include "core/Pictures.h"
#include "core/Settings.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString UploadError = QStringLiteral("There was an error uploading the Recipe.");

// The window's outer heights in twips with the account frame hidden and
// shown, and what the title bar and borders take of them.
constexpr int ShortHeight = 1485;
// The account frame starts at 1035 and is 1455 high, so it ends at 2490. Tall leaves 2985 - 400 =
// 2585 twips inside, enough for it; short leaves 1085, so the frame must be hidden or its top edge
// would show.
constexpr int TallHeight = 2985;
// Only the height the window is built with; the constructor's call of optExchange_Click replaces
// it.
constexpr int DesignHeight = 3315;
constexpr int FrameTwips = 400;

} // namespace

frmExportRecipe::frmExportRecipe(RecipeShareRequest request) : request_(std::move(request))
{
    setObjectName(QStringLiteral("frmExportRecipe"));
    setWindowTitle(QStringLiteral("Share Recipe"));
    SetFixedDialog(this, 5235, DesignHeight - FrameTwips);
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Tahoma"), 8.25));

    optExchange[0] = Named(MakeOption(QStringLiteral("Share with everyone"), this, 240, 180, 3300), "optExchange_0");
    optExchange[1] =
        Named(MakeOption(QStringLiteral("Send to my Quorvane Web Account"), this, 240, 600, 3300), "optExchange_1");
    Command1 = Named(MakeButton(QStringLiteral("Go"), this, 3720, 120, 1215), "Command1");
    Frame1 = Named(MakeFrame(QString(), this, 120, 1035, 4995, 1455), "Frame1");
    Label1 = Named(MakeLabel(QStringLiteral("Username"), Frame1, 120, 300, 1050), "Label1");
    txtUsername = Named(MakeEdit(Frame1, 1200, 270, 3600), "txtUsername");
    CapLength(txtUsername, 85);
    Label2 = Named(MakeLabel(QStringLiteral("Password"), Frame1, 120, 705, 1050), "Label2");
    txtPassword = Named(MakeEdit(Frame1, 1200, 675, 2100), "txtPassword");
    CapLength(txtPassword, 20);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdLogin = Named(MakeButton(QStringLiteral("&Login"), Frame1, 3600, 990, 1215), "cmdLogin");
    optExchange[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. Frame1 must exist by
    // then.
    optExchange_Click(0);   // the account frame as the pick says
    lblSending = Named(MakeLabel(QStringLiteral("Sending..."), this, 3720, 600, 1215), "lblSending");
    lblSending->setVisible(false);

    // Both objects are children of the window and are deleted with it.
    Inet1 = new Transfer(this);
    poster = new AccountPost(this);
    for (int i = 0; i < 2; ++i)
        connect(optExchange[i], &QRadioButton::clicked, this, [this, i] { optExchange_Click(i); });
    connect(Command1, &QPushButton::clicked, this, &frmExportRecipe::Command1_Click);
    connect(cmdLogin, &QPushButton::clicked, this, &frmExportRecipe::cmdLogin_Click);
    connect(Inet1, &Transfer::finished, this, &frmExportRecipe::uploaded);
    connect(poster, &AccountPost::finished, this, &frmExportRecipe::replied);
}

frmExportRecipe::~frmExportRecipe() = default;

void frmExportRecipe::Load()
{
    TranslateForm(this);
    FillOnlineAccountBoxes(txtUsername, txtPassword);
}

void frmExportRecipe::optExchange_Click(int index)
{
    const int outer = index == 0 ? ShortHeight : TallHeight;
    setFixedHeight(TwipsToPixelsY(outer - FrameTwips));
    Frame1->setVisible(index != 0);
}

void frmExportRecipe::Command1_Click() { share(true); }

void frmExportRecipe::cmdLogin_Click() { share(false); }

// `everyone` comes from the button pressed: true from Command1, false from cmdLogin. It is kept in
// everyone_ because post may run much later, after the photo's transfer.
void frmExportRecipe::share(bool everyone)
{
    if (sharing_) return;
    // post dereferences request_.key without a test of its own, so no share may start without a
    // key.
    if (!NamesARecipe(request_.nameText) || !request_.key) {
        MsgBox(QStringLiteral("No Recipe info to Upload."), vbInformation, MessageTitle);
        return;
    }
    everyone_ = everyone;
    sharing_ = true;
    Command1->setEnabled(false);
    cmdLogin->setEnabled(false);
    lblSending->setVisible(true);
    setCursor(Qt::BusyCursor);
    // True means a transfer is under way and uploaded will call post when it finishes; false means
    // there is nothing to wait for. Either way the recipe is posted once per share.
    if (!uploadPhoto()) post();
}

// Returns true only when a transfer was started. Each false but the one for a recipe without a
// photo comes after a message, and the share then goes on without the photo.
bool frmExportRecipe::uploadPhoto()
{
    const QString name = request_.photo;
    if (name.isEmpty()) return false;
    const QString host = ReadSetting(Setting::FtpHost).trimmed();
    if (host.isEmpty()) {
        MsgBox(QStringLiteral("The photo was not sent: no upload server is set (FtpHost in section Online of qv.ini)."),
               vbInformation, MessageTitle);
        return false;
    }
    const QString file = PictureFilePath(name, QStringLiteral("recipes"));
    if (file.isEmpty()) {
        MsgBox(QStringLiteral("The photo %1 was not found.").arg(name), vbInformation, MessageTitle);
        return false;
    }
    QFile in(file);
    if (QFileInfo(file).size() > MaxRecipePhotoBytes) {
        MsgBox(QStringLiteral("The photo %1 was not sent: it is larger than 10 MB.").arg(name), vbInformation,
               MessageTitle);
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Error: the photo %1 could not be read: %2").arg(name, in.errorString()));
        return false;
    }
    const QByteArray bytes = in.read(MaxRecipePhotoBytes + 1);
    QUrl target(QStringLiteral("ftp://") + host);
    // The setting may hold a host only. A value such as "host/sub", or even "host/", parses with a
    // path and is refused, as is one with a user name in it.
    if (!target.isValid() || target.host().isEmpty() || !target.path().isEmpty() || !target.userInfo().isEmpty()) {
        MsgBox(QStringLiteral("Error: the upload server %1 (FtpHost in section Online of qv.ini) is not a host name.")
                   .arg(host));
        return false;
    }
    // Only the file's name is sent, not its local folder. DecodedMode takes it literally, so a
    // percent sign in a name like "50%.jpg" is not read as the start of an escape.
    target.setPath(QString::fromLatin1(RecipePhotoFolder) + QFileInfo(file).fileName(), QUrl::DecodedMode);
    if (!Inet1->upload(target, bytes, ReadSetting(Setting::FtpUser), ReadSetting(Setting::FtpPassword))) {
        MsgBox(QStringLiteral("Error: the upload could not be started"));
        return false;
    }
    return true;
}

void frmExportRecipe::uploaded(const TransferReply& reply)
{
    // A failed upload is reported; the recipe goes all the same, without its
    // photo.
    if (!reply.ok) MsgBox(QStringLiteral("Error: ") + reply.error);
    post();
}

void frmExportRecipe::post()
{
    // The recipe is read only now, after any photo transfer. If its row is gone by then, `recipe`
    // stays empty and the fields are sent with empty recipe texts.
    std::optional<RecipeShare> recipe;
    try {
        recipe = RecipeShareOf(*request_.key);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The recipe could not be read"));
        endShare();
        return;
    }
    // The boxes are read at this point, so text typed while the photo was being sent still counts.
    // Passing no password is what marks the post as shared with everyone.
    const FormFields fields = RecipeShareFields(
        recipe, everyone_ ? CurrentUserName : txtUsername->text(),
        everyone_ ? std::nullopt : std::optional<QString>(txtPassword->text()));
    // A text returned here means the post was refused, so the share ends at once; otherwise the
    // window stays locked until replied runs.
    const QString refused = poster->post(QString::fromLatin1(RecipeSharePath), fields);
    if (!refused.isEmpty()) {
        MsgBox(refused, vbInformation, MessageTitle);
        endShare();
    }
}

void frmExportRecipe::replied(const AccountReply& reply)
{
    // Comes first so that the window is unlocked before any message or return below.
    endShare();
    // chopped(1) takes the full stop off the error text, which serves here as the heading of a
    // longer message.
    if (!reply.ok) {
        // No reply at all: the look-up or the server that failed is named.
        ShowFailure(Failure(0, reply.error), UploadError.chopped(1), MessageTitle);
        return;
    }
    // The title of the answered page decides the outcome. Only "Done" closes the window; after
    // anything else it stays open for another try. A title other than "Error" is also logged,
    // since the user sees the same message for both.
    if (reply.title() == QLatin1String("Done")) {
        MsgBox(QStringLiteral("Recipe uploaded succesfully."), vbInformation, MessageTitle);
        unloadForm();
        return;
    }
    if (reply.title() != QLatin1String("Error"))
        qWarning("Sharing the recipe: the exchange answered with a page titled \"%s\"", qPrintable(reply.title()));
    MsgBox(UploadError, vbInformation, MessageTitle);
}

void frmExportRecipe::endShare()
{
    sharing_ = false;
    Command1->setEnabled(true);
    cmdLogin->setEnabled(true);
    lblSending->setVisible(false);
    unsetCursor();
}

void ShowRecipeShare(const RecipeShareRequest& request)
{
    // The form may already be unloaded or deleted when ShowModal returns, for example after a
    // successful share. The QPointer turns null on deletion, and isUnloaded keeps it from being
    // unloaded twice.
    QPointer<frmExportRecipe> f = new frmExportRecipe(request);
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
