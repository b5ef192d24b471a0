// The diary window's upkeep procedures: the day's water, one logged food
// against the goals, and the rebuild of the meals' calendar rows.
#include "nutrition/frmMainNutrition.h"

#include "records/NutrientMath.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"

#include <QDebug>

namespace qv {

WaterTotals frmMainNutrition::TotalWater()
{
    try {
        return DayWaterTotals(CurrentUserId, GetCurrentDate(), LoggedWaterUnit(CurrentUserId));
    } catch (const Failure& failure) {
        qWarning().noquote() << QStringLiteral("Total Water:") << failure.text();
        MsgBox(QStringLiteral("Error in Total Water: ") + failure.description(), vbInformation, QStringLiteral("Message"));
        return {};
    }
}

void frmMainNutrition::NutrientFoodTotal(qint64 foodId)
{
    const std::optional<LoggedFood> food = LoggedFoodOfMeal(CurrentUserId, GetCurrentDate(), selectedMealId(), foodId);
    SSGoals->setRedraw(false);
    for (int r = 1; r <= SSGoals->maxRows(); ++r) SSGoals->setCellText(2, r, QString());
    setEnergySplit(Chart2, food ? food->protein : 0.0, food ? food->fat : 0.0, food ? food->carbs : 0.0);
    if (food) {
        // A goals row is known by its nutrient's name without blanks; energy
        // is the diary's Calories.
        for (int r = 1; r <= SSGoals->maxRows(); ++r) {
            const QString nutrient = SSGoals->cellText(0, r);
            for (const auto& [column, value] : food->columns) {
                const bool energy = nutrient == QLatin1String("Energy") && column == QLatin1String("Calories");
                if (energy || QString(column).remove(QLatin1Char(' ')) == nutrient) {
                    SSGoals->setCellText(2, r, TwoDecimalsText(value.toDouble()));
                    break;
                }
            }
        }
    }
    SSGoals->setRedraw(true);
}

void frmMainNutrition::RebuildNutritionCalendar()
{
    try {
        qv::RebuildNutritionCalendar(CurrentUserId);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The meals' calendar rows could not be rebuilt"), QStringLiteral("Message"));
    }
}

} // namespace qv
