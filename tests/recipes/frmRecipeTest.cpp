// The recipe book window: the lists, the empty state, a stored recipe shown,
// the nutrient totals and the ingredient page.
#include "RecipeFixture.h"

#include "core/RecipeHooks.h"
#include "platform/RichTextBox.h"
#include "recipes/RecipeBook.h"
#include "records/NutrientGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace qv;
using qv::test::RecipeTest;

namespace {

// The recipe categories of a new program database, by name. Tests count on the positions: the
// filter list puts "All" first, so its index 2 is Seeded[1], Desserts.
const QStringList Seeded = {"Breakfast", "Desserts", "Drinks", "Main Dishes", "Side Dishes", "Snacks", "Soups and Salads"};

class frmRecipeTest : public RecipeTest {};

TEST_F(frmRecipeTest, OpensEmptyWithEveryRecipeByName)
{
    // Added out of order and in mixed case: a plain byte comparison would list "Pie" before "apple
    // crumble", since capitals sort first.
    addRecipe("Pie");
    addRecipe("apple crumble", "Breakfast");
    frmRecipe* f = open();
    EXPECT_EQ(f->windowTitle(), "Recipes");
    EXPECT_EQ(texts(f->cboCategory), QStringList{"All"} + Seeded);
    EXPECT_EQ(f->cboCategory->currentText(), "All");
    // The recipe's own category box has no "All", so the same category sits one place lower here
    // than in the filter.
    EXPECT_EQ(texts(f->cboRecipeCategory), Seeded);
    EXPECT_EQ(texts(f->cboRecipe), (QStringList{"apple crumble", "Pie"}));
    EXPECT_TRUE(f->cboRecipe->selectedItems().isEmpty());
    EXPECT_EQ(f->txtName->text(), "Enter Recipe");
    EXPECT_EQ(f->txtYield->text(), "1");
    EXPECT_EQ(f->SSMeals->maxRows(), 0);
    EXPECT_EQ(f->TabControl1->currentIndex(), 0);
    EXPECT_EQ(f->TabControl1->tabText(0), "Instructions");
    EXPECT_EQ(f->TabControl1->tabText(1), "Quorvane Ingredients ");
    EXPECT_FALSE(f->shownKey());

    // One grid row per nutrient above id 2; the ingredient grid two columns more
    // than the nutrients table has rows.
    const QList<NutrientInfo> nutrients = NutrientList();
    EXPECT_EQ(f->SSGoals->maxRows(), int(nutrients.size()));
    EXPECT_EQ(f->SSMeals->maxCols(), Scalar(ProgramDb(), "SELECT COUNT(*) FROM nutrients").toInt() + 2);
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::DV, 0), "Daily Value");
    // Row 0 and column 0 of the count hold headings, so nutrient n is entry n - 1 of the list, row
    // n of the totals grid and column Points + n of the ingredient grid.
    for (int n = 1; n <= nutrients.size(); ++n) {
        EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Name, n),
                  nutrients[n - 1].name + " (" + nutrients[n - 1].measure + ")");
        EXPECT_EQ(f->SSMeals->cellText(IngredientColumn::Points + n, 0), nutrients[n - 1].name);
        EXPECT_TRUE(f->SSGoals->cellText(NutrientGridColumn::Value, n).isEmpty());
    }
    EXPECT_EQ(f->SSMeals->rowHeightTwips(0), 500);
    // This 400 is the base of the percentages checked further down: 150 of vitamin D is 37.5
    // percent of it.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::DV, position("Vitamin D")), "400");
    // Totals and lines are not typed into.
    f->SSGoals->setPosition(NutrientGridColumn::Value, 1);
    // The lock is read for the active cell, hence the setPosition before it.
    EXPECT_TRUE(f->SSGoals->lock());

    // Work not built here stays off; the rest as the window opens.
    for (QPushButton* b : {f->cmdSaveRecipe, f->cmdDeleteRecipe, f->cmdPreviewRecipe, f->cmdSendtoWeb,
                           f->cmdChangeAmount, f->cmdDeleteFood, f->cmdDeletePicture}) {
        // Both are asked: isEnabled is the state of the widget, wantsEnabled what the window's
        // rules say.
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_FALSE(f->wantsEnabled(b)) << b->text().toStdString();
    }
    for (QPushButton* b : {f->cmdClear, f->cmdViewFood, f->cmdNutrients}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {f->cmdPhoto, f->cmdpaste}) EXPECT_TRUE(f->wantsEnabled(b));
}

