// " User Settings": creates a user or edits the current one. Four tabs, each
// filled and saved by its own procedures: the profile ("User Information"),
// the health questionnaire, the calorie burn rates by effort and the
// heart-rate zones. One Save stores all four in one transaction; its enabled
// state is the window's mark of unsaved changes.
//
// Hand-over: the caller sets NewUser (true: create a user) and reads
// DialogCancelled afterwards; a new user saved leaves DialogCancelled false
// with CurrentUserId and CurrentUserName naming the new user.
#pragma once

#include "platform/forms/Form.h"
#include "profile/UserInfoRows.h"

#include <QVariant>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class SpreadGrid;

class frmUserInfo : public Form {
    Q_OBJECT
public:
    frmUserInfo();

    // The longest user name the name box takes (a text column's 50
    // characters): the name goes into file names and the user list.
    static constexpr int MaxNameLength = 50;

    // --- window ---------------------------------------------------------------
    QPushButton* cmdSave = nullptr;
    QTabWidget* NutritionTab = nullptr;

    // --- "User Information" ------------------------------------------------------
    QLineEdit* txtName = nullptr;
    QComboBox* cboGender = nullptr;
    QComboBox* cboMeasurement = nullptr;
    QComboBox* cboEnergy = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblWeightUnit = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLabel* lblHeightUnit = nullptr;
    QLineEdit* txtinches = nullptr;
    QLabel* lblInches = nullptr;
    QLineEdit* txtAge = nullptr;
    QComboBox* cboCondition = nullptr;
    QComboBox* cboRegion = nullptr;
    QComboBox* cboLanguage = nullptr;
    QComboBox* cboCategory = nullptr;
    std::array<QCheckBox*, 4> chkPref{};
    QPlainTextEdit* txtAddress = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtMobile = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtEmergency = nullptr;

    // --- "Health Assessment" -------------------------------------------------------
    SpreadGrid* SSAssessment = nullptr;
    QPushButton* cmdPrint = nullptr;

    // --- "Caloric Burn Rates" --------------------------------------------------------
    std::array<QLineEdit*, 10> txtInt{};
    std::array<QLineEdit*, 10> txtIntensity{};
    QPushButton* cmdRestore = nullptr;

    // --- "Heart Rate and Training Zones" --------------------------------------------
    QComboBox* cboActivity = nullptr;
    QLineEdit* txtRHR = nullptr;
    QLineEdit* txtMHR = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QLineEdit*, 10> txtZ1{};
    std::array<QLabel*, 5> lblZone{};
    std::array<QLabel*, 2> lblTrainingHR{};
    std::array<QLineEdit*, 2> txtTrainingHR{};
    QComboBox* cboHRM = nullptr;

    // --- procedures of the tabs ----------------------------------------------------
    void FillLists();
    // Health questionnaire.
    void FormatGrid();
    void LoadAssessment();
    void LoadAssessmentTemplate();
    void SaveAssessment();
    // Burn rates.
    void LoadCaloricBurn();
    void SaveCaloricBurn();
    // Heart-rate settings.
    void FillZones();
    void SaveHRM();
    void ChangeZones(int index);

    // The defaults of the burn-rate tab, row by row.
    static const std::array<double, 10>& DefaultBurnRates();
    static const std::array<const char*, 10>& DefaultBurnDescriptions();
    // The default zone bounds, box by box.
    static const std::array<const char*, 10>& DefaultZones();

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Shows the written questionnaire page (ReportPage) in the HTML viewer.
    virtual void showAssessmentPage();

private:
    void buildUserTab(QWidget* page);
    void buildAssessmentTab(QWidget* page);
    void buildBurnTab(QWidget* page);
    void buildHeartRateTab(QWidget* page);

    void loadProfile();
    void enableSave() { cmdSave->setEnabled(true); }
    QString storedFitnessLevel_;   // the FitnessLevel the user's row held when loaded

    // Change rules.
    void cboMeasurement_Click();
    void cboLanguage_Click();
    void cboCategory_Click();
    void cboCondition_Click();
    void txtAge_Change();
    void txtRHR_Change();
    void txtMHR_Change();
    void txtInt_Change(int index);
    void txtTrainingHR_Change(int index);
    void txtAddress_Change();

    // Buttons.
    void cmdSave_Click();
    // Every number box the save reads holds a number it can mean; else the
    // first that does not is named in a message and has the focus.
    bool checkedNumbers() const;
    void cmdRestore_Click();
    void cmdCalculate_Click();
    void Command1_Click();
    void cmdPrint_Click();

    // True when the target-range caption of box `index` was computed.
    bool targetCaption(int index);
    // Fills every rate box with the default rate of the measurement system
    // shown; `keepTyped` leaves the boxes the person typed into as they are.
    void setBurnDefaults(bool keepTyped = false);

    // The user whose rows the tabs show and save: 0 while a user is being
    // created (no id yet).
    qint64 tabsUser() const;
    void saveAssessmentFor(qint64 user);
    void saveCaloricBurnFor(qint64 user);
    void saveHrmFor(qint64 user);
    // What the tabs hold, as their rows store it.
    QList<AssessmentLine> assessmentLines() const;
    std::array<BurnRate, 10> burnRates() const;
    HeartRateSettings heartRate() const;
    // The heart-rate boxes show the numbers stored from them.
    void showHeartRateNumbers(const HeartRateSettings& hr);

    // The burn tab's texts that name the unit of body weight, and their
    // wording for the measurement system shown.
    QLabel* burnNote_ = nullptr;
    QLabel* burnRateCaption_ = nullptr;
    void nameBurnUnit(bool metric);

    bool newUserMode_ = false;   // NewUser when the window loaded
    // The rate boxes the person typed into since the defaults were filled.
    std::array<bool, 10> rateTyped_{};
};

} // namespace qv
