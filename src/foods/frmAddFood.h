// "Add Food to Recipe": the recipe book's food picker. The person picks a
// category and a food (or searches foods by name), sees the food's nutrients
// and energy split beside their own goals and diet targets, sets an amount
// and a measure, and appends the food, scaled to that portion, to the recipe
// book's ingredient grid, as often as wanted.
//
// The chosen food is held by its food_id (chosenFoodId); DialogText carries
// it as text for the food editor's hand-over.
#pragma once

#include "foods/NutrientGrid.h"
#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class Chart2D;
class SpreadGrid;

class frmAddFood : public Form {
    Q_OBJECT
public:
    frmAddFood();

    QPushButton* cmdFood = nullptr;
    QPushButton* cmdRecipes = nullptr;
    QListWidget* combo1 = nullptr;   // categories: text `group`, data group_id
    QListWidget* list1 = nullptr;    // foods: text Name, data food_id
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdCancelSearch = nullptr;
    QComboBox* cboAmount = nullptr;
    QComboBox* cboMeasure = nullptr;
    QPushButton* cmdViewFood = nullptr;   // "New"
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFavs = nullptr;
    QPushButton* cmdAddFood = nullptr;
    QLabel* lblMeasure = nullptr;   // hidden: the current measure
    QLabel* lblNutrientDetail = nullptr;
    SpreadGrid* SSGoals = nullptr;
    Chart2D* Chart1 = nullptr;   // the chosen food's energy split
    Chart2D* Chart3 = nullptr;   // the user's diet targets

    // The ingredient grid the add button appends to (set before showing).
    void setIngredients(SpreadGrid* grid) { ingredients_ = grid; }
    std::optional<qint64> chosenFoodId() const { return chosenFoodId_; }

    void FormatGrid();
    void SetupNutrition();
    void NutrientFoodTotal(qint64 foodId);
    void SaveRecipe();
    void LoadMeasures();
    void SetMeasure(qint64 foodId);

    void cmdFood_Click();
    void cmdCancelSearch_Click();
    void cmdViewFood_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdFavs_Click();

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCategories();
    void categoryChosen();
    void foodChosen();
    void search(const QString& text);
    // The nutrient panel before a food is chosen: the chart's bare labels and
    // the user's goals.
    void labelChart1();
    void showGoals();
    // No food chosen: nothing to add, edit or delete, the panel on the goals.
    void forgetChosenFood();
    void selectCurrentMeasure();
    void setChart1(const ShownSplit& split);
    std::optional<qint64> selectedFoodId() const;

    SpreadGrid* ingredients_ = nullptr;
    // What the reference portion of the food chosen last weighs (0: not known).
    double currentGrams_ = 0;
    std::optional<qint64> chosenFoodId_;
    std::optional<int> rememberedCategory_;
};

// Registers the dialog as the core's add-food opener.
void RegisterAddFood();

} // namespace qv
