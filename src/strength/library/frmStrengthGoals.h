// "Setup Workouts": the current user's training settings and a goal for each
// strength exercise, with the suggested goals and one-rep maxima.
#pragma once

#include "platform/forms/Form.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class SpreadGrid;
struct TrainingSettings;

class frmStrengthGoals : public Form {
    Q_OBJECT
public:
    frmStrengthGoals();

    QGroupBox* GroupBox1 = nullptr;   // Workout Information
    QComboBox* cboCategory = nullptr;
    QComboBox* cboLevel = nullptr;
    QComboBox* cboStrengthLevel = nullptr;
    std::array<QRadioButton*, 2> optWorkoutIn{};
    QCheckBox* chkPrefill = nullptr;
    QCheckBox* chkGoals = nullptr;
    QLineEdit* txtMinWeight = nullptr;
    QLineEdit* txtRest = nullptr;
    QLineEdit* txtBenchPress = nullptr;
    QLineEdit* txtDeadLift = nullptr;
    QLineEdit* txtSquat = nullptr;
    std::array<QLabel*, 4> lblWeight{};
    QPushButton* cmdSave = nullptr;

    QPushButton* Command1 = nullptr;     // Fill My Goals from Saved Workouts
    QPushButton* cmdGoals = nullptr;     // Fill My Goals from Estimated Lifts
    QPushButton* cmdCalc1RM = nullptr;
    QPushButton* cmdNew = nullptr;       // Clear: no action
    QCheckBox* chkReps = nullptr;
    SpreadGrid* SS1 = nullptr;

    QGroupBox* GroupBox2 = nullptr;      // Percent of 1 Rep Max for Sets
    std::array<QLineEdit*, 16> RM{};
    QCheckBox* chkIntensity = nullptr;

    bool SettingsChanged = false;
    bool Busy = false;
    int UserAge = 0;   // no window sets an age: the offsets of the younger standard apply

    void FormatGrid();
    void FillSettingLists();
    // Checks the boxes and stores the whole window; false (after a message)
    // when a box holds a value that cannot be stored.
    bool SaveTrainingSettings();
    double SetReps(const QString& type) const;
    std::optional<double> SetWeight(double percent, const QString& lift) const;

protected:
    void Load() override;
    void Unload(bool& cancel) override;

private:
    void markChanged();
    void unitSwitch(bool kilograms);
    void strengthLevelChanged();
    void cmdCalc1RM_Click();
    void cmdGoals_Click();
    void Command1_Click();
    bool confirmOverwrite();
    // The settings of the boxes; with `partial` a bad box is left out (after
    // its message) instead of refusing the whole.
    std::optional<TrainingSettings> readSettings(bool partial);
    void store(const TrainingSettings& settings);
    void setNumberCell(int col, int row, double value, bool whole);
};

} // namespace qv
