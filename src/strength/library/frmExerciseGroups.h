// "Groups": the muscle groups of a workout type; adds groups and deletes the
// ones no exercise uses. DialogText names the type to open on and returns
// the last group added.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmExerciseGroups : public Form {
    Q_OBJECT
public:
    frmExerciseGroups();

    QComboBox* cboCategory = nullptr;
    QListWidget* lstGroups = nullptr;
    QLineEdit* txtMuscleGroup = nullptr;
    QPushButton* cmdAddMuscleGroup = nullptr;
    QPushButton* cmdDelMuscleGroup = nullptr;

    void setcombos();

protected:
    void Load() override;

private:
    void cboCategory_Click();
    void enableAdd();
    void cmdAddMuscleGroup_Click();
    void cmdDelMuscleGroup_Click();
};

} // namespace qv
