// The progress window's Nutrition page driven as a person drives it: the day
// totals and water, the nutrient list and the graph, Refresh and selection.
#include "SummaryFixture.h"
#include "support/Contrast.h"
#include "core/Settings.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/SpreadGrid.h"
#include "records/NutrientColors.h"
#include "summary/frmMainSummary.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>

using namespace qv;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// The tests write diary and water rows straight into the user's database, open the window on the
// page and compare what its grid, list and chart show. Rows or settings changed while the window
// is open are read at the next click on cmdGo.
class NutritionPageTest : public SummaryTest {
protected:
    // A diary row with its nutrients: calories, protein, fat, carbs, fiber,
    // saturated fat, sugar, sodium, cholesterol, calcium.
    void addEaten(const QString& day, const QVariantList& nutrients, int meal = 1, const QString& name = "Food",
                  const QVariant& amount = 1, const QString& measure = "serving", const QVariant& water = QVariant())
    {
        // Seven values and up to ten nutrients fill the 17 placeholders. A shorter list is padded
        // with null, so {100} stores 100 calories and nine empty nutrients; more than ten would
        // leave more values than placeholders.
        QVariantList values = {user, day, meal, name, amount, measure, water};
        values += nutrients;
        while (values.size() < 17) values << QVariant();
        Exec(UserDb(),
             "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Water\", Calories, "
             "Protein, Fat, Carbs, Fiber, \"Fat-Saturated\", Sugar, Sodium, Cholesterol, Calcium) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             values);
    }
    void addWaterFood(const QString& day, const QString& name, const QVariant& amount, const QString& measure,
                      const QVariant& water, int meal = 2)
    {
        // The empty nutrient list stores all ten as null, so such a row adds to the water and not
        // to the sums beside it.
        addEaten(day, {}, meal, name, amount, measure, water);
    }
    // A unit left out goes in as NULL; such an amount is counted as it is stored.
    void logWater(const QString& day, double water, const QVariant& unit = QVariant())
    {
        Exec(UserDb(), "INSERT INTO daily_water (user_id, \"Date\", Water, WaterUnit) VALUES (?, ?, ?, ?)",
             {user, day, water, unit});
    }
    // The window on the Nutrition page for March 2014.
    frmMainSummary* openNutrition(const QDate& first = QDate(2014, 3, 1), const QDate& last = QDate(2014, 3, 31))
    {
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        w->txtStartDate->setDate(first);
        w->txtEndDate->setDate(last);
        w->showPage(Page::Nutrition);
        return w;
    }
    static QStringList row(frmMainSummary* w, int r)
    {
        QStringList cells;
        // Starts at 1 because column 0 is the hidden one with the ISO date; index 0 of the result
        // is therefore the shown date and index 11 the water. Row 0 gives the headers.
        for (int c = 1; c <= w->SSNutTotals->maxCols(); ++c) cells << w->SSNutTotals->cellText(c, r);
        return cells;
    }
    static QList<bool> ticks(frmMainSummary* w)
    {
        QList<bool> out;
        for (int i = 0; i < w->lstGraph2->count(); ++i) out << (w->lstGraph2->item(i)->checkState() == Qt::Checked);
        return out;
    }
    static QString water(frmMainSummary* w, int r) { return w->SSNutTotals->cellText(12, r); }
};

const QList<bool> DefaultTicks = {true, true, true, true, false, false, false, false, false, false, false};

TEST_F(NutritionPageTest, TheNutritionPageStandsSecondAndFillsOnSelection)
{
    addEaten("2014-03-03", {1000, 50, 30.5, 120, 10, 8, 40, 2000, 150, 500});
    addEaten("2014-03-03", {800, 20, 0.25, 80, 5, 2, 10, 1000, 50, 250});
    logWater("2014-03-03", 16);
    frmMainSummary* w = openNutrition();
    EXPECT_EQ(w->SummaryTab->tabText(1), "Nutrition");
    EXPECT_EQ(w->currentPage(), Page::Nutrition);

    EXPECT_EQ(row(w, 0), QStringList({"Date", "Calories", "Protein", "Fat", "Carbs", "Fiber", "Saturated Fat", "Sugar",
                                      "Sodium", "Cholesterol", "Calcium", "Water"}));
    // The grid has a row for each day with food, then an empty row, then the totals: 1 + 2 = 3.
    ASSERT_EQ(w->SSNutTotals->maxRows(), 3);
    // The two foods add up per nutrient, 1000 + 800 = 1800 calories and 30.5 + 0.25 = 30.75 fat,
    // and the water has its unit behind it, which the totals row leaves out.
    EXPECT_EQ(row(w, 1), QStringList({"03-Mar-14", "1800", "70", "30.75", "200", "15", "10", "50", "3000", "200", "750",
                                      "16 fluid ounce(s)"}));
    EXPECT_EQ(w->SSNutTotals->cellText(0, 1), "2014-03-03");
    EXPECT_TRUE(w->SSNutTotals->isColHidden(0));
    EXPECT_EQ(row(w, 2), QStringList(12, QString()));
    EXPECT_EQ(row(w, 3), QStringList({"Totals", "1800", "70", "30.75", "200", "15", "10", "50", "3000", "200", "750",
                                      "16"}));
    for (int c = 2; c <= 12; ++c) {
        // typeHAlign reads the cell chosen by setPosition, so the position has to be set first.
        w->SSNutTotals->setPosition(c, 1);
        EXPECT_EQ(w->SSNutTotals->typeHAlign(), SpreadGrid::AlignRight) << c;
    }
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(NutritionPageTest, ADaysSumsAreWhatItsValuesAddUpTo)
{
    // 33 portions of 2.3 g of fat: added in binary the day reads
    // 75.8999999999999.
    for (int n = 0; n < 33; ++n) addEaten("2014-03-04", {12.35, 0.1, 2.3});
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 3);
    // 33 x 12.35 = 407.55 and 33 x 0.1 = 3.3: the sums must come out as the decimal values do,
    // without binary remainders.
    EXPECT_EQ(row(w, 1).mid(1, 3), QStringList({"407.55", "3.3", "75.9"}));
    EXPECT_EQ(row(w, 3).mid(1, 3), QStringList({"407.55", "3.3", "75.9"}));
}

TEST_F(NutritionPageTest, WaterCountsTheLoggedWaterInTheChosenUnitAndTheFoodsWater)
{
    struct Case { const char* key; QVariant unit; const char* text; };
    // 2 cups logged, a food "Water" of 2 cups and one "Water, tap" of 1 cup,
    // "coconut water" holding 240 ml.
    addEaten("2014-03-03", {100});
    logWater("2014-03-03", 2, "cup(s)");
    // A food that is water itself goes by amount and measure: 2 + 1 cups are 24 fluid ounces,
    // though its Water column holds 0 or null. The coconut water goes by that column, 240 ml being
    // about 8.12 fluid ounces.
    addWaterFood("2014-03-03", "Water", 2, "cup(s)", 0);
    addWaterFood("2014-03-03", "water, tap", 1, "cup(s)", QVariant());
    addWaterFood("2014-03-03", "coconut water", 1, "cup(s)", 240);
    // A day with only daily_water, and one with only a saved dish: no rows.
    logWater("2014-03-04", 40);
    addEaten("2014-03-05", {500}, 9999);
    // A day with food but no water.
    addEaten("2014-03-06", {200});

    // 16 fl oz logged + 24 of water + 8.12 of coconut water.
    for (const Case& c : {Case{"0", QVariant(), "48.12 fluid ounce(s)"}, Case{"abc", QVariant(), "48.12 fluid ounce(s)"},
                          Case{"1", QVariant(), "6.01 cup(s)"}, Case{"2", QVariant(), "1.42 liter(s)"}}) {
        // The setting has to be there before the window opens, and the window is unloaded after
        // each round so that the next one starts anew. The key "abc" is no number and counts as
        // fluid ounces, like "0".
        WriteSetting(Setting::WaterUnit, QString::fromLatin1(c.key));
        frmMainSummary* w = openNutrition();
        ASSERT_EQ(w->SSNutTotals->maxRows(), 4) << c.key;
        EXPECT_EQ(w->SSNutTotals->cellText(0, 1), "2014-03-03");
        EXPECT_EQ(w->SSNutTotals->cellText(0, 2), "2014-03-06");
        // About 48.115 fluid ounces before rounding: divided by 8 they are 6.01 cups, times
        // 0.02957 they are 1.42 liters.
        EXPECT_EQ(water(w, 1), c.text) << c.key;
        Unload<frmMainSummary>();
        processEvents();
    }

    // Key 7 names no unit: the logged water as stored, the foods' in milliliters.
    WriteSetting(Setting::WaterUnit, QStringLiteral("7"));
    frmMainSummary* w = openNutrition();
    // 2 as logged, 3 cups of 236.588 ml and 240 ml make 951.76. The blank that parts number and
    // unit stays although no unit follows; the totals row has no blank.
    EXPECT_EQ(water(w, 1), "951.76 ");
    EXPECT_EQ(water(w, 2), "0 ");
    EXPECT_EQ(w->SSNutTotals->cellText(12, 4), "951.76");

    // A row without a unit counts as stored.
    WriteSetting(Setting::WaterUnit, QStringLiteral("0"));
    Exec(UserDb(), "UPDATE daily_water SET WaterUnit = NULL, Water = 16 WHERE \"Date\" = '2014-03-03'");
    // Refresh reads both the setting and the table again: the logged 16 now stands for fluid
    // ounces, and 16 + 24 + 8.12 = 48.12.
    w->cmdGo->click();
    EXPECT_EQ(water(w, 1), "48.12 fluid ounce(s)");
    EXPECT_EQ(water(w, 2), "0 fluid ounce(s)");
    EXPECT_EQ(w->SSNutTotals->cellText(12, 4), "48.12");
}

TEST_F(NutritionPageTest, EachFoodCountsItsWaterByOneRuleWhateverItsMeal)
{
    // Shown in milliliters (key 7 names no unit).
    WriteSetting(Setting::WaterUnit, QStringLiteral("7"));
    addEaten("2014-03-03", {100});
    addWaterFood("2014-03-03", "juice", 1, "cup(s)", "12 ml");         // a text: its leading number
    addWaterFood("2014-03-03", "soup", 1, "bowl", -5);                 // no water: not counted
    addWaterFood("2014-03-03", "Coconut Water", 1, "cup(s)", -10);     // named like water: counted
    addEaten("2014-03-03", {50}, 9999, "tea", 1, "cup(s)", 200);       // a saved dish's water counts
    addWaterFood("2014-03-03", "milk", 1, "cup(s)", 150.5, 4);
    addEaten("2014-03-04", {100});
    addWaterFood("2014-03-04", "WATER", 1, "cup(s)", 999);             // water itself: by its measure
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 4);
    // 12 - 10 + 200 + 150.5 = 352.5; the soup's -5 is dropped, while the negative value of the
    // food named like water lowers the sum.
    EXPECT_EQ(water(w, 1), "352.5 ");
    // One cup in milliliters; the stored 999 plays no part.
    EXPECT_EQ(water(w, 2), "236.59 ");
    EXPECT_EQ(row(w, 1)[1], "100") << "the dishes' and drinks' nutrients stay out of the eaten sums";
}

