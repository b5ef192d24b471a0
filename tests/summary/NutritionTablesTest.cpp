// The Nutrition page's rules: the water unit, the water of a day, the day
// rows, the totals and the graph. Unit sizes come from the seeded units table.
#include "summary/NutritionTables.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::summary;

namespace {

class NutritionTablesTest : public qv::test::QvTest {};

const QString FlOz = QStringLiteral("fluid ounce(s)");
const QString Liters = QStringLiteral("liter(s)");

// The braces zero every nutrient, so only the two given slots can be nonzero. Slot k turns up in
// cell k + 2 of a day row, after the date and its label: calories in cell 2, water in cell 11.
DaySums Sums(double calories, double water = 0)
{
    DaySums s{};
    s[0] = calories;
    s[9] = water;
    return s;
}

} // namespace

TEST_F(NutritionTablesTest, TheWaterKeyNamesTheUnit)
{
    struct Case { const char* key; const char* unit; };
    // Surrounding spaces are ignored, and a blank or non-numeric key falls back to fluid ounces
    // just as "0" does. A number outside 0 to 2 is different: it gives an empty unit, which the
    // later tests pass in as QString().
    for (const Case c : {Case{"0", "fluid ounce(s)"}, Case{"1", "cup(s)"}, Case{"2", "liter(s)"}, Case{" 2 ", "liter(s)"},
                         Case{"", "fluid ounce(s)"}, Case{"abc", "fluid ounce(s)"}, Case{"7", ""}, Case{"-1", ""}}) {
        EXPECT_EQ(ProgressWaterUnit(QString::fromLatin1(c.key)), QString::fromLatin1(c.unit)) << c.key;
    }
}

TEST_F(NutritionTablesTest, LoggedWaterIsConvertedFromItsOwnUnit)
{
    UnitSizes sizes;
    struct Case { double water; const char* stored; QString shown; double expected; };
    // Conversion rounds to two decimals (2 cups become 0.47 liters), but equal units skip it, so
    // 1.234 keeps its third decimal. Unit names match regardless of case, and with no unit to show
    // the number passes through unchanged, even from cups.
    for (const Case& c : {Case{2, "cup(s)", FlOz, 16}, Case{2, "cup(s)", Liters, 0.47}, Case{16, "", FlOz, 16},
                          Case{16, "Fluid Ounce(s)", FlOz, 16}, Case{1.234, "liter(s)", Liters, 1.234},
                          Case{250, "cup(s)", QString(), 250}}) {
        EXPECT_DOUBLE_EQ(LoggedWaterIn({c.water, QString::fromLatin1(c.stored)}, c.shown, sizes), c.expected)
            << c.water << c.stored << c.shown.toStdString();
    }
}

TEST_F(NutritionTablesTest, TheWaterCellAddsTheRoundedFoodWaterAndNamesTheUnit)
{
    UnitSizes sizes;
    // Food water is passed in milliliters, so multiplying by the ounce size makes the next case
    // exactly 2.456 ounces. That part rounds to 2.46 before the logged 16 is added, giving 18.46.
    const double ounce = sizes(FlOz);
    EXPECT_EQ(DayWaterText(16, 2.456 * ounce, FlOz, sizes), "18.46 fluid ounce(s)");
    EXPECT_EQ(DayWaterText(0, 240, FlOz, sizes), "8.12 fluid ounce(s)");   // coconut water, 240 ml
    EXPECT_EQ(DayWaterText(0, 0, FlOz, sizes), "0 fluid ounce(s)");
    EXPECT_EQ(DayWaterText(1, 240, QString(), sizes), "241 ");                // no unit: milliliters
}

TEST_F(NutritionTablesTest, DayRowsCountFoodDaysAndTheirWater)
{
    UnitSizes sizes;
    NutritionSources s;
    // The later day goes in first, yet the rows are expected in date order.
    s.sumsByDay.insert("2014-03-02", Sums(1000.5, 200));
    s.sumsByDay.insert("2014-03-01", Sums(0.1));
    s.waterByDay.insert("2014-03-02", {2, "cup(s)"});
    s.waterByDay.insert("2014-03-05", {9, ""});   // no food that day: no row
    // Entries named as water count by their amount, 2 + 1 cups, even where the last field is 0 or
    // null. The others count by that last field, read up to the first non-digit: 240 + 120 = 360
    // ml.
    s.waterFoodsByDay["2014-03-02"] = {{"Water", 2, "cup(s)", 0},
                                       {"Water, tap", 1, "cup(s)", QVariant()},
                                       {"coconut water", 1, "cup(s)", 240},
                                       {"Melon", 1, "piece", "120abc"}};
    s.waterFoodsByDay["2014-03-05"] = {{"Water", 8, "cup(s)", 0}};
    const QList<QStringList> rows = NutritionDayRows(s, FlOz, sizes);
    // An assertion that stops the test, since the checks below index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"2014-03-01", "01-Mar-14", "0.1", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                    "0 fluid ounce(s)"}));
    // 2 cups logged (16 fl oz) + 3 cups of water (24) + 360 ml of other foods' water (12.17).
    EXPECT_EQ(rows[1][2], "1000.5");
    // The 200 from the day's sums stays in its own column and adds nothing to the water cell
    // below.
    EXPECT_EQ(rows[1][11], "200");
    EXPECT_EQ(rows[1][12], "52.17 fluid ounce(s)");
}

