/*
 * Looks up a user's weigh-in values in two steps: the newest row up to the given day, then, if
 * there is none, a row without that limit. The weight falls back to the earliest row, the targets
 * to the newest.
 */
#include "records/BodyWeight.h"

#include "core/Database.h"

#include <QSqlQuery>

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
    // The negated test also turns away a value that is not a number, which a test for 0 or less
    // would let through.
    if (!(value > 0)) return std::nullopt;
    return value;
}

std::optional<DietTargets> DietTargetsOf(const QString& userId, const QString& date)
{
    // The comparison with 0 also skips rows whose targetcarbs is null.
    const QString sql = QStringLiteral("SELECT targetprot, targetfat, targetcarbs FROM WeighIn WHERE user_id = ? "
                                       "AND targetcarbs <> 0 %1 ORDER BY \"Date\" DESC LIMIT 1");
    QSqlQuery q = Exec(UserDb(), sql.arg(QStringLiteral("AND \"Date\" <= ?")), {userId, date});
    if (!q.next()) {
        q = Exec(UserDb(), sql.arg(QString()), {userId});
        if (!q.next()) return std::nullopt;
    }
    return DietTargets{q.value(0), q.value(1), q.value(2)};
}

} // namespace qv
