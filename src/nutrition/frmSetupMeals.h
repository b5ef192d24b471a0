// "Meal Setup": the modal dialog in which the current user keeps their daily
// meals (name, usual time of day, share of the day's intake in percent).
// Every change is written at once by the dialog's buttons; it is closed with
// its close box. Its statements are in nutrition/DiaryRows.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class SpreadGrid;

class frmSetupMeals : public Form {
    Q_OBJECT
public:
    frmSetupMeals();

    // The grid's columns and the AM/PM list.
    void FormatGrid();
    // The user's meals into the grid; a user without meals first gets the
    // three default meals.
    void LoadMeals();

    SpreadGrid* SSMeals = nullptr;
    QLabel* lblInfo = nullptr;
    QLineEdit* txtMeal = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLineEdit* txtpercent = nullptr;
    QPushButton* cmdAddMeal = nullptr;
    QPushButton* cmdNewMeal = nullptr;
    QPushButton* cmdDelete = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableAdd();
    void SSMeals_Click(int col, int row);
    void cmdAddMeal_Click();
    void cmdNewMeal_Click();
    void cmdDelete_Click();
};

// Shows Meal Setup modal.
void ShowSetupMeals();

} // namespace qv