TEST_F(frmRecipeTest, WithoutRecipeCategoriesEveryRecipeIsStillListed)
{
    // With no categories left, the filter keeps "All" and the recipe's own box is empty, which for
    // a combo box means index -1.
    Exec(ProgramDb(), "DELETE FROM food_groups WHERE \"type\" = 'Recipes'");
    addRecipe("Pie");
    frmRecipe* f = open();
    EXPECT_EQ(texts(f->cboCategory), QStringList{"All"});
    EXPECT_EQ(f->cboRecipeCategory->count(), 0);
    EXPECT_EQ(f->cboRecipeCategory->currentIndex(), -1);
    EXPECT_EQ(texts(f->cboRecipe), QStringList{"Pie"});
}

TEST_F(frmRecipeTest, TheFilterListsACategorysRecipesByItsName)
{
    // An apostrophe would end a quoted string in SQL, and the % of the next name is a wildcard in
    // LIKE; both names must be matched as plain text.
    addCategory("O'Brien's");
    addCategory("100% Rye");
    addRecipe("Stew", "O'Brien's");
    addRecipe("Loaf", "100% Rye");
    addRecipe("Toast", "Breakfast");
    // No such category exists, so this recipe can be reached through "All" and through no other
    // entry.
    addRecipe("Lost", "A deleted category");
    frmRecipe* f = open();
    // Changing the index refills the recipe list at once, so the texts can be read without running
    // events.
    auto listedUnder = [f](const QString& category) {
        f->cboCategory->setCurrentIndex(f->cboCategory->findText(category));
        return texts(f->cboRecipe);
    };
    EXPECT_EQ(listedUnder("O'Brien's"), QStringList{"Stew"});
    EXPECT_EQ(listedUnder("100% Rye"), QStringList{"Loaf"});
    EXPECT_EQ(listedUnder("Breakfast"), QStringList{"Toast"});
    EXPECT_EQ(listedUnder("All"), (QStringList{"Loaf", "Lost", "Stew", "Toast"}));
}

TEST_F(frmRecipeTest, ClearSelectsTheFilteredCategoryAndTheNameForTyping)
{
    addRecipe("Pie");
    frmRecipe* f = open();
    f->show();
    // Qt reports a focus widget just for the active window, so the window is shown and activated
    // before the focus check.
    f->activateWindow();
    processEvents();
    f->cboCategory->setCurrentIndex(2);   // the second category
    // The filter alone leaves the recipe's category where it was, at Breakfast; Clear is what
    // copies it over.
    EXPECT_EQ(f->cboRecipeCategory->currentIndex(), 0);
    EXPECT_FALSE(f->wantsEnabled(f->cmdSaveRecipe));
    f->cmdClear->click();
    processEvents();
    EXPECT_EQ(f->cboRecipeCategory->currentText(), Seeded[1]);
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);
    EXPECT_EQ(f->txtName->selectedText(), "Enter Recipe");
    // Clear fills the boxes from code, and that must not count as an edit to be saved.
    EXPECT_FALSE(f->wantsEnabled(f->cmdSaveRecipe));
}

TEST_F(frmRecipeTest, AnAmpersandTypedInTheListIsNoKey)
{
    // A list jumps to the item that starts with the typed character, so an & let through would
    // move from Apple Pie to this one.
    addRecipe("&Co Pie");
    addRecipe("Apple Pie");
    frmRecipe* f = open();
    choose(f, "Apple Pie");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Ampersand, Qt::ShiftModifier, "&");
    QApplication::sendEvent(f->cboRecipe, &press);
    EXPECT_EQ(f->cboRecipe->currentItem()->text(), "Apple Pie");
    QKeyEvent c(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(f->cboRecipe, &c);   // other keys act as usual
    EXPECT_EQ(f->cboRecipe->currentItem()->text(), "Apple Pie");
}

