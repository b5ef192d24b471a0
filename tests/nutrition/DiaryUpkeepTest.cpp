// The diary's upkeep procedures: the day's water, one logged food against the
// goals, and the rebuild of the meals' calendar rows.
#include "NutritionFixture.h"

#include "core/CalendarWriter.h"
#include "core/Settings.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/DiaryUpkeep.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/Chart2D.h"
#include "platform/Failure.h"
#include "platform/SpreadGrid.h"
#include "records/NutrientLayout.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Most tests log and read on this one date; rows dated otherwise serve as other days that a result
// must keep apart.
const QString Day = "2026-03-05";

// Adds helpers to the nutrition fixture for writing diary, water and calendar rows straight into
// the user's database and for reading calendar rows back in a comparable form.
class DiaryUpkeepTest : public NutritionTest {
protected:
    // Fills a column that addDiaryRow is not given here. The column name goes into the SQL text,
    // since only values can be bound, so a caller passes it ready quoted where it wants quotes, as
    // with "\"Water\"".
    void set(qint64 autoId, const QString& column, const QVariant& value)
    {
        Exec(UserDb(), QString("UPDATE daily_nutrition SET %1 = ? WHERE auto_id = ?").arg(column), {value, autoId});
    }
    // Only inserts. A test that needs a different row for the same day must delete the earlier one
    // first.
    void addWaterRow(const QVariant& water, const QString& unit)
    {
        Exec(UserDb(), "INSERT INTO daily_water (user_id, \"Date\", Water, WaterUnit) VALUES (?, ?, ?, ?)",
             {user, Day, water, unit});
    }
    // The day's foods that bring water, 1963.176473 ml in all, and rows that
    // must not count.
    void logWater()
    {
        // Two cups at 236.5882365 ml each. The foods that count add up as 473.176473 + 250 + 240 +
        // 1000 = 1963.176473 ml.
        addDiaryRow(1, "Water", Day, {}, 2, "cup(s)");                      // 473.176473 ml by its measure
        set(addDiaryRow(1, "Water, tap", Day, {}, 250, "grams"), "\"Water\"", 249);   // 250 by its measure
        set(addDiaryRow(2, "Coffee", Day, {}, 1, "cup(s)"), "\"Water\"", 240);        // 240 ml of water
        // Upper case on purpose, and without a Water value: the litre counts only if the name is
        // matched regardless of case and the amount is taken from the measure.
        addDiaryRow(2, "WATER", Day, {}, 1, "liter(s)");                    // 1000
        set(addDiaryRow(2, "Apple", Day, {}, 1, "cup(s)"), "\"Water\"", 0);
        addDiaryRow(1, "Water", "2026-03-04", {}, 5, "cup(s)");             // another day
        addDiaryRow(1, "Water", Day, {}, 5, "cup(s)", QVariant(), AddUser("Eli"));   // another user
    }
    // The defaulted comparison checks each field, so whole lists of rows can be compared in one
    // expectation.
    struct CalendarRow {
        QString date, name, category, start;
        bool hasEnd = false;
        bool operator==(const CalendarRow&) const = default;
    };
    // The query fixes the order by date, then category, then key, so an expected list must be
    // written in that same order. An end time that is NULL or empty both read as hasEnd false.
    QList<CalendarRow> nutritionRows(qint64 owner)
    {
        QList<CalendarRow> rows;
        QSqlQuery q = Exec(UserDb(), "SELECT \"Date\", Name, category, starttime, endtime FROM calendar "
                                     "WHERE user_id = ? AND activity = 'Nutrition' ORDER BY \"Date\", category, \"key\"",
                           {owner});
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         !q.value(4).toString().isEmpty()});
        return rows;
    }
    // Returns the key of the new row, which the tests match against the notifier's signals and the
    // "key" column. Start and end times stay at the defaults of CalendarValues.
    int addCalendar(qint64 owner, const QString& date, const QString& activity, const QString& name,
                    const QString& category)
    {
        CalendarValues v;
        v.date = date;
        v.activity = activity;
        v.name = name;
        v.category = category;
        return AddCalendarRow(owner, v);
    }
};