TEST_F(NutritionPageTest, TextValuesReadTheirLeadingNumberAndAnEmptyRangeShowsZeroTotals)
{
    addEaten("2014-03-03", {"120abc", "abc", 0.1});
    addEaten("2014-03-03", {30, 5, 0.2});
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 3);
    // 120 + 30 = 150, a text without a leading number adds 0 to the 5, and 0.1 + 0.2 shows as 0.3.
    EXPECT_EQ(row(w, 1).mid(1, 3), QStringList({"150", "5", "0.3"}));

    // The end moves first, so the start is at no moment later than the end.
    w->txtEndDate->setDate(QDate(2014, 4, 30));
    w->txtStartDate->setDate(QDate(2014, 4, 1));
    w->cmdGo->click();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 2);
    EXPECT_EQ(row(w, 1), QStringList(12, QString()));
    QStringList totals(11, QStringLiteral("0"));
    totals.prepend(QStringLiteral("Totals"));
    EXPECT_EQ(row(w, 2), totals);
}

TEST_F(NutritionPageTest, ANewRangeRewritesEveryRowTheGridKeeps)
{
    addEaten("2014-03-03", {100});
    addEaten("2014-03-04", {200});
    addEaten("2014-03-05", {300});
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 5);

    // Fewer days: the rows kept show the new days, the empty row and the
    // totals; nothing of the longer range stays, the hidden days included.
    w->txtStartDate->setDate(QDate(2014, 3, 4));
    w->cmdGo->click();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 4);
    EXPECT_EQ(w->SSNutTotals->cellText(0, 1), "2014-03-04");
    EXPECT_EQ(row(w, 1).mid(0, 2), QStringList({"04-Mar-14", "200"}));
    EXPECT_EQ(w->SSNutTotals->cellText(0, 2), "2014-03-05");
    // The empty row took the place of a day, so the hidden date has to be cleared with the rest;
    // otherwise the row would still carry 2014-03-05.
    EXPECT_EQ(w->SSNutTotals->cellText(0, 3), "");
    EXPECT_EQ(row(w, 3), QStringList(12, QString()));
    EXPECT_EQ(w->SSNutTotals->cellText(0, 4), "");
    EXPECT_EQ(row(w, 4).mid(0, 2), QStringList({"Totals", "500"}));

    // The longer range again: the empty row and the totals move down.
    w->txtStartDate->setDate(QDate(2014, 3, 1));
    w->cmdGo->click();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 5);
    EXPECT_EQ(row(w, 3).mid(0, 2), QStringList({"05-Mar-14", "300"}));
    EXPECT_EQ(row(w, 4), QStringList(12, QString()));
    EXPECT_EQ(row(w, 5).mid(0, 2), QStringList({"Totals", "600"}));
    for (int c = 2; c <= 12; ++c) {
        // Row 5 went away with the shorter range and is back as the totals, so its cells must be
        // right-aligned anew.
        w->SSNutTotals->setPosition(c, 5);
        EXPECT_EQ(w->SSNutTotals->typeHAlign(), SpreadGrid::AlignRight) << c;
    }
}

