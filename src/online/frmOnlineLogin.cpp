/*
 * Builds the log-in window and runs its exchange with the server in two rounds. Login asks for the
 * account's clients, and the reply comes through the session's finished signal to replied, which
 * picks the next step from the page's title. Once a client is selected and the session is idle, Go
 * sends either the workout in share_ or the current day's log, as purpose_ says. The reply to that
 * ends in a message, and some titles also close the window. enableButtons works out both buttons'
 * state afresh from the session and the list at each call.
 */
#include "online/frmOnlineLogin.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/OnlineAccount.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "online/AccountForms.h"
#include "online/AccountSession.h"
#include "online/DayDocument.h"
#include "online/DaySyncRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {

const QString LoginTitle = QStringLiteral("Login");
const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmOnlineLogin::frmOnlineLogin(OnlineLoginPurpose purpose, WorkoutShare share)
    : purpose_(purpose), share_(std::move(share))
{
    setObjectName(QStringLiteral("frmOnlineLogin"));
    setWindowTitle(QStringLiteral("Login to Quorvane Online"));
    SetFixedDialog(this, 7305, DesignHeight);
    lblUsername = Named(MakeLabel(QStringLiteral("Username"), this, 240, 285, 1215), "lblUsername");
    txtUsername = Named(MakeEdit(this, 1560, 240, 3495), "txtUsername");
    CapLength(txtUsername, 85);
    lblPassword = Named(MakeLabel(QStringLiteral("Password"), this, 240, 735, 1215), "lblPassword");
    txtPassword = Named(MakeEdit(this, 1560, 690, 2175), "txtPassword");
    CapLength(txtPassword, 20);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdLogin = Named(MakeButton(QStringLiteral("&Login"), this, 5400, 450, 1575, 405), "cmdLogin");
    Label1[1] = Named(MakeLabel(QStringLiteral("What items do you want to Sync?"), this, 240, 1275, 4575), "Label1_1");
    chkNutrition = Named(MakeCheck(QStringLiteral("Nutrition"), this, 480, 1620, 2415), "chkNutrition");
    chkStrength = Named(MakeCheck(QStringLiteral("Strength Training"), this, 480, 1950, 2415), "chkStrength");
    chkExercise = Named(MakeCheck(QStringLiteral("Cardio"), this, 480, 2280, 2415), "chkExercise");
    // All three groups start ticked, so a Go without further choice sends the whole day.
    for (QCheckBox* box : {chkNutrition, chkStrength, chkExercise}) box->setChecked(true);
    cmdGo = Named(MakeButton(QStringLiteral("Go"), this, 5400, 2130, 1575, 405), "cmdGo");
    cmdGo->setEnabled(false);   // until a client is chosen
    lblClient = Named(MakeLabel(QStringLiteral("Select Web Client "), this, 240, 2760, 3000), "lblClient");
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    SetControlKind(List1, ControlKind::ListBox);
    PlaceTwips(List1, 240, 3000, 6735, 975);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list ends at 3000 + 975 = 3975 twips, below the design height of 3240, so showing it
    // also needs the taller window that showClients sets.
    lblClient->setVisible(false);
    List1->setVisible(false);
    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, cmdLogin);

    // The callback lets the session refresh the buttons. enableButtons dereferences session_, so
    // it must not run before this assignment is done.
    session_ = new AccountSession(this, [this] { enableButtons(); });
    connect(session_, &AccountSession::finished, this, &frmOnlineLogin::replied);
    connect(cmdLogin, &QPushButton::clicked, this, &frmOnlineLogin::cmdLogin_Click);
    connect(cmdGo, &QPushButton::clicked, this, &frmOnlineLogin::cmdGo_Click);
    // The person's choice (a click, a key), never the current row that the
    // list takes when it merely gets the focus.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmOnlineLogin::enableButtons);
}

frmOnlineLogin::~frmOnlineLogin() = default;

AccountPost* frmOnlineLogin::post() const { return session_->post(); }

void frmOnlineLogin::Load()
{
    TranslateForm(this);
    FillOnlineAccountBoxes(txtUsername, txtPassword);
}

