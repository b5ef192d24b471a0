// "Change Amount": changes the amount and measure of one food line and
// rescales its values: a logged diary line (daily_nutrition) or the active
// row of the recipe book's ingredient grid (RecipeMode). The line comes in
// DialogText as "name<TAB>amount<TAB>measure"; after a close by the close box,
// or when no diary row matched, DialogText is "".
#pragma once

#include "core/FoodDialogs.h"
#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class frmChangeAmt : public Form {
    Q_OBJECT
public:
    frmChangeAmt();

    QLabel* lblFood = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblMeasure = nullptr;
    QComboBox* cboAmount = nullptr;
    QComboBox* cboMeasure = nullptr;
    QPushButton* cmdChange = nullptr;

    // The line the dialog changes (set before it is shown).
    void setTarget(const ChangeAmountTarget& target) { target_ = target; }

    void cmdChange_Click();
    // Writes the new amount and the rescaled values into the ingredient
    // grid's active row and closes the dialog.
    void ChangeRecipeAmount();

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;

private:
    ChangeAmountTarget target_;
    double ratio_ = 1;
    double newAmount_ = 0;
};

// Registers the dialog as the core's change-amount opener.
void RegisterChangeAmount();

} // namespace qv
