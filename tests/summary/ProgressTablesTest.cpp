// The progress window's page rules, without a window or a database.
#include "summary/ProgressTables.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::summary;

namespace {

// The evidence user: lbs, weigh-in 2014-03-01 (BMR 1800, weight 180, body fat
// 20.456), goals 150 / 18.
SummarySources EvidenceSources()
{
    // Both day maps, burned and eaten, start empty, so a test gets no row until it adds a burned
    // entry for some day.
    SummarySources s;
    s.unit = QStringLiteral("lbs");
    s.goalWeight = 150;
    s.goalBodyFat = 18;
    // The order is day, BMR, weight, body fat. The third decimal of 20.456 is there on purpose:
    // the row has to show it rounded, as 20.46.
    s.weighIns = {{QStringLiteral("2014-03-01"), 1800, 180, 20.456}};
    return s;
}

// Both ends belong to the range: a day that falls on either date gets its row.
const QDate March1(2014, 3, 1);
const QDate March31(2014, 3, 31);

} // namespace

TEST(ProgressTablesTest, WeightChangeFollowsTheNetAndTheUnit)
{
    struct Case { double net; const char* unit; const char* text; };
    // The lbs cases agree with 3500 calories to the pound: 500 / 3500 = 0.143, shown 0.14, and
    // 1000 / 3500 = 0.286, shown 0.29. A net of 1 is a gain, but it rounds to 0, and a shown 0
    // reads "lost" just as a net of 0 does.
    for (const Case c : {Case{-500, "lbs", "0.14 lbs lost"}, Case{500, "lbs", "0.14 lbs gained"},
                         Case{0, "lbs", "0 lbs lost"}, Case{-1000, "lbs", "0.29 lbs lost"},
                         Case{-1000, "kg", "0.13 kg lost"}, Case{1, "lbs", "0 lbs lost"}}) {
        EXPECT_EQ(WeightChangeText(c.net, QString::fromLatin1(c.unit)), QString::fromLatin1(c.text)) << c.net << c.unit;
    }
}

TEST(ProgressTablesTest, ADayRowHoldsTheEnergyBalanceAndTheWeightStatus)
{
    SummarySources s = EvidenceSources();
    s.burnedByDay.insert(QStringLiteral("2014-03-03"), 500);
    s.eatenByDay.insert(QStringLiteral("2014-03-03"), 1800);
    const QList<QStringList> rows = SummaryDayRows(s, March1, March31);
    // Stops the test here if the count is off, since indexing a missing row below would be
    // invalid.
    ASSERT_EQ(rows.size(), 1);
    // Cell 0 is the ISO day and cell 1 the same day as shown. Then the balance runs left to right:
    // BMR 1800 + 500 burned = 2300, and 1800 eaten - 2300 = -500. Cells 8 to 11 pair weight and
    // body fat with their goals, and the goal weight alone carries the unit.
    EXPECT_EQ(rows[0], QStringList({"2014-03-03", "03-Mar-14", "1800", "500", "2300", "1800", "-500", "0.14 lbs lost",
                                    "180", "150 lbs", "20.46", "18"}));

    // A surplus, and the kg body unit.
    s.eatenByDay[QStringLiteral("2014-03-03")] = 2800;
    // 2800 - 2300 = 500, the same size as before, so just the word changes.
    EXPECT_EQ(SummaryDayRows(s, March1, March31)[0][7], "0.14 lbs gained");
    s.unit = QStringLiteral("kg");
    s.eatenByDay[QStringLiteral("2014-03-03")] = 1300;
    const QStringList kg = SummaryDayRows(s, March1, March31)[0];
    // 1300 - 2300 = -1000, which would be 0.29 in lbs.
    EXPECT_EQ(kg[7], "0.13 kg lost");
    // The unit only labels the goal: 150 stays 150 and is not converted.
    EXPECT_EQ(kg[9], "150 kg");
}

