// The scheduled-nutrition step of the import from the previous version: the
// old user's food diary becomes diary lines of the current user, each under
// the current meal its old meal name maps to (FindMeal), with the meal's
// calendar row on each day that has none.
#pragma once

#include "importprev/ImportDriver.h"
#include "importprev/ImportRows.h"

namespace qv {

// The meals of the current user and the step's mapping of old meal names to
// them. A name maps to the first meal whose name equals it, or equals the
// meal's first five characters followed by its last one ("Snack1" is
// "Snack 1", "Lunchh" is "Lunch"); both exactly, letter case and blanks
// counting. A name that maps to none gets a meal of its own, added once.
class MealMap {
public:
    // The user's meals as they stand now.
    explicit MealMap(qint64 user);

    // The meal id of an old meal name, adding the meal when none matches.
    qint64 FindMeal(const QString& oldName);
    // The meal's name and stored start time ("" when none).
    QString name(qint64 mealId) const;
    QString startTime(qint64 mealId) const;
    // The meals added so far.
    int added() const { return added_; }

private:
    qint64 user_;
    QList<CurrentMeal> meals_;
    int added_ = 0;
};

// The old diary's nutrient columns with the current columns they go to, and
// the current columns that are set to 0 (their old values are not read).
const QList<QPair<QString, QString>>& DiaryNutrientRenames();
const QStringList& DiaryZeroedColumns();

// The step.
StepResult ImportNutrition(ImportSession& session);

} // namespace qv