// A null string means that no row is selected; enableButtons and sendDayLog both test for it with
// isNull.
QString frmOnlineLogin::selectedClient() const
{
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

// Runs from the session's callback and on a change of selection, so Go follows whichever of its
// two conditions changed last.
void frmOnlineLogin::enableButtons()
{
    const bool busy = session_->isBusy();
    cmdLogin->setEnabled(!busy);
    cmdGo->setEnabled(!busy && !selectedClient().isNull());
}

// The name and password go in twice: as arguments for the session and as the fields of the request
// itself. A reply titled "Clients" then fills the list.
void frmOnlineLogin::cmdLogin_Click()
{
    session_->logIn(txtUsername->text(), txtPassword->text(), QStringLiteral("/qv/getClients.php"),
                    {{QStringLiteral("Username"), txtUsername->text()},
                     {QStringLiteral("Password"), txtPassword->text()}});
}

void frmOnlineLogin::cmdGo_Click()
{
    // This method is public and can be called without the button, so the disabled state of cmdGo
    // is not enough to keep a second request out.
    if (session_->isBusy()) return;
    if (purpose_ == OnlineLoginPurpose::Workout)
        shareWorkout();
    else
        sendDayLog();
}

// Checks run from cheap to costly: the ticked groups, the client, then the database. A day without
// entries is told apart before it is read, and a Failure from either database call is shown and
// ends the attempt with nothing sent.
void frmOnlineLogin::sendDayLog()
{
    const DayChoice choice{chkNutrition->isChecked(), chkStrength->isChecked(), chkExercise->isChecked()};
    if (!choice.nutrition && !choice.strength && !choice.cardio) {
        MsgBox(QStringLiteral("Please select at least one category before trying to sync."), vbInformation,
               MessageTitle);
        return;
    }
    const QString client = selectedClient();
    if (client.isNull()) return;
    const qint64 user = CurrentUserId.toLongLong();
    // The date is taken once, so the test for entries and the reading that follows concern the
    // same day.
    const QString day = GetCurrentDate();
    SyncDayLog log;
    try {
        if (!DayHasAnythingToSync(user, day)) {
            MsgBox(QStringLiteral("There is nothing to Sync on this date."), vbInformation, MessageTitle);
            return;
        }
        log = ReadDayLog(user, day);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The day's log could not be read"), MessageTitle);
        return;
    }
    // Two different names travel in the log: the account name typed in the box and the name of the
    // program's current user.
    log.userName = txtUsername->text();
    log.personName = CurrentUserName;
    // The boxes are read again here, so a name or password edited after the log-in is what this
    // request carries.
    session_->send(QStringLiteral("/qv/hotSync2.php"), {{QStringLiteral("XML"), DayDocument(log, choice)},
                                              {QStringLiteral("Username"), txtUsername->text()},
                                              {QStringLiteral("Password"), txtPassword->text()},
                                              {QStringLiteral("Client"), client}});
}

void frmOnlineLogin::shareWorkout()
{
    // When send returns false, purpose_ stays as it was and the next Go tries the workout again.
    if (!session_->send(QStringLiteral("/qv/shareQVWorkout.php"),
                        ClientShareFields(share_, txtUsername->text(), selectedClient())))
        return;
    // A further Go in this window sends the day's log.
    purpose_ = OnlineLoginPurpose::Idle;
}

// Titles are matched exactly. "Done", "UserDone" and "NoUser" close the window after their
// message; the other outcomes leave it open, so the person can correct the entry or try again.
void frmOnlineLogin::replied(const AccountReply& reply)
{
    if (!reply.ok) return ShowNoPage(reply);
    const QString title = reply.title();
    if (title == QLatin1String("Clients")) {
        // A page without a "clients" element is handled as empty text.
        showClients(reply.elementText(QStringLiteral("clients")).value_or(QString()));
    } else if (title == QLatin1String("Login Error")) {
        MsgBox(QStringLiteral("Username and/or password was incorrect."), vbInformation, LoginTitle);
    } else if (title == QLatin1String("Done")) {
        MsgBox(QStringLiteral("Sync was succesful."), vbInformation, MessageTitle);
        unloadForm();
    } else if (title == QLatin1String("UserDone")) {
        MsgBox(QStringLiteral("New Client Record added and synced to their account."), vbInformation, MessageTitle);
        unloadForm();
    } else if (title == QLatin1String("NoUser")) {
        MsgBox(QStringLiteral("This user does not exist in Quorvane Online.  Please create an account for them before "
                              "trying to sync to their account."),
               vbInformation, MessageTitle);
        unloadForm();
    } else if (title == QLatin1String("Error")) {
        MsgBox(QStringLiteral("There was an error syncing this account."), vbInformation, MessageTitle);
    } else {
        ShowNotUnderstood(reply);
    }
}

// Replaces the names of an earlier log-in. With one name the row is selected in code, which fires
// itemSelectionChanged and so enables Go; with several, the window grows from 3240 to 4110 twips
// and Go waits for the person's choice.
void frmOnlineLogin::showClients(const QString& text)
{
    const QStringList names = ClientNames(text);
    List1->clear();
    if (names.isEmpty()) return;
    List1->addItems(names);
    if (names.size() == 1) {
        List1->item(0)->setSelected(true);   // enables Go; the list stays hidden
    } else {
        setFixedHeight(TwipsToPixelsY(ClientListHeight));
        lblClient->setVisible(true);
        List1->setVisible(true);
    }
    cmdGo->setVisible(true);
}

// A null share becomes an empty WorkoutShare, and the window holds its own copy. The QPointer
// turns null if the window is deleted while it is shown, so the last line unloads it just when it
// still exists and is still loaded.
void ShowOnlineLogin(OnlineLoginPurpose purpose, const WorkoutShare* share)
{
    QPointer<frmOnlineLogin> window = new frmOnlineLogin(purpose, share ? *share : WorkoutShare{});
    window->ShowModal();
    if (window && !window->isUnloaded()) window->unloadForm();
}

} // namespace qv
