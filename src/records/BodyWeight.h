// What the weigh-ins give other areas: the body weight of a user on a day, as
// the calorie formulas of the workout and cardio logs take it, and the diet
// targets the nutrition windows chart.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace qv {

// The weight of the user's latest weigh-in on or before `day` ("YYYY-MM-DD");
// when every weigh-in is later, the weight of the earliest one. None when the
// user has no weigh-in, or when the weight found is 0 or less (the formulas
// then compute nothing).
std::optional<double> BodyWeightForDay(qint64 user, const QString& day);

// The user's diet targets (shares of the day's energy in percent): the newest
// weigh-in on or before `date` whose targetcarbs is not 0, else the newest of
// any date; nothing when there is none. Values as stored (null kept).
struct DietTargets {
    QVariant protein, fat, carbs;
};
std::optional<DietTargets> DietTargetsOf(const QString& userId, const QString& date);

} // namespace qv
