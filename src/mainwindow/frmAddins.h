// The add-in editor: keeps the rows of the program database's `addins` table
// (a name, the program's path, and whether the current user's id and the
// user database go on the program's command line).
#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {

class frmAddins : public Form {
    Q_OBJECT
public:
    explicit frmAddins(QWidget* parent = nullptr);

    // Fills the name list in name order and picks its first entry.
    void LoadAddins();

    QComboBox* cboAddin = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* command1 = nullptr;   // Browse
    QCheckBox* chkSendUser = nullptr;
    QCheckBox* chkSendPath = nullptr;
    QPushButton* cmdNew = nullptr;     // Clear
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;

    static constexpr int MaxName = 100;
    static constexpr int MaxPath = 255;

protected:
    void Load() override;

private:
    void cboAddin_Click(int index);
    void command1_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void enableSave();
};

} // namespace qv
