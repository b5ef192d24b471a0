// The shopping-list window: the current user's named grocery lists, kept by
// hand, filled from the foods logged in the nutrition diary over a range of
// days, and printed as a page. Every change is written when it is made; each
// line of the list holds its row's key. Its statements are in ShopRows.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class frmShop : public Form {
    Q_OBJECT
public:
    frmShop();

    QGroupBox* GroupBox3 = nullptr;
    QComboBox* cboShop = nullptr;
    QPushButton* cmdNewList = nullptr;
    QPushButton* cmdClear = nullptr;   // "Delete List"
    QPushButton* cmdPrint = nullptr;
    QTreeWidget* lstFoods = nullptr;   // Food, Amount, Price, Isle
    QGroupBox* GroupBox2 = nullptr;    // "Add Item"
    QLabel* Label12 = nullptr;
    QLineEdit* txtName = nullptr;
    std::array<QLabel*, 3> Label5{};   // amount, price, aisle
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtIsle = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClearFood = nullptr;
    QGroupBox* GroupBox1 = nullptr;    // "Fill List from Saved Nutrition"
    QLabel* Label1 = nullptr;
    QDateEdit* cboDateStart = nullptr;
    QLabel* Label3 = nullptr;
    QDateEdit* cboDateEnd = nullptr;
    QPushButton* cmdBuildShoppingList = nullptr;

    // Reloads the chosen list's entries and sets the price caption and the
    // list buttons.
    void LoadFoods();
    // Writes the list's page and makes it the ReportPage; false when it could
    // not be written (the message is shown).
    bool CreateHTML();

    // The role of a line's row key (cart_id).
    static constexpr int KeyRole = Qt::UserRole;

protected:
    void Load() override;

private:
    void fillListNames();
    bool listChosen() const;
    QString chosenList() const;
    void setListButtons();
    void setAmountText(const QString& text);
    QTreeWidgetItem* selectedEntry() const;
    void lstFoods_ItemClick();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClearFood_Click();
    void cmdClear_Click();
    void cmdNewList_Click();
    void cmdBuildShoppingList_Click();
    void cmdPrint_Click();
    void nameOrPriceChanged();
    void amountOrIsleChanged();

    bool filling_ = false;   // the list is being filled by code
};

// Shows the shopping-list window modal, opened afresh.
void ShowShoppingLists();

} // namespace qv
