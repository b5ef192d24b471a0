// "Weigh In and Diet Plan": the weigh-in of CurrentDate for the current user,
// with the standing goal, the weight-loss plan, the diet's macro split and
// the nutrient goals. Save stores everything in one change and closes; the
// close box of a new user's window saves the goals (and the weigh-in once a
// weight is given).
#pragma once

#include "bodyweight/WeighInRows.h"
#include "platform/Failure.h"
#include "platform/forms/Form.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace qv {

class Chart2D;
class ProgressBar;
class SpreadGrid;
class UpDownControl;

class frmWeighIn : public Form {
    Q_OBJECT
public:
    frmWeighIn();

    // --- top row ------------------------------------------------------------------------
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdGetLast = nullptr;
    QLabel* lblSex = nullptr;
    QLabel* lblAge = nullptr;
    QTimer* Timer2 = nullptr;
    QTabWidget* NutritionTab = nullptr;

    // --- "Weigh In" -----------------------------------------------------------------------
    QLineEdit* txtWeight = nullptr;
    QComboBox* cboCondition = nullptr;
    QLineEdit* txtGoalWeight = nullptr;
    QLineEdit* txtBMR = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* cboBMRMethod = nullptr;
    QLineEdit* txtBMI = nullptr;
    QPushButton* calcbmi = nullptr;
    QLineEdit* txtRHR = nullptr;
    QLineEdit* txtSys = nullptr;
    QLineEdit* txtDiast = nullptr;
    QLineEdit* txtVo2 = nullptr;
    QLineEdit* txtSleep = nullptr;
    QComboBox* cboSleep = nullptr;
    QComboBox* cboMotivation = nullptr;
    QComboBox* cboMood = nullptr;
    QLineEdit* txtPoints = nullptr;
    QLineEdit* txtNotes = nullptr;
    std::array<QLabel*, 5> lblWeight{};   // 0 "to meet my goal by", 1, 2, 4 the weight unit

    // --- "Diet Plan" ----------------------------------------------------------------------
    QComboBox* cboWeightLoss = nullptr;
    QLineEdit* txtEstimatedDate = nullptr;
    QPushButton* Command5 = nullptr;
    QLineEdit* txtDietLoss = nullptr;
    UpDownControl* UpDown1 = nullptr;
    QLineEdit* txtTargetCals = nullptr;
    QLineEdit* txtExerciseLoss = nullptr;
    QLineEdit* txtexcals = nullptr;
    QLineEdit* txtCals = nullptr;
    QComboBox* cboDiet = nullptr;
    QLineEdit* txtProtein = nullptr;
    QLineEdit* txtFat = nullptr;
    QLineEdit* txtCarbs = nullptr;
    ProgressBar* pnlProtein = nullptr;
    ProgressBar* pnlFat = nullptr;
    ProgressBar* pnlCarbs = nullptr;
    QLineEdit* txtProteinGoal = nullptr;
    QLineEdit* txtFatGoal = nullptr;
    QLineEdit* txtCarbsGoal = nullptr;
    SpreadGrid* SSNutrients = nullptr;
    QPushButton* cmdDailyValues = nullptr;
    QPushButton* Command4 = nullptr;
    std::array<QLabel*, 53> Label1{};     // 15, 21, 22 and 52 carry the plan's wording

    // --- "Measurements" -------------------------------------------------------------------
    QComboBox* cboBF = nullptr;
    QLineEdit* txtBF = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* txtGoalBF = nullptr;
    QLineEdit* txtSF1 = nullptr;
    QLineEdit* txtSF2 = nullptr;
    QLineEdit* txtSF3 = nullptr;
    QLineEdit* txtSF4 = nullptr;
    QLineEdit* txtSF5 = nullptr;
    QLineEdit* txtSF6 = nullptr;
    QLineEdit* txtSF7 = nullptr;
    QComboBox* cboFrame = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtLBM = nullptr;
    QPushButton* cmdLBM = nullptr;
    std::array<QLineEdit*, 14> txtData{};
    std::array<QLineEdit*, 14> txtGoal{};
    std::array<QLabel*, 22> lblMeasure{};

