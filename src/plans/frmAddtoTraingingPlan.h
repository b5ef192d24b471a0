// "Add to Training Plan": planned cardio workouts of one cardio exercise for
// a range of weeks and the ticked days of each, added to the plan on screen
// in the training plan editor. Distance and pace may grow by a step from one
// added row to the next.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class frmAddtoTraingingPlan : public Form {
    Q_OBJECT
public:
    frmAddtoTraingingPlan();

    // Fills the fields from the exercise whose id DialogText holds.
    void LoadExercise();

    QLabel* lblExercise = nullptr;
    QComboBox* txtweek = nullptr;
    QComboBox* txtWeekEnd = nullptr;
    std::array<QCheckBox*, 7> chkDay{};
    QLineEdit* txtStartTime = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM = nullptr;
    QComboBox* cboAM2 = nullptr;
    QLineEdit* txtInstruction = nullptr;
    QLineEdit* txtDist = nullptr;
    QComboBox* cboDistUnit = nullptr;
    QCheckBox* chkIncrease = nullptr;
    QLineEdit* txtIncrease = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtPace = nullptr;
    QComboBox* cboPace = nullptr;
    QCheckBox* chkPace = nullptr;
    QLineEdit* txtPaceInc = nullptr;
    QPushButton* cmdAdd = nullptr;

protected:
    void Load() override;

private:
    void keepWeeksInOrder(bool startChanged);
    void cmdAdd_Click();
};

} // namespace qv