TEST_F(frmRecipeTest, OpensOnAKeyAndNeverOnDialogText)
{
    const qint64 pie = addRecipe("Pie");
    // A valid key is left in DialogText on purpose: a window that read it would show Pie instead
    // of opening empty.
    DialogText = QString::number(pie);
    frmRecipe* f = open();
    EXPECT_EQ(f->txtName->text(), "Enter Recipe");
    EXPECT_FALSE(f->shownKey());
    // The old window has to go before open() is called again, so that the next one loads afresh
    // with its own key.
    Unload<frmRecipe>();

    DialogText = "Aspirin";   // what the wellness list leaves
    f = open(pie);
    EXPECT_EQ(f->txtName->text(), "Pie");
    EXPECT_EQ(f->cboRecipe->currentItem()->text(), "Pie");
    EXPECT_EQ(f->shownKey(), pie);
    EXPECT_TRUE(f->wantsEnabled(f->cmdDeleteRecipe));
    Unload<frmRecipe>();

    // The menu's opener builds the window anew and shows it modal.
    RegisterRecipeBook();
    ASSERT_TRUE(HasRecipeBook());
    responder().onModal("frmRecipe", [](QDialog* d) {
        auto* book = qobject_cast<frmRecipe*>(d);
        // The cast gives null for a window of another class, and the ASSERT stops the handler
        // before it is used.
        ASSERT_TRUE(book);
        EXPECT_EQ(book->txtName->text(), "Enter Recipe");
    });
    EXPECT_TRUE(OpenRecipeBook());
}

TEST_F(frmRecipeTest, AChosenRecipeShowsItsBoxesTotalsAndLines)
{
    const int vitaminD = position("Vitamin D");
    // The category is stored in lower case and must still select "Desserts" in the box.
    const qint64 pie = addRecipe("Pie", "desserts", 8, {{1, 1200.25}, {vitaminD, 150}});
    Exec(ProgramDb(), "UPDATE recipe_titles SET prep = 15, Instructions = ? WHERE recipe_id = ?",
         {"{\\rtf1\\ansi {\\b Mix} well\\par}", pie});
    addLine(pie, "Flour", 2, "cup(s)", {{1, 900}}, 3);
    addLine(pie, "Apples", 1.5, "pound(s)", {{1, 300.25}, {vitaminD, 150}});
    // A category that does not exist and a Null number of servings, for the checks at the end of
    // this test.
    addRecipe("Plain", "Gone", QVariant());
    frmRecipe* f = open();
    choose(f, "Pie");
    EXPECT_EQ(f->shownKey(), pie);
    EXPECT_EQ(f->txtName->text(), "Pie");
    EXPECT_EQ(f->txtYield->text(), "8");
    EXPECT_EQ(f->cboRecipeCategory->currentText(), "Desserts");
    EXPECT_EQ(f->txtPrep->text(), "15");
    EXPECT_EQ(f->txtCook->text(), "0");
    // The stored RTF is shown formatted; text() gives the words without the marks.
    EXPECT_EQ(f->txtInstruction->text(), "Mix well");
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "1200.25");
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, vitaminD), "150");
    // 150 of 400 is 37.5, rounded to the whole number 38 first and then shown with two places, so
    // not 37.50.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Percent, vitaminD), "38.00");   // two places shown
    // A nutrient with no stored figure stays empty, which is different from a total of 0.
    EXPECT_TRUE(f->SSGoals->cellText(NutrientGridColumn::Value, 2).isEmpty());
    ASSERT_EQ(f->SSMeals->maxRows(), 2);
    // The helper returns food, amount and points by default; amount and measure share one cell.
    EXPECT_EQ(row(f->SSMeals, 1), (QStringList{"Flour", "2 cup(s)", "3"}));
    EXPECT_EQ(row(f->SSMeals, 2), (QStringList{"Apples", "1.5 pound(s)", "0"}));
    EXPECT_EQ(f->SSMeals->cellText(IngredientColumn::Points + 1, 2), "300.25");
    // Showing is no edit.
    EXPECT_FALSE(f->wantsEnabled(f->cmdSaveRecipe));
    for (QPushButton* b : {f->cmdDeleteRecipe, f->cmdPreviewRecipe, f->cmdSendtoWeb}) EXPECT_TRUE(f->wantsEnabled(b));

    // The category is found by its name in any letter case of any script.
    addCategory("Pâtisserie");
    // A plus a combining accent is two characters where the category has one, so the names match
    // only after normalising as well as folding case.
    addRecipe("Tart", "PA\u0302TISSERIE");   // a decomposed Â
    // Reopened because the category was added after the lists of this window were filled. f points
    // to a closed window until the next line.
    Unload<frmRecipe>();
    f = open();
    choose(f, "Tart");
    EXPECT_EQ(f->cboRecipeCategory->currentText(), "Pâtisserie");

    // Of a deleted category none is selected; a Null serves stays 1.
    choose(f, "Plain");
    // The box is cleared instead of keeping Pâtisserie from the recipe shown before.
    EXPECT_EQ(f->cboRecipeCategory->currentIndex(), -1);
    EXPECT_EQ(f->txtYield->text(), "1");
    EXPECT_EQ(f->SSMeals->maxRows(), 0);
}

