// "Workouts": the strength workout window, a child of the main window. One
// workout is built, opened (a template or a logged workout), edited set by set
// in the grid SSStrength and saved: a new workout becomes a template and is
// logged onto the days chosen in the multi-date chooser; a logged workout is
// saved over its calendar row. The side panel lists exercises to drag into
// the grid, or the templates of a workout type.
#pragma once

#include "platform/forms/Form.h"
#include "strength/log/WorkoutRows.h"

#include <QListWidget>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QWidget;

namespace qv {

class SpreadGrid;
class WorkoutPlayback;

// The side panel's list: in exercise mode a drag carries the exercise_id of
// the selected entry as plain text.
class WorkoutSideList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
    bool dragsExercises = false;
    static const QString PickFormat;
    // Whether the last press fell on the entry already chosen: a click there
    // chooses it again, where no change of the selection tells of it.
    bool pressedOnChosen = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

class frmMainWorkouts : public Form {
    Q_OBJECT
public:
    frmMainWorkouts();
    ~frmMainWorkouts() override;

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // --- public procedures ----------------------------------------------------------
    // Lays the grid out for a workout type ("" : the main window's category
    // box, else "Strength Training"); `category` receives the type used.
    void SetupStrengthGrid(QString& category);
    void SetupStrengthGrid(const QString& category);
    // Empties the window for a new workout.
    void ClearStrength();
    // Shows the Load box from the ticked lines, with two decimals.
    void CalcLoad();
    // Opens a template (the caller has emptied the window and laid the grid out).
    void ShowTemplate(qint64 WorkoutID);
    // Opens a logged workout by its calendar key (text).
    void ShowWorkout(const QString& workoutkey);
    // Logs the workout shown onto one day ("YYYY-MM-DD"); an empty day is
    // today's date after a message. False when it could not be stored (the
    // failure was shown).
    bool StrengthSaveDate(QString& tempdate);
    // Refreshes the user's goals from the best sets when the workout is done.
    void StrengthSetGoals(const QString& goaldate);
    // Enables the set commands for the grid's active row.
    void StrengthCheckMoveButtons();
    // Gives a new grid line the cell formats of a set.
    void formatLine(int row, bool exerciseEditable);
    // Applies a grid font size (points) to every cell and the header row.
    void applyGridFontSize(double points, bool atLoad);

    // The buttons' click handlers.
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void cmdInsertSet_Click();
    void cmdRemoveSet_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdFont_Click();
    void cmdActivity_Click(int index);
    void cmdAdd_Click();
    void cmdViewFood_Click();
    void cmdCalcLoad_Click();
    void cmdCalcCals_Click();
    void cmd1RM_Click();
    void PushButton1_Click();   // Fill Goals
    void cmdHRM_Click();
    void cmdPrint_Click();
    void cmdRest_Click();
    void cmdVoice_Click();
    void cmdStop_Click();
    void cmdSendtoWeb_Click();

    // A whole number as the spoken playback says it: "one", "too", ...
    // "nine" for 1 to 9, the digits for any other.
    static QString translatenumber(const qint16& tvalue);

    // Side panel and grid events.
    void cboCategory_Click();
    // Lists the chosen group's exercises again after the library changed,
    // the chosen exercise still chosen while the library holds it.
    void refillExercises();
    void lstExercises_Click();
    void lstExercises_DblClick();
    void SSStrength_Change(int col, int row);
    void SSStrength_Click(int col, int row);
    void SSStrength_DblClick(int col, int row);
    void SSStrength_LeaveRow(int row);
    void SSStrength_KeyDown(int& keyCode);
    void SSStrength_Drop(const QString& text);

    // The star picture's width in twips for a rating entry (-1: none).
    static int StarWidthTwips(int ratingIndex);

    // --- controls (named as designed) ---------------------------------------------------
    QGroupBox* GroupBox2 = nullptr;
    QLabel* lblCategory = nullptr;
    QWidget* pnlWorkouts = nullptr;
    std::array<QPushButton*, 2> cmdActivity{};
    QComboBox* cboCategory = nullptr;
    WorkoutSideList* lstExercises = nullptr;
    QPushButton* cmdAdd = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* txtWorkout = nullptr;
    QLineEdit* txtComments = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM2 = nullptr;
    QComboBox* cboRating = nullptr;
    QLabel* imgstars = nullptr;
    QComboBox* cboIntensity = nullptr;
    QLineEdit* lblTotal = nullptr;
    QPushButton* cmdCalcLoad = nullptr;
    QLineEdit* txtCals = nullptr;
    QPushButton* cmdCalcCals = nullptr;
    QCheckBox* chkComplete = nullptr;
    QLabel* Picture1 = nullptr;
    QComboBox* cboVoice = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdViewFood = nullptr;
    QPushButton* cmdHRM = nullptr;
    QPushButton* cmdSendtoWeb = nullptr;
    SpreadGrid* SSStrength = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* cmdInsertSet = nullptr;
    QPushButton* cmdRemoveSet = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* PushButton1 = nullptr;   // Fill Goals
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdRest = nullptr;
    QPushButton* cmdSetupGoals = nullptr;
    QPushButton* cmd1RM = nullptr;
    QPushButton* cmdVoice = nullptr;
    QPushButton* cmdStop = nullptr;

    // "exercise" or "workout": what the side panel lists.
    QString ActivityMode;
    // The window's own font size: the grid's size last chosen with Font Size.
    double windowFontSize = 8.25;
    // The template shown: opened from a list or stored by the last save.
    std::optional<qint64> shownTemplateId;
    // The spoken playback of Speak to Me.
    WorkoutPlayback* playback = nullptr;

protected:
    void Load() override;
    void Activated() override { Form_Activate(); }
    void Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void Form_Activate();
    // Enables a command; the commands of windows not built stay disabled.
    void enable(QPushButton* button, bool on);
    void cboRating_Click();
    void cboAM_Click();
    // The lines of the grid as the save and the load read them.
    QList<WorkoutLine> gridLines() const;
    QList<LoadLine> loadLines() const;
    // Fills one grid line from a stored line.
    void fillStoredLine(int row, const StoredLine& line, bool logged);
    // Copies the grid's check and time boxes into a save's header.
    WorkoutHeader header() const;
    // The time of day a time box and its AM/PM list hold; none, after a
    // message naming the `which` ("start" or "end") box, when it does not read.
    std::optional<QTime> boxTime(const QLineEdit* box, const QComboBox* ampm, const QString& which);
    bool checkBeforeSave();
    void saveNewWorkout();
    // Logs the workout onto one day; throws Failure when it could not.
    void logDay(QString& tempdate);
    void saveLoggedWorkout();
    void emptyHeader();
    // The list entry's item data as text, "" for none.
    QString itemData(const QListWidgetItem* item) const;

};

// Registers the hooks through which the main window and the calendar open the
// workout window. Called once at start.
void RegisterWorkoutLog();
// Shows the workout window in front; from the calendar, then the workout of
// CurrentWorkoutKey (loaded once).
void ShowWorkoutWindow();
void OpenWorkoutFromCalendar();

} // namespace qv