TEST_F(NutritionTablesTest, TotalsAddTheLeadingNumbersUnrounded)
{
    QList<QStringList> rows = {
        {"2014-03-01", "01-Mar-14", "0.1", "1", "", "", "", "", "", "", "", "", "18.46 fluid ounce(s)"},
        {"2014-03-02", "02-Mar-14", "0.2", "2.5", "", "", "", "", "", "", "", "", "1.04 fluid ounce(s)"},
        QStringList(13)};
    // The date and label cells are skipped, so 13 cells give 11 totals and totals[k] sums cell k +
    // 2. Blank cells count as zero.
    const QStringList totals = NutritionTotals(rows);
    ASSERT_EQ(totals.size(), 11);
    EXPECT_EQ(totals[0], "0.3");
    EXPECT_EQ(totals[1], "3.5");
    EXPECT_EQ(totals[2], "0");
    // The unit text after each number is ignored: 18.46 + 1.04 = 19.5.
    EXPECT_EQ(totals[10], "19.5");
    EXPECT_EQ(NutritionTotals({QStringList(13)}), QStringList(11, "0"));
}

TEST_F(NutritionTablesTest, TheGraphPlotsTickedColumnsOfTheDayRows)
{
    // Dropping the first header lines up the indexes: items[k], ticked[k] and g.values[k] all
    // refer to cell k + 2 of a row.
    const QStringList items = NutritionHeaders().mid(1);
    QList<bool> ticked(11, false);
    for (int k = 0; k < 4; ++k) ticked[k] = true;

    // Two day rows, the empty row and the Totals row.
    QList<QStringList> rows = {
        {"", "01-Mar-14", "100", "10", "5", "50", "", "", "", "", "", "", "18.46 fluid ounce(s)"},
        {"", "02-Mar-14", "200", "20", "", "60", "", "", "", "", "", "", "3 fluid ounce(s)"},
        QStringList(13),
        {"", "Totals", "300", "30", "5", "110", "", "", "", "", "", "", "21.46"}};
    SummaryGraph g = BuildNutritionGraph(rows, items, ticked);
    EXPECT_EQ(g.title, "Calories - Protein - Fat - Carbs");
    // The x range counts all four rows passed in, including the empty one and Totals, although
    // only two are plotted.
    EXPECT_EQ(g.xMax, 4);
    // The largest plotted value is 200, and a tenth is added as headroom. The 300 in Totals must
    // not count, or the axis would reach 330.
    EXPECT_DOUBLE_EQ(g.yMax, 220);
    EXPECT_EQ(g.labels, QStringList({"01-Mar-14", "02-Mar-14"}));
    EXPECT_EQ(g.values[0], (QList<std::optional<double>>{100, 200}));
    // Water has numbers in these rows but is not ticked, so its series stays empty.
    EXPECT_TRUE(g.values[10].isEmpty());

    // Water alone plots the numbers before the unit; renamed entries lose
    // "-", "+" and "=" in the header.
    ticked = QList<bool>(11, false);
    ticked[10] = true;
    QStringList renamed = items;
    renamed[10] = QStringLiteral(" Na+ ");
    g = BuildNutritionGraph(rows, renamed, ticked);
    EXPECT_EQ(g.title, "Na");
    EXPECT_EQ(g.values[10], (QList<std::optional<double>>{18.46, 3}));

    // Nothing ticked, and no day rows.
    g = BuildNutritionGraph(rows, items, QList<bool>(11, false));
    EXPECT_EQ(g.title, "");
    EXPECT_EQ(g.yMax, 0);
    // Only the empty row and Totals remain: both still widen the x range, but neither yields a
    // label.
    g = BuildNutritionGraph(rows.mid(2), items, ticked);
    EXPECT_EQ(g.xMax, 2);
    EXPECT_TRUE(g.labels.isEmpty());
}