TEST_F(NutritionPageTest, TheListTicksCaloriesToCarbsAndColoursEachEntryAsItsSeries)
{
    addEaten("2014-03-03", {1000, 50, 30, 120});
    addEaten("2014-03-04", {2000, 60, 40, 200});
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->lstGraph2->count(), 11);
    for (int k = 0; k < 11; ++k) {
        // The three count differently: entry k belongs to grid column k + 2, behind the hidden and
        // the date column, and to chart series k + 1. Sodium is entry 7, column 9 and series 8.
        EXPECT_EQ(w->lstGraph2->item(k)->text(), w->SSNutTotals->cellText(k + 2, 0));
        // Each entry in its series' colour, which is its nutrient's in every chart.
        EXPECT_TRUE(qv::test::ReadsInTheHueOf(w->lstGraph2->item(k)->foreground().color(),
                                              NutrientColor(w->lstGraph2->item(k)->text()),
                                              w->lstGraph2->palette().color(QPalette::Base)))
            << k;
        EXPECT_EQ(w->Graph4->seriesColor(k + 1), NutrientColor(w->lstGraph2->item(k)->text())) << k;
    }
    EXPECT_EQ(ticks(w), DefaultTicks);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Fat - Carbs");
    // The chart keeps a series for each entry; one not ticked has no values, as series 5, Fiber,
    // shows below.
    EXPECT_EQ(w->Graph4->seriesCount(), 11);
    EXPECT_EQ(w->Graph4->pointCount(1), 2);
    // Series and point count from 1: series 1 is Calories, point 2 the second day.
    EXPECT_EQ(w->Graph4->value(1, 2), 2000);
    EXPECT_EQ(w->Graph4->value(4, 1), 120);
    EXPECT_EQ(w->Graph4->value(5, 1), std::nullopt);
    EXPECT_EQ(w->Graph4->pointLabels(), QStringList({"03-Mar-14", "04-Mar-14"}));
    // The X axis ends two past the last point, 2 + 2 = 4.
    EXPECT_EQ(w->Graph4->axisMax(Chart2D::AxisX), 4);
    EXPECT_EQ(w->Graph4->axisMin(Chart2D::AxisY), 0);
    // The highest ticked value, 2000, and a tenth of it more.
    EXPECT_DOUBLE_EQ(w->Graph4->axisMax(Chart2D::AxisY), 2200);

    // The person ticks Sodium and unticks Fat: the graph follows at once.
    w->lstGraph2->item(7)->setCheckState(Qt::Checked);
    w->lstGraph2->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Carbs - Sodium");
    EXPECT_EQ(w->Graph4->value(3, 1), std::nullopt);

    // Refresh ticks Calories to Carbs again and keeps the drawing; selecting
    // the page redraws it.
    w->cmdGo->click();
    EXPECT_EQ(ticks(w), DefaultTicks);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Carbs - Sodium");
    w->showPage(Page::Summary);
    w->showPage(Page::Nutrition);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Fat - Carbs");

    // Nothing ticked: an empty header and a Y axis ending at 0.
    for (int k = 0; k < 4; ++k) w->lstGraph2->item(k)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->Graph4->title(), "");
    EXPECT_EQ(w->Graph4->axisMax(Chart2D::AxisY), 0);
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(NutritionPageTest, StartingToEditAnEntryRedrawsAndTheNewTextShowsAtTheNextRedraw)
{
    addEaten("2014-03-03", {1000, 50, 30, 120, 0, 0, 0, 2400});
    frmMainSummary* w = openNutrition();
    QListWidget* list = w->lstGraph2;
    list->item(7)->setCheckState(Qt::Checked);
    w->lstGraph2->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(w->Graph4->title(), "Protein - Fat - Carbs - Sodium");
    w->cmdGo->click();   // the ticks start afresh; the drawing stays
    // Ticks and drawing differ from here on, since the ticks are back at their defaults. That is
    // what makes the redraw below visible: the title changes from the old set to the new.
    ASSERT_EQ(w->Graph4->title(), "Protein - Fat - Carbs - Sodium");

    // F2 on an entry opens its editor, which first redraws the graph.
    list->setFocus();
    list->setCurrentRow(1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // sendEvent handles the key before it returns, so the title can be checked on the next line.
    QApplication::sendEvent(list, &f2);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Fat - Carbs");
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Prot=ein+"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    processEvents();   // the delegate commits the text when control returns
    EXPECT_EQ(list->item(1)->text(), "Prot=ein+");
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Fat - Carbs");   // a new text alone redraws nothing

    list->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->Graph4->title(), "Calories - Protein - Fat");
}

