// The colour of each nutrient in every chart that draws it (the diary's
// energy split, the day panel's pie, the food windows' pies, the progress
// nutrition graph), so that a nutrient reads the same wherever it is drawn.
#pragma once

#include <QColor>
#include <QString>

namespace qv {

// The colour of the nutrient named `name` as the charts name their series
// ("Protein", "Fat", "Carbs", "Calories", "Fiber", "Saturated Fat", "Sugar",
// "Sodium", "Cholesterol", "Calcium", "Water"; letter case ignored); an
// invalid colour for any other name (the chart's own palette then serves).
QColor NutrientColor(const QString& name);

} // namespace qv
