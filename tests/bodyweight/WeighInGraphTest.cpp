// The weigh-in graph's points and ranges as data, by tables of cases.
#include "bodyweight/WeighInGraph.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace qv::weighin;

namespace {

GraphInput Input(int item, const char* caption, const char* measureUnit = "")
{
    GraphInput in;
    in.item = item;
    in.caption = QString::fromLatin1(caption);
    in.weightUnit = QStringLiteral("lbs");
    in.measureUnit = QString::fromLatin1(measureUnit);
    return in;
}

GraphRow Row(const char* day, QVariant first, QVariant second = {})
{
    return {QDate::fromString(QString::fromLatin1(day), Qt::ISODate), std::move(first), std::move(second)};
}

TEST(WeighInGraph, WeightWithItsGoal)
{
    GraphInput in = Input(0, "Weight");
    in.goalWeight = 170;
    const Graph g = BuildGraph(in, {Row("2026-01-02", 182), Row("2026-01-03", 180.4), Row("2026-01-04", 178)});
    EXPECT_EQ(g.title, "Weight");
    EXPECT_EQ(g.seriesLabels, QStringList({"Weight lbs", "Goal Weight lbs"}));
    EXPECT_EQ(g.values[0], QList<double>({182, 180.4, 178}));
    EXPECT_EQ(g.values[1], QList<double>({170, 170, 170}));
    EXPECT_EQ(g.xMax, 4);
    EXPECT_NEAR(*g.yMin, 153, 1e-9);
    EXPECT_NEAR(*g.yMax, 200.2, 1e-9);
    EXPECT_EQ(YInterval(*g.yMax), 50);
    EXPECT_EQ(g.days.size(), 3);
}

TEST(WeighInGraph, ItemsTitlesAndRanges)
{
    // BMR all above 1000: the minimum starts at 1000.
    Graph g = BuildGraph(Input(1, "BMR"), {Row("2026-01-01", 1800), Row("2026-01-02", 1900)});
    EXPECT_NEAR(*g.yMin, 900, 1e-9);
    EXPECT_NEAR(*g.yMax, 2090, 1e-9);

    // Ratings: scale A, a word outside it at 0; the axis from 0, interval 1.
    g = BuildGraph(Input(8, "Mood"), {Row("2026-01-01", "Good"), Row("2026-01-02", "Poor"), Row("2026-01-03", "Great")});
    EXPECT_EQ(g.title, "Mood (1 to 5)");
    EXPECT_EQ(g.values[0], QList<double>({3, 1, 0}));
    EXPECT_EQ(*g.yMin, 0);
    EXPECT_EQ(YInterval(*g.yMax), 1);
    EXPECT_EQ(RatingB("Low"), 1);
    EXPECT_EQ(RatingA("Low"), 0);
    EXPECT_EQ(RatingA("good"), 0);   // words compare exactly

    // Blood pressure: the diastolic value inside the range, also above the systolic.
    g = BuildGraph(Input(4, "Blood Pressure"), {Row("2026-01-01", 120, 130)});
    EXPECT_EQ(g.seriesLabels, QStringList({"Systolic", "Diastolic"}));
    EXPECT_NEAR(*g.yMax, 143, 1e-9);
    EXPECT_NEAR(*g.yMin, 108, 1e-9);

    // A measurement: Null skipped, 0 plotted; the unit in the title.
    g = BuildGraph(Input(14, "waist", "in."),
                   {Row("2026-01-01", QVariant()), Row("2026-01-02", 0), Row("2026-01-03", 32)});
    EXPECT_EQ(g.title, "waist - in.");
    EXPECT_EQ(g.values[0], QList<double>({0, 32}));

    EXPECT_EQ(BuildGraph(Input(2, "Bodyfat"), {}).title, "Bodyfat %");
    EXPECT_EQ(BuildGraph(Input(3, "Resting heart rate"), {}).title, "Resting heart rate (bpm)");

    // No qualifying row keeps the chart's ranges.
    g = BuildGraph(Input(1, "BMR"), {Row("2026-01-01", QVariant()), Row("2026-01-02", " ")});
    EXPECT_FALSE(g.xMax);
    EXPECT_FALSE(g.yMax);

    // Wide running numbers: a weight of 40000 draws.
    g = BuildGraph(Input(0, "Weight"), {Row("2026-01-01", 40000)});
    EXPECT_NEAR(*g.yMax, 44000, 1e-9);
}

TEST(WeighInGraph, IntervalThresholdsAreStrict)
{
    struct Case {
        double yMax;
        double interval;
    };
    for (const Case c : {Case{200, 20}, Case{200.2, 50}, Case{1000, 50}, Case{1000.1, 500}, Case{100, 10}, Case{10, 1}})
        EXPECT_EQ(YInterval(c.yMax), c.interval) << c.yMax;
}

} // namespace
