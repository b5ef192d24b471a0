// "Schedule Training Plan": lays a range of weeks of the plan whose id
// DialogText holds onto the current user's calendar from a start date, each
// planned cardio workout as a cardio entry of the chosen training phase and
// each planned strength workout as a logged workout with its lines.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

namespace qv {

class ProgressBar;

class frmTrainingPlanSchedule : public Form {
    Q_OBJECT
public:
    frmTrainingPlanSchedule();

    // The colour box chosen last (its frame moves round it).
    void chooseColor(int index);

    QLabel* Label1 = nullptr;
    QComboBox* cboStartWeek = nullptr;
    QComboBox* cboEndWeek = nullptr;
    QDateEdit* txtStartDate = nullptr;
    QComboBox* cboPhase = nullptr;
    QPushButton* cmdTraining = nullptr;
    std::array<QFrame*, 7> Picture1{};
    QFrame* Shape1 = nullptr;
    QLabel* lblColor = nullptr;
    QPushButton* cmdChange = nullptr;
    // Shown while the chosen weeks are laid onto the calendar: the entries
    // laid of the whole range.
    QLabel* scheduleStatus = nullptr;
    ProgressBar* scheduleProgress = nullptr;

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPhases();
    void cmdTraining_Click();
    void cmdChange_Click();
    void showLaying(bool on);

    qint64 planId_ = 0;   // from DialogText at load
    bool laying_ = false;
};

} // namespace qv
