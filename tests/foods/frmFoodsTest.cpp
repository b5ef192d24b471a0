// The food editor: browsing, showing a food, the grid's recalculations, and
// the buttons New, Save, Delete, Copy, Print and calculate.
#include "FoodsFixture.h"

#include "records/NutrientMath.h"
#include "foods/FoodPage.h"
#include "foods/FoodRows.h"
#include "foods/frmFoods.h"
#include "foods/frmMoveFood.h"
#include "support/ChartColors.h"
#include "support/ChartTexts.h"
#include "support/TableRows.h"
#include "support/TypedNumbers.h"
#include "support/TypedText.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

using namespace qv;
using qv::test::FoodsTest;
using qv::test::TypeCell;

namespace {

// Drives the editor through its own widgets and checks the outcome in the form, in the message
// boxes caught by responder(), and in the foods table. Answers to message boxes are queued before
// the click that raises them. Grid rows and columns count from 1, with columns for name, value,
// percent and daily value in that order.
class frmFoodsTest : public FoodsTest {
protected:
    // Without a name the editor opens on an empty form. With one, it shows that food straight away
    // but leaves the list without a selection, which matters to Copy.
    frmFoods* open(const QString& name = QString())
    {
        DialogText = name;
        frmFoods* f = DefaultInstance<frmFoods>();
        f->ensureLoaded();
        return f;
    }
    // Grid row of a nutrient by its name.
    static int row(const QString& nutrient)
    {
        // The result doubles as the nutrient's grid row because the grid lists nutrients in this
        // order. An unknown name gives 0, which is no nutrient row.
        const QList<NutrientInfo> list = NutrientList();
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name == nutrient) return i + 1;
        return 0;
    }
    static QString cell(frmFoods* f, int col, int r) { return f->SSGoals->cellText(col, r); }
    static void selectGroup(frmFoods* f, const QString& name)
    {
        // A combo box reports only a change of index. Going through -1 makes choosing the group
        // already shown count as a change, so its list is filled again.
        f->cboGroup->setCurrentIndex(-1);
        f->cboGroup->setCurrentIndex(f->cboGroup->findText(name));
    }
    // The buttons Save, Delete, Copy and Print.
    static QList<bool> buttons(frmFoods* f)
    {
        return {f->cmdSave->isEnabled(), f->cmdDelete->isEnabled(), f->cmdCopy->isEnabled(), f->cmdPrint->isEnabled()};
    }
    // A form a save accepts, in the given category.
    static void fill(frmFoods* f, const QString& category, const QString& name)
    {
        // findText gives -1 for a name that is not listed, which would leave the form without a
        // category and make the save fail.
        f->cboCategory->setCurrentIndex(f->cboCategory->findText(category));
        f->txtFood->setText(name);
        f->txtAmount->setText("1");
        f->cboMeasure->setCurrentIndex(f->cboMeasure->findText("grams"));
    }
    qint64 granola(const QVariant& group)
    {
        // Against the daily value of 400, the 100 of Vitamin D make 25%. Iron is stored as an
        // explicit 0, unlike the nutrients left out here, so both kinds of zero can be checked.
        return addFood(group, "Granola", 50, "grams",
                       {{NutrientPosition::Protein, 10}, {NutrientPosition::Fat, 5}, {NutrientPosition::Carbs, 20},
                        {row("Vitamin D"), 100}, {row("Iron"), 0}});
    }
};

TEST_F(frmFoodsTest, OpensOnTheFirstCategoryWithAnEmptyForm)
{
    addFood(1, "Apple");
    addFood(1, "Pear");
    frmFoods* f = open();
    EXPECT_EQ(f->windowTitle(), "Add / Edit Foods");
    // The leading blank belongs to the stored name, so lookups by text have to include it.
    EXPECT_EQ(texts(f->cboGroup), (QStringList{" My Favorites", "Ingredients", "Supplements"}));
    EXPECT_EQ(texts(f->cboCategory), texts(f->cboGroup));
    EXPECT_EQ(f->cboGroup->currentText(), " My Favorites");
    EXPECT_EQ(texts(f->list1), (QStringList{"Apple", "Pear"}));
    EXPECT_TRUE(f->list1->selectedItems().isEmpty());
    EXPECT_EQ(f->txtFood->text(), "");
    EXPECT_EQ(f->txtAmount->text(), "0");
    // The browsed group is preset but the category of the new food is not; a save asks for it.
    EXPECT_EQ(f->cboCategory->currentIndex(), -1);
    EXPECT_EQ(buttons(f), (QList<bool>{false, false, false, false}));
    // With no food shown the labels carry no number at all, which differs from a split of 0%.
    EXPECT_EQ(f->chartLabels(), (QStringList{"% Protein", "% Fat", "% Carbs"}));
    ASSERT_EQ(f->SSGoals->maxRows(), 84);
    EXPECT_EQ(cell(f, 1, 1), "Energy (kcal)");
    EXPECT_EQ(cell(f, 4, row("Vitamin D")), "400");
    EXPECT_EQ(cell(f, 4, row("Sugar")), "0");
}

