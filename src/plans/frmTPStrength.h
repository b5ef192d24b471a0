// "Add Workout to Training Plan": a strength workout of a plan. In placing
// mode it shows a library template's lines and places a copy of the workout
// on every ticked day of a range of weeks of the plan on screen in the
// training plan editor; in editing mode it shows a workout already placed
// and saves its description and lines. The lines can be copied, removed and
// moved; beside them a list shows the exercises of a muscle group with the
// user's goal values.
#pragma once

#include "platform/forms/Form.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qv {

class SpreadGrid;
struct PlanWorkoutLine;

class frmTPStrength : public Form {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { colTick = 1, colGroup, colExercise, colSets, colReps, colWeight, colRest, colGoal, colInstruction, colTempo, colOneRepMax };

    frmTPStrength();

    // Fills the AM/PM and week lists, sets up the time boxes and fills the
    // muscle-group list (and so the exercise list).
    void LoadCombos();
    // Lays out the empty grid.
    void FormatGrid();
    // Loads the workout whose id DialogText holds: a library template when
    // PlanWorkoutLoaded is false, a placed workout when it is true.
    void LoadWorkout();
    // Enables the line tools that fit the active row.
    void StrengthCheckMoveButtons();

    // The exercise library editor, and the viewer of the active row's
    // exercise.
    void OpenExerciseEditor();
    void OpenExerciseViewer();

    // Writes the workout sheet of what the dialog shows, saved or not, and
    // makes it the ReportPage; false (after saying so) when the page cannot
    // be written.
    bool StrengthCreateHTML();
    // Writes the workout sheet and shows it in the viewer; the dialog stays.
    void cmdStrengthPrint_Click();

    // True while a placed workout is open (editing mode).
    bool editingPlacedWorkout() const { return editing_; }

    QLineEdit* txtWorkoutName = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QLabel* lblWeek = nullptr;
    QLabel* lblWeekEnd = nullptr;
    QLabel* lblDays = nullptr;
    std::array<QLabel*, 7> lblDay{};
    QComboBox* txtweek = nullptr;
    QComboBox* txtWeekEnd = nullptr;
    std::array<QCheckBox*, 7> chkDay{};
    QLineEdit* txtStartTime = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM = nullptr;
    QComboBox* cboAM2 = nullptr;
    SpreadGrid* SSStrength = nullptr;
    QComboBox* cboMuscleGroup = nullptr;
    QTreeWidget* lstStrengthExercises = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdStrengthSave = nullptr;
    QPushButton* cmdStrengthPrint = nullptr;
    QPushButton* cmdInsertSet = nullptr;
    QPushButton* cmdRemoveSet = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

protected:
    void Load() override;

private:
    void cboMuscleGroup_Click();
    void addLine(const PlanWorkoutLine& line, double oneRepMax);
    QList<PlanWorkoutLine> gridLines();
    void lineToolDone();
    void cmdInsertSet_Click();
    void cmdRemoveSet_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdAdd_Click();
    void cmdStrengthSave_Click();

    bool editing_ = false;      // fixed at load
    qint64 workoutId_ = 0;      // the placed workout open in editing mode
};

} // namespace qv