    // --- "Photos" -------------------------------------------------------------------------
    QLineEdit* txtImage = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* cmdDeletePicture = nullptr;
    QLabel* lblImage = nullptr;
    std::array<QLabel*, 4> Image1{};
    QFrame* Shape1 = nullptr;
    QLabel* Picture1 = nullptr;

    // --- "Graphs" -------------------------------------------------------------------------
    QComboBox* cboGraph = nullptr;
    QDateEdit* txtStartDate = nullptr;
    QDateEdit* txtEndDate = nullptr;
    QPushButton* cmdPrintGraph = nullptr;
    Chart2D* Graph1 = nullptr;

    // --- state ----------------------------------------------------------------------------
    bool Loading = false;        // true while the window fills its controls
    double StoredHeight = 0;     // the profile's height (inches or cm)
    double AgeInYears = 20;      // this year minus the year of birth; 20 without one
    // The stored picture names of the four slots (bare names in images/).
    std::array<QString, 4> ImageNames{};

    // --- procedures -----------------------------------------------------------------------
    void FillCombos();
    void LoadWeighIn(const QString& tempdate);
    void FormatGrid();
    void LoadNutrientGoals();
    void SetGraph();
    void CalcNutGoals(qint32 calories);
    void SetDiet();
    void calcenddate();
    void CalcLoss();
    void ChangeGoal() {}
    void CalcBMRHarris();
    void calcBMRQuorvane();
    // The entries of cboBMRMethod.
    static constexpr int HarrisBenedictMethod = 0;
    static constexpr int OwnEquationMethod = 1;
    // The metabolic rate that a method of cboBMRMethod gives for the page's
    // figures, as the box shows it; none without a weight (or a method).
    std::optional<QString> metabolicRate(int method) const;
    // Draws graph item ComboIndex of cboGraph between the two dates.
    void Graph(int ComboIndex);
    void CreateZoomActions();
    // Writes the assessment page of `day` and shows it; returns when the
    // viewer has closed.
    void WriteWeighInReport(const QString& day, const QString& description);

    // The number of the weight box as the plan and the formulas read it.
    bool metricBody() const;
    // Names the plan's weekly rate in the body unit ("kg per week").
    void showPlanUnit();

protected:
    // Shows the written page (ReportPage) in the HTML viewer.
    virtual void showReportPage();

    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildWeighInPage(QWidget* page);
    void buildDietPage(QWidget* page);
    void buildMeasurementsPage(QWidget* page);
    void buildPhotosPage(QWidget* page);
    void buildGraphsPage(QWidget* page);
    void connectEvents();

    void enableSave();
    void workOutRate();
    // Writes a method's metabolic rate into txtBMR; without a weight, says so.
    void showMetabolicRate(int method);
    void loadGoals();
    void loadProfile();
    void showPictures();

    // Reads the window into one save; false (with a message) when a time box
    // holds no time of day.
    bool collect(WeighInSave& save, bool storeWeighIn);
    // Every number box the save reads holds a number it can mean; else the
    // first that does not is named in a message and has the focus.
    bool checkedNumbers(bool storeWeighIn) const;
    // Stores the window; false when nothing was stored: a refusal is shown,
    // and so is a failure unless `failed` takes it for the caller to report.
    bool store(bool storeWeighIn, std::optional<Failure>* failed = nullptr);
    // The Save button's checks, then the save; false when refused or failed.
    bool saveChecked();

    // The rate shown came from another day's weigh-in and the person has not
    // typed one; the person typed a weight since the last load.
    bool rateCarried_ = false;
    bool weightTyped_ = false;

    // Events.
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdGetLast_Click();
    void Command2_Click();
    void calcbmi_Click();
    void Command3_Click();
    void cmdLBM_Click();
    void Command4_Click();
    void cmdDailyValues_Click();
    void cboDiet_Click();
    void cboBF_Click();
    void cboCondition_Click();
    void cboWeightLoss_Click();
    void txtDietLoss_Change();
    void txtCals_Change();
    void percentChange();
    void goalsFromIntake();
    void NutritionTab_Click(int page);
    void cboGraph_Click();
    void Image1_Click(int index);
    void command1_Click();
    void cmdDeletePicture_Click();
    // The selected picture slot (lblImage; empty is 0).
    int selectedSlot() const;
    void showSlot(int index);
    std::array<QPixmap, 4> pictures_{};
};

} // namespace qv
