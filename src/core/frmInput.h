// The input box: one line of text under a prompt. The prompt goes in through
// DialogText and the answer comes back in it, trimmed; empty when the user
// cancelled, closed the window or entered nothing.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class frmInput : public Form {
    Q_OBJECT
public:
    frmInput();

    QLabel* Label1 = nullptr;
    QLineEdit* txtInput = nullptr;
    QPushButton* command1 = nullptr;      // OK
    QPushButton* PushButton1 = nullptr;   // Cancel

protected:
    void Load() override;

private:
    void command1_Click();
    void PushButton1_Click();
};

// Sets DialogText to `prompt`, shows the input box modal and returns the
// answer (also left in DialogText).
QString InputBox(const QString& prompt);

} // namespace qv
