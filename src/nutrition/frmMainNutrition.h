// The nutrition diary: the main window's child window "Nutrition", in which
// the current user logs the foods, recipes and saved meals eaten at each of
// their meals on the current day.
//
// The left panel is the picker (foods by category or by a name search,
// recipes, saved meals) with the amount and measure of the pick; the right
// side holds one tab per meal and a last tab "Totals" (meal id 0, the whole
// day), the grid of the tab's foods (SSMeals), the meal's details, the three
// energy-split charts, the meals' totals (SSNutrition) and the intake against
// the goals (SSGoals).
//
// Each tab keeps its meal's id as its data; a text made of it is bare digits.
// Every statement the window runs is in nutrition/DiaryRows.
#pragma once

#include "nutrition/DiaryUpkeep.h"
#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QTabBar;
class QTimer;

namespace qv {

class Chart2D;
class SpreadGrid;

class frmMainNutrition : public Form {
    Q_OBJECT
public:
    frmMainNutrition();

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // --- public procedures ---------------------------------------------------
    // Lays out the three grids: the food grid's columns, the meals' totals
    // grid with one row per meal and the day's row, the goals grid with one
    // row per nutrient. Each is left without values.
    void FormatGrid();
    // Adds the selected meal's calendar row on `tempdate` (empty: the current
    // date, written back) when the meal has none.
    void AddCalendarRecord(QString& tempdate);
    // The amount and measure boxes for a picked food (its food_id) or recipe.
    void SetMeasure(const QString& food_id);
    void SetRecipeMeasure(qint64 recipeId);
    // Fills the food grid with the selected tab's foods of the current day
    // (every meal's on the Totals tab) and a last row of their totals;
    // `meal_id` receives the tab's meal id.
    void LoadTodaysFoods(QString& meal_id);
    void LoadTodaysFoods();
    // The measure list of the current measure (`lblMeasure`), with the weight
    // units when the food's portion weighs `grams`; nothing chosen.
    void LoadMeasures(double grams = 0);
    // Gives a user without meals the default meals and builds the tabs, the
    // fixed lists, the diet-target chart, the first meal's details and the
    // category list of the picker.
    void SetupNutrition();
    // What the window shows of the day after a change: the food grid first;
    // each refresh reads the tab, the user and the day itself. A failure is
    // shown in a message box.
    void RefreshDay();
    // The intake of the selected tab against the user's goals (SSGoals), the
    // heading lblMeal and the energy split of the tab (Chart2) and of the day
    // (Chart4).
    void NutrientTotals();
    // Every meal's nutrient totals of the day and the day's row (SSNutrition).
    void loadnutritiontotals();
    // The current user's water of the current day: the day's logged water,
    // the water of the day's foods in the unit the day's water was logged in
    // (the day panel's unit without a row), and their sum. A failure is shown
    // in a message box and gives 0 for all three.
    WaterTotals TotalWater();
    // One food of the selected meal (its food_id; the first row when the meal
    // holds it twice) in the goals grid's Intake column and the energy split
    // of Chart2. Without such a row the column stays empty and the split 0.
    void NutrientFoodTotal(qint64 foodId);
    // Rebuilds the current user's meal calendar rows from the diary. A
    // failure is shown in a message box and leaves every row as it was.
    void RebuildNutritionCalendar();

    // The selected tab's meal id (0 on the Totals tab, and with no tab) and
    // its caption.
    qint64 selectedMealId() const;
    QString selectedMealName() const;
    bool onTotalsTab() const;

    // --- shared by the buttons and the main window's nutrition pop-up ---------------
    // The auto_id of the active row when it is a food row (not the header,
    // not the last row of totals), else 0.
    qint64 activeFoodRow() const;
    // Edit Amount: the change-amount dialog on the active food row, then the
    // window afresh (only the meals' totals when nothing was changed).
    void ChangeActiveAmount();
    // Deletes the meal's foods of the day: the row `autoId`, or every row
    // with 0, and the meal's calendar row when none is left (one
    // transaction). Then the day afresh, or with `reload` false only the
    // grid emptied. With no food left the four buttons that need foods are
    // disabled. A failure is shown and changes nothing.
    void DeleteFoods(qint64 autoId, bool reload);
    void DisableFoodButtons();
    // After foods were added to the selected meal (`written`; the adder made
    // sure of the meal's calendar row in the same change), or an add that
    // wrote nothing: the day and the day panel's water afresh.
    void FoodsAdded(bool written);
    // Copies the saved meal named in cboDish into the selected meal on
    // `tempdate` (empty: the current date, written back) with the meal's
    // calendar row there, in one transaction.
    void SaveMeal(QString& tempdate);