TEST_F(frmFoodsTest, AHandedOverNameShowsTheLibraryFoodOfThatName)
{
    // A namesake under Recipes, stored first and with other figures. Finding it instead of the
    // library food would show in the id, the amount and the chart.
    addFood(addCategory("Breakfasts", "Recipes"), "Granola", 1, "bowl", {{NutrientPosition::Protein, 99}});
    const qint64 id = granola(groupId("Ingredients"));
    Exec(ProgramDb(), "UPDATE foods SET points = 3, grams = 50 WHERE food_id = ?", {id});
    // The lower-case name still finds "Granola", so the lookup ignores case.
    frmFoods* f = open("granola");
    EXPECT_EQ(f->shownFoodId(), id);
    EXPECT_EQ(f->txtFood->text(), "Granola");
    EXPECT_EQ(f->cboCategory->currentText(), "Ingredients");
    EXPECT_EQ(f->txtAmount->text(), "50");
    EXPECT_EQ(f->cboMeasure->currentText(), "grams");
    EXPECT_TRUE(f->cboMeasure->isEnabled());
    EXPECT_EQ(f->txtWeight->text(), "50");
    EXPECT_EQ(f->txtPoints->text(), "3");
    // Showing a food is no edit, so Save stays off while Delete, Copy and Print come on.
    EXPECT_EQ(buttons(f), (QList<bool>{false, true, true, true}));
    EXPECT_TRUE(f->list1->selectedItems().isEmpty());
    // 10, 5 and 20 grams give 40, 45 and 80 kcal of 165, which round to 24, 27 and 48.
    EXPECT_EQ(f->chartLabels(), (QStringList{"24% Protein", "27% Fat", "48% Carbs"}));
    EXPECT_EQ(f->chartShares().protein, 24);

    const int d = row("Vitamin D");
    EXPECT_EQ(cell(f, 2, d), "100");
    EXPECT_EQ(cell(f, 3, d), "25.00");
    for (int r : {row("Iron"), row("Energy")}) {   // 0 and the default 0 show blank
        EXPECT_EQ(cell(f, 2, r), "") << r;
        EXPECT_EQ(cell(f, 3, r), "") << r;
    }

    // A name no food has leaves the form as it was.
    f->LoadFood("Muesli");
    EXPECT_EQ(f->txtFood->text(), "Granola");
    // Loading by name leaves the handed-over text alone, whether the name is found or not.
    EXPECT_EQ(DialogText, "granola");
}

// New Food after a food shown: the pie of a food with nothing in it draws no
// slice (never the last food's as one disc), its labels staying.
TEST_F(frmFoodsTest, NewFoodsPieDrawsNoSliceAndKeepsItsLabels)
{
    granola(groupId("Ingredients"));
    frmFoods* f = open("Granola");
    // The pixel counts below need a chart that has been laid out and painted, so the window is
    // shown and its events are run first.
    f->Show();
    processEvents();
    // Counts the pixels in each of the three series' colors inside the plot, in the order protein,
    // fat, carbs.
    const auto drawn = [&] {
        QList<int> pixels;
        for (int s = 1; s <= 3; ++s) pixels << test::SeriesPixelsInPlot(*f->Chart2, s);
        return pixels;
    };
    // Proves that the count does see slices; without it, the zeros after New would also pass on a
    // chart that was never painted.
    for (const int pixels : drawn()) EXPECT_GT(pixels, 20) << "each share of the food is drawn";
    f->cmdNew->click();
    EXPECT_EQ(f->chartLabels(), (QStringList{"% Protein", "% Fat", "% Carbs"}));
    EXPECT_EQ(drawn(), (QList<int>{0, 0, 0}));
    // chartLabels gives what the form has set, while this collects the texts the chart really
    // shows, so a label lost in drawing is caught too.
    QStringList shown;
    for (const test::ChartText& t : test::ShownChartTexts(*f->Chart2)) shown << t.text;
    for (const char* label : {"% Protein", "% Fat", "% Carbs"})
        EXPECT_TRUE(shown.contains(QLatin1String(label))) << label << " in " << shown.join(u'|').toStdString();
}

