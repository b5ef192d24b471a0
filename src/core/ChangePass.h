// "Set Password": sets, changes or removes the program password. The boxes
// open empty (the stored password is a hash and is never shown); the new
// password is typed twice and must match. OK stores the hash of what was
// typed; both boxes empty remove the password after a question. Either is
// confirmed in a message.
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
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;   // the password typed again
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