TEST_F(NutritionPageTest, LabelsThinOutWithTheNumberOfDays)
{
    struct Case { int days; QList<int> labelled; };
    for (const Case& c : {Case{23, {}}, Case{24, {5, 10, 15, 20}}, Case{98, {10, 20, 30, 40, 50, 60, 70, 80, 90}}}) {
        // Earlier cases leave their days behind, and the count of points must be this case's
        // alone.
        Exec(UserDb(), "DELETE FROM daily_nutrition");
        for (int d = 0; d < c.days; ++d) addEaten(QDate(2014, 1, 1).addDays(d).toString(Qt::ISODate), {100 + d});
        frmMainSummary* w = openNutrition(QDate(2014, 1, 1), QDate(2014, 12, 31));
        const QStringList labels = w->Graph4->pointLabels();
        ASSERT_EQ(labels.size(), c.days);
        EXPECT_EQ(w->Graph4->axisMax(Chart2D::AxisX), c.days + 2);
        for (int p = 1; p <= c.days; ++p) {
            // An empty list stands for a label on each point: 23 days show all, 24 show one in
            // five and 98 one in ten.
            const bool shown = c.labelled.isEmpty() || c.labelled.contains(p);
            EXPECT_EQ(labels[p - 1].isEmpty(), !shown) << c.days << " point " << p;
        }
        Unload<frmMainSummary>();
        processEvents();
    }
}