TEST_F(frmFoodsTest, AMeasureThatIsNoUnitLocksTheMeasureBoxUntilTheNextFood)
{
    addFood(1, "Almonds", 1, "handful");
    // Capitals and a trailing blank do not make a measure foreign: "GRAMS " is matched to the
    // listed "grams".
    addFood(1, "Walnuts", 30, "GRAMS ");
    frmFoods* f = open();
    choose(f->list1, "Almonds");
    EXPECT_EQ(f->cboMeasure->currentText(), "handful");
    EXPECT_FALSE(f->cboMeasure->isEnabled());
    // A choice in the list also puts the food's name into DialogText, unlike a call of LoadFood.
    EXPECT_EQ(DialogText, "Almonds");
    choose(f->list1, "Walnuts");
    EXPECT_TRUE(f->cboMeasure->isEnabled());
    EXPECT_EQ(f->cboMeasure->currentText(), "grams");
}

TEST_F(frmFoodsTest, PercentTypedIntoTheGridSetsTheValue)
{
    granola(1);
    frmFoods* f = open("Granola");
    const int d = row("Vitamin D");
    // 50% of the daily value 400 is 200. The edit also turns Save on.
    TypeCell(f->SSGoals, 3, d, "50");
    EXPECT_EQ(cell(f, 2, d), "200");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // An emptied percent sets the value to a written 0, not to a blank cell.
    TypeCell(f->SSGoals, 3, d, "");
    EXPECT_EQ(cell(f, 2, d), "0");
    // Without a daily value there is nothing to take a percentage of, so the value becomes 0
    // whatever was typed.
    TypeCell(f->SSGoals, 3, row("Sugar"), "30");   // no daily value
    EXPECT_EQ(cell(f, 2, row("Sugar")), "0");

    // The value follows the percent as it is typed, before the cell is left.
    f->cmdRefresh->click();
    f->SSGoals->setActiveCell(3, d);
    f->SSGoals->setEditMode(true);
    // The view's model counts from 0 where the grid counts from 1, so row d, column 3 is index (d
    // - 1, 2).
    QWidget* editor = f->SSGoals->view()->indexWidget(f->SSGoals->view()->model()->index(d - 1, 2));
    ASSERT_NE(editor, nullptr);
    typeKeys(editor, "7");   // replaces the selected text
    // Each key recalculates at once: 7% of 400 is 28, and with the next key 75% is 300.
    EXPECT_EQ(cell(f, 2, d), "28");
    typeKeys(editor, "5");
    EXPECT_EQ(cell(f, 2, d), "300");
    EXPECT_TRUE(f->SSGoals->editMode());
    // Leaving the cell must not apply the percent a second time or round the value.
    f->SSGoals->setEditMode(false);
    EXPECT_EQ(cell(f, 2, d), "300");

    // A typed value leaves the percent until the daily values are calculated.
    TypeCell(f->SSGoals, 2, d, "40");
    // The 75.00 is left from the earlier typing; only the recalculation turns 40 of 400 into
    // 10.00.
    EXPECT_EQ(cell(f, 3, d), "75.00");
    f->cmdRefresh->click();
    EXPECT_EQ(cell(f, 3, d), "10.00");
}

TEST_F(frmFoodsTest, SaveRefusesAnIncompleteFormAndWritesNothing)
{
    frmFoods* f = open();
    const int before = foods();
    struct Case {
        const char* category;
        const char* name;
        const char* amount;
        const char* measure;
        const char* message;
    };
    // Where a row has several faults, the message shows which check comes first: with both
    // category and name missing, the category is asked for.
    const Case cases[] = {
        {"Ingredients", "Rice", "0", "grams", "Please enter an amount."},   // the fresh form's amount
        {"", "", "1", "grams", "Please select a Category for the food."},
        {"Ingredients", "   ", "1", "grams", "Please enter a Food Name."},
        {"Ingredients", "Rice", "abc", "grams", "Please enter an amount."},
        {"Ingredients", "Rice", "-1", "grams", "Please enter an amount."},
        {"Ingredients", "Rice", "", "grams", "Please enter an amount."},
        {"Ingredients", "Rice", "1,5 g", "grams", "Please enter an amount."},
        {"Ingredients", "Rice", "2", "  ", "Please select a measure."},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty form, so nothing typed for the case before can satisfy a
        // check.
        f->cmdNew->click();
        // The empty category matches no item, so findText gives -1 and the box is left without a
        // choice.
        f->cboCategory->setCurrentIndex(f->cboCategory->findText(c.category));
        f->txtFood->setText(c.name);
        f->txtAmount->setText(c.amount);
        // Typed as text rather than picked, because the blank measure is not in the list.
        f->cboMeasure->setEditText(c.measure);
        // Plays no part in the refusal; it is there to show that a refused save clears nothing.
        f->txtWeight->setText("12");
        responder().clearMessages();
        // A click on a disabled button does nothing, so Save is forced on to make sure that the
        // checks themselves are reached.
        f->cmdSave->setEnabled(true);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().messageTexts(), QStringList{c.message}) << c.name << "/" << c.amount;
        EXPECT_EQ(responder().messages().value(0).title, "Message");
        EXPECT_EQ(f->txtFood->text(), c.name);
        EXPECT_EQ(f->txtWeight->text(), "12");
        EXPECT_EQ(foods(), before);
    }
}

