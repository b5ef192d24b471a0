// The pace calculator: from two of distance, time and pace it computes the
// third (and the speed with a pace), starting from the cardio window's
// distance, time and pace, and copies its values back into that window.
#pragma once

#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class frmMainCardio;

class frmPace : public Form {
    Q_OBJECT
public:
    // Works on `cardio`'s distance, time and pace boxes and their units.
    explicit frmPace(frmMainCardio* cardio);

    QLineEdit* txtDist = nullptr;
    QComboBox* cboUnit = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtPace = nullptr;
    QComboBox* cboPace = nullptr;
    QLabel* lblSpeed2 = nullptr;
    QPushButton* cmdCalcDist = nullptr;
    QPushButton* cmdCalcTime = nullptr;
    QPushButton* Command3 = nullptr;   // "Calculate Pace"
    QPushButton* cmdCopy = nullptr;

protected:
    void Load() override;

private:
    void cmdCalcDist_Click();
    void cmdCalcTime_Click();
    void Command3_Click();
    void cmdCopy_Click();
    // The distance unit that a pace unit counts in: "km" or "miles".
    QString paceDistance() const;
    // The distance box's number; nothing after a message that it holds none.
    std::optional<double> typedDistance() const;
    // Whole seconds of the pace box: "mm.ss" (the cardio window's pace) or a
    // time text.
    qint64 paceSeconds() const;
    qint64 timeSeconds() const;
    frmMainCardio* cardio_;
};

// Shows the calculator modal for the cardio window.
void ShowPaceCalculator(frmMainCardio* cardio);

} // namespace qv
