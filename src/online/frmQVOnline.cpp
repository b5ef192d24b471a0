/*
 * Fetches one day from the online account with a single request and writes it into the local log.
 * Login posts the account and the current date; the session's finished signal brings the answer to
 * replied, which sorts it by page title. A "Done" page is kept in reply_ and handed to
 * importWorkout, which cuts its four lists into records and writes them. The window closes after a
 * successful import and stays open after a failure, so that Login can be tried again.
 */
#include "online/frmQVOnline.h"

#include "core/FormKit.h"
#include "core/OnlineAccount.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "online/AccountSession.h"
#include "online/DayFetch.h"
#include "online/DayFetchRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");

QLabel* RightLabel(const QString& caption, QWidget* parent, int left, int top, int width)
{
    QLabel* label = MakeLabel(caption, parent, left, top, width);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

frmQVOnline::frmQVOnline()
{
    setObjectName(QStringLiteral("frmQVOnline"));
    setWindowTitle(QStringLiteral("Login"));
    SetFixedDialog(this, 5190, 1200);
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    lblUsername = Named(RightLabel(QStringLiteral("Username"), this, 120, 225, 1095), "lblUsername");
    txtUsername = Named(MakeEdit(this, 1320, 195, 2175), "txtUsername");
    CapLength(txtUsername, 85);
    lblPassword = Named(RightLabel(QStringLiteral("Password"), this, 120, 645, 1095), "lblPassword");
    txtPassword = Named(MakeEdit(this, 1320, 615, 2175), "txtPassword");
    CapLength(txtPassword, 20);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdLogin = Named(MakeButton(QStringLiteral("&Login"), this, 3720, 165, 1215), "cmdLogin");
    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, cmdLogin);

    // The callback reads session_, so it must not run before the assignment is complete. Login is
    // the one button to hold back while a request runs.
    session_ = new AccountSession(this, [this] { cmdLogin->setEnabled(!session_->isBusy()); });
    connect(session_, &AccountSession::finished, this, &frmQVOnline::replied);
    connect(cmdLogin, &QPushButton::clicked, this, &frmQVOnline::cmdLogin_Click);
}

frmQVOnline::~frmQVOnline() = default;

void frmQVOnline::Load()
{
    // The window's captions are not translated.
    FillOnlineAccountBoxes(txtUsername, txtPassword);
}

AccountPost* frmQVOnline::post() const { return session_->post(); }

// The date goes along with the account because the server is asked for a single day, the one that
// is current in the program.
void frmQVOnline::cmdLogin_Click()
{
    session_->logIn(txtUsername->text(), txtPassword->text(), QStringLiteral("/qv/getFromQVOnline.php"),
                    {{QStringLiteral("Username"), txtUsername->text()},
                     {QStringLiteral("Password"), txtPassword->text()},
                     {QStringLiteral("Date"), GetCurrentDate()}});
}

void frmQVOnline::replied(const AccountReply& reply)
{
    if (!reply.ok) return ShowNoPage(reply);
    const QString title = reply.title();
    if (title == QLatin1String("Login Error")) {
        MsgBox(QStringLiteral("Username and/or password was incorrect."), vbInformation, QStringLiteral("Login"));
    } else if (title == QLatin1String("Done")) {
        // importWorkout takes no argument and reads reply_, so the page has to be stored before
        // the call.
        reply_ = reply;
        if (!importWorkout()) return;   // said; the window stays for another try
        MsgBox(QStringLiteral("Sync was succesful."), vbInformation, MessageTitle);
        unloadForm();
    } else {
        ShowNotUnderstood(reply);
    }
}

// Cuts first and writes afterwards, both inside the try, so a Failure from either step gives one
// message and false. Meals that were not found and incomplete records are reported but still count
// as success.
bool frmQVOnline::importWorkout()
{
    // An element that the page lacks gives an empty list, not an error.
    const auto list = [this](const char* id) { return reply_.elementText(QLatin1String(id)).value_or(QString()); };
    FetchedDayResult written;
    int skipped = 0;
    try {
        // Scoped to the try block, so the wait cursor object is gone before a message box opens,
        // on success and on failure alike.
        WaitCursor busy;
        const FetchedDay day = CutFetchedDay(list("strength"), list("nutrition"), list("cardio"), list("weighin"),
                                             FoodColumnsFromPosition5());
        // Copied out because day ends with the try block, while the count is needed for the
        // messages below.
        skipped = day.skipped;
        written = WriteFetchedDay(CurrentUserId.toLongLong(), GetCurrentDate(), day);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The day could not be written into the log; nothing was changed"),
                    MessageTitle);
        return false;
    }
    for (const QString& meal : written.missingMeals)
        MsgBox(meal + QStringLiteral(" not found in Quorvane PC. The foods in this meals have not been transferred."),
               vbInformation, MessageTitle);
    // Zero skipped records say nothing, 1 gets the singular sentence, and 3 gives "3 records of
    // the fetched day were incomplete".
    if (skipped == 1)
        MsgBox(QStringLiteral("One record of the fetched day was incomplete and has not been transferred."),
               vbInformation, MessageTitle);
    else if (skipped > 1)
        MsgBox(QStringLiteral("%1 records of the fetched day were incomplete and have not been transferred.")
                   .arg(skipped),
               vbInformation, MessageTitle);
    return true;
}

// The window can be deleted while ShowModal runs; the QPointer is then null and the unloading is
// left out.
void ShowQVOnline()
{
    QPointer<frmQVOnline> window = new frmQVOnline();
    window->ShowModal();
    if (window && !window->isUnloaded()) window->unloadForm();
}

} // namespace qv