// A weight or a nutrient below 0 is refused with a message naming its box;
// nothing is stored and the form keeps what was typed.
TEST_F(frmFoodsTest, SaveRefusesAWeightOrNutrientBelowZero)
{
    frmFoods* f = open();
    const int fat = row("Fat");
    // The message names a nutrient by its grid label, so the expected text is taken from the grid.
    const QString fatBox = cell(f, NutrientGridColumn::Name, fat);
    // The third row has both boxes wrong and expects only the weight's message: the weight is
    // checked before the nutrients, and the first refusal ends the save.
    const struct {
        const char* weight;
        const char* fat;
        QString message;
    } cases[] = {
        {"-50", "5", "Weight (g) cannot be below 0."},
        {"50", "-5", fatBox + " cannot be below 0."},
        {"-50", "-5", "Weight (g) cannot be below 0."},   // the first box refused
        {"-0.5abc", "", "Please enter a number for Weight (g)."},   // read whole
    };
    for (const auto& c : cases) {
        f->cmdNew->click();
        fill(f, "Ingredients", "Test Bar");
        f->txtWeight->setText(c.weight);
        f->SSGoals->setCellText(NutrientGridColumn::Value, fat, c.fat);
        responder().clearMessages();
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().messageTexts(), QStringList{c.message}) << c.weight << " / " << c.fat;
        EXPECT_EQ(foods("Name = 'Test Bar'"), 0);
        EXPECT_EQ(f->txtWeight->text(), c.weight);
        // Save stays on after a refusal, so the user can correct the box and try again.
        EXPECT_TRUE(f->cmdSave->isEnabled());
    }
    // 0, and a minus zero, are no weight below 0.
    f->txtWeight->setText("-0");
    // The refused save has left name, category, amount and measure in place, so only the two boxes
    // at fault are corrected here.
    f->SSGoals->setCellText(NutrientGridColumn::Value, fat, "0");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Food Saved.");
    EXPECT_EQ(food(Scalar(ProgramDb(), "SELECT food_id FROM foods WHERE Name = 'Test Bar'").toLongLong(), "grams")
                  .toDouble(),
              0);
}

// On a comma-decimal desktop the food editor reads every number typed with a
// comma whole; a nutrient cell given a paste that is not wholly a number, or
// a number no food holds, is refused by its name and nothing is stored.
TEST_F(frmFoodsTest, NumbersTypedWithACommaAreReadWholeAndOthersRefusedByName)
{
    // The locale has to be set for a whole process. The parent run starts this same test again
    // under the German locale and takes over its result; the rest runs only in that child.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    using namespace NutrientGridColumn;
    frmFoods* f = open();
    fill(f, "Ingredients", "Test Bar");
    f->txtAmount->setText("0,5");
    f->txtWeight->setText("62,5");
    TypeCell(f->SSGoals, Value, NutrientPosition::Energy, "165,5");
    TypeCell(f->SSGoals, Value, NutrientPosition::Protein, "5,5");
    const int carbs = NutrientPosition::Carbs;
    const QString carbsBox = cell(f, Name, carbs);
    // Partly numeric text is refused whole, not cut to its leading digits: "12kg" is not 12. "1e3"
    // is refused as well, so exponents do not count as numbers. The upper limit has a message of
    // its own.
    const struct {
        QString text;
        QString message;
    } refused[] = {
        {QString(200000, QLatin1Char('7')), "Please enter a number for " + carbsBox + "."},
        {"line 0 5", "Please enter a number for " + carbsBox + "."},
        {"12kg", "Please enter a number for " + carbsBox + "."},
        {"2000000", carbsBox + " cannot be above 1000000."},
        {"1e3", "Please enter a number for " + carbsBox + "."},
    };
    // The comma figures in the other boxes are entered once, before the loop. They must outlast
    // every refusal, since the save after it stores them.
    for (const auto& c : refused) {
        test::EnterCell(f->SSGoals, Value, carbs, c.text, true);
        responder().clearMessages();
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().messageTexts(), QStringList{c.message}) << c.text.left(20).toStdString();
        EXPECT_EQ(foods("Name = 'Test Bar'"), 0);
    }
    // A line break at the end, as a paste may bring, does not spoil the number: this is read as
    // 12.
    test::EnterCell(f->SSGoals, Value, carbs, "12\n", true);
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Food Saved.");
    const qint64 id = LibraryFoodId("Test Bar").value_or(0);
    // 0 stands for not found. Stopping here keeps the checks below from reading a food that does
    // not exist.
    ASSERT_GT(id, 0);
    EXPECT_EQ(food(id, "amount").toDouble(), 0.5);
    EXPECT_EQ(food(id, "grams").toDouble(), 62.5);
    EXPECT_EQ(nutrient(id, NutrientPosition::Energy).toDouble(), 165.5);
    EXPECT_EQ(nutrient(id, NutrientPosition::Protein).toDouble(), 5.5);
    EXPECT_EQ(nutrient(id, carbs).toDouble(), 12);
}

