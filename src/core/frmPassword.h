// The password prompt: asks for the password whose stored form the caller put
// into PasswordToCheck (the program password at start-up, a user's own
// password before the user is deleted). DialogCancelled tells the result.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class frmPassword : public Form {
    Q_OBJECT
public:
    frmPassword();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void Load() override;
    void Unload(bool& cancel) override;

private:
    void Text1_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

    bool accepted_ = false;
};

} // namespace qv
