// The nutrient list, the nutrient columns by position, daily values, percents,
// points and the energy split.
#include "FoodsFixture.h"

#include "records/NutrientMath.h"
#include "foods/NutrientGrid.h"
#include "platform/SpreadGrid.h"

#include <cmath>

using namespace qv;
using qv::test::FoodsTest;

namespace {

class NutrientLayoutTest : public FoodsTest {};

// Takes off the first and last character without looking at them, so it must be given a quoted
// name: "Fiber" in quotes becomes plain Fiber.
QString unquoted(QString column) { return column.mid(1, column.size() - 2); }

TEST_F(NutrientLayoutTest, FoodsDiaryAndListAgreeNameForName)
{
    const QList<NutrientInfo> list = NutrientList();
    const QStringList foods = NutrientColumns(NutrientTable::Foods);
    const QStringList diary = NutrientColumns(NutrientTable::DailyNutrition);
    ASSERT_EQ(list.size(), 84);
    ASSERT_EQ(foods, diary);
    ASSERT_EQ(foods.size(), list.size());
    for (int k = 0; k < list.size(); ++k) {
        // The first nutrient is Energy in the list but Calories in both tables; the others must
        // have the same name in all three.
        const QString expected = list[k].name == "Energy" ? QString("Calories") : list[k].name;
        EXPECT_EQ(unquoted(foods[k]), expected) << k + 1;
        EXPECT_FALSE(list[k].measure.isEmpty()) << list[k].name.toStdString();
    }
    const QStringList first = {"Energy", "Protein", "Fat", "Carbs", "Fiber"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list[k].name, first[k]);
    EXPECT_EQ(unquoted(foods.last()), "Delta-Tocopherol");
    EXPECT_EQ(NutrientColumn(NutrientTable::Foods, NutrientPosition::Fiber), "\"Fiber\"");
    // Positions run from 1 to 84, so the values just outside both ends are refused with a Failure.
    EXPECT_THROW(NutrientColumn(NutrientTable::Foods, 85), Failure);
    EXPECT_THROW(NutrientColumn(NutrientTable::Foods, 0), Failure);
    // The goals name their columns without blanks and keep their key last.
    const QStringList goals = NutrientColumns(NutrientTable::NutrientGoals);
    ASSERT_EQ(goals.size(), list.size());
    for (int k = 0; k < list.size(); ++k) {
        QString expected = list[k].name;
        expected.remove(QLatin1Char(' '));
        // The goals table spells this one column differently, and the layout check has to accept
        // it as it stands.
        if (expected == "VitaminB6") expected = "VititaminB6";
        EXPECT_EQ(unquoted(goals[k]), expected) << k + 1;
    }
    EXPECT_NO_THROW(CheckNutrientLayout());
}

TEST_F(NutrientLayoutTest, TheListSkipsIdsOneAndTwoAndFollowsIdOrder)
{
    Exec(ProgramDb(), "DELETE FROM nutrients");
    // The ids are inserted out of order, so 3, 5, 9 can only come from sorting by id, and the rows
    // 1 and 2 must be left out.
    Exec(ProgramDb(), "INSERT INTO nutrients (Nutrient_ID, Nutrient, Measure, RDA) VALUES "
                      "(9, 'C', 'g', 0), (2, 'x', 'g', 0), (3, 'A', 'g', 0), (1, 'y', 'g', 0), (5, 'B', 'g', 0)");
    QList<int> ids;
    for (const NutrientInfo& n : NutrientList()) ids << n.id;
    EXPECT_EQ(ids, (QList<int>{3, 5, 9}));
}

TEST_F(NutrientLayoutTest, AFoodsTableOneColumnShortIsRefusedAtStart)
{
    // Dropping the last of the 84 columns leaves 83, and the message must name the table and both
    // numbers. The databases are closed first because the check runs when they are opened.
    Exec(ProgramDb(), "ALTER TABLE foods DROP COLUMN \"Delta-Tocopherol\"");
    CloseDatabases();
    SetDatabaseOpenCheck(&CheckNutrientLayout);   // as the program's wiring sets it
    try {
        OpenDatabases();
        FAIL() << "opened";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("foods")) << f.description().toStdString();
        EXPECT_TRUE(f.description().contains("83")) << f.description().toStdString();
        EXPECT_TRUE(f.description().contains("84")) << f.description().toStdString();
    }
    // A refused opening must not leave the databases half open.
    EXPECT_FALSE(DatabasesOpen());
}

