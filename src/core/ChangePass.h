// "Set Password": sets, changes or removes the program password. The box
// opens empty (the stored password is a hash and is never shown); OK stores
// the hash of what was typed, and an empty box removes the password.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class ChangePass : public Form {
    Q_OBJECT
public:
    ChangePass();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
};

// Stores the program password (its hash; the empty text removes it) in the
// first row of `settings`, adding the row when the table has none.
void SaveProgramPassword(const QString& password);

} // namespace qv
