/*
 * Looks up a body weight with up to two queries, the second run only when no weigh-in lies on or
 * before the day.
 */
#include "core/BodyWeight.h"

#include "core/Database.h"

namespace qv {

std::optional<double> BodyWeightForDay(qint64 user, const QString& day)
{
    QVariant weight = Scalar(UserDb(),
                             QStringLiteral("SELECT weight FROM WeighIn WHERE user_id = ? AND \"Date\" <= ? "
                                            "ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1"),
                             {user, day});
    if (!weight.isValid())
        weight = Scalar(UserDb(),
                        QStringLiteral("SELECT weight FROM WeighIn WHERE user_id = ? ORDER BY \"Date\", WeighIn_id LIMIT 1"),
                        {user});
    if (!weight.isValid() || weight.isNull()) return std::nullopt;
    const double value = weight.toDouble();
    // The negated test also turns a NaN away, for which `value > 0` is false.
    if (!(value > 0)) return std::nullopt;
    return value;
}

} // namespace qv
