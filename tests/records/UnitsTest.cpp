/*
 * Checks the look-up and conversion of units, which read the units table of the program database,
 * and the day's sum of burned calories, which reads the calendar table of the user database. The
 * fixture adds rows of its own beside the units already there, so a test can bring in a unit with
 * an empty conversion or a new type. The calorie tests must set CurrentUserId first, because
 * GetCaloriesBurned is given only the day. The locale test runs itself again in a child process.
 */
#include "core/FailureNumber.h"
#include "core/Database.h"
#include "records/Units.h"
#include "core/globals.h"
#include "support/Fixture.h"

using namespace qv;
using qv::test::FailureNumber;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;

namespace {

class UnitsTest : public qv::test::QvTest {
protected:
    void addUnit(const QString& name, const QString& type, const QVariant& conversion)
    {
        Exec(ProgramDb(), "INSERT INTO units (name, type, conversion) VALUES (?, ?, ?)", {name, type, conversion});
    }
    void logCalories(int user, const QString& date, const QVariant& calories)
    {
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, cals_burned) VALUES (?, ?, 'Exercise', ?)",
             {user, date, calories});
    }
    // Reads the factor from the table, so the tests that use it compare with the stored row and
    // not with a copied number.
    double conversionOf(const QString& name)
    {
        return Scalar(ProgramDb(), "SELECT conversion FROM units WHERE name = ?", {name}).toDouble();
    }
};

TEST_F(UnitsTest, UnitConversionLooksUpTheMeasure)
{
    QString unit = "fl oz";
    // The variable is changed as well: the short form "fl oz" comes back as the stored name "fluid
    // ounce(s)".
    EXPECT_DOUBLE_EQ(GetUnitConversion(unit), conversionOf("fluid ounce(s)"));
    EXPECT_EQ(unit, "fluid ounce(s)");

    unit = " FL OZ";   // a name is the same name in any case, with blanks around it
    EXPECT_DOUBLE_EQ(GetUnitConversion(unit), conversionOf("fluid ounce(s)"));
    EXPECT_EQ(unit, "fluid ounce(s)");
    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("ounce(s) ")), conversionOf("ounce(s)"));
    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("  Grams")), 1);

    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("cup(s)")), 236.5882365);
    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("CUP(S)")), 236.5882365);   // names ignore case
    // An unknown or null name gives the factor 1, which leaves a multiplied amount as it was.
    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("no such measure")), 1);
    EXPECT_DOUBLE_EQ(GetUnitConversion(QString()), 1);

    addUnit("pinch", "volume", QVariant());
    EXPECT_DOUBLE_EQ(GetUnitConversion(QStringLiteral("pinch")), 1);   // empty conversion
}

// The measure list of a food: the units of the type of its measure, found in
// any letter case of any script.
TEST_F(UnitsTest, AMeasuresTypeIsFoundInAnyLetterCase)
{
    addUnit("Stück", "piece", 1);
    addUnit("Scheibe", "piece", 1);
    EXPECT_EQ(UnitType("GRAM(S)"), "weight");
    EXPECT_EQ(UnitType("sTÜCK"), "piece");
    // The list follows the order in which the rows were added; by alphabet "Scheibe" would come
    // first.
    EXPECT_EQ(MeasuresLike("STÜCK"), QStringList({"Stück", "Scheibe"}));
    EXPECT_EQ(UnitType("no such measure"), "");
    EXPECT_TRUE(MeasuresLike("no such measure").isEmpty());
}

TEST_F(UnitsTest, ConvertDistanceToTheTargetsDistanceUnit)
{
    // 0.62137 miles make one kilometre, so 5 miles are about 8.047 km.
    const double km = 5 / 0.62137;
    const struct { double distance; const char* unit; const char* target; double expected; } cases[] = {
        {10, "meters", "mph", 0.0062137},
        {10, "meters", "kph", 0.01},
        {10, "meters", "min/km", 0.01},
        {5, "miles", "min/mile", 5},
        {5, "miles", "mph", 5},
        {5, "miles", "kph", km},
        {5, "miles", "min/km", km},
        {5, "miles", "KPH", km},     // a unit's name in any case, blanks around it
        {5, " Miles ", "kph", km},
        {5, "miles", "furlongs", 5},
        {0, "miles", "kph", 0},
        {3, "", "kph", 3},
        {3, "miles", "", 3},
        {3, "parsecs", "mph", 0},    // a unit with no row
        {1, "miles", "yards", 1 / 0.000568181818181818},
    };
    // The tolerance grows with the result, about 1.8e-9 for the 1760 yards of a mile, but stays at
    // 1e-12 for results below 1, so that an expected 0 still has one.
    for (const auto& c : cases)
        EXPECT_NEAR(ConvertDistance(c.distance, c.unit, c.target), c.expected, 1e-12 * std::max(1.0, c.expected))
            << c.distance << ' ' << c.unit << " -> " << c.target;
}

TEST_F(UnitsTest, ConvertDistanceFailsOnAnEmptyConversion)
{
    addUnit("leagues", "distance", QVariant());
    // A row without a conversion fails on either side, while a unit with no row at all gives 0 as
    // the source and leaves the distance unchanged as the target.
    EXPECT_EQ(FailureNumber([] { ConvertDistance(1, "leagues", "mph"); }), Failure::InvalidUseOfNull);
    EXPECT_EQ(FailureNumber([] { ConvertDistance(1, "miles", "leagues"); }), Failure::InvalidUseOfNull);
}

TEST_F(UnitsTest, CaloriesBurnedSumsTheCurrentUsersDay)
{
    CurrentUserId = "1";
    const QDate day(2026, 1, 15);
    EXPECT_EQ(GetCaloriesBurned(day), 0);   // nothing logged

    logCalories(1, "2026-01-15", 250);
    logCalories(1, "2026-01-15", 300.5);
    logCalories(1, "2026-01-15", QVariant());   // an item without calories
    logCalories(2, "2026-01-15", 1000);         // another user
    logCalories(1, "2026-01-16", 1000);         // another day
    EXPECT_EQ(GetCaloriesBurned(day), 550);     // 550.5 goes to the even neighbour

    // The sum is now 250 + 300.7 = 550.7, which rounds up.
    Exec(UserDb(), "UPDATE calendar SET cals_burned = 300.7 WHERE cals_burned = 300.5");
    EXPECT_EQ(GetCaloriesBurned(day), 551);
    EXPECT_EQ(GetCaloriesBurned(QDate(2026, 1, 14)), 0);

    // Without a current user the result is 0, although the day has rows.
    CurrentUserId.clear();
    EXPECT_EQ(GetCaloriesBurned(day), 0);
}

TEST_F(UnitsTest, CaloriesBurnedKeepTheFractionInACommaLocale)
{
    // The parent only starts the child and checks that it passed; the lines below run in the
    // child, under the German locale.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    CurrentUserId = "1";
    logCalories(1, "2026-01-15", 250);
    logCalories(1, "2026-01-15", 300.7);
    // If the decimal comma cost 300.7 its fraction, the sum would be 550.
    EXPECT_EQ(GetCaloriesBurned(QDate(2026, 1, 15)), 551);
}

} // namespace
