/*
 * Turns a distance and a planned speed or pace into seconds; a pace becomes whole seconds before
 * the distance multiplies it.
 */
#include "core/PlannedPace.h"

#include "core/Numbers.h"

#include <cmath>

namespace qv {

qint64 PlannedPaceSeconds(double pace)
{
    const double minutes = std::trunc(pace);
    // 6.3 minus 6 falls just short of 0.3 in binary, so cutting instead of rounding would give 29
    // seconds.
    return qint64(minutes) * 60 + qint64(RoundHalfEven((pace - minutes) * 100));
}

std::optional<qint64> PlannedDurationSeconds(double distance, double pace, const QString& speedUnit)
{
    if (pace == 0) return std::nullopt;
    if (speedUnit == QLatin1String("kph") || speedUnit == QLatin1String("mph"))
        return qint64(RoundHalfEven(3600 * distance / pace));
    if (speedUnit == QLatin1String("min/km") || speedUnit == QLatin1String("min/mile"))
        return qint64(RoundHalfEven(distance * double(PlannedPaceSeconds(pace))));
    return std::nullopt;
}

} // namespace qv
