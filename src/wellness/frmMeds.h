// The wellness template dialog "Create Wellness Template": each user's lists
// of supplements, medications and readings (`Meds`), each entry with a name,
// a time of day, an amount or reading and a measure. Every change is stored
// at once; OK only closes. The grid keeps each entry's Meds_id in its row
// header, and changes, deletes and moves act on that key.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class SpreadGrid;

class frmMeds : public Form {
    Q_OBJECT
public:
    frmMeds();

    void FormatGrid();
    void LoadMeds();

    SpreadGrid* SSMeds = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdOk = nullptr;
    QLabel* lblTemplate = nullptr;      // hidden
    QComboBox* cboMedList = nullptr;    // hidden
    QPushButton* cmdClearList = nullptr;
    QPushButton* cmdDeleteList = nullptr;
    std::array<QRadioButton*, 3> optMeds{};   // Supplement, Medication, Reading
    QLineEdit* txtTime = nullptr;
    QComboBox* cboReading = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* txtMeasure = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClear = nullptr;

    // The picked grid row (0: none).
    int pickedRow() const { return picked_; }
    // Picks a grid row as a click does.
    void pickRow(int row);

protected:
    void Load() override;

private:
    void selectList();
    void chooseKind(int kind);
    void applyAddRule();
    void pickSuggestion();
    void cmdAdd_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void move(int by);
    void cmdClearList_Click();
    void cmdDeleteList_Click();
    void lockMeasure(bool locked);
    void updateOk();

    int picked_ = 0;
};

} // namespace qv
