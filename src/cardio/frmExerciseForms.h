// "Add / Edit Cardio Exercises": the cardio exercise library. Each exercise
// has a name, a category, notes and a template of extra fields (the grid
// `SS1`: field name, preset value or formula, units), from which the cardio
// window builds an entry's extra fields. The group "Add a Field" keeps the
// value lists of extra fields (`DefaultUnits`) and appends a field line.
// Everything is stored at once by Save, Delete and the list buttons.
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

class SpreadGrid;

class frmExerciseForms : public Form {
    Q_OBJECT
public:
    frmExerciseForms();

    // Would shade the field names light cyan; nothing calls it.
    void FormatData();
    // Lays the template grid out with no lines.
    void FormatGrid();
    // Fills the names of the value lists.
    void LoadUnits();
    // Makes the value cell of line `row` a drop-down of its field's value
    // list, or a number or text cell by its text (`kind` is not used).
    void LoadUnits2(int row, const QString& kind);
    void saveExercise();
    void CheckMoveButtons();

    // "Exercises"
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboCategory = nullptr;
    QListWidget* cboExercise = nullptr;
    // "Exercise Info"
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtExercise = nullptr;
    QComboBox* combo1 = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    // "Extra Fields"
    QGroupBox* Frame3 = nullptr;
    SpreadGrid* SS1 = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdDeleteField = nullptr;
    QPushButton* SSDefaults = nullptr;
    // "Add a Field"
    QGroupBox* Frame4 = nullptr;
    QComboBox* cboSelect = nullptr;
    QPlainTextEdit* txtSelect = nullptr;
    QLabel* lblSelect = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClearSelection = nullptr;
    QPushButton* cmdDeleteUnit = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboCategory_Click();
    void cboExercise_Click();
    void cmdNew_Click();
    void cmdDelete_Click();
    void SSDefaults_Click();
    void cmdDeleteField_Click();
    void moveLine(int step);
    void cboSelect_Click();
    void cmdAdd_Click();
    void cmdClearSelection_Click();
    void cmdDeleteUnit_Click();
    void nameChanged();
    void listNameChanged();

    // Fills the grid with the template lines of `exercise`.
    void fillGrid(const QString& exercise);
    // Gives a cell the number or text kind its text asks for.
    void setKindByText(int col, int row);

    // The cell kinds that follow what the person types.
    void SS1_KeyPress(int& keyAscii);
    void SS1_EditChange(int col, int row, const QString& text);
    void SS1_EditMode(int col, int row, bool editing, bool changeMade);
};

// Shows the editor modal on the exercise DialogText names (none: the first
// category's list); it unloads when it closes.
void EditCardioExercises();

} // namespace qv
