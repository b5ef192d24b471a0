// The things-to-track dialog "Watches / Tests": each user's watches (values
// followed over time, such as weight or mood) and tests (measured results),
// each with a name, a measure and a place in the user's own order. Every
// change is stored at once. Within a user an item is known by its name.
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

class frmWatches : public Form {
    Q_OBJECT
public:
    frmWatches();

    void FormatGrid();

    std::array<QRadioButton*, 2> SSOption1{};   // "Show Watches", "Show Tests"
    SpreadGrid* SSWatch = nullptr;
    std::array<QLabel*, 4> Label2{};            // [2] "Watch" / "Test", [3] "Measure"
    QComboBox* cboWatch = nullptr;
    QLineEdit* txtMeasure = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

    // The active grid row (0: none).
    int activeRow() const { return active_; }
    // Makes a grid row active as a click does.
    void SSWatch_Click(int row);

protected:
    void Load() override;

private:
    bool showingTests() const;
    void listItems();
    void cboWatch_Change();
    void cmdAdd_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void move(int by);

    int active_ = 0;
};

} // namespace qv
