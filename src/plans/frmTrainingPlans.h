// "Training Plans": the training plan editor. One plan at a time: the plan
// list, its type and description, and the grid of its planned cardio and
// strength rows by week and day. The picker on the left lists the cardio
// exercises or the workout templates of a category. The editor creates,
// saves and deletes plans; a row's picture cell removes the row.
#pragma once

#include "platform/forms/Form.h"

#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qv {

class SpreadGrid;
struct PlanRow;

class frmTrainingPlans : public Form {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column {
        colPicture = 1, colWeek, colDay, colExercise, colInstruction, colStart, colEnd, colDistance, colUnit,
        colDuration, colPace, colSpeedUnit, colEffort, colEquipment, colIcon
    };

    frmTrainingPlans();

    // Adds the missing plan types and fills the type list.
    void LoadCombos();
    // Loads the plan selected in cboPlans into the controls (nothing when none
    // is selected). Throws Failure when the plan cannot be read.
    void LoadTP();
    // Lays out the empty grid.
    void FormatGrid();
    // Seconds as "hh:mm:ss" (more digits for hours past 99).
    static QString timestring(qint32 seconds);

    // Selects the entry and loads its plan, as a person's choice does.
    void SelectPlan(int index);
    // Opens the copy dialog on the plan on screen.
    void OpenCopyDialog();
    // Opens the add dialog of the picker's mode for the picked exercise or
    // workout, then reloads the plan.
    void AddToPlan(qint64 pickedId);
    // Opens the strength dialog on the workout the grid's active row places,
    // to edit it; a cardio row opens nothing. The grid is not reloaded.
    void OpenPlacedWorkout();

    void cmdSave_Click();

    // Writes the plan sheet of the plan on screen, as the controls show it
    // (unsaved edits included), and makes it the ReportPage; false (after
    // saying so) when the page cannot be written. Throws Failure when a
    // workout's lines cannot be read.
    bool CreateHTML();
    // Writes the plan sheet and shows it in the viewer.
    void cmdPrint_Click();

    qint32 PlanId = 0;
    QString PickerMode;   // "exercise" or "workout"

    QWidget* pnlWorkouts = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QPushButton*, 2> cmdActivity{};
    QComboBox* cboCategory = nullptr;
    QListWidget* lstExercises = nullptr;
    QPushButton* cmdAdd = nullptr;
    std::array<QLabel*, 5> Label1{};   // 0 "Type", 3 " Plan", 4 "Description"
    QComboBox* cboPlans = nullptr;
    QComboBox* cboType = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDeletePlan = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSchedule = nullptr;
    SpreadGrid* SSCardio = nullptr;

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdActivity_Click(int index);
    void cboCategory_Click();
    void lstExercises_Click();
    void cboPlans_Click();
    void cmdNew_Click();
    void cmdDeletePlan_Click();
    void cmdSchedule_Click();
    void SSCardio_Click(int col, int row);
    void SSCardio_ComboCloseUp(int col, int row);
    void headerChanged();
    void savePlan(const QList<qint64>& removedWorkouts);
    void clearPlan();
    void showStrengthDialog();
    void fillCardioRow(int row, const PlanRow& r, int levels);
    PlanRow gridRow(int row) const;

    bool filling_ = false;         // LoadTP is writing the controls
    QStringList effortChoices_;    // the empty choice, then the user's levels
    QList<qint64> pendingRemovals_;   // workouts of removed rows not yet saved away
};

} // namespace qv
