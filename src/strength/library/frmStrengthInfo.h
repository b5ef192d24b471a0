// "Exercise Information": a read-only view of one strength exercise (name,
// group, instruction, pictures), for the exercise_id in DialogText. A new
// window is made for each opening; it unloads when it loses the focus.
#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class ExercisePictures;

class frmStrengthInfo : public Form {
    Q_OBJECT
public:
    frmStrengthInfo();

    QLabel* lblExercise = nullptr;
    QLabel* lblMuscleGroup = nullptr;
    QPlainTextEdit* txtInstruction = nullptr;
    QGroupBox* Frame1 = nullptr;
    ExercisePictures* pictures = nullptr;
    QPushButton* cmdPrint = nullptr;   // hidden, without function

    // Deactivation unloads the window (public so that a test can deliver it).
    void changeEvent(QEvent* event) override;

protected:
    void Load() override;
};

// Shows the viewer modal for one exercise.
void ShowExerciseInfo(qint64 exerciseId);

} // namespace qv
