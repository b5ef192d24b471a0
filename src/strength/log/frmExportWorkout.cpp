/*
 * Sends the workout shown in the workout window to the web site, or hands it to the online log-in
 * window, as the option buttons say. The workout is read from the window's controls at the moment
 * Continue is pressed. A post returns at once and its outcome arrives later in replied, so the
 * dialog is marked busy in between. The answer is judged in steps: whether a reply came, its
 * status, then the title of its page.
 */
#include "strength/log/frmExportWorkout.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/OnlineHooks.h"
#include "core/WebSite.h"
#include "core/globals.h"
#include "platform/HtmlReply.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "strength/log/WorkoutRows.h"
#include "strength/log/frmMainWorkouts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString UploadError = QStringLiteral("There was an error uploading the workout.");

} // namespace

// Flattens the grid into numbered form fields: the line counted from 1, an underscore and the
// column's heading with spaces turned into underscores, so "Rep Time" on the first line becomes
// "1_Rep_Time". Columns 2 to 12 are sent and the Done column is not, so two lines give 4 + 2 x 11
// + 1 = 27 fields. A heading or cell that is absent goes out empty.
QList<std::pair<QString, QString>> ShareFields(const WorkoutShare& w, const QString& userName)
{
    QList<std::pair<QString, QString>> fields;
    fields.append({QStringLiteral("Category"), QStringLiteral("Strength Training")});
    fields.append({QStringLiteral("WorkoutName"), w.name});
    fields.append({QStringLiteral("Comments"), w.comments});
    fields.append({QStringLiteral("Count"), QString::number(w.lines.size())});
    for (int r = 0; r < w.lines.size(); ++r) {
        for (int c = colExercise; c <= StrengthColumns; ++c) {
            const QString heading = QString(w.headers.value(c)).replace(QLatin1Char(' '), QLatin1Char('_'));
            fields.append({QString::number(r + 1) + QLatin1Char('_') + heading, w.lines[r].value(c)});
        }
    }
    fields.append({QStringLiteral("User_Name"), userName});
    return fields;
}

QString PageTitle(const QByteArray& page) { return HtmlReply(page).title(); }

frmExportWorkout::frmExportWorkout(frmMainWorkouts* workouts) : workouts_(workouts)
{
    setObjectName(QStringLiteral("frmExportWorkout"));
    setWindowTitle(QStringLiteral("Share Workout"));
    SetFixedDialog(this, 4500, 2100);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    lblAreYouSure = MakeLabel(QStringLiteral(" Where do you want to send this workout?"), this, 120, 120, 4200);
    optExchange = new QRadioButton(QStringLiteral("Share with everyone"), this);
    optOnline = new QRadioButton(QStringLiteral("To my Quorvane Web Account"), this);
    for (auto [o, top] : {std::pair{optExchange, 540}, std::pair{optOnline, 870}}) {
        SetControlKind(o, ControlKind::OptionButton);
        PlaceTwips(o, 480, top, 3600, 255);
    }
    optExchange->setChecked(true);
    optOnline->setVisible(false);
    cmdYes = MakeButton(QStringLiteral("Continue"), this, 2880, 1440, 1400, 405);
    lblSending = MakeLabel(QStringLiteral("Sending..."), this, 480, 1515, 2280);
    lblSending->setObjectName(QStringLiteral("lblSending"));
    lblSending->setVisible(false);
    transfer = new Transfer(this);
    connect(cmdYes, &QPushButton::clicked, this, &frmExportWorkout::cmdYes_Click);
    connect(transfer, &Transfer::finished, this, &frmExportWorkout::replied);
}

frmExportWorkout::~frmExportWorkout() = default;

void frmExportWorkout::Load() { TranslateForm(this); }

// Reads the controls afresh on each call, so later edits in the window are picked up; without a
// window the share is empty.
WorkoutShare frmExportWorkout::share() const
{
    if (const frmMainWorkouts* f = workouts_)
        return TakeWorkoutShare(f->lblCategory->text(), f->txtWorkout->text(), f->txtComments->text(), *f->SSStrength);
    return {};
}

void frmExportWorkout::cmdYes_Click()
{
    if (!optExchange->isChecked()) {
        // The online account's log-in window sends the workout to a client.
        const WorkoutShare workout = share();
        // The share is a local of this call, so its address holds only until the method returns.
        // The dialog closes only when the call gives true.
        if (OpenOnlineLogin(OnlineLoginPurpose::Workout, &workout)) unloadForm();
        return;
    }
    // One upload at a time: a second press before the reply must not start another.
    if (transfer->isBusy()) return;
    const QByteArray body = FormEncodeWindows1252(ShareFields(share(), CurrentUserName));
    // False means that no request was started and no reply is to be waited for, so the method
    // returns before the button is disabled.
    if (!transfer->post(WebSiteUrl(QStringLiteral("/qv/shareQVWorkout.php")), body,
                        QByteArrayLiteral("application/x-www-form-urlencoded"))) {
        MsgBox(UploadError, vbInformation, MessageTitle);
        return;
    }
    // The request runs: the dialog shows it is busy until the reply.
    cmdYes->setEnabled(false);
    lblSending->setVisible(true);
    setCursor(Qt::BusyCursor);
}

void frmExportWorkout::replied(const TransferReply& reply)
{
    // The controls are restored before the outcome is looked at, so every path below, the early
    // returns included, leaves the dialog usable.
    cmdYes->setEnabled(true);
    lblSending->setVisible(false);
    unsetCursor();
    // The message text goes in without its closing full stop, which chopped(1) removes.
    if (!reply.ok) {
        // No reply at all: the look-up or the server that failed is named.
        ShowFailure(Failure(0, reply.error), UploadError.chopped(1), MessageTitle);
        return;
    }
    // Any answer but a page (an error page, 404, 500, ..., or a redirect) is a
    // failed upload whatever its title.
    if (reply.status < 200 || reply.status >= 300) {
        qWarning("Sharing the workout failed: the server answered with status %ld", reply.status);
        MsgBox(UploadError, vbInformation, MessageTitle);
        return;
    }
    const QString title = PageTitle(reply.body);
    // The titles are compared exactly, letter case included. "Done" closes the dialog, while
    // "Error" leaves it open for another try.
    if (title == QLatin1String("Done")) {
        MsgBox(QStringLiteral("Workout uploaded succesfully."), vbInformation, MessageTitle);
        unloadForm();
    } else if (title == QLatin1String("Error")) {
        MsgBox(UploadError, vbInformation, MessageTitle);
    }
}

} // namespace qv