    // "foods", "recipes" or "meals": what the picker lists.
    QString PickerMode = QStringLiteral("foods");

    // --- controls (named as designed) ----------------------------------------------
    // The picker panel.
    QFrame* pnlWorkouts = nullptr;
    QLabel* lblCategory = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdCancelSearch = nullptr;
    QPushButton* cmdViewFood = nullptr;
    QPushButton* cmdFood = nullptr;
    QPushButton* cmdRecipes = nullptr;
    QPushButton* cmdMeal = nullptr;
    QComboBox* combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QComboBox* cboAmount = nullptr;
    QComboBox* cboMeasure = nullptr;
    QPushButton* cmdAddFood = nullptr;
    // The right-hand side.
    QPushButton* cmdChangeAmount = nullptr;
    QPushButton* cmdDeleteFood = nullptr;
    QPushButton* cmdMeals = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSaveasMeal = nullptr;
    QTabBar* NutritionTab = nullptr;
    SpreadGrid* SSMeals = nullptr;
    QGroupBox* gb1 = nullptr;
    std::array<QLabel*, 2> Label12{};
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLineEdit* txtNotes = nullptr;
    QCheckBox* chkDone = nullptr;
    QPushButton* cmdSaveDate = nullptr;
    QLabel* lblMeal = nullptr;
    Chart2D* Chart2 = nullptr;
    Chart2D* Chart3 = nullptr;
    Chart2D* Chart4 = nullptr;
    SpreadGrid* SSNutrition = nullptr;
    SpreadGrid* SSGoals = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* timerAddFood = nullptr;
    // Hidden: saved-meal names and commands; the default amount and the
    // reference measure of the pick.
    QComboBox* cboDish = nullptr;
    QComboBox* cboCommands = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblMeasure = nullptr;

    // Writes the recipe card of a stored recipe into reports/ and makes it
    // the ReportPage; false (after a message) when the recipe is gone or the
    // page cannot be written.
    bool SaveRecipeHTML(qint64 recipeId);

protected:
    void Load() override;
    void Activated() override { Form_Activate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Becoming the active child window: the view's name and the day afresh.
    void Form_Activate();
    // The picker.
    void cmdFood_Click();
    void cmdRecipes_Click();
    void cmdMeal_Click();
    void fillCategories();
    void combo1_Click();
    // Lists the chosen recipe category again, keeping the recipe chosen.
    void relistRecipes();
    void txtSearch_Change();
    void cmdCancelSearch_Click();
    void List1_Click();
    void List1_DblClick();
    // The recipe's card written and shown in the viewer, modal.
    void showRecipeCard(qint64 recipeId);
    void cmdViewFood_Click();
    QString pickHandOver() const;
    // Adding to the selected meal: a press of "Add Food to Meal" or a drop on
    // the food grid.
    void cmdAddFood_Click();
    void SSMeals_Drop();
    void addPick(bool dropped);
    // The selected tab changed: the grid, the buttons and the meal's details.
    void NutritionTab_Click();
    // Edit Amount and Delete Food from Meal act on the active food row, known
    // by its auto_id in hidden column 1.
    void cmdChangeAmount_Click();
    void cmdDeleteFood_Click();
    // The food grid: a click, a double click, a key and a mouse press.
    void SSMeals_Click(int row);
    void SSMeals_DblClick(int row);
    void SSMeals_KeyDown(int keyCode);
    void SSMeals_MouseDown(int button, const QPoint& at);
    // Saved meals: Save as a Meal and the hidden command list.
    void cmdSaveasMeal_Click();
    void cboCommands_Click();
    void fillDishes();
    // Save Details: the meal strip into the meal's calendar row.
    void cmdSaveDate_Click();
    // Setup Meals: the Meal Setup dialog, then the tabs and grids afresh.
    void cmdMeals_Click();
    void setEnergySplit(Chart2D* chart, double protein, double fat, double carbs);
    void showMealDetails();
    void selectReferenceMeasure();
    void drawDietTargets();

    // Places the controls that follow the window's size.
    void layOut();
    // The height of the window that the main window's area shows.
    int seenHeight() const;
    // The main window area's view, whose size decides how much is seen.
    QPointer<QWidget> watchedArea_;

    // The category entry selected when the current search began.
    std::optional<int> rememberedSearch_;
    // The Type of each food row of the grid, by row - 1.
    QStringList rowTypes_;
    // The day whose meal details the strip shows.
    QString detailsDay_;
};

} // namespace qv
