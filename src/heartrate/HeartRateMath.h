// The heart-rate window's rules without a window or a database: reading the
// typed numbers, the time in each zone with the average and maximum, the
// graph's time labels, and the stored form of the samples.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv {

// One sample of the list: the heart rate as it arrived and, for samples of
// their own length (GPX tracks), that length in seconds; both texts, read by
// their leading number.
struct HeartRateSample {
    QString rate;
    QString duration;
};

// The bounds of the user's five zones in beats per minute, both ends
// inclusive; all 0 when the user has none stored.
struct ZoneBounds {
    std::array<double, 5> lower{};
    std::array<double, 5> upper{};
};

// A number typed into the window's boxes: the whole text, blanks around it
// allowed, with the point as decimal separator whatever the locale ("72.5";
// "72,5", "1e999", "" and "abc" are no number).
std::optional<double> SampleNumber(const QString& text);

// What the zone calculation writes into the summary grid.
struct ZoneSummary {
    // False when no sample is above 0: the average and the maximum are then
    // left as they were and every zone shows "00:00:00".
    bool anyBeat = false;
    double average = 0;   // to one decimal, a half to the even digit
    double maximum = 0;
    std::array<QString, 5> zoneTimes{};   // "hh:mm:ss"
};

// Sums the samples into the zones. A sample counts in every zone whose bounds
// hold it. With `ownDurations` (the "Garmin" type) a sample counts its own
// length in seconds, or the interval when it has none; otherwise it counts
// one interval (one second with an interval of 0). Throws
// Failure(Overflow) for a zone time beyond a 32-bit count of seconds.
ZoneSummary SumZones(const QList<HeartRateSample>& samples, const ZoneBounds& zones, bool ownDurations,
                     double interval);

// The graph's label of each of `count` points, in order: the elapsed minutes
// (to one decimal, in the system locale's number form) at every step-th point
// that lies more than a step before the end and at the point before the last,
// else empty. The step is 10 up to 200 points, 100 up to 1,000, then 400.
// Without an interval every label is empty.
QStringList ElapsedTimeLabels(int count, std::optional<double> interval);

// The stored form of the samples: each rate followed by one TAB.
QString JoinSamples(const QList<HeartRateSample>& samples);
// The samples of a stored text: split at every TAB, empty pieces included;
// a last piece without a TAB is a sample when it is not empty.
QList<HeartRateSample> SplitSamples(const QString& stored);
// The stored form of the samples' own lengths, in the same form; empty when
// no sample has one.
QString JoinDurations(const QList<HeartRateSample>& samples);
// Gives the samples the lengths of a stored text, read as SplitSamples reads
// the rates, when it holds one for every sample; else leaves them as they are.
void SetDurations(QList<HeartRateSample>& samples, const QString& stored);

} // namespace qv