TEST(NutrientMath, DailyValueAndPercent)
{
    // Vitamin D has a daily value of 400 when the stored one is 0 or missing. Other nutrients get
    // 0 in that case, and so does a negative value.
    EXPECT_EQ(DailyValue("Vitamin D", 0), 400);
    EXPECT_EQ(DailyValue("Vitamin D", QVariant()), 400);
    EXPECT_EQ(DailyValue("vitamin d", 0), 0);   // the name exactly
    EXPECT_EQ(DailyValue("Iron", 18), 18);
    EXPECT_EQ(DailyValue("Iron", "18.5"), 18.5);
    EXPECT_EQ(DailyValue("Iron", -3), 0);
    EXPECT_EQ(DailyValue("Iron", QVariant()), 0);

    // Percents are rounded with halves going to the even number: 1 of 200 is 0.5 and gives 0, 3 of
    // 200 is 1.5 and gives 2, 1 of 8 is 12.5 and gives 12. There is no percent when the daily
    // value or the amount is 0.
    const struct {
        double amount, dv;
        std::optional<double> percent;
    } cases[] = {{100, 400, 25}, {1, 200, 0}, {3, 200, 2}, {1, 8, 12}, {3, 8, 38}, {5, 0, std::nullopt}, {0, 200, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PercentOfDailyValue(c.amount, c.dv), c.percent) << c.amount << "/" << c.dv;
}

TEST(NutrientMath, Points)
{
    // Points can fall below zero: 10 calories with 4 of fiber give -1.
    const struct {
        double calories, fat, fiber, points;
    } cases[] = {{99, 23, 6, 3}, {10, 0, 4, -1}, {74.25, 0, 0, 2}, {24.75, 0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(FoodPoints(c.calories, c.fat, c.fiber), c.points) << c.calories;
    // A logged portion: calories / 50 + fat / 12 - fiber / 5.
    EXPECT_EQ(PortionPoints(125, 6, 0), 3);    // 2.5 + 0.5
    EXPECT_EQ(PortionPoints(75, 0, 0), 2);     // 1.5 to the even 2
    EXPECT_EQ(PortionPoints(25, 0, 0), 0);     // 0.5 to the even 0
}

TEST(NutrientMath, EnergySplit)
{
    // The grams count 4, 9 and 4 calories each: 40 + 45 + 80 = 165. Protein is thus 4000 / 165,
    // about 24.24 percent.
    const EnergySplit s = EnergyShares(10, 5, 20);
    EXPECT_NEAR(s.protein, 4000.0 / 165, 1e-9);
    EXPECT_NEAR(s.fat, 4500.0 / 165, 1e-9);
    EXPECT_NEAR(s.carbs, 8000.0 / 165, 1e-9);
    const ShownSplit shown = ShowSplit(s);
    // Each share is rounded by itself, so the labels add up to 99 here and are not adjusted to
    // 100.
    EXPECT_EQ(shown.labels, (QStringList{"24% Protein", "27% Fat", "48% Carbs"}));

    using Grams = std::tuple<QVariant, QVariant, QVariant>;
    // Three zeros would mean a division by zero, and a missing protein or fat value leaves the
    // split unknown. In these cases all shares are 0.
    const Grams noSplit[] = {{0, 0, 0}, {QVariant(), 5, 20}, {10, QVariant(), 20}};
    for (const auto& [p, f, c] : noSplit) {
        const EnergySplit z = EnergyShares(p, f, c);
        EXPECT_EQ(z.protein + z.fat + z.carbs, 0);
        EXPECT_EQ(ShowSplit(z).labels, (QStringList{"0% Protein", "0% Fat", "0% Carbs"}));
    }
}

TEST(NutrientGridLayout, BandsStopAfterRow87)
{
    QList<NutrientInfo> ninety;
    // Six more nutrients than the real list has, to get past the last band. The fifth has the
    // daily value 8 and the others have none.
    for (int i = 0; i < 90; ++i) ninety.append({i + 3, QString("N%1").arg(i), "g", i == 4 ? QVariant(8) : QVariant()});
    // Index 5 is grid row 6, which must show 400 although no daily value is stored for it. Row 7
    // has none either and shows 0.
    ninety[5].name = "Vitamin D";
    SpreadGrid grid;
    FormatNutrientGrid(&grid, ninety);
    ASSERT_EQ(grid.maxRows(), 90);
    EXPECT_EQ(grid.cellText(1, 0), "Nutrient");
    EXPECT_EQ(grid.cellText(4, 0), "% Daily Value");
    EXPECT_EQ(grid.colWidthTwips(0), 0);
    EXPECT_EQ(grid.cellText(1, 1), "N0 (g)");
    EXPECT_EQ(grid.cellText(4, 5), "8");
    EXPECT_EQ(grid.cellText(4, 6), "400");
    EXPECT_EQ(grid.cellText(4, 7), "0");
    const struct {
        int row;
        QColor color;
    } bands[] = {{1, QColor(192, 255, 255)}, {3, QColor(192, 255, 192)}, {8, QColor(255, 128, 128)},
                 {31, QColor(255, 224, 192)}, {86, QColor(255, 255, 192)}, {87, QColor(192, 255, 255)}};
    // Both edges of the range are among the rows tried: 1 is the first banded row and 87 the last.
    for (const auto& b : bands) {
        grid.setPosition(1, b.row);
        EXPECT_EQ(grid.backColor(), b.color) << b.row;
    }
    for (int row : {88, 89, 90}) {
        EXPECT_FALSE(NutrientBand(row).isValid());
        grid.setPosition(2, row);
        // The colour of column 2 in the same row serves as the measure, so the test need not know
        // the grid's default background.
        const QColor plain = grid.backColor();
        grid.setPosition(1, row);
        EXPECT_EQ(grid.backColor(), plain) << row;
    }
}

} // namespace