// The net is the intake less the burned calories as summed, not as shown:
// 1000 + 0.25 burned shows 1000.2 (halves to even), and 1500.1 eaten less
// 1000.25 is 499.85, shown 499.8 (against 499.9 from the shown figure).
TEST(ProgressTablesTest, TheNetTakesTheUnroundedBurnedCalories)
{
    SummarySources s = EvidenceSources();
    s.weighIns = {{QStringLiteral("2014-03-01"), 1000, 180, 20}};
    s.burnedByDay.insert(QStringLiteral("2014-03-03"), 0.25);
    s.eatenByDay.insert(QStringLiteral("2014-03-03"), 1500.1);
    // With no row, value(0) gives an empty list, so the size check below fails cleanly instead of
    // an index running past the end. The size is one more than the column count because cell 0
    // holds the ISO day.
    const QStringList row = SummaryDayRows(s, March1, March31).value(0);
    ASSERT_EQ(row.size(), SummaryColumns + 1);
    // Cells 2 to 7, from BMR to weight change. 499.85 / 3500 = 0.143, hence 0.14 gained.
    EXPECT_EQ(row.mid(2, 6), QStringList({"1000", "0.25", "1000.2", "1500.1", "499.8", "0.14 lbs gained"}));
}

TEST(ProgressTablesTest, OnlyDaysWithACalendarRowInTheRangeGetARow)
{
    SummarySources s = EvidenceSources();
    // The burned map decides which days get a row. An entry of 0 still counts as a calendar row,
    // while the days just before and just after the range are dropped.
    s.burnedByDay = {{QStringLiteral("2014-02-28"), 10}, {QStringLiteral("2014-03-01"), 0},
                     {QStringLiteral("2014-03-31"), 0}, {QStringLiteral("2014-04-01"), 5}};
    // March 2 has food but no burned entry, so it must not appear in the result.
    s.eatenByDay = {{QStringLiteral("2014-03-02"), 900}, {QStringLiteral("2014-03-31"), 12.25}};
    const QList<QStringList> rows = SummaryDayRows(s, March1, March31);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "2014-03-01");
    EXPECT_EQ(rows[1][0], "2014-03-31");
    EXPECT_EQ(rows[1][3], "0");        // nothing burned
    EXPECT_EQ(rows[1][5], "12.2");     // halves to even
}

TEST(ProgressTablesTest, TheWeighInOfADayIsTheLatestOnOrBeforeItElseTheLatestOfAll)
{
    SummarySources s;
    s.weighIns = {{QStringLiteral("2014-03-05"), 1700, 170, 20},
                  {QStringLiteral("2014-03-10"), 1650, 165, 19},
                  {QStringLiteral("2014-03-20"), 1600, 160, 18}};
    // One day for each case: before all weigh-ins (falls to the latest, 160), on a weigh-in day
    // (170), between two (the earlier, 165) and after the last (160).
    for (const char* day : {"2014-03-01", "2014-03-05", "2014-03-12", "2014-03-25"})
        s.burnedByDay.insert(QString::fromLatin1(day), 0);
    const QList<QStringList> rows = SummaryDayRows(s, March1, March31);
    ASSERT_EQ(rows.size(), 4);
    QStringList weights;
    // Cell 8 is the weight, which differs in each weigh-in and so tells which one was taken.
    for (const QStringList& r : rows) weights << r[8];
    EXPECT_EQ(weights, QStringList({"160", "170", "165", "160"}));

    // Without weigh-ins or goals every figure is 0.
    const QStringList none = SummaryDayRows(SummarySources{}, March1, March31).value(0);
    // Empty sources have no burned entry, so there is no row at all; the zeros need a day added,
    // as below.
    EXPECT_TRUE(none.isEmpty());
    SummarySources empty;
    empty.burnedByDay.insert(QStringLiteral("2014-03-02"), 0);
    EXPECT_EQ(SummaryDayRows(empty, March1, March31)[0].mid(2),
              QStringList({"0", "0", "0", "0", "0", "0 lbs lost", "0", "0 lbs", "0", "0"}));
}

TEST(ProgressTablesTest, TotalsSumTheColumnsAndTakeGainsOff)
{
    // Only the BMR and weight change cells vary; the rest are fixed, so two rows simply double
    // them.
    const auto row = [](const char* c2, const char* c7) {
        return QStringList({"", "d", c2, "1.5", "2", "3", "-4", QString::fromLatin1(c7), "180", "150 lbs", "20", "18"});
    };
    const QList<QStringList> rows = {row("1800", "0.5 lbs lost"), row("1700.5", "0.2 lbs gained"), QStringList()};
    // Six totals for cells 2 to 7. The change column is signed by its word: 0.5 lost less 0.2
    // gained is 0.3. The blank last row has no cells and must add nothing.
    EXPECT_EQ(SummaryTotals(rows), QStringList({"3500.5", "3", "4", "6", "-8", "0.3"}));
    // An empty range: the empty row alone.
    EXPECT_EQ(SummaryTotals({QStringList()}), QStringList({"0", "0", "0", "0", "0", "0"}));
}