// The expected foods are the 1963.176473 ml of logWater converted and rounded to two decimals:
// 8.2978 cups give 8.3, 1.9632 liters give 1.96 and 66.383 fluid ounces give 66.38.
TEST_F(DiaryUpkeepTest, TheFoodsWaterIsGivenInTheUnitTheDaysWaterWasLoggedIn)
{
    logWater();
    const QString me = QString::number(user);
    EXPECT_EQ(DayWaterTotals(me, "2026-03-06", "cup(s)").total, 0) << "a day without water";

    // An empty dayRow means that no daily_water row is written, which differs from a row whose
    // unit is an empty string; both must fall back to defaultUnit.
    struct Case {
        std::optional<std::pair<double, QString>> dayRow;
        QString defaultUnit;
        double day, foods;
    };
    const Case cases[] = {
        {std::nullopt, "cup(s)", 0, 8.3},                  // no row: the default unit
        {std::pair{3.0, QString("liter(s)")}, "cup(s)", 3, 1.96},   // the row's unit, not the default
        {std::pair{4.0, QString("")}, "fluid ounce(s)", 4, 66.38},  // a row without a unit: the default
    };
    for (const Case& c : cases) {
        // Clears what the case before left, so that each case sees its own row or none.
        Exec(UserDb(), "DELETE FROM daily_water");
        if (c.dayRow) addWaterRow(c.dayRow->first, c.dayRow->second);
        const WaterTotals w = DayWaterTotals(me, Day, c.defaultUnit);
        EXPECT_DOUBLE_EQ(w.day, c.day) << c.defaultUnit.toStdString();
        EXPECT_DOUBLE_EQ(w.foods, c.foods) << c.defaultUnit.toStdString();
        // The total is the day's water plus the foods' already rounded figure, for example 3 +
        // 1.96 liters, both in the unit that was chosen.
        EXPECT_DOUBLE_EQ(w.total, c.day + c.foods) << c.defaultUnit.toStdString();
    }
}

// Covers the window's route to the same totals: the unit comes from the settings when the day has
// no row, and a failure ends in a message instead of an exception reaching the caller.
TEST_F(DiaryUpkeepTest, TheWindowsTotalWaterUsesTheDayPanelsUnitAndReportsAFailure)
{
    logWater();
    frmMainNutrition* w = open();
    Settings::setWaterUnit(2);   // liters
    WaterTotals water = w->TotalWater();
    EXPECT_DOUBLE_EQ(water.day, 0);
    EXPECT_DOUBLE_EQ(water.foods, 1.96);

    // A unit of no size cannot take the foods' water: the failure is shown,
    // never an endless total.
    Exec(ProgramDb(), "INSERT INTO units (name, type, conversion) VALUES ('drop(s)', 'volume', 0)");
    addWaterRow(7, "drop(s)");
    // The answer is queued before the call, because the message is raised and answered while
    // TotalWater runs.
    responder().answerNext(vbOK);
    water = w->TotalWater();
    // Must be an ASSERT: the lines below read the last message, and back() on an empty list is
    // undefined.
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().lastMessage(), "Error in Total Water: The water unit \"drop(s)\" has no size.");
    EXPECT_EQ(responder().messages().back().title, "Message");
    // The mask 0xF0 keeps the icon bits of the style and drops the button bits below them.
    EXPECT_EQ(responder().messages().back().style & 0xF0, vbInformation);
    // The 7 logged for the day is not passed on either; after a failure the total is 0.
    EXPECT_EQ(water.total, 0);
}

