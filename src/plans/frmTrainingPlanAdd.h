// "Add a Training Plan": creates an empty plan with a name, a type and a
// description, and selects it in the training plan editor.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class frmTrainingPlanAdd : public Form {
    Q_OBJECT
public:
    frmTrainingPlanAdd();

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblNotes = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Load() override;

private:
    void enableOK();
    void cmdOK_Click();
};

} // namespace qv