// Lines straight into the grid, as the add-food dialog writes them.
void appendLine(SpreadGrid* grid, const QString& name, const QString& amount, const std::map<int, QString>& values)
{
    // The grid is lengthened first, as the new row must exist before its cells are written.
    const int r = grid->maxRows() + 1;
    grid->setMaxRows(r);
    grid->setCellText(IngredientColumn::FoodId, r, "7");
    grid->setCellText(IngredientColumn::Food, r, name);
    grid->setCellText(IngredientColumn::Amount, r, amount);
    // k is a nutrient's position in the list counted from 1, so {1, "120"} goes to column Points +
    // 1.
    for (const auto& [k, v] : values) grid->setCellText(IngredientColumn::Points + k, r, v);
}

TEST_F(frmRecipeTest, TheTotalsSumTheLines)
{
    const int vitaminD = position("Vitamin D");
    const int zeroRda = position("Caffeine");
    // A precondition: with a daily value of 0 no percentage can be formed, and the last case below
    // expects that cell to be empty. Should the data change, the test stops here.
    ASSERT_EQ(Scalar(ProgramDb(), "SELECT RDA FROM nutrients WHERE Nutrient = 'Caffeine'").toDouble(), 0);
    frmRecipe* f = open();
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::DV, zeroRda), "0");

    // No lines: every value 0, every percent empty.
    f->cmdNutrients->click();
    for (int n = 1; n <= f->SSGoals->maxRows(); ++n) {
        EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, n), "0") << n;
        EXPECT_TRUE(f->SSGoals->cellText(NutrientGridColumn::Percent, n).isEmpty()) << n;
    }
    // Working out the totals counts as a change, even with no lines.
    EXPECT_TRUE(f->wantsEnabled(f->cmdSaveRecipe));

    // Percentages are whole numbers with halves going to the even one. For vitamin D, 100 + 50 is
    // 37.5 percent of 400 and gives 38; 50 is 12.5 and gives 12, where rounding up would give 13;
    // 25 is 6.25 and gives 6.
    const struct {
        int nutrient;
        QStringList cells;
        QString value, percent;
    } cases[] = {
        {1, {"120", "80.5"}, "200.5", "10.00"},
        {vitaminD, {"100", "50"}, "150", "38.00"},   // 37.5 to the even 38
        {vitaminD, {"50", ""}, "50", "12.00"},      // 12.5 to the even 12
        {vitaminD, {"25 iu", "abc"}, "25", "6.00"},  // a cell read by its leading number, else 0
        {zeroRda, {"95", "5"}, "100", ""},
    };
    for (const auto& c : cases) {
        // Drops the lines of the case before, or their figures would be added to this one.
        f->SSMeals->setMaxRows(0);
        for (const QString& cell : c.cells) appendLine(f->SSMeals, "Line", "1 cup", {{c.nutrient, cell}});
        f->cmdNutrients->click();
        EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, c.nutrient), c.value) << c.cells.join(",").toStdString();
        EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Percent, c.nutrient), c.percent)
            << c.cells.join(",").toStdString();
    }
    // The window holds the sum whole; the grid shows two decimals.
    f->SSMeals->setMaxRows(0);
    appendLine(f->SSMeals, "Line", "1 cup", {{1, "0.004"}});
    appendLine(f->SSMeals, "Line", "1 cup", {{1, "0.002"}});
    f->cmdNutrients->click();
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "0.01");
    // 0.004 + 0.002 is 0.006, shown as 0.01. totals() counts from 0, and the -1 makes a missing
    // total fail the check.
    EXPECT_DOUBLE_EQ(f->totals()[0].value_or(-1), 0.006);
    // Lines sum as their figures add up: 0.305 shows 0.3 (half to the even
    // place), where a binary sum, 0.30500000000000005, would show 0.31.
    f->SSMeals->setMaxRows(0);
    for (const char* cell : {"0.1", "0.2", "0.005"}) appendLine(f->SSMeals, "Line", "1 cup", {{1, cell}});
    f->cmdNutrients->click();
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "0.3");
    // The half is the sum's decimal one, whatever side of it the nearest
    // double lies: 1.015 shows 1.02 and 75.885 75.88.
    const std::pair<QStringList, QString> halves[] = {{{"1", "0.015"}, "1.02"}, {{"75", "0.885"}, "75.88"}};
    // Halves go to the even hundredth: 1 + 0.015 is 1.015 and moves up to 1.02, while 75 + 0.885
    // is 75.885 and stays at 75.88.
    for (const auto& [cells, shown] : halves) {
        f->SSMeals->setMaxRows(0);
        for (const QString& cell : cells) appendLine(f->SSMeals, "Line", "1 cup", {{1, cell}});
        f->cmdNutrients->click();
        EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), shown);
    }
}

