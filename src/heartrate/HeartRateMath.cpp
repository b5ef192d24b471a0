/*
 * Turns heart-rate samples into zone times, averages and graph labels, and packs them into
 * TAB-separated text and back. Rates and durations stay texts in the list and become numbers only
 * while SumZones runs. The stored form is two parallel texts matched by position, so SplitSamples
 * has to build the list from the rates before SetDurations can fill in the lengths.
 */
#include "heartrate/HeartRateMath.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace qv {

namespace {

// The leading number of a sample's text; a number beyond a double reads 0.
double SampleValue(const QString& text) { return LeadingNumberOrZero(text); }

} // namespace

std::optional<double> SampleNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

ZoneSummary SumZones(const QList<HeartRateSample>& samples, const ZoneBounds& zones, bool ownDurations,
                     double interval)
{
    std::array<double, 5> counts{};
    double maximum = 0;
    double sum = 0;
    for (const HeartRateSample& s : samples) {
        const double beat = SampleValue(s.rate);
        // Counted samples add 1 each, so twelve at 5 seconds reach FormatZoneTime as 12 and 5; own
        // lengths of 3, 4 and 5 reach it as 12 and 0.
        double weight = 1;
        if (ownDurations)
            weight = s.duration.trimmed().isEmpty() ? interval : SampleValue(s.duration);
        for (int z = 0; z < 5; ++z)
            if (zones.lower[z] <= beat && beat <= zones.upper[z]) counts[z] += weight;
        if (beat > maximum) maximum = beat;
        sum += beat;
    }
    ZoneSummary summary;
    for (QString& t : summary.zoneTimes) t = FormatZoneTime(0, 0);
    // An empty list also leaves here, which keeps the division by the sample count below from
    // meeting zero.
    if (maximum == 0) return summary;
    summary.anyBeat = true;
    // Samples reading 0 still count in the divisor: 0, 100 and 140 average 80.
    summary.average = sum > 0 ? RoundHalfEven(sum / double(samples.size()), 1) : 0;
    summary.maximum = maximum;
    // Own durations are seconds already; counted samples last one interval each.
    for (int z = 0; z < 5; ++z) summary.zoneTimes[z] = FormatZoneTime(counts[z], ownDurations ? 0 : interval);
    return summary;
}

QStringList ElapsedTimeLabels(int count, std::optional<double> interval)
{
    QStringList labels;
    labels.reserve(std::max(count, 0));
    const int step = count <= 200 ? 10 : count <= 1000 ? 100 : 400;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int i = 1; i <= count; ++i) {
        // With 50 points the step is 10, so points 10, 20, 30 and 49 get labels; 40 is dropped to
        // keep clear of 49. At 5 seconds a point, point 10 reads 0.8.
        if (!interval || !(i == count - 1 || (i % step == 0 && i < count - step))) {
            labels.append(QString());
            continue;
        }
        const double minutes = RoundHalfEven(i * *interval / 60.0, 1);
        const bool whole = minutes == std::floor(minutes);
        labels.append(locale.toString(minutes, 'f', whole ? 0 : 1));
    }
    return labels;
}

namespace {

// One text of every sample, each followed by a TAB.
QString Join(const QList<HeartRateSample>& samples, QString HeartRateSample::*field)
{
    // Starts at one TAB per sample; the total must be exact, since the loop below fills an
    // uninitialized buffer without checking bounds.
    qsizetype length = samples.size();
    for (const HeartRateSample& s : samples) length += (s.*field).size();
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (const HeartRateSample& s : samples) {
        const QString& piece = s.*field;
        std::copy_n(piece.constData(), piece.size(), out);
        out += piece.size();
        *out++ = QLatin1Char('\t');
    }
    return text;
}

// The pieces of a stored text: split at every TAB, empty pieces included;
// the piece after the last TAB only when it holds text.
QStringList Pieces(const QString& stored)
{
    QStringList pieces = stored.split(QLatin1Char('\t'));
    // Splitting yields at least one piece even for empty text, so last() is valid here.
    if (pieces.last().isEmpty()) pieces.removeLast();
    return pieces;
}

} // namespace

QString JoinSamples(const QList<HeartRateSample>& samples) { return Join(samples, &HeartRateSample::rate); }

QList<HeartRateSample> SplitSamples(const QString& stored)
{
    QList<HeartRateSample> samples;
    for (const QString& piece : Pieces(stored)) samples.append({piece, QString()});
    return samples;
}

QString JoinDurations(const QList<HeartRateSample>& samples)
{
    // One length is enough to store them all; samples without one become empty pieces, which keeps
    // positions aligned.
    const bool any = std::any_of(samples.begin(), samples.end(),
                                 [](const HeartRateSample& s) { return !s.duration.isEmpty(); });
    return any ? Join(samples, &HeartRateSample::duration) : QString();
}

void SetDurations(QList<HeartRateSample>& samples, const QString& stored)
{
    if (stored.isEmpty()) return;
    const QStringList pieces = Pieces(stored);
    // A differing count would pair lengths with the wrong samples or index past the list.
    if (pieces.size() != samples.size()) return;
    for (qsizetype i = 0; i < pieces.size(); ++i) samples[i].duration = pieces[i];
}

} // namespace qv
