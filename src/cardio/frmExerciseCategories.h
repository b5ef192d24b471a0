// "Exercise Categories": the categories of the cardio exercise library. Adds
// a category by name and deletes one that no exercise is filed under; the
// last category stays. Every change is stored at once.
#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmExerciseCategories : public Form {
    Q_OBJECT
public:
    frmExerciseCategories();

    // Lists the categories in order.
    void LoadCategories();

    QGroupBox* GroupBox2 = nullptr;   // "Enter Category"
    QLabel* Label10 = nullptr;
    QLineEdit* txtcategory = nullptr;
    QPushButton* cmdAdd = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Categories"
    QListWidget* List1 = nullptr;
    QPushButton* cmdDelete = nullptr;

protected:
    void Load() override;

private:
    void cmdAdd_Click();
    void cmdDelete_Click();
};

// Shows the dialog modal; it unloads when it closes.
void EditExerciseCategories();

} // namespace qv
