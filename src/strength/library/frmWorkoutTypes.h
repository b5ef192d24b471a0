// "Workout Types": the named layouts of the strength grid. Creates a type
// with the default captions, stores its captions, show flags and field kinds,
// and deletes it.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmWorkoutTypes : public Form {
    Q_OBJECT
public:
    frmWorkoutTypes();

    QGroupBox* GroupBox2 = nullptr;
    QListWidget* lstTypes = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    std::array<QLineEdit*, 12> Field{};
    std::array<QCheckBox*, 12> chkShow{};
    QLabel* Label1 = nullptr;
    std::array<QComboBox*, 4> cboType{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;

    void ClearForm();
    void LoadCategories();

protected:
    void Load() override;

private:
    void lstTypes_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
};

} // namespace qv
