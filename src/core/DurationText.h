// Durations read back whole: the readers of what FormatDuration
// (core/TimeText.h) writes, days field included. The position readers of
// TimeText take "01:02:00:00" as 01:02:00; these take every field.
#pragma once

#include <QString>

namespace qv {

// Seconds in a duration text as FormatDuration writes it, read whole: with a
// days field ("01:02:00:00", the days of any length) every field counts
// (93,600 s); any other text is read as TimeToSeconds reads it ("00:05:30"
// gives 330, "1:30" 3600). A count beyond 32 bits is a Failure(Overflow).
qint32 DurationToSeconds(const QString& text);

// Minutes in a duration text, rounded to two decimals: a text with a days
// field read whole ("01:02:00:00" gives 1560); any other as TimeToMinutes
// reads it, so "1:30" is a Failure(TypeMismatch) here too.
double DurationToMinutes(const QString& text);

} // namespace qv
