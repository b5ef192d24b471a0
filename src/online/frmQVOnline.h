// "Login": fetches the current user's log of the current day from the online
// account (Quorvane Online) and writes it into the log. The account is kept
// and read through core/OnlineAccount, as the account window does; the
// request goes through one AccountPost.
#pragma once

#include "core/AccountPost.h"
#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class AccountSession;

class frmQVOnline : public Form {
    Q_OBJECT
public:
    frmQVOnline();
    ~frmQVOnline() override;

    void cmdLogin_Click();
    // Writes the day that the last "Done" reply carries into the log; true
    // when it landed (a failure is said and nothing is written).
    bool importWorkout();

    // The post underneath (tests set its time-outs).
    AccountPost* post() const;

    QLabel* lblUsername = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdLogin = nullptr;

protected:
    void Load() override;

private:
    void replied(const AccountReply& reply);
    AccountSession* session_ = nullptr;
    AccountReply reply_;   // the last reply
};

// Shows the window modal and returns when it has closed.
void ShowQVOnline();

} // namespace qv
