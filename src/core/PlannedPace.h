// A planned pace per kilometre or mile as the plans store it: a number of
// minutes with the seconds after the point ("6.30" and "6.3" are one value,
// six minutes thirty), and the duration it gives over a distance.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

// The seconds of such a pace: the whole part times 60 plus the fraction times
// 100, rounded (halves to even). 6.3 gives 390, 8.03 gives 483.
qint64 PlannedPaceSeconds(double pace);

// The duration of a planned run: `distance` already in the unit of the speed
// or pace unit ("kph", "mph": per hour; "min/km", "min/mile": a planned pace),
// as whole seconds (halves to even); none for another unit or a pace of 0.
std::optional<qint64> PlannedDurationSeconds(double distance, double pace, const QString& speedUnit);

} // namespace qv