TEST_F(frmRecipeTest, TheIngredientPageAddsRescalesAndRemovesLines)
{
    // The stored total of 999 differs on purpose from the sum of the lines, 100 + 40 + 0 = 140, so
    // the checks can tell which of the two is shown.
    const qint64 pie = addRecipe("Pie", "Desserts", 4, {{1, 999}});
    addLine(pie, "Flour", 2, "cup(s)", {{1, 100}});
    addLine(pie, "Milk", 2, "fl oz", {{1, 40}}, 1);
    addLine(pie, "Salt", 1, "pinch", {{1, 0}});
    frmRecipe* f = open();
    choose(f, "Pie");

    // The add-food dialog closed with nothing added: Save on, lines and totals kept.
    bool recipeModeInDialog = false;
    // Stands in for the dialog. RecipeMode is copied inside it, because it is on just while the
    // dialog is open and off again when the click returns.
    SetAddFoodOpener([&](SpreadGrid*) { recipeModeInDialog = RecipeMode; });
    f->cmdViewFood->click();
    EXPECT_TRUE(recipeModeInDialog);
    EXPECT_FALSE(RecipeMode);
    EXPECT_EQ(f->SSMeals->maxRows(), 3);
    // Still the stored figure: with no line added, the totals are not worked out again.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "999");
    EXPECT_TRUE(f->wantsEnabled(f->cmdSaveRecipe));

    // Two foods added: two lines, and the totals follow at once.
    SetAddFoodOpener([](SpreadGrid* grid) {
        appendLine(grid, "Butter", "1 tablespoon(s)", {{1, "100"}});
        appendLine(grid, "Sugar", "0.5 cup(s)", {{1, "387.5"}});
        // Left behind as a dialog might, to show that the window empties DialogText afterwards.
        DialogText = "42";
    });
    f->cmdViewFood->click();
    ASSERT_EQ(f->SSMeals->maxRows(), 5);
    // 100 + 40 + 0 for the first lines, then 100 and 387.5 for the new ones, makes 627.5; the 999
    // is gone.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "627.5");
    EXPECT_TRUE(DialogText.isEmpty());

    // The change-amount dialog gets the line; the totals follow its rescale.
    clickLine(f, 2);
    EXPECT_TRUE(f->cmdChangeAmount->isEnabled());
    EXPECT_TRUE(f->cmdDeleteFood->isEnabled());
    ChangeAmountTarget seen;
    QString handed;
    SetChangeAmountOpener([&](const ChangeAmountTarget& target) {
        seen = target;
        // Copied while the dialog is open, since DialogText is empty again once the click returns.
        handed = DialogText;
        // Written to the active row, the one clicked above; the window has to read the new figures
        // back from the grid.
        target.ingredients->setCellText(IngredientColumn::Amount, target.ingredients->activeRow(), "4 fl oz");
        target.ingredients->setCellText(IngredientColumn::Points + 1, target.ingredients->activeRow(), "80");
    });
    f->cmdChangeAmount->click();
    // The cell "2 fl oz" is split at its first blank, so the measure keeps its own blank; tabs
    // separate the three parts.
    EXPECT_EQ(handed, "Milk\t2\tfl oz");
    EXPECT_EQ((QStringList{seen.name, seen.amount, seen.measure}), (QStringList{"Milk", "2", "fl oz"}));
    // Milk goes from 40 to 80, so 627.5 becomes 667.5.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "667.5");
    EXPECT_TRUE(DialogText.isEmpty());
    EXPECT_FALSE(RecipeMode);

    // Line 2 of the first three removed: the others move up.
    f->cmdDeleteFood->click();
    EXPECT_EQ(f->SSMeals->maxRows(), 4);
    EXPECT_EQ(row(f->SSMeals, 1, IngredientColumn::Food, 1), QStringList{"Flour"});
    EXPECT_EQ(row(f->SSMeals, 2, IngredientColumn::Food, 1), QStringList{"Salt"});
    // After a removal, Delete is off until a line is clicked again, so a second press cannot take
    // the next line; Change Amount stays on.
    EXPECT_FALSE(f->cmdDeleteFood->isEnabled());
    EXPECT_TRUE(f->cmdChangeAmount->isEnabled());
    // 667.5 less the 80 of the removed Milk.
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "587.5");
    EXPECT_TRUE(f->wantsEnabled(f->cmdSaveRecipe));

    // A click on the heading row turns both off; nothing stored changed.
    clickLine(f, 0);
    EXPECT_FALSE(f->cmdChangeAmount->isEnabled());
    // The lines and the total in the database are as they were added: the page changes the grids
    // and leaves the tables alone.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE recipe_id = ?", {pie}).toInt(), 3);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Calories FROM recipe_titles WHERE recipe_id = ?", {pie}).toDouble(), 999);
}