TEST_F(NutritionPageTest, AGermanSystemShowsTheSameTextsAndGraph)
{
    // The test runs itself again in a child process under the German locale; the parent checks how
    // the child ended and leaves, and the rest runs in the child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    addEaten("2014-03-03", {1234.56, 0.1, 0.2});
    addEaten("2014-03-03", {0.5, 0.2});
    logWater("2014-03-03", 16);
    addWaterFood("2014-03-03", "juice", 1, "cup(s)", 72.63);
    frmMainSummary* w = openNutrition();
    ASSERT_EQ(w->SSNutTotals->maxRows(), 3);
    // Points, not the German comma: 1234.56 + 0.5 = 1235.06 and 0.1 + 0.2 = 0.3.
    EXPECT_EQ(row(w, 1).mid(1, 3), QStringList({"1235.06", "0.3", "0.2"}));
    // 72.63 ml are about 2.46 fluid ounces, added to the 16 logged.
    EXPECT_EQ(water(w, 1), "18.46 fluid ounce(s)");
    EXPECT_EQ(row(w, 3).mid(1, 3), QStringList({"1235.06", "0.3", "0.2"}));
    EXPECT_EQ(w->SSNutTotals->cellText(12, 3), "18.46");
    EXPECT_DOUBLE_EQ(*w->Graph4->value(1, 1), 1235.06);
    EXPECT_DOUBLE_EQ(*w->Graph4->value(2, 1), 0.3);
}

} // namespace
