// "Food Details": one food read-only: its name, category and reference
// amount, every nutrient value with its daily value and percent of it, and the
// split of its energy. The caller hands the food's food_id over in DialogText.
#pragma once

#include "foods/NutrientGrid.h"
#include "platform/forms/Form.h"

#include <QStringList>

class QGroupBox;
class QLabel;

namespace qv {

class Chart2D;
class SpreadGrid;

class frmFoodInfo : public Form {
    Q_OBJECT
public:
    frmFoodInfo();

    QLabel* lblFood = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblCategory = nullptr;
    QGroupBox* GroupBox2 = nullptr;   // "Details": the energy split
    Chart2D* Chart2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Nutrients"
    SpreadGrid* SSGoals = nullptr;

    void FormatGrid();
    // Shows the food whose food_id the text holds; nothing changes when no
    // food (with its category) has it.
    void LoadFood(const QString& foodId);

    // The energy split the chart shows, in whole percent, and its labels.
    EnergySplit chartShares() const { return ChartShares(Chart2); }
    QStringList chartLabels() const { return ChartLabels(Chart2); }

protected:
    void Load() override;

};

// Shows the details of the food with that key, modal (DialogText holds the
// key as decimal text afterwards, as the callers expect).
void ShowFoodDetails(qint64 foodId);

} // namespace qv
