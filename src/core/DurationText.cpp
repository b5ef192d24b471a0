#include "core/DurationText.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QRegularExpression>
#include <optional>

namespace qv {

namespace {

// The seconds of a duration text with a days field, "d+:hh:mm:ss"; nothing
// for any other text.
std::optional<qint32> DaysDuration(const QString& text)
{
    // The form has exactly three colons: any other text (the common
    // "hh:mm:ss" among them) is turned away before the expression runs.
    if (text.count(QLatin1Char(':')) != 3) return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+):(\\d\\d):(\\d\\d):(\\d\\d)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // More than nine digits of days is beyond a 32-bit count of seconds anyway.
    const qint64 days = m.capturedLength(1) > 9 ? qint64(1) << 40 : m.captured(1).toLongLong();
    return CheckInt32(days * 86400 + m.captured(2).toLongLong() * 3600 + m.captured(3).toLongLong() * 60
                      + m.captured(4).toLongLong());
}

} // namespace

qint32 DurationToSeconds(const QString& text)
{
    if (const auto seconds = DaysDuration(text)) return *seconds;
    return TimeToSeconds(text);
}

double DurationToMinutes(const QString& text)
{
    if (const auto seconds = DaysDuration(text)) return RoundHalfEven(*seconds / 60.0, 2);
    return TimeToMinutes(text);
}

} // namespace qv
