// The nutrition pop-up menu `mnupopup2` of the main window: the menu the
// nutrition diary shows over its food grid on a right click. Its items act on
// the diary's selected meal of the current day: change the amount of a food,
// copy, paste and delete a food or the whole meal, and open a food's details.
// The menu is never in the menu bar.
#pragma once

#include <QMenu>
#include <QString>

class QAction;

namespace qv {

class frmMainNutrition;

// What Copy Food and Copy Meal remember for the pastes: the day of the last
// copy ("": nothing copied), the copied food line's food id and auto_id (0:
// none) and the copied meal's id (0: none). It lasts the run, across user
// switches; the run-time state's reset empties it.
struct FoodClipboardState {
    QString CopiedNutritionDate;
    qint64 CopiedFoodId = 0;
    qint64 CopiedFoodLine = 0;
    qint64 CopiedMealId = 0;
};
FoodClipboardState& FoodClipboard();

class NutritionPopup : public QMenu {
    Q_OBJECT
public:
    explicit NutritionPopup(QWidget* parent = nullptr);

    // The main window's menu, or (without a main window) one of its own.
    static NutritionPopup* instance();

    // The items' states for a press over the diary's grid.
    void PrepareForPress(bool hasRows, bool onFoodRow);

    QAction* itmFoodChangeamount = nullptr;
    QAction* itmFoodCopy = nullptr;
    QAction* itmfoodpaste = nullptr;
    QAction* itmfooddelete = nullptr;
    QAction* itmMealCopy = nullptr;
    QAction* itmMealPaste = nullptr;
    QAction* itmMealDelete = nullptr;
    QAction* itmAddFoodtoFavorites = nullptr;
    QAction* itmFoodDetails = nullptr;

private:
    void itmFoodChangeamount_Click();
    void itmFoodCopy_Click();
    void itmfoodpaste_Click();
    void itmfooddelete_Click();
    void itmMealCopy_Click();
    void itmMealPaste_Click();
    void itmMealDelete_Click();
    void itmFoodDetails_Click();
};

} // namespace qv
