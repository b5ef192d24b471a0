// The requests of a window that logs in to the online account: one
// AccountPost, one request at a time, the busy pointer while the account is
// kept or a request runs, and the log-in that keeps the account typed before
// it posts.
#pragma once

#include "core/AccountPost.h"
#include "platform/WaitCursor.h"

#include <QObject>
#include <functional>
#include <memory>

namespace qv {

class AccountSession : public QObject {
    Q_OBJECT
public:
    // `busyChanged` runs each time a request starts or ends (the window
    // enables its buttons by isBusy()).
    AccountSession(QObject* parent, std::function<void()> busyChanged);
    ~AccountSession() override;

    AccountPost* post() const { return post_; }
    // The account is being kept or a request runs.
    bool isBusy() const;

    // Keeps the account (user name and password trimmed), then posts
    // `fields` (the boxes as typed) to `path`. A keyring that cannot keep the
    // password is said ("... It is used for this log-in only.", titled
    // "Login") and the post goes all the same.
    void logIn(const QString& userName, const QString& password, const QString& path, const FormFields& fields);
    // Posts; false, with the reason said (titled "Login"), when nothing was sent.
    bool send(const QString& path, const FormFields& fields);

signals:
    // The reply of a started post, once the pointer is back.
    void finished(const qv::AccountReply& reply);

private:
    void setBusy(bool busy);

    AccountPost* post_ = nullptr;
    bool storing_ = false;
    std::unique_ptr<WaitCursor> pointer_;
    std::function<void()> busyChanged_;
};

// The message for a reply without a page: a status that is no success
// ("Quorvane Online answered the request with an error: the server failed
// (HTTP 500).") or no answer ("Quorvane Online could not be reached:
// <reason>."); and for a page whose title the window does not know
// ("Quorvane Online's answer was not understood."), all titled "Login".
void ShowNoPage(const AccountReply& reply);
void ShowNotUnderstood(const AccountReply& reply);

} // namespace qv
