/*
 * Runs a window's account requests one at a time. logIn stores the typed account and its callback
 * goes on to send, which posts through AccountPost; the reply comes back through the finished
 * signal. storing_ covers the first stage and post_ the second, so isBusy spans both.
 */
#include "online/AccountSession.h"

#include "core/OnlineAccount.h"
#include "platform/Interaction.h"

#include <QPointer>

namespace qv {

namespace {
const QString LoginTitle = QStringLiteral("Login");
}

AccountSession::AccountSession(QObject* parent, std::function<void()> busyChanged)
    : QObject(parent), busyChanged_(std::move(busyChanged))
{
    post_ = new AccountPost(this);
    connect(post_, &AccountPost::finished, this, [this](const AccountReply& reply) {
        setBusy(false);
        emit finished(reply);
    });
}

AccountSession::~AccountSession() = default;

bool AccountSession::isBusy() const { return storing_ || post_->isBusy(); }

void AccountSession::setBusy(bool busy)
{
    // A log-in passes true twice, for storing and for posting; the test keeps the cursor already
    // held. busyChanged_ is called untested below, so it must not be an empty function.
    if (busy && !pointer_) pointer_ = std::make_unique<WaitCursor>();
    if (!busy) pointer_.reset();
    busyChanged_();
}

void AccountSession::logIn(const QString& userName, const QString& password, const QString& path,
                           const FormFields& fields)
{
    if (isBusy()) return;
    // The account is kept before anything is sent, whether or not the log-in
    // then succeeds.
    storing_ = true;
    setBusy(true);
    // The session can be deleted before the store ends or while the message is open, so the
    // guarded pointer is tested on entry and again after the message.
    const QPointer<AccountSession> self(this);
    StoreOnlineAccount(userName.trimmed(), password.trimmed(), this, [self, path, fields](const QString& error) {
        if (!self) return;
        if (!error.isEmpty()) {
            self->pointer_.reset();   // the message is shown without the busy pointer
            MsgBox(QStringLiteral("The password could not be kept in the desktop keyring: %1. It is used for this "
                                  "log-in only.")
                       .arg(error),
                   vbInformation, LoginTitle);
            if (!self) return;
        }
        // Cleared only after the message, so that isBusy stays true while it is shown and a second
        // logIn is turned away.
        self->storing_ = false;
        self->send(path, fields);
    });
}

bool AccountSession::send(const QString& path, const FormFields& fields)
{
    // An empty text means that the post has started; any other text is the reason it was refused.
    const QString refusal = post_->post(path, fields);
    if (refusal.isEmpty()) {
        setBusy(true);
        return true;
    }
    setBusy(false);
    MsgBox(refusal, vbInformation, LoginTitle);
    return false;
}

void ShowNoPage(const AccountReply& reply)
{
    const QString text = reply.status != 0
                             ? QStringLiteral("Quorvane Online answered the request with an error: %1.").arg(reply.error)
                             : QStringLiteral("Quorvane Online could not be reached: %1.").arg(reply.error);
    qWarning("%s", qPrintable(text));
    MsgBox(text, vbInformation, LoginTitle);
}

void ShowNotUnderstood(const AccountReply& reply)
{
    qWarning("Quorvane Online answered with a page titled \"%s\"", qPrintable(reply.title().left(200)));
    MsgBox(QStringLiteral("Quorvane Online's answer was not understood."), vbInformation, LoginTitle);
}

} // namespace qv