TEST_F(frmRecipeTest, ThePointsColumnShowsForAPointsUser)
{
    for (int points : {0, 1, 3}) {
        // Set before the window opens, since the width is settled while it loads. Any value from 1
        // up shows the column; width 0 hides it.
        ShowPoints = points;
        frmRecipe* f = open();
        EXPECT_EQ(f->SSMeals->colWidthTwips(IngredientColumn::Points), points >= 1 ? 1000 : 0) << points;
        EXPECT_EQ(f->SSMeals->colWidthTwips(IngredientColumn::Category), 0);
        EXPECT_EQ(f->SSMeals->colWidthTwips(IngredientColumn::Food), 4000);
        // Each turn needs a new window, or the width from the previous setting would be checked.
        Unload<frmRecipe>();
    }
}

// The Save, Delete, Print and Send to Web states after each event, as the
// window's rules give them.
TEST_F(frmRecipeTest, ButtonStatesFollowTheirRules)
{
    addRecipe("Pie");
    frmRecipe* f = open();
    // What a step does and the states expected after it. The print value serves for both Print and
    // Send to Web, which go on and off together here.
    struct Step {
        const char* event;
        std::function<void()> act;
        bool save, del, print;
    };
    // Steps build on each other, so their order matters. Each Clear turns Save off, so the next
    // step has to turn it on by itself. "choose again" drops the selection first, as picking the
    // selected row again would be no change, and "pick a category" emits activated by hand because
    // setCurrentIndex does not.
    const std::vector<Step> steps = {
        {"choose a recipe", [&] { choose(f, "Pie"); }, false, true, true},
        {"type a name", [&] { typeInto(f->txtName, "x"); }, true, true, true},
        {"choose again", [&] { f->cboRecipe->clearSelection(); choose(f, "Pie"); }, false, true, true},
        {"type serves", [&] { typeInto(f->txtYield, "2"); }, true, true, true},
        {"Clear", [&] { f->cmdClear->click(); }, false, false, false},
        {"type prep", [&] { typeInto(f->txtPrep, "5"); }, true, false, false},
        {"filter refill", [&] { f->cboCategory->setCurrentIndex(1); }, false, false, false},
        {"pick a category", [&] { f->cboRecipeCategory->setCurrentIndex(2); emit f->cboRecipeCategory->activated(2); },
         true, false, false},
        {"Clear", [&] { f->cmdClear->click(); }, false, false, false},
        {"type in the editor", [&] { f->txtInstruction->insertPlainText("Mix"); }, true, false, false},
        {"Clear", [&] { f->cmdClear->click(); }, false, false, false},
        {"Update Nutrient Totals", [&] { f->cmdNutrients->click(); }, true, false, false},
        {"Clear", [&] { f->cmdClear->click(); }, false, false, false},
        {"type cook", [&] { typeInto(f->txtCook, "5"); }, true, false, false},
        {"type ready", [&] { f->cmdClear->click(); typeInto(f->txtReady, "5"); }, true, false, false},
    };
    for (const Step& s : steps) {
        s.act();
        // The event's name goes into each message, since all steps share these four checks.
        EXPECT_EQ(f->wantsEnabled(f->cmdSaveRecipe), s.save) << s.event;
        EXPECT_EQ(f->wantsEnabled(f->cmdDeleteRecipe), s.del) << s.event;
        EXPECT_EQ(f->wantsEnabled(f->cmdPreviewRecipe), s.print) << s.event;
        EXPECT_EQ(f->wantsEnabled(f->cmdSendtoWeb), s.print) << s.event;
    }
}

} // namespace