TEST(ProgressTablesTest, PointLabelsThinOutWithTheRowCount)
{
    // The function takes the grid's row count, two more than the day rows, and a row number that
    // starts at 1.
    const auto labelled = [](int dayRows) {
        QList<int> shown;
        for (int r = 1; r <= dayRows; ++r)
            if (SummaryLabelShown(dayRows + 2, r)) shown << r;
        return shown;
    };
    // 23 day rows make 25 grid rows, still fully labelled; one more day moves to every 5th.
    EXPECT_EQ(labelled(23).size(), 23);
    EXPECT_EQ(labelled(24), QList<int>({5, 10, 15, 20}));
    // 98 day rows make 100 grid rows, where the step becomes 10.
    EXPECT_EQ(labelled(98), QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

TEST(ProgressTablesTest, TheGraphPlotsTheTickedColumnsOfTheDayRows)
{
    const QStringList items = {"BMR", " + Exercise", " = Calories Burned", " - Calorie Intake", "Calories Gained/Lost",
                               "Weight Gain/Loss", "Weight", "Goal Weight", "Bodyfat %", "Goal Bodyfat %"};
    QList<bool> ticked = {true, true, true, false, false, false, false, false, false, false};
    // The leading sign of an item is dropped but a blank stays, so two blanks follow the joining
    // dash.
    EXPECT_EQ(SummaryGraphTitle(items, ticked), "BMR -  Exercise -  Calories Burned");

    const auto day = [](const char* date, const char* net, const char* change) {
        return QStringList({"", QString::fromLatin1(date), "1800", "0", "1800", "1000", QString::fromLatin1(net),
                            QString::fromLatin1(change), "180", "150 lbs", "20", "18"});
    };
    // The last two rows, the blank one and the Totals, are not points and must stay off the graph.
    const QList<QStringList> rows = {day("01-Mar-14", "-800", "0.29 lbs lost"), day("02-Mar-14", "-100", "0.29 lbs gained"),
                                     QStringList(), QStringList({"", "Totals"})};
    ticked = QList<bool>(10, false);
    // Item i reads cell i + 2: item 4 is the net in cell 6, item 5 the change in cell 7, item 7
    // the goal weight in cell 9.
    ticked[4] = ticked[5] = ticked[7] = true;
    const SummaryGraph g = BuildSummaryGraph(rows, items, ticked);
    EXPECT_EQ(g.title, "Calories Gained/Lost - Weight Gain/Loss - Goal Weight");
    EXPECT_EQ(g.xMax, 2);
    EXPECT_EQ(g.labels, QStringList({"01-Mar-14", "02-Mar-14"}));
    EXPECT_EQ(g.values[4], (QList<std::optional<double>>{-800.0, -100.0}));
    EXPECT_EQ(g.values[5], (QList<std::optional<double>>{0.29, 0.29}));   // lost and gained plot alike
    // The number is read from the front of "150 lbs".
    EXPECT_EQ(g.values[7], (QList<std::optional<double>>{150.0, 150.0}));
    // An unticked item keeps its place in the list with no values, so the indexes still match the
    // items.
    EXPECT_TRUE(g.values[0].isEmpty());
    // A tenth above the largest plotted value: 150 * 1.1 = 165.
    EXPECT_DOUBLE_EQ(g.yMax, 165);

    // Values at or below 0 only: a Y maximum of 0. Nothing ticked: no title.
    ticked = QList<bool>(10, false);
    ticked[4] = true;
    EXPECT_EQ(BuildSummaryGraph(rows, items, ticked).yMax, 0);
    const SummaryGraph none = BuildSummaryGraph(rows, items, QList<bool>(10, false));
    EXPECT_EQ(none.title, "");
    EXPECT_EQ(none.yMax, 0);
    // An empty range: no points.
    const SummaryGraph empty = BuildSummaryGraph({QStringList(), QStringList({"", "Totals"})}, items, QList<bool>(10, true));
    // Even with every item ticked, the blank and Totals rows alone give nothing to plot.
    EXPECT_EQ(empty.xMax, 0);
    EXPECT_TRUE(empty.labels.isEmpty());
    EXPECT_EQ(empty.yMax, 0);
}
