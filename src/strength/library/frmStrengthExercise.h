// "Add / Edit Exercises": browses the strength exercise library by workout
// type and muscle group, and edits one exercise with its pictures.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class ExercisePictures;

class frmStrengthExercise : public Form {
    Q_OBJECT
public:
    frmStrengthExercise();

    // The left panel: filters and the exercise list (each entry carries its
    // exercise_id as item data).
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cboCategory = nullptr;
    QPushButton* cmdEditCategory = nullptr;
    QComboBox* cboMuscleGroup = nullptr;
    QPushButton* cmdEditGroups = nullptr;
    QListWidget* cboExercise = nullptr;

    // The editor.
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* txtExercise = nullptr;
    QComboBox* cboExerciseCategory = nullptr;
    QComboBox* cboMuscleGroup2 = nullptr;
    QPushButton* cmdGroups = nullptr;
    QPlainTextEdit* txtInstruction = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboEquipment = nullptr;
    QComboBox* cboLift = nullptr;
    QLineEdit* txtLift = nullptr;
    QLineEdit* txtRepTime = nullptr;
    QLineEdit* txtTempo = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSendtoWeb = nullptr;

    // The pictures.
    QGroupBox* GroupBox3 = nullptr;
    ExercisePictures* pictures = nullptr;
    QLineEdit* txtImage = nullptr;
    QPushButton* command1 = nullptr;           // Load Image
    QPushButton* cmdDeletePicture = nullptr;

    void setcombos();
    void LoadList();
    void LoadExercise();
    void ClearForm();
    void EnableSave();

    // The exercise_id of the selected list entry, 0 when none is selected.
    qint64 selectedExerciseId() const;

protected:
    void Load() override;

private:
    void buildExercisePanel();
    void buildEditor();
    void buildPictures();

    void cboCategory_Click();
    void cboMuscleGroup_Click();
    void cboExercise_Click();
    void cboExerciseCategory_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdGroups_Click();
    void cmdEditGroups_Click();
    void command1_Click();
    void cmdDeletePicture_Click();
    void image1_Click(int n);
    void txtInstruction_Change();
    void fillEditorGroups();
};

} // namespace qv
