// Statements of the nutrition diary, tested without its window.
#pragma once

#include <QString>
#include <optional>

namespace qv {

// Makes sure the meal has its calendar row on `day` (empty: CurrentDate, which
// is written back into `day`). The meal's row is the day's row of the current
// user with activity "Nutrition" and category = the meal id, or, for an older
// row without a category, Name = the meal's name; a row of another activity
// with that name (a workout called "Lunch") is not the meal's. When there is
// none, one is added through the calendar writer: Name the meal's name,
// category its id, starttime the meal's time from user_meals ("09:00 AM" when
// the user has no such meal or its time is empty or unreadable), endtime 30
// minutes later (at most "11:59 PM"). Returns the new row's key, read back
// from the insert; nothing when the meal already had its row.
std::optional<int> AddCalendarRecord(QString& day, const QString& mealId, const QString& mealName);

} // namespace qv
