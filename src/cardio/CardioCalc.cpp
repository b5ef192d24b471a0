/*
 * Turns the cardio window's times, distances and units into paces, calories and display texts,
 * with no state kept between calls. Times typed in a masked box pass through FilledTime before
 * they are converted; totals arrive as a count of seconds and are shown through SummaryDuration.
 * Whether a result is a speed or a pace hangs on IsSpeedUnit alone: a speed divides distance by
 * time, a pace divides time by distance.
 */
#include "cardio/CardioCalc.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <algorithm>
#include <limits>

namespace qv {

QString EquipmentKind(const QString& exerciseName)
{
    const QString n = exerciseName.trimmed().toUpper();
    QString kind;
    if (n.contains(QLatin1String("CYCL")) || n.contains(QLatin1String("BIKE"))) kind = QStringLiteral("Bike");
    // These words are tested second and overwrite "Bike", which is what makes "Shoe" win: "Walk to
    // bike" gives "Shoe".
    for (const char* word : {"JOG", "RUN", "WALK", "TREAD"})
        if (n.contains(QLatin1String(word))) kind = QStringLiteral("Shoe");
    return kind;
}

bool IsSpeedUnit(const QString& unit) { return unit == QLatin1String("kph") || unit == QLatin1String("mph"); }

QString FilledTime(const QString& shown)
{
    const auto hasDigit = [](const QString& field) {
        return std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); });
    };
    QStringList fields = shown.split(QLatin1Char(':'));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString& field = fields[i];
        if (!field.contains(QLatin1Char('_'))) continue;
        // A separator typed after one digit leaves the mask "1_:30:00": the
        // field holds the number typed, so its digits stand at the right.
        const bool skipped = std::any_of(fields.begin() + i + 1, fields.end(), hasDigit);
        if (skipped) {
            // The width is taken before the blanks go, so the field keeps its length: "1_" becomes
            // "1" and then "01", and "__" becomes "00".
            const qsizetype width = field.size();
            field = field.remove(QLatin1Char('_')).rightJustified(width, QLatin1Char('0'));
        } else {
            field.replace(QLatin1Char('_'), QLatin1Char('0'));
        }
    }
    return fields.join(QLatin1Char(':'));
}

std::optional<QString> PaceText(const QString& duration, double distance, const QString& unit)
{
    const QString time = FilledTime(duration);
    const double hours = TimeToHours(time);
    // The negated comparisons turn away a NaN as well, and they keep both divisions below from
    // dividing by zero.
    if (!(hours > 0) || !(distance > 0)) return std::nullopt;
    if (IsSpeedUnit(unit)) return PlainNumber(RoundHalfEven(distance / hours, 2));
    // Seconds per distance unit: 5 km in "00:25:30" is 25.5 / 5 * 60 = 306 seconds, shown as
    // "05.06".
    return FormatPace(TimeToMinutes(time) / distance * 60);
}

qint32 CaloriesBurned(const QString& duration, double weight, double rate)
{
    // Half an hour at weight 70 and rate 8 gives 0.5 * 70 * 8 = 280.
    return ToInt32(TimeToHours(FilledTime(duration)) * weight * rate);
}

QString DistanceWord(const QString& speedUnit)
{
    return speedUnit == QLatin1String("kph") || speedUnit == QLatin1String("min/km") ? QStringLiteral("km")
                                                                                     : QStringLiteral("miles");
}

QString TotalsRemark(const QString& keyword, double distance, qint64 seconds, const QString& speedUnit)
{
    const QString distancePart =
        distance > 0 ? PlainNumber(RoundDecimalHalfEven(distance, 2)) + QLatin1Char(' ') + DistanceWord(speedUnit)
                     : QString();
    const QString timePart = seconds > 0 ? SummaryDuration(seconds) + QStringLiteral(" hh:mm:ss") : QString();
    if (keyword == QLatin1String("Distance")) return distancePart;
    if (keyword == QLatin1String("Time")) return timePart;
    if (keyword == QLatin1String("Distance/Time"))
        return timePart.isEmpty() ? distancePart : distancePart + QLatin1Char(' ') + timePart;
    return {};
}

QString SummaryDistance(double distance) { return PlainNumber(RoundDecimalHalfEven(distance, 2)); }

QString SummaryDuration(qint64 seconds)
{
    // Totals of many years of entries go past what 32 bits count.
    return FormatDuration(qint32(std::min<qint64>(seconds, std::numeric_limits<qint32>::max())));
}

QString SummaryAverage(double distance, qint64 seconds, const QString& speedUnit)
{
    if (!(distance > 0) || seconds <= 0) return QStringLiteral("0");
    if (IsSpeedUnit(speedUnit)) return PlainNumber(RoundHalfEven(distance / (double(seconds) / 3600), 2));
    // The pace is rounded twice, first to hundredths of a minute and then to whole seconds, so it
    // can differ from a direct division: 1000 seconds over 3 km is 5.5556 minutes, rounded to
    // 5.56, which is 333.6 and so 334 seconds, where 1000 / 3 would give 333.
    const double minutes = RoundHalfEven(double(seconds) / 60 / distance, 2);
    return SummaryDuration(qint64(RoundHalfEven(minutes * 60)));
}

QString EquipmentTotalText(double distance, const QString& distanceUnit)
{
    const double total = RoundDecimalHalfEven(distance, 2);
    // A total of 0 or more gets a blank where a negative one has its minus sign: " 5 miles" but
    // "-2 miles".
    return (total >= 0 ? QStringLiteral(" ") : QString()) + PlainNumber(total) + QLatin1Char(' ') + distanceUnit;
}

int StarWidthTwips(const QString& rating)
{
    // The strip grows by 300 twips a step from "Poor" to "Excellent", and "Personal Best" shares
    // the full width. The words must match exactly, letter case included; an empty or other rating
    // leaves a strip of 15.
    if (rating == QLatin1String("Personal Best") || rating == QLatin1String("Excellent")) return 1500;
    if (rating == QLatin1String("Very Good")) return 1200;
    if (rating == QLatin1String("Good")) return 900;
    if (rating == QLatin1String("Fair")) return 600;
    if (rating == QLatin1String("Poor")) return 300;
    return 15;
}

} // namespace qv
