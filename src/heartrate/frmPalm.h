// "Setup Sync": the settings of a synchronisation of logged data (its kind,
// the user, the kinds of items and one of two options), kept in qv.ini.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace qv {

class frmPalm : public Form {
    Q_OBJECT
public:
    frmPalm();

    QComboBox* cboSync = nullptr;
    QComboBox* combo1 = nullptr;
    QCheckBox* chkNutrition = nullptr;
    QCheckBox* chkStrength = nullptr;
    QCheckBox* chkExercise = nullptr;
    std::array<QRadioButton*, 2> Sync{};
    QPushButton* cmdChange = nullptr;

protected:
    void Load() override;

private:
    void cboSync_Click();
    void combo1_Click();
    void SaveSyncSettings();
};

} // namespace qv
