// "Food Categories": the categories of one category type; adds a category
// and deletes a category together with all its foods. Every change is stored
// at once. " My Favorites" (group_id 1) is never listed.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmFoodCategories : public Form {
    Q_OBJECT
public:
    frmFoodCategories();

    QGroupBox* GroupBox2 = nullptr;   // "List Items"
    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblItems = nullptr;
    QListWidget* lstitems = nullptr;
    QPushButton* cmdDelete = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Enter Items"
    QLabel* lblName = nullptr;
    QLineEdit* txtGroup = nullptr;
    QPushButton* cmdAdd = nullptr;

protected:
    void Load() override;

private:
    void cboType_Click();
    void enableAdd();
    void cmdAdd_Click();
    void cmdDelete_Click();
    // Lists the categories of the chosen type.
    void listCategories();
};

// Shows the categories dialog modal; it unloads when it closes.
void EditFoodCategories();

} // namespace qv