TEST_F(frmFoodsTest, ANameWithAQuoteSavesLoadsAndDeletes)
{
    // A row of the same name but without a group, so it is not a library food. Neither the saves
    // nor the delete below may touch it.
    const qint64 line = addFood(QVariant(), "Baker's Bread", 2, "slices", {{1, 300}}, 4);
    frmFoods* f = open();
    fill(f, "Ingredients", " Baker's Bread ");
    f->txtAmount->setText("1.5");
    f->txtWeight->setText("12");
    // Blank points, and the blank nutrient below, are accepted and stored as 0, unlike a blank
    // amount, which is refused.
    f->txtPoints->setText("");
    TypeCell(f->SSGoals, 2, 1, "12");
    TypeCell(f->SSGoals, 2, 2, "");
    // The leading blank is skipped, so 7.25 is stored.
    TypeCell(f->SSGoals, 2, 3, " 7.25");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Food Saved.");
    EXPECT_EQ(buttons(f), (QList<bool>{false, true, true, true}));

    // Found under the name without its outer blanks, so the save has trimmed it.
    const qint64 id = LibraryFoodId("Baker's Bread").value_or(0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(food(id, "Name").toString(), "Baker's Bread");
    EXPECT_EQ(food(id, "group_id").toLongLong(), groupId("Ingredients"));
    EXPECT_EQ(food(id, "amount").toDouble(), 1.5);
    EXPECT_EQ(food(id, "grams").toDouble(), 12);
    EXPECT_EQ(food(id, "points").toDouble(), 0);
    EXPECT_EQ(nutrient(id, 1).toDouble(), 12);
    EXPECT_EQ(nutrient(id, 2).toDouble(), 0);
    EXPECT_EQ(nutrient(id, 3).toDouble(), 7.25);

    // Saved again without the blanks: the same food, not a second one.
    f->txtPoints->setText("4");
    // The first save stored the trimmed name, so this text must lead to the same row, with points
    // going from 0 to 4.
    f->txtFood->setText("Baker's Bread");
    responder().clearMessages();
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Food Saved."});
    EXPECT_EQ(foods("Name = ?", {"Baker's Bread"}), 2);   // the food and the recipe line
    EXPECT_EQ(food(id, "points").toDouble(), 4);

    // The new food shows once its category is listed again.
    selectGroup(f, "Ingredients");
    choose(f->list1, "Baker's Bread");
    EXPECT_EQ(f->txtWeight->text(), "12");
    // No leaves the row in place; only the Yes further down deletes it.
    responder().answerNext(vbNo);
    f->cmdDelete->click();
    EXPECT_EQ(foods("food_id = ?", {id}), 1);
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    EXPECT_EQ(responder().messages().back().prompt, "Delete this food?");
    EXPECT_EQ(responder().messages().back().title, "Action");
    EXPECT_EQ(foods("food_id = ?", {id}), 0);
    // The delete goes by id: the row of the same name without a group is still there.
    EXPECT_EQ(foods("food_id = ?", {line}), 1);
    EXPECT_EQ(f->list1->count(), 0);
    EXPECT_EQ(f->txtFood->text(), "");
}

// A name is kept on one line: a tab or a line break in it becomes a blank.
TEST_F(frmFoodsTest, ANameKeepsNoTabOrLineBreak)
{
    frmFoods* f = open();
    // The first two texts both become "Apple 4", so the second save updates the first food. In the
    // third, the carriage return and the line feed each become a blank and the last blank is
    // trimmed, giving "Apple  4" with two blanks. Three saves therefore leave two foods.
    for (const QString typed : {"Apple\t4", "Apple\n4", "Apple\r\n4 "}) {
        fill(f, "Ingredients", typed);
        responder().answerNext(vbOK);
        f->cmdSave->click();
    }
    EXPECT_EQ(foods("Name LIKE 'Apple%'"), 2);
    EXPECT_EQ(foods("Name = 'Apple 4'"), 1);
    EXPECT_EQ(foods("Name = 'Apple  4'"), 1);
}

// A food of three-decimal figures opened and saved with nothing changed keeps
// every one on every desktop, its amount, weight and nutrient values alike.
TEST_F(frmFoodsTest, AFoodSavedUnchangedKeepsEveryFigure)
{
    if (!test::InLocaleChild()) {
        // Starts the test once for each locale; a failure names the locale it came from.
        for (const char* locale : test::TypedNumberLocales) EXPECT_TRUE(test::RunTestInLocale(locale)) << locale;
        return;
    }
    const qint64 id = addFood(1, "Trail Mix", 0.333, "cup(s)", {{NutrientPosition::Protein, 0.125}, {NutrientPosition::Fat, 2.375}});
    // Figures with three decimals would change if the form showed or stored them with two. SQL
    // takes the decimal point in any locale.
    Exec(ProgramDb(), "UPDATE foods SET grams = 113.398, points = 1.125 WHERE food_id = ?", {id});
    // A full copy of the rows, so that columns the form does not show are compared as well.
    const auto before = test::AllRows(ProgramDb());
    frmFoods* f = open("Trail Mix");
    const QString decimal = QLocale::system().decimalPoint();
    EXPECT_EQ(f->txtWeight->text(), "113" + decimal + "398");
    EXPECT_EQ(cell(f, NutrientGridColumn::Value, NutrientPosition::Protein), "0" + decimal + "125");
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "opening a food changes nothing";
    // The text ends up the same, yet typing counts as an edit. The save then reads every box back
    // as it was displayed.
    test::TypeInto(f->txtFood, "Trail Mix");   // the name typed again, as it was: Save comes on
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Food Saved."});
    EXPECT_EQ(test::AllRows(ProgramDb()).value("foods"), before.value("foods"));
}

TEST_F(frmFoodsTest, AnAmountShownForEditingSavesBackInAnyLocale)
{
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    const qint64 id = addFood(1, "Yoghurt", 1.5, "cup(s)");
    frmFoods* f = open("Yoghurt");
    EXPECT_EQ(f->txtAmount->text(), "1,5");
    // Only the points and the category are changed. The amount goes back through its displayed
    // text "1,5", which must come out as 1.5.
    f->txtPoints->setText("2");
    f->cboCategory->setCurrentIndex(f->cboCategory->findText("Ingredients"));
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Food Saved."});
    EXPECT_EQ(food(id, "amount").toDouble(), 1.5);
    // Another category moves the food itself: the id stays the same and only its group changes.
    EXPECT_EQ(food(id, "group_id").toLongLong(), groupId("Ingredients"));
}

// Calculate Daily Values reads each value as it was typed on the desktop:
// "7,5" g of protein is 15 % of 50 g, "1.550" kcal 78 % of 2000; a text that
// is no number gets no percentage.
TEST_F(frmFoodsTest, DailyValuesFollowTheValuesAsTyped)
{
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    frmFoods* f = open();
    // In German the dot groups thousands, so "1.550" is 1550, and 1550 of 2000 is 77.5%, rounded
    // to 78.00.
    const struct {
        const char* nutrient;
        const char* typed;
        const char* percent;
    } cases[] = {{"Protein", "7,5", "15.00"}, {"Energy", "1.550", "78.00"}, {"Fiber", "2,5 g", ""}};
    for (const auto& c : cases) {
        // An unknown nutrient name would give row 0 and the typing would miss its cell, so the
        // test stops here instead.
        ASSERT_GT(row(c.nutrient), 0) << c.nutrient;
        TypeCell(f->SSGoals, NutrientGridColumn::Value, row(c.nutrient), c.typed);
    }
    f->cmdRefresh->click();
    for (const auto& c : cases)
        EXPECT_EQ(cell(f, NutrientGridColumn::Percent, row(c.nutrient)), c.percent) << c.nutrient;
}

TEST_F(frmFoodsTest, OfTwoNamesakesTheChosenOneIsShownCopiedAndDeleted)
{
    const qint64 first = addFood(1, "Oats", 100, "grams", {{1, 380}});
    const qint64 second = addFood(1, "Oats", 40, "ounce(s)", {{1, 150}, {84, 2}});
    frmFoods* f = open();
    ASSERT_EQ(texts(f->list1), (QStringList{"Oats", "Oats"}));
    // Both entries read the same, so the food is chosen by its position; a choice by text could
    // not tell them apart.
    chooseRow(f->list1, 1);
    EXPECT_EQ(f->shownFoodId(), second);
    EXPECT_EQ(f->txtAmount->text(), "40");
    EXPECT_EQ(cell(f, 2, 1), "150");

    // The click on Copy does not return until the dialog is closed, so what happens inside the
    // dialog has to be registered beforehand.
    responder().onModal("frmMoveFood", [](QDialog* d) {
        auto* m = static_cast<frmMoveFood*>(d);
        // The dialog learns the name from this global, and the name alone fits both foods. The
        // amount of 40 checked below shows that the chosen one was copied.
        EXPECT_EQ(FoodToMove, "Oats");
        m->Combo1->setCurrentIndex(m->Combo1->findText("Supplements"));
        // With this box checked the original stays in its category, as the group checks after the
        // copy confirm.
        m->chkCopy->setChecked(true);
        m->Command1->click();
    });
    responder().answerNext(vbOK);
    f->cmdCopy->click();
    EXPECT_EQ(responder().lastMessage(), "The food has been copied.");
    // The copy gets a number after its name, so it does not become a third food called "Oats".
    const qint64 copy = LibraryFoodId("Oats2").value_or(0);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(food(copy, "group_id").toLongLong(), 145);
    EXPECT_EQ(food(copy, "amount").toDouble(), 40);
    // Nutrient 84 is the last row of the grid, so copying one nutrient too few would show here.
    EXPECT_EQ(nutrient(copy, 84).toDouble(), 2);
    EXPECT_EQ(food(first, "group_id").toLongLong(), 1);
    EXPECT_EQ(food(second, "group_id").toLongLong(), 1);
    // The form is cleared and the category listed again.
    EXPECT_EQ(f->txtFood->text(), "");
    // Still two, because the copy went to Supplements while the list shows the first category.
    EXPECT_EQ(f->list1->count(), 2);

    chooseRow(f->list1, 1);
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    // Deleting by name would take both foods; only the chosen id may go.
    EXPECT_EQ(foods("food_id = ?", {second}), 0);
    EXPECT_EQ(foods("food_id = ?", {first}), 1);
    EXPECT_EQ(texts(f->list1), QStringList{"Oats"});
}

TEST_F(frmFoodsTest, CopyWantsASavedFoodFromTheList)
{
    addFood(1, "Apple");
    frmFoods* f = open("Apple");   // shown, but not chosen in the list
    // Two answers, one for each of the two refused copies.
    responder().answerNext(vbOK, 2);
    f->cmdCopy->click();
    choose(f->list1, "Apple");
    // The food is now chosen in the list, but the form no longer matches what is stored, so Copy
    // refuses again.
    f->txtPoints->setText("1");    // an unsaved edit
    f->cmdCopy->click();
    EXPECT_EQ(responder().messageTexts(), (QStringList(2, "Please select a saved food before copying it.")));
    // The refusal comes before the move dialog opens, so no dialog may have been shown.
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
}

TEST_F(frmFoodsTest, AFoodGoneMeanwhileIsReportedAndTheListRefilled)
{
    const qint64 apple = addFood(1, "Apple");
    addFood(1, "Pear");
    frmFoods* f = open();
    // Deleted behind the form's back: the list still offers Apple until someone chooses it.
    Exec(ProgramDb(), "DELETE FROM foods WHERE food_id = ?", {apple});
    responder().answerNext(vbOK);
    choose(f->list1, "Apple");
    EXPECT_EQ(responder().messageTexts(), QStringList{"This food is no longer in the food library."});
    EXPECT_EQ(texts(f->list1), QStringList{"Pear"});
    EXPECT_EQ(f->txtFood->text(), "");

    choose(f->list1, "Pear");
    Exec(ProgramDb(), "DELETE FROM foods");
    responder().clearMessages();
    // The answers are used in this order: Yes to the question, then OK to the report that the food
    // is gone.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Delete this food?", "This food is no longer in the food library."}));
    EXPECT_EQ(f->list1->count(), 0);
}

TEST_F(frmFoodsTest, CalculatePointsAndTheNameLimit)
{
    frmFoods* f = open();
    // Points are worked out from the values as they stand in the grid; no save and no
    // recalculation of percentages is needed first.
    TypeCell(f->SSGoals, 2, NutrientPosition::Energy, "99");
    TypeCell(f->SSGoals, 2, NutrientPosition::Fat, "23");
    TypeCell(f->SSGoals, 2, NutrientPosition::Fiber, "6");
    f->cmdCalcPoints->click();
    EXPECT_EQ(f->txtPoints->text(), "3");
    TypeCell(f->SSGoals, 2, NutrientPosition::Energy, "10");
    TypeCell(f->SSGoals, 2, NutrientPosition::Fat, "");
    TypeCell(f->SSGoals, 2, NutrientPosition::Fiber, "4");
    f->cmdCalcPoints->click();
    // A blank fat cell does not stop the calculation, and the result may fall below 0.
    EXPECT_EQ(f->txtPoints->text(), "-1");

    // The text goes in as key presses, as a user would enter it, and everything past 254
    // characters is dropped.
    typeKeys(f->txtFood, QString(300, 'a'));
    EXPECT_EQ(f->txtFood->text().size(), 254);
}

// The editor with the HTML viewer replaced.
class PrintingFoods : public frmFoods {
public:
    // Names of the pages asked for, in order, one entry for each print.
    QStringList pages;

protected:
    void showFoodPage(const QString& page) override { pages << page; }
};

TEST_F(frmFoodsTest, PrintWritesTheFoodPageAsTheFormShowsIt)
{
    PrintingFoods f;
    // A name left in the global would make the editor load that food instead of opening empty.
    DialogText.clear();
    f.ensureLoaded();
    fill(&f, "Ingredients", "1/2 <b>&</b>");
    TypeCell(f.SSGoals, 2, row("Vitamin D"), "100");
    // Typing a value leaves the percent cell alone, so it is calculated here for the page to show
    // 25.00.
    f.CalcDV();
    // The food was never saved, so Print is switched on by hand; a click on a disabled button
    // would print nothing.
    f.cmdPrint->setEnabled(true);
    f.cmdPrint->click();
    // The slashes, angle brackets and ampersand are dropped from the file name, while the page
    // itself keeps them as escaped text.
    ASSERT_EQ(f.pages, QStringList{"12 bb.htm"});
    EXPECT_EQ(ReportPage, "12 bb.htm");
    QFile file(path("12 bb.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // Closed so that the second print can write the file and the same QFile can open it again.
    file.close();
    EXPECT_TRUE(page.contains("class='workoutName'>1/2 &lt;b&gt;&amp;&lt;/b&gt;</td>\r\n"));
    EXPECT_TRUE(page.contains("Amount:</span>1 grams</td>"));
    EXPECT_TRUE(page.contains("<td class='info'>Vitamin D (IU)</td>\r\n      <td class='info'>100</td>\r\n"
                              "      <td class='info'>25.00</td>\r\n      <td class='info'>400</td>"));
    // A nutrient without a value prints an empty cell, as in the grid, and not a 0.
    EXPECT_TRUE(page.contains("<td class='info'>Energy (kcal)</td>\r\n      <td class='info'></td>\r\n"));
    EXPECT_EQ(page.count("<td class='headerRow'>"), 4);

    // A second print replaces the page.
    f.txtPoints->setText("7");
    f.cmdPrint->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("Points:</span>7</td>"));
}

// Needs no fixture, database or form: the page is built from the passed data alone.
TEST(FoodPage, MatchesTheReviewedPage)
{
    FoodPageData d;
    d.name = "1/2 <b>&</b>";
    d.amount = "1";
    d.measure = "cup(s)";
    d.weight = "";
    d.points = "2";
    d.headings = {"Nutrient", "Value", "% of DV", "% Daily Value"};
    d.rows = {{"Energy (kcal)", "120", "6.00", "2000"}, {"Sugar (g)", "", "", "0"}};
    EXPECT_EQ(FoodPageName(d.name), "12 bb.htm");
    // When no usable character is left in the name, the page falls back to a fixed file name.
    EXPECT_EQ(FoodPageName("///"), "food.htm");
    QFile golden(test::TestDataDir() + "/foods/food_page.htm");
    // Opened without text mode, so line ends reach the comparison untranslated and the page has to
    // match byte for byte.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(FoodPage(d, "file:///home/q/reports/nutrition.jpg"), golden.readAll());
}

} // namespace
