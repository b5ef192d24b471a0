// "Add Exercise to Workout": adds the exercise whose exercise_id is in
// DialogText to the workout window's grid, one row per set, with the
// repetitions and weight changing from set to set as chosen. Made afresh for
// each opening; it shows no message boxes.
#pragma once

#include "platform/forms/Form.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class UpDownControl;
class frmMainWorkouts;

class frmWorkoutAddExercise : public Form {
    Q_OBJECT
public:
    explicit frmWorkoutAddExercise(frmMainWorkouts* workouts);

    // Loads the library row of DialogText into the dialog.
    void LoadExercise();
    // Shows thumbnail k in the preview.
    void selectPicture(int k);
    // The Add button: adds the rows and closes; a box that cannot be read
    // takes the focus and the dialog stays open.
    void cmdAddStrengthExercise_Click();

    QLabel* lblExercise = nullptr;
    QLabel* lblMuscleGroup = nullptr;
    QPushButton* cmdAddStrengthExercise = nullptr;
    QLineEdit* txtSets = nullptr;
    QLineEdit* txtReps = nullptr;
    QComboBox* cboAdd = nullptr;
    QLineEdit* txtAddReps = nullptr;
    QLineEdit* txtWeight = nullptr;
    QComboBox* cboAddWeight = nullptr;
    QLineEdit* txtAddWeight = nullptr;
    QLineEdit* txt1RM = nullptr;
    QPlainTextEdit* txtInstruction = nullptr;
    QLineEdit* txtTempo = nullptr;
    UpDownControl* UpDown1 = nullptr;
    UpDownControl* UpDown2 = nullptr;
    UpDownControl* UpDown3 = nullptr;
    UpDownControl* UpDown4 = nullptr;
    UpDownControl* UpDown6 = nullptr;
    UpDownControl* UpDown8 = nullptr;
    std::array<QLabel*, 4> image1{};
    std::array<QString, 4> imageTags;   // the thumbnails' file names
    QFrame* Shape1 = nullptr;
    QLabel* preview = nullptr;           // the selected picture, large

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString tempoText() const;

    frmMainWorkouts* workouts_;
    std::optional<qint64> exerciseId_;   // the library row loaded
};

} // namespace qv
