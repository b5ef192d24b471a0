// "Add / Edit Foods": the food library by category, one food at a time in a
// form (name, category, reference amount and measure, weight, points, one
// grid row per nutrient and the energy split), with New, Save, Delete, Copy
// and Print.
//
// A food chosen in the list is held by its food_id, so of two foods of one
// name each shows itself. A name handed over in DialogText shows the library
// food of that name with the lowest food_id.
#pragma once

#include "foods/NutrientGrid.h"
#include "platform/forms/Form.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class Chart2D;
class SpreadGrid;
struct FoodCategory;

class frmFoods : public Form {
    Q_OBJECT
public:
    frmFoods();

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;

    QGroupBox* GroupBox3 = nullptr;   // "Foods List"
    QComboBox* cboGroup = nullptr;
    QPushButton* cmdEditCategory = nullptr;
    QListWidget* list1 = nullptr;

    QGroupBox* GroupBox2 = nullptr;   // "Food Information"
    QLabel* lblName = nullptr;
    QLineEdit* txtFood = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cboCategory = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cboMeasure = nullptr;
    QLabel* lblWeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblPoints = nullptr;
    QLineEdit* txtPoints = nullptr;
    QPushButton* cmdCalcPoints = nullptr;
    Chart2D* Chart2 = nullptr;   // the energy split

    QGroupBox* GroupBox1 = nullptr;   // "Nutrients"
    SpreadGrid* SSGoals = nullptr;
    QPushButton* cmdRefresh = nullptr;

    // Public procedures.
    void FillUnits();
    void FormatGrid();
    void LoadFoodGroups();
    // Shows the library food of that name (lowest food_id); a name no food
    // has leaves the form as it was.
    void LoadFood(const QString& name);
    // Shows the food with that key.
    void LoadFoodById(qint64 foodId);
    void CalcDV();

    // The energy split the chart shows, in whole percent, and its labels.
    EnergySplit chartShares() const { return ChartShares(Chart2); }
    QStringList chartLabels() const { return ChartLabels(Chart2); }

    // The key of the food the form shows (loaded or saved), none for a new food.
    std::optional<qint64> shownFoodId() const { return shownId_; }

protected:
    void Load() override;
    // Shows the written food page in the HTML viewer (ReportPage set).
    virtual void showFoodPage(const QString& page);
    // Shows the categories dialog and the move/copy dialog, modal.
    virtual void showCategories();
    virtual void showMoveFood(qint64 foodId, const QString& name);

private:
    void cboGroup_Click();
    void list1_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCopy_Click();
    void cmdPrint_Click();
    void cmdCalcPoints_Click();
    void cmdEditCategory_Click();
    void nameChanged();
    void fieldChanged();
    void SSGoals_Change(int col, int row);
    // A percent of the daily value typed into column 3 sets the row's value.
    void valueFromPercent(int row, const QString& percent);

    // Lists the foods of the category chosen in cboGroup.
    void listFoods();
    void setChart(const ShownSplit& split);
    void setButtons(bool save, bool del, bool print);
    std::optional<qint64> selectedListFood() const;
    void foodGone();
    // Fills a category box with the library categories, none selected.
    static void fillCategories(QComboBox* box, const QList<FoodCategory>& categories);

    std::optional<qint64> shownId_;
};

} // namespace qv
