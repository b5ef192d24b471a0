// The wellness graphs as data and the wellness page.
#include "WellnessFixture.h"
#include "support/PlatformTest.h"
#include "wellness/WellnessGraph.h"
#include "wellness/WellnessPage.h"

#include <QFile>

using namespace qv;
using namespace qv::wellness;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;

namespace {

// Feeds BuildItemGraph the given number of identical rows and returns the positions of the points
// whose label is not empty. Positions count from 1, as in "every fifth point", so index k is
// returned as k + 1.
QList<int> LabelledPoints(int rows)
{
    QList<ItemRow> data;
    for (int i = 0; i < rows; ++i) data.append({"2026-01-01", "09:00 AM", 1, 0});
    const GraphData g = BuildItemGraph("A", data);
    QList<int> shown;
    for (int k = 0; k < g.pointLabels.size(); ++k)
        if (!g.pointLabels[k].isEmpty()) shown << k + 1;
    return shown;
}

TEST(WellnessGraphTest, PointLabelsThinOut)
{
    // The thinning depends on the number of points. Fifty still carry a label each, 51 keep every
    // fifth (5 to 50), and 101 keep every fifteenth (15 to 90, as 105 would lie past the end).
    EXPECT_EQ(LabelledPoints(50).size(), 50);
    const QList<int> of51 = LabelledPoints(51);
    EXPECT_EQ(of51, QList<int>({5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    const QList<int> of101 = LabelledPoints(101);
    EXPECT_EQ(of101, QList<int>({15, 30, 45, 60, 75, 90}));
}

TEST(WellnessGraphTest, AnItemsAmounts)
{
    // The three rows cover two amounts, a first amount of 0 and no amount at all. The axis top is
    // the largest amount of either series plus a tenth: 150 * 1.1 = 165.
    const GraphData g = BuildItemGraph("Blood Pressure - sys/dias",
                                       {{"2026-01-01", "09:00 AM", 120, 80}, {"2026-01-02", "10:00 AM", 0, 150}, {"2026-01-03", "", QVariant(), QVariant()}});
    EXPECT_EQ(g.title, "Blood Pressure - sys/dias");
    ASSERT_EQ(g.seriesCount, 2);
    ASSERT_EQ(g.pointLabels.size(), 3) << "a point stays where an amount is 0";
    EXPECT_EQ(g.values[0][0], 120);
    EXPECT_FALSE(g.values[0][1]);
    EXPECT_EQ(g.values[1][1], 150);
    EXPECT_FALSE(g.values[0][2]);
    EXPECT_DOUBLE_EQ(g.yMax, 165) << "the second amount counts for the axis too";
    EXPECT_TRUE(g.pointLabels[0].endsWith(" 09:00 AM"));
    // Without rows there is no largest amount, and the axis still gets a top of 1.
    EXPECT_DOUBLE_EQ(BuildItemGraph("None", {}).yMax, 1);
}

TEST(WellnessGraphTest, TheValueAxisIsMarkedInRoundSteps)
{
    // Pairs of axis top and expected step. The step fits between two and four times into the top,
    // as 50 does 3.3 times into 165. The exception is 0.001, where the step stays at 0.01 and is
    // larger than the top.
    const struct { double top, step; } cases[] = {
        {0.6 * 1.1, 0.2}, {165, 50}, {1, 0.5}, {10, 5}, {0.03, 0.01}, {0.001, 0.01}, {4, 1}, {2200, 1000},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AxisStep(c.top), c.step) << c.top;
    EXPECT_DOUBLE_EQ(BuildItemGraph("Glucose", {{"2026-01-01", "09:00 AM", 0.6, QVariant()}}).yInterval, 0.2);
}

TEST(WellnessGraphTest, TheTickedRatings)
{
    // Ratings 1, 3 and 4 are ticked, and the fourth has no name. The title joins the named ones
    // and ends in a space, while the series keep their rating's index whether ticked or not.
    std::array<QString, 9> names{"Mood", "Fatigue", "Stress", "", "", "", "", "", ""};
    std::array<bool, 9> ticked{true, false, true, true, false, false, false, false, false};
    RatingRow day;
    day.date = "2026-01-01";
    day.ratings = {7, 5, 3, 9, 5, 5, 5, 5, QVariant()};
    const auto g = BuildScaleGraph(names, ticked, {day});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->title, "Mood / Stress ");
    EXPECT_DOUBLE_EQ(g->yMax, 10);
    EXPECT_EQ(g->values[0][0], 7);
    EXPECT_FALSE(g->values[1][0]) << "an unticked rating has no value";
    EXPECT_EQ(g->values[3][0], 9) << "a ticked rating without a name is plotted";
    EXPECT_EQ(g->seriesLabels, QStringList({"Mood", "", "Stress", "", "", "", "", "", ""}));

    // With no named rating among the ticked ones there is no graph at all, although the same
    // rating is plotted beside named ones above.
    std::array<bool, 9> unnamedOnly{false, false, false, true, false, false, false, false, false};
    EXPECT_FALSE(BuildScaleGraph(names, unnamedOnly, {day}));
}

TEST(WellnessPageTest, ThePageOfTheGridsLines)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("C.UTF-8"));
        return;
    }
    // The input holds ampersands and tags in the user's name and in an item, a line without a
    // time, and amounts of "0", so the stored page pins how these are written.
    PageInput in;
    in.userName = "Ann & <b>Co</b>";
    in.day = "2026-01-15";
    in.description = "Wellness";
    in.lines = {{true, "09:30 AM", "<b>& Aspirin", "81", "0", "mg"},
                {false, "", "Untimed", "1", "", ""},
                {false, "09:00 PM", "Glucose - mmol/l", "5.4", "", ""}};
    const QByteArray page = WellnessPage(in);
    QFile golden(qv::test::TestDataDir() + "/wellness/wellness_page.htm");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so a change to the page's markup, spacing or line ends
    // needs the golden file changed with it.
    EXPECT_EQ(page, golden.readAll());
    EXPECT_EQ(WellnessPageName("Wellness"), "reports/Wellness_wellness.htm");
}

} // namespace
