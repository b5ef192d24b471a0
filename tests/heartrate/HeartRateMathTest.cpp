// The heart-rate rules without a window: typed numbers, time in zones, the
// graph's labels and the stored form of the samples.
#include "heartrate/HeartRateMath.h"
#include "platform/Failure.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Durations are paired with rates by index; where the list is shorter, value(i) yields an empty
// string, so a call without durations gives samples that have none of their own.
QList<HeartRateSample> Beats(const QStringList& rates, const QStringList& durations = {})
{
    QList<HeartRateSample> samples;
    for (qsizetype i = 0; i < rates.size(); ++i) samples.append({rates[i], durations.value(i)});
    return samples;
}

// The first pair becomes zone 1, the next zone 2 and so on, so testing a later zone alone needs
// placeholder pairs before it.
ZoneBounds Zones(const QList<std::pair<double, double>>& zones)
{
    ZoneBounds b;
    for (int z = 0; z < zones.size(); ++z) {
        b.lower[z] = zones[z].first;
        b.upper[z] = zones[z].second;
    }
    return b;
}

// Neighbouring zones leave a gap of one beat, such as 140 to 141; the 140.5 case below depends on
// it.
const ZoneBounds Default = Zones({{115, 140}, {141, 160}, {161, 170}, {171, 180}, {181, 190}});

TEST(HeartRateMath, TypedNumbersAreWholeTextsWithThePoint)
{
    // An empty optional means the text is refused. Surrounding blanks are accepted, a comma is
    // refused both as decimal sign and as thousands separator, and 1e999 is beyond what a double
    // holds.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"72.5", 72.5}, {" 150 ", 150}, {"0", 0},        {"-5", -5},           {".5", 0.5},
                 {"72,5", {}},   {"abc", {}},    {"", {}},        {"1e999", {}},        {"72.5 bpm", {}},
                 {"1,000", {}},  {"12:30", {}},  {"1.2.3", {}}};
    for (const auto& c : cases) EXPECT_EQ(SampleNumber(c.text), c.value) << c.text;
}

TEST(HeartRateMath, CountsEachSampleInEveryZoneThatHoldsIt)
{
    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << "150";
    ZoneSummary s = SumZones(Beats(twelve), Default, false, 5);
    ASSERT_TRUE(s.anyBeat);
    EXPECT_EQ(s.average, 150);
    EXPECT_EQ(s.maximum, 150);
    // Twelve samples of 5 s make 60 s, all within 141 to 160.
    EXPECT_EQ(s.zoneTimes, (std::array<QString, 5>{"00:00:00", "00:01:00", "00:00:00", "00:00:00", "00:00:00"}));

    // 100 lies below the first zone and 200 above the last, yet both enter the average: (100 +
    // 200) / 2 = 150.
    s = SumZones(Beats({"100", "200"}), Default, false, 5);
    EXPECT_EQ(s.average, 150);
    EXPECT_EQ(s.maximum, 200);

    // Between two zones: in neither, but in the average and the maximum.
    s = SumZones(Beats({"140.5"}), Default, false, 5);
    EXPECT_EQ(s.zoneTimes[0], "00:00:00");
    EXPECT_EQ(s.zoneTimes[1], "00:00:00");
    EXPECT_EQ(s.average, 140.5);

    // Bounds count; overlapping zones both count.
    s = SumZones(Beats({"115", "140", "150"}), Zones({{115, 140}, {140, 150}}), false, 5);
    // 140 is the upper bound of one zone and the lower bound of the next, so each zone holds two
    // samples of 5 s.
    EXPECT_EQ(s.zoneTimes[0], "00:00:10");
    EXPECT_EQ(s.zoneTimes[1], "00:00:10");

    // An interval of 0 counts each sample one second.
    s = SumZones(Beats(twelve), Default, false, 0);
    EXPECT_EQ(s.zoneTimes[1], "00:00:12");

    // The average is rounded to one decimal.
    EXPECT_EQ(SumZones(Beats({"100", "100", "101"}), Default, false, 5).average, 100.3);
}

TEST(HeartRateMath, LongZoneTimesAndNoBeats)
{
    QList<HeartRateSample> many;
    for (int i = 0; i < 8000; ++i) many.append(HeartRateSample{"150", {}});
    EXPECT_EQ(SumZones(many, Default, false, 5).zoneTimes[1], "11:06:40");   // 40,000 seconds

    const ZoneSummary none = SumZones({}, Default, false, 5);
    EXPECT_FALSE(none.anyBeat);
    for (const QString& t : none.zoneTimes) EXPECT_EQ(t, "00:00:00");

    // Without zones stored every bound is 0: each zone counts the sample 0.
    const ZoneSummary zero = SumZones(Beats({"0", "120", "130"}), ZoneBounds{}, false, 5);
    ASSERT_TRUE(zero.anyBeat);
    EXPECT_EQ(zero.maximum, 130);
    // Only the sample 0 fits the range 0 to 0, which gives one interval of 5 s per zone; 120 and
    // 130 lie above it.
    for (const QString& t : zero.zoneTimes) EXPECT_EQ(t, "00:00:05");

    // Junk counts by its leading number, which may be hexadecimal or octal.
    EXPECT_EQ(SumZones(Beats({"150 bpm", "x"}), Default, false, 5).maximum, 150);
    // Hexadecimal 96 is 150 and octal 227 is 151, hence the average of 150.5.
    EXPECT_EQ(SumZones(Beats({"&H96", "&O227"}), Default, false, 5).average, 150.5);
}

