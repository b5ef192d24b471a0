// What a day fetched from the online account writes into the user's log,
// without a window: workouts and cardio entries replace the day's items of
// the same name and kind, foods join their meals, the weigh-in and the
// weight goals take the fetched values.
#pragma once

#include "online/DayFetch.h"

#include <QString>
#include <QStringList>

namespace qv {

// How many columns daily_nutrition has from position 5 on (the fetched
// values of a food).
int FoodColumnsFromPosition5();

struct FetchedDayResult {
    QStringList missingMeals;   // meal names the user has none of, once each, in order
};

// Writes the fetched day for the user in one transaction; throws Failure
// (and writes nothing) when a row cannot be written.
//  - A workout replaces the day's strength items of its name (each with its
//    lines): a calendar row (the key from the insert, `Image` 2) and a line
//    row per line.
//  - A food is added to the user's meal of its name (fields 8 on into the
//    columns from position 5 on); a food of a meal the user lacks is not.
//  - A cardio entry replaces the day's cardio items of its name: a calendar
//    row and its row of details.
//  - A weigh-in sets the fetched columns of the day's weigh-in (added when
//    there is none) and of the user's first weight goals (likewise); the
//    other columns keep their values.
FetchedDayResult WriteFetchedDay(qint64 user, const QString& day, const FetchedDay& fetched);

} // namespace qv
