// "Diet": the current user's diet (a named split of the day's energy into
// protein, fat and carbohydrates), a daily points goal and a daily goal for
// every nutrient. No menu opens it.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class ProgressBar;
class SpreadGrid;
struct DietSave;

class frmSetupDiet : public Form {
    Q_OBJECT
public:
    frmSetupDiet();

    QComboBox* cboDiet = nullptr;
    QLineEdit* txtProtein = nullptr;
    QLineEdit* txtFat = nullptr;
    QLineEdit* txtCarbs = nullptr;
    ProgressBar* pnlProtein = nullptr;
    ProgressBar* pnlFat = nullptr;
    ProgressBar* pnlCarbs = nullptr;
    QLineEdit* txtPoints = nullptr;
    SpreadGrid* SSNutrients = nullptr;
    QPushButton* cmdDailyValues = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdSave = nullptr;
    QLineEdit* txtNotes = nullptr;

    // The longest diet name the box takes by typing.
    static constexpr int DietNameKeys = 50;

    void FormatGrid();
    void LoadWeighIn();
    void LoadNutrientGoals();
    void SetGraph();
    void CalcNutGoals();
    // Save writes in one transaction: these two gather what it writes
    // (the profile's diet and the day's calorie target; the nutrient goals).
    void SaveWeighIn(DietSave& save) const;
    void SaveNutrients(DietSave& save) const;

    void cboDiet_Click();
    void cmdDailyValues_Click();
    void cmdSave_Click();
    // Every number box and goal the save reads holds a number it can mean;
    // else the first that does not is named in a message and has the focus.
    bool checkedNumbers() const;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void percentChanged();
    void enableSave();

    int chosen_ = -2;   // the entry the last index change chose, until its activation
};

} // namespace qv