// Two rows of food 41 in breakfast and one in lunch make the choice visible: a sum over breakfast
// would show 1409.00, the second row 999.00 and the lunch row 777.00, while 410.00 proves the
// first breakfast row.
TEST_F(DiaryUpkeepTest, OneLoggedFoodFillsTheIntakeColumnAndTheMealsSplit)
{
    frmMainNutrition* w = open();
    const qint64 breakfast = w->NutritionTab->tabData(0).toLongLong();
    const qint64 lunch = w->NutritionTab->tabData(1).toLongLong();
    const qint64 first = addDiaryRow(breakfast, "Porridge", Day, {{1, 410}, {2, 30}, {3, 10}, {4, 50}, {24, 0.5}});
    const qint64 second = addDiaryRow(breakfast, "Porridge", Day, {{1, 999}, {2, 99}});
    const qint64 elsewhere = addDiaryRow(lunch, "Porridge", Day, {{1, 777}});
    for (qint64 id : {first, second, elsewhere}) set(id, "food_id", 41);
    // The rows were added after the window opened, so the day is loaded again before the grid is
    // checked.
    w->RefreshDay();
    ASSERT_EQ(w->SSGoals->cellText(0, 24), "VitaminB6");
    ASSERT_NE(w->SSGoals->cellText(2, 1), "") << "the meal's intake stands in the column before";

    w->NutrientFoodTotal(41);
    // The first row of the food in the selected meal; names match without
    // their blanks, Energy is the diary's Calories; an empty value reads 0.
    EXPECT_EQ(w->SSGoals->cellText(2, 1), "410.00");
    EXPECT_EQ(w->SSGoals->cellText(2, 2), "30.00");
    EXPECT_EQ(w->SSGoals->cellText(2, 5), ".00");
    EXPECT_EQ(w->SSGoals->cellText(2, 24), ".50");
    // The split is by energy, with 4 kcal per gram of protein and carbs and 9 per gram of fat: 30
    // g, 10 g and 50 g give 120, 90 and 200 of 410, which round to 29, 22 and 49 percent.
    EXPECT_EQ(w->Chart2->value(1, 1), 29);
    EXPECT_EQ(w->Chart2->value(2, 1), 22);
    EXPECT_EQ(w->Chart2->value(3, 1), 49);
    EXPECT_EQ(w->Chart2->seriesLabel(1), "29% Protein");
    EXPECT_EQ(w->Chart2->seriesLabel(3), "49% Carbs");

    // A food the meal does not hold empties the column and the split.
    w->NutrientFoodTotal(42);
    for (int r = 1; r <= w->SSGoals->maxRows(); ++r) EXPECT_EQ(w->SSGoals->cellText(2, r), "") << r;
    // With nothing to divide, the shares must come out as 0 and the labels still be written.
    EXPECT_EQ(w->Chart2->value(1, 1), 0);
    EXPECT_EQ(w->Chart2->seriesLabel(2), "0% Fat");
}

// The goal column reads in one form whether the day holds food or not:
// "272", never "272.00" on an empty day.
TEST_F(DiaryUpkeepTest, TheGoalColumnReadsAlikeOnADayWithAndWithoutFood)
{
    const QString energy = NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Energy);
    const QString protein = NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Protein);
    // Column names cannot be bound as values, so they are looked up and placed in the text; the
    // goals are 1410 for energy and 100 for protein.
    Exec(UserDb(), QStringLiteral("INSERT INTO nutrient_goals (user_id, %1, %2) VALUES (?, 1410, 100)").arg(energy, protein),
         {user});
    CurrentDate = Day;
    frmMainNutrition* w = open();
    const qint64 breakfast = w->NutritionTab->tabData(0).toLongLong();
    addDiaryRow(breakfast, "Porridge", Day, {{1, 410}, {2, 30}});
    // Reads column 3 through the grid's active cell, so each call moves that cell; rows 1 and 2
    // are energy and protein.
    const auto goals = [&] {
        QStringList shown;
        for (const int row : {1, 2}) {
            w->SSGoals->setPosition(3, row);
            shown << w->SSGoals->text();
        }
        return shown;
    };
    // Runs on the first and the last tab, each time with the empty day first and then the day with
    // food.
    for (const int tab : {0, w->NutritionTab->count() - 1}) {
        w->NutritionTab->setCurrentIndex(tab);
        CurrentDate = "2026-03-04";   // no food
        w->RefreshDay();
        const QStringList empty = goals();
        CurrentDate = Day;
        w->RefreshDay();
        const QStringList withFood = goals();
        EXPECT_EQ(empty, withFood) << tab;
        // Equality alone would also pass if both days read "1410.00", so the decimal point is
        // ruled out separately.
        for (const QString& text : empty) EXPECT_FALSE(text.contains('.')) << qPrintable(text);
    }
    // Guards against both lists being blank, which the two checks in the loop would accept.
    EXPECT_EQ(goals().value(0), "1410");
}