TEST(HeartRateMath, OwnDurationsCountSecondsOrTheInterval)
{
    const ZoneBounds z3 = Zones({{0, 0}, {0, 0}, {161, 170}});
    // Rounding comes after summing: 4.4 + 4.4 = 8.8 gives 9 s, whereas rounding each sample first
    // would give 8.
    EXPECT_EQ(SumZones(Beats({"165", "165"}, {"4.4", "4.4"}), z3, true, 5).zoneTimes[2], "00:00:09");
    EXPECT_EQ(SumZones(Beats({"165", "165"}), z3, true, 5).zoneTimes[2], "00:00:10");
    // A sample without its own duration takes the interval: 4.4 + 5 = 9.4, shown as 9 s.
    EXPECT_EQ(SumZones(Beats({"165", "165"}, {"4.4", ""}), z3, true, 5).zoneTimes[2], "00:00:09");
}

TEST(HeartRateMath, ElapsedTimeLabelsFallOnTheSteps)
{
    QStringList labels = ElapsedTimeLabels(25, 5);
    ASSERT_EQ(labels.size(), 25);
    for (int i = 1; i <= 25; ++i) {
        // Labels are minutes: sample 10 is at 10 * 5 / 60 = 0.83. The last but one sample, 24, is
        // labelled too, at 2 minutes. Sample 20 stays blank because it is not below 25 - 10.
        const QString expected = i == 10 ? "0.8" : i == 24 ? "2" : "";
        EXPECT_EQ(labels[i - 1], expected) << i;
    }
    EXPECT_EQ(ElapsedTimeLabels(1, 5), QStringList{""});
    // With two samples the first is also the last but one, so it gets 1 * 30 / 60 = 0.5.
    EXPECT_EQ(ElapsedTimeLabels(2, 30), (QStringList{"0.5", ""}));
    EXPECT_TRUE(ElapsedTimeLabels(0, 5).isEmpty());

    // At 201 samples the step is 100 instead of 10, so the tenth label is blank; sample 100 is at
    // 100 * 6 / 60 = 10 minutes.
    labels = ElapsedTimeLabels(201, 6);
    EXPECT_EQ(labels[9], "");
    EXPECT_EQ(labels[99], "10");
    EXPECT_EQ(labels[199], "20");
    // At 1001 samples the step is 400, so sample 100 no longer has a label.
    labels = ElapsedTimeLabels(1001, 6);
    EXPECT_EQ(labels[99], "");
    EXPECT_EQ(labels[399], "40");
    EXPECT_EQ(labels[799], "");   // 800 is not below 1001 - 400
    EXPECT_EQ(labels[999], "100");
    // A step that falls exactly a step before the end carries no label.
    labels = ElapsedTimeLabels(30, 6);
    EXPECT_EQ(labels[9], "1");
    EXPECT_EQ(labels[19], "");   // 20 is not below 30 - 10
    EXPECT_EQ(labels[28], "2.9");

    for (const QString& l : ElapsedTimeLabels(25, 0)) EXPECT_TRUE(l.isEmpty() || l == "0");
    // An interval of 0 still places labels, each reading 0, while a missing interval leaves them
    // all blank.
    EXPECT_EQ(ElapsedTimeLabels(25, 0)[9], "0");
    for (const QString& l : ElapsedTimeLabels(25, std::nullopt)) EXPECT_TRUE(l.isEmpty());
}

TEST(HeartRateMath, ElapsedTimeLabelsUseTheRegionalDecimalSign)
{
    // The checks below run only in the child under the German locale; the outer run just expects
    // that child to succeed.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // Labels follow the locale's decimal sign, but typed numbers keep the point in every locale,
    // so "72,5" stays refused.
    EXPECT_EQ(ElapsedTimeLabels(25, 5)[9], "0,8");
    EXPECT_EQ(SampleNumber("72.5"), 72.5);
    EXPECT_EQ(SampleNumber("72,5"), std::nullopt);
}

TEST(HeartRateMath, StoredSamplesSplitAtEveryTab)
{
    const struct {
        const char* stored;
        // A tab closes a rate rather than separating two, so a trailing tab adds no sample and a
        // lone tab is one empty rate. A last rate without its tab still counts.
        QStringList rates;
    } cases[] = {{"120\t125\t130\t", {"120", "125", "130"}},
                 {"", {}},
                 {"\t", {""}},
                 {"142.5\t\t150\t", {"142.5", "", "150"}},
                 {"120\t5", {"120", "5"}},
                 {"7", {"7"}},
                 {"x1\tabc\t", {"x1", "abc"}}};
    for (const auto& c : cases) {
        QStringList rates;
        for (const HeartRateSample& s : SplitSamples(c.stored)) rates << s.rate;
        EXPECT_EQ(rates, c.rates) << c.stored;
    }
    EXPECT_EQ(JoinSamples(Beats({"120", "125", "130"})), "120\t125\t130\t");
    EXPECT_EQ(JoinSamples({}), "");
    const QList<HeartRateSample> round = Beats({"142.5", "", "150"});
    EXPECT_EQ(SplitSamples(JoinSamples(round)).size(), 3);

    // The samples' own lengths: stored only when one has any, given back only
    // when there is one for every sample.
    EXPECT_EQ(JoinDurations(round), "");
    QList<HeartRateSample> timed = {{"120", "5"}, {"125", ""}, {"130", "1"}};
    // The empty duration keeps its tab, so the lengths after it stay matched to their samples by
    // position.
    EXPECT_EQ(JoinDurations(timed), "5\t\t1\t");
    QList<HeartRateSample> back = SplitSamples(JoinSamples(timed));
    SetDurations(back, JoinDurations(timed));
    EXPECT_EQ(JoinDurations(back), "5\t\t1\t");
    // Two lengths for three samples do not match, so the call changes nothing and the first
    // duration remains 5.
    SetDurations(back, "7\t8\t");
    EXPECT_EQ(back.first().duration, "5");
}

} // namespace
} // namespace qv::test
