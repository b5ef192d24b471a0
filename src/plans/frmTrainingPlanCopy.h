// "Copy Plan": copies the rows of the plan on screen in the training plan
// editor into another plan, erasing that plan's rows first when asked.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class frmTrainingPlanCopy : public Form {
    Q_OBJECT
public:
    frmTrainingPlanCopy();

    QLabel* lblTP = nullptr;
    QComboBox* cboTP = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Load() override;

private:
    void cmdOK_Click();
};

} // namespace qv
