// "Login to Quorvane Online": the person logs in to the online account,
// picks one of the account's clients, and Go sends that client the workout
// handed over (or, for the day's log, the current day). The account is kept
// through core/OnlineAccount; every request goes through one AccountPost.
#pragma once

#include "core/AccountPost.h"
#include "core/OnlineHooks.h"
#include "platform/forms/Form.h"
#include "records/WorkoutShare.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class AccountSession;

class frmOnlineLogin : public Form {
    Q_OBJECT
public:
    explicit frmOnlineLogin(OnlineLoginPurpose purpose = OnlineLoginPurpose::Idle, WorkoutShare share = {});
    ~frmOnlineLogin() override;

    void cmdLogin_Click();
    void cmdGo_Click();

    OnlineLoginPurpose purpose() const { return purpose_; }
    // The post underneath (tests set its time-outs).
    AccountPost* post() const;

    static constexpr int DesignHeight = 3240;
    static constexpr int ClientListHeight = 4110;

    QLabel* lblUsername = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdLogin = nullptr;
    std::array<QLabel*, 2> Label1{};   // Label1(1) only
    QCheckBox* chkNutrition = nullptr;
    QCheckBox* chkStrength = nullptr;
    QCheckBox* chkExercise = nullptr;
    QPushButton* cmdGo = nullptr;
    QLabel* lblClient = nullptr;
    QListWidget* List1 = nullptr;

protected:
    void Load() override;

private:
    void replied(const AccountReply& reply);
    void showClients(const QString& text);
    void shareWorkout();
    void sendDayLog();
    void enableButtons();
    QString selectedClient() const;

    OnlineLoginPurpose purpose_;
    WorkoutShare share_;
    AccountSession* session_ = nullptr;
};

// Shows the window modal for `purpose` and returns when it has closed.
void ShowOnlineLogin(OnlineLoginPurpose purpose, const WorkoutShare* share);

} // namespace qv
