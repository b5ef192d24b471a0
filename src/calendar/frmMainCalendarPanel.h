// The calendar window's day panel: the seven tabs under the calendar that sum
// up the selected day (calorie status, strength, cardio, water and meals,
// wellness ratings, day-total graphs, personal goals). frmMainCalendar
// inherits it; its controls and procedures are the window's members.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class QWidget;

namespace qv {

class Chart2D;
class ChartHoverLabel;
class ProgressBar;
class SpreadGrid;
class UpDownControl;
class XPSlider;

// A point of a day panel chart: its label, series 1 and series 2 (none: no value).
struct DayChartPoint {
    QString label;
    double value = 0;
    std::optional<double> second;
};

class frmMainCalendarPanel {
public:
    virtual ~frmMainCalendarPanel() = default;

    // --- procedures --------------------------------------------------------------------
    void LoadStatus();
    void SelectSummaryTab(int index);
    // A new selected day refills the selected tab when it is one of 0 to 4.
    void RefreshSummaryTab();
    void LoadCombos();
    void loadgoals();
    void ToggleGoalAchieved(int col, int row);
    void LoadWellness();
    void SaveWellnessLabel(int index);
    void XPSlider1_Changed(int index);
    void ShowStrength();
    void cboStrength_Click();
    void LoadWater();
    void ChangeWaterUnit();
    void txtWaterGoal_KeyUp();
    void SaveExtraWater();
    void LoadEndurance();
    void cboPace_Click();
    void cboEndGraph_Click();
    void cboGraph_Click();
    // Refills the water and meals tab when it is the selected one (the
    // nutrition diary's call after a food was added).
    void ReloadWaterTabIfShown();

    // --- controls (named as designed) ------------------------------------------------
    // "Calorie Totals"
    std::array<QLabel*, 14> Label3{};   // 1, 4, 5, 6, 10, 13 are used
    QLabel* lblCalGoal = nullptr;
    QLabel* lblCalsIn = nullptr;
    QLabel* lblCalsRemaining = nullptr;
    QLabel* lblBMR = nullptr;
    QLabel* lblCalsBurned = nullptr;
    QLabel* lblCalsNet = nullptr;
    QLabel* lblExerciseGoal = nullptr;
    QLabel* lblExerciseCalsBurned = nullptr;
    QLabel* lblexercisecalsremaining = nullptr;
    QLabel* lblGoalWeight = nullptr;
    QLabel* lblcurrentweight = nullptr;
    QLabel* lblweightdiff = nullptr;
    ProgressBar* barCals = nullptr;
    ProgressBar* barExercise = nullptr;
    ProgressBar* barWeight = nullptr;
    // "Workouts"
    QComboBox* cboStrength = nullptr;
    std::array<QLineEdit*, 6> txtStrength{};
    std::array<QLabel*, 6> Label10{};
    Chart2D* Graph3 = nullptr;
    // "Cardio"
    QComboBox* cboPace = nullptr;
    QComboBox* cboEndGraph = nullptr;
    Chart2D* Graph2 = nullptr;
    SpreadGrid* SS1 = nullptr;
    // "Nutrition"
    SpreadGrid* lstmeals = nullptr;
    // The meal list's "Total" row, kept in view under the meals however many
    // there are; the list's own last row holds the same and is not shown.
    SpreadGrid* mealTotalRow = nullptr;
    Chart2D* Chart2 = nullptr;
    QFrame* Picture3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtWaterGoal = nullptr;
    QComboBox* cboWater = nullptr;
    QLineEdit* txtWater = nullptr;
    QLineEdit* txtSets = nullptr;
    // The Extra Water text last refused, and its day: the box keeps it as
    // typed when the tab is shown again, until it is edited or the day changes.
    QString refusedWater_;
    QDate refusedWaterDay_;
    // The extra water the tab last showed from what is stored: the box
    // stores at every key, so a number refused at the last key puts back
    // what was stored before the typing began, never what the keys before
    // it left (123 of a refused 1234).
    std::optional<double> waterShown_;
    UpDownControl* UpDown1 = nullptr;
    QLabel* lblWater = nullptr;
    // "Wellness"
    std::array<QLineEdit*, 9> FlatEdit1{};
    std::array<XPSlider*, 9> XPSlider1{};
    // "Graphs"
    QComboBox* cboGraph = nullptr;
    Chart2D* Graph1 = nullptr;
    std::array<QLabel*, 2> Label4{};
    // "Goals"
    SpreadGrid* SSGoal = nullptr;
    // Clearing timers of the hover labels of Graph1, Graph2 and Graph3.
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;

    // The flag of the window: the wellness handlers store nothing while set.
    virtual bool panelLoading() const = 0;
    virtual void setPanelLoading(bool loading) = 0;

protected:
    // Builds the controls on the tabs of `tabs`; `owner` is the window.
    void buildDayPanel(QWidget* owner, QTabWidget* tabs);
    // The layout of the goals grid (the window's load, step 4).
    void SetupGoalsGrid();
    // Widens the charts with the tab strip; the charts, grids and lists that
    // fill a tab's height grow with the strip's height beyond its design.
    void resizeDayPanel();

private:
    // Redraws a chart from its points: the y axis from 0 to 1, or to
    // `topFactor` times the largest value when that is 1 or more.
    void drawChart(Chart2D* chart, const QList<DayChartPoint>& points, double largest, double topFactor);
    QDate currentDay() const;
    // The meal grid's rows: the current user's meals and a last row "Total".
    void fillMealRows();
    // Shows the list's "Total" row in the row kept under the meals.
    void showMealTotal();
    // Sizes the meal list to its texts (every meal's name whole) in the room
    // of the tab, the "Total" row at its foot, and places the chart and the
    // water box beside it.
    void fitMealList();

    QWidget* owner_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    // The strip's designed height and the controls that fill a tab's height,
    // each with its designed height, in pixels.
    int designedPanelHeight_ = 0;
    QList<QPair<QWidget*, int>> panelFillers_;
    int mealAreaHeight_ = 0;   // the meal list's room, its "Total" row included
};

} // namespace qv
