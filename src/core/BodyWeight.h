// The body weight of a user on a day, as the calorie formulas of the workout
// and cardio logs take it from the weigh-ins.
#pragma once

#include <QString>
#include <optional>

namespace qv {

// The weight of the user's latest weigh-in on or before `day` ("YYYY-MM-DD");
// when every weigh-in is later, the weight of the earliest one. None when the
// user has no weigh-in, or when the weight found is 0 or less (the formulas
// then compute nothing).
std::optional<double> BodyWeightForDay(qint64 user, const QString& day);

} // namespace qv
