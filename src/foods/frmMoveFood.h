// "Move Food": moves one library food into another category, or adds a copy
// of it there named after it with "2" appended.
#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class frmMoveFood : public Form {
    Q_OBJECT
public:
    frmMoveFood();

    QLabel* lblDestination = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* chkCopy = nullptr;
    QPushButton* Command1 = nullptr;

    // The food to move or copy (its key); FoodToMove holds its name.
    void setFood(qint64 foodId) { foodId_ = foodId; }

protected:
    void Load() override;

private:
    void fillDestinations();
    void Command1_Click();

    qint64 foodId_ = 0;
};

// Sets FoodToMove to `name` and shows the dialog modal for the food with that
// key; it unloads when it closes.
void MoveOrCopyFood(qint64 foodId, const QString& name);

} // namespace qv
