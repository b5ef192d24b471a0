// "Login to Quorvane Online": the person logs in to the online account,
// picks one of the account's clients, and Go sends that client the workout
// handed over (or, for the day's log, the current day). The account is kept
// through core/OnlineAccount; every request goes through one AccountPost.
#pragma once

#include "core/AccountPost.h"
#include "core/OnlineHooks.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Form.h"
#include "records/WorkoutShare.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmOnlineLogin : public Form {
    Q_OBJECT
public:
    explicit frmOnlineLogin(OnlineLoginPurpose purpose = OnlineLoginPurpose::Idle, WorkoutShare share = {});
    ~frmOnlineLogin() override;

    void cmdLogin_Click();
    void cmdGo_Click();

    OnlineLoginPurpose purpose() const { return purpose_; }
    // The post underneath (tests set its time-outs).
    AccountPost* post() const { return post_; }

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
    // Posts a form; false (with the message shown) when nothing was sent.
    bool send(const QString& path, const QList<std::pair<QString, QString>>& fields);
    void replied(const AccountReply& reply);
    void showClients(const QString& text);
    void shareWorkout();
    void setBusy(bool busy);
    QString selectedClient() const;

    OnlineLoginPurpose purpose_;
    WorkoutShare share_;
    AccountPost* post_ = nullptr;
    bool storing_ = false;                 // the account is being kept
    std::unique_ptr<WaitCursor> pointer_;  // while a request runs
};

// Shows the window modal for `purpose` and returns when it has closed.
void ShowOnlineLogin(OnlineLoginPurpose purpose, const WorkoutShare* share);

} // namespace qv