// Four foods of known meals fall on three pairs of date and meal, so three rows are expected; the
// two old Nutrition rows go, even the one with no food behind it.
TEST_F(DiaryUpkeepTest, TheRebuildGivesOneRowPerLoggedMealAndKeepsEveryFood)
{
    const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    addDiaryRow(breakfast, "Toast", "2026-03-01");
    addDiaryRow(breakfast, "Jam", "2026-03-01");   // one row for the meal's day
    addDiaryRow(lunch, "Soup", "2026-03-01");
    addDiaryRow(breakfast, "Toast", "2026-03-02");
    addDiaryRow(SavedMealId, "Toast", SavedMealDate, {}, 1, "cup", QVariant(), 0, "Brunch");   // a saved meal
    addDiaryRow(lunch + 100, "Cake", "2026-03-02");   // a meal the user no longer has
    const int oldRow = addCalendar(user, "2026-03-01", Activity::Nutrition, "Breakfast", QString::number(breakfast));
    const int stray = addCalendar(user, "2026-03-03", Activity::Nutrition, "Supper", "");
    // Shares the date and a meal's name with a row to be built, and differs by its activity, which
    // is what must spare it.
    const int workout = addCalendar(user, "2026-03-01", Activity::Strength, "Lunch", "");
    const qint64 eli = AddUser("Eli");
    const qint64 elisMeal = addMeal("Breakfast", "08:00 AM", eli);
    addDiaryRow(elisMeal, "Egg", "2026-03-01", {}, 1, "cup", QVariant(), eli);
    addCalendar(eli, "2026-03-01", Activity::Nutrition, "Breakfast", QString::number(elisMeal));
    const QList<CalendarRow> elisRows = nutritionRows(eli);
    const int foods = diaryRows();

    QList<int> removed, added;
    // Connected after the set-up rows are written, so the lists hold only what the rebuild
    // announces.
    const auto c1 = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowRemoved,
                                     [&](int k) { removed << k; });
    const auto c2 = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded,
                                     [&](int k) { added << k; });
    const CalendarRebuild out = RebuildNutritionCalendar(QString::number(user));
    // The lambdas hold references to local lists, while the notifier outlives the test; a
    // connection left in place would write to dead objects later.
    QObject::disconnect(c1);
    QObject::disconnect(c2);

    EXPECT_EQ(out.removed, 2);
    EXPECT_EQ(out.added, 3);
    EXPECT_EQ(removed, (QList<int>{oldRow, stray}));
    EXPECT_EQ(added.size(), 3);
    const QString b = QString::number(breakfast), l = QString::number(lunch);
    EXPECT_EQ(nutritionRows(user), (QList<CalendarRow>{{"2026-03-01", "Breakfast", b, "07:00 AM", false},
                                                       {"2026-03-01", "Lunch", l, "12:00 PM", false},
                                                       {"2026-03-02", "Breakfast", b, "07:00 AM", false}}));
    EXPECT_EQ(diaryRows(), foods) << "the foods behind the rows stay";
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE \"key\" = ?", {workout}), 1);
    EXPECT_EQ(nutritionRows(eli), elisRows);
}

// Checks that the rebuild is all or nothing: when an insert fails, the old rows are still there
// and no listener has been told of a removal.
TEST_F(DiaryUpkeepTest, AFailedRebuildLeavesEveryRowAndAnnouncesNothing)
{
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    addDiaryRow(lunch, "Soup", Day);
    addCalendar(user, Day, Activity::Nutrition, "Lunch", QString::number(lunch));
    addCalendar(user, "2026-03-04", Activity::Nutrition, "Lunch", QString::number(lunch));
    const QList<CalendarRow> before = nutritionRows(user);
    // The trigger aborts each insert into calendar, so anything the rebuild deleted beforehand has
    // to be restored.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON calendar BEGIN SELECT RAISE(ABORT, 'refused'); END");

    int announced = 0;
    const auto c = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowRemoved,
                                    [&](int) { ++announced; });
    // The free function throws; the window's method of the same name, called next, turns the
    // failure into a message.
    EXPECT_THROW(RebuildNutritionCalendar(QString::number(user)), Failure);
    frmMainNutrition* w = open();
    responder().answerNext(vbOK);
    w->RebuildNutritionCalendar();
    QObject::disconnect(c);
    EXPECT_TRUE(responder().lastMessage().startsWith("The meals' calendar rows could not be rebuilt"));
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(nutritionRows(user), before);
    EXPECT_EQ(diaryRows(), 1);

    // With the trigger gone the same window succeeds. Two old rows become one, because only Day
    // has a logged food and the row of 2026-03-04 has none.
    Exec(UserDb(), "DROP TRIGGER refuse");
    w->RebuildNutritionCalendar();
    EXPECT_EQ(nutritionRows(user), (QList<CalendarRow>{{Day, "Lunch", QString::number(lunch), "12:00 PM", false}}));
}

} // namespace
} // namespace qv::test
