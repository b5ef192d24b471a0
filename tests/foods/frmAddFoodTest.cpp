// The add-food dialog: choosing a food, the search, the measures, the
// nutrient panel and adding ingredients to the recipe book's grid.
#include "AmountDialogsFixture.h"

#include "core/Shared.h"
#include "foods/frmAddFood.h"
#include "platform/Chart2D.h"
#include "support/Keys.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qv;
using qv::test::AmountDialogsTest;

namespace {

// The test owns the ingredient grid and hands the dialog a plain pointer, so that what the dialog
// adds can be read from the grid without going through the dialog.
class frmAddFoodTest : public AmountDialogsTest {
protected:
    // Each test gets a new grid, which is why the tests can count its rows from 0.
    void SetUp() override
    {
        AmountDialogsTest::SetUp();
        grid = ingredientGrid();
    }
    // The grid is handed over before the form loads, so it is already set when the load code runs.
    frmAddFood* open()
    {
        frmAddFood* f = DefaultInstance<frmAddFood>();
        f->setIngredients(grid.get());
        f->ensureLoaded();
        return f;
    }
    static QStringList chartLabels(const Chart2D* c)
    {
        return {c->seriesLabel(1), c->seriesLabel(2), c->seriesLabel(3)};
    }
    // Grid rows count from 1, so the list index is raised by one: the first nutrient is row 1. The
    // result 0 means that the name is not in the list, and is no nutrient's row.
    static int nutrientRow(const QString& nutrient)
    {
        const QList<NutrientInfo> list = NutrientList();
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name == nutrient) return i + 1;
        return 0;
    }
    std::unique_ptr<SpreadGrid> grid;
};

TEST_F(frmAddFoodTest, OpensOnTheIngredientsWithGoalsAndTargets)
{
    const qint64 ingredients = groupId("Ingredients");
    const qint64 flour = addFood(ingredients, "Flour", 1, "cup(s)");
    addFood(ingredients, "Butter", 1, "tablespoon(s)");
    // Of the three weigh-ins the newest has 0 carbohydrate and is passed over, so the one of 10
    // January counts. Its missing fat target shows as "% Fat" with no number in front.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", targetprot, targetfat, targetcarbs) VALUES "
                   "(?, '2026-01-01', 30, 20, 50), (?, '2026-01-10', 25, NULL, 50), (?, '2026-01-20', 40, 40, 0)",
         {user, user, user});
    Exec(UserDb(), QString("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, 2000)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Energy)),
         {user});

    frmAddFood* f = open();
    EXPECT_EQ(f->windowTitle(), "Add Food to Recipe");
    EXPECT_EQ(f->cmdAddFood->text(), "Add Food to Recipe");
    EXPECT_FALSE(f->cmdRecipes->isEnabled());
    // The amounts run from 0.5 to 20 in steps of 0.25: 19.5 / 0.25 + 1 = 79 entries, with 1 at
    // index 2 and 20 at index 78.
    ASSERT_EQ(f->cboAmount->count(), 79);
    EXPECT_EQ(f->cboAmount->itemText(0), "0.5");
    EXPECT_EQ(f->cboAmount->itemText(2), "1");
    EXPECT_EQ(f->cboAmount->itemText(78), "20");
    EXPECT_EQ(f->combo1->currentItem()->text(), "Ingredients");
    EXPECT_TRUE(f->cmdFavs->isEnabled());
    // Flour was added first, so this order shows that the list is sorted by name. The first food
    // is chosen without a click.
    EXPECT_EQ(texts(f->list1), (QStringList{"Butter", "Flour"}));
    EXPECT_EQ(f->list1->currentItem()->text(), "Butter");
    EXPECT_TRUE(f->cmdAddFood->isEnabled());

    // The targets of the newest weigh-in up to the day with carbohydrate.
    EXPECT_EQ(chartLabels(f->Chart3), (QStringList{"25% Protein", "% Fat", "50% Carbs"}));
    EXPECT_EQ(f->Chart3->value(1, 1), 25);
    EXPECT_EQ(f->SSGoals->maxRows(), int(NutrientList().size()));
    EXPECT_EQ(f->SSGoals->cellText(0, nutrientRow("Vitamin B6")), "VitaminB6");
    EXPECT_EQ(f->SSGoals->cellText(1, 2), "Protein (g)");
    // Unloading and then running the events lets open() load the form afresh, now against an empty
    // food table.
    Unload<frmAddFood>();
    processEvents();

    // Before a food is chosen the goals show; a category without foods.
    Exec(ProgramDb(), "DELETE FROM foods");
    f = open();
    EXPECT_EQ(f->SSGoals->cellText(2, NutrientPosition::Energy), "2000");
    EXPECT_EQ(chartLabels(f->Chart1), (QStringList{"Protein", "Fat", "Carbs"}));
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdAddFood->isEnabled());
    EXPECT_FALSE(f->chosenFoodId());
    (void)flour;
}

TEST_F(frmAddFoodTest, Search)
{
    const qint64 g = groupId("Ingredients");
    const qint64 hidden = addCategory("Hidden");
    // The category gets the number 65 directly in the table. The food put there matches several of
    // the searches below, yet appears in none of the expected lists.
    Exec(ProgramDb(), "UPDATE food_groups SET group_id = 65 WHERE group_id = ?", {hidden});
    for (const char* name : {"Chicken, breast raw", "chicken thigh, breast raw", "raw chicken breast", "abc crackers",
                             "100% juice", "1000 island", "éclair", "Grandma's pie", "ab"})
        addFood(g, name);
    addFood(65, "Chicken, breast raw (hidden)");
    const qint64 recipes = addCategory("Soups", "Recipes");
    addFood(recipes, "chicken soup breast raw");

    frmAddFood* f = open();
    const QStringList ingredients = texts(f->list1);
    // The lists are compared in order. "  ab" is searched although "ab" is too short, as the
    // blanks count towards the length but not in the match. "100%" must not find "1000 island", so
    // the percent sign is no LIKE wildcard here. "ÉCLAIR" needs case folding beyond ASCII, which
    // SQLite's own LIKE does not do by default.
    const struct {
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"ab", ingredients},   // too short: nothing changes
        {"enter search", ingredients},
        {"abc", {"abc crackers"}},
        {"  ab", {"ab", "abc crackers"}},
        {"chicken breast raw", {"chicken soup breast raw", "chicken thigh, breast raw", "Chicken, breast raw"}},
        {"breast chicken", {"chicken soup breast raw", "chicken thigh, breast raw", "Chicken, breast raw",
                            "raw chicken breast"}},
        {"100%", {"100% juice"}},
        {"%%%", {}},
        {"d_ma", {}},
        {"ÉCLAIR", {"éclair"}},
        {"Grandma's", {"Grandma's pie"}},
    };
    // Setting the text is enough to start a search. The box is not cleared between cases, so the
    // first two also show that the category's list is still there after them.
    for (const auto& c : cases) {
        f->txtSearch->setText(c.typed);
        EXPECT_EQ(texts(f->list1), c.listed) << c.typed;
    }
    // The results come from several categories, so no category stays marked, and no food is chosen
    // until the person picks one.
    EXPECT_EQ(f->combo1->currentRow(), -1);
    EXPECT_EQ(f->list1->currentRow(), -1);

    // Clear Search returns to the category the search began in.
    f->cmdCancelSearch->click();
    EXPECT_EQ(f->combo1->currentItem()->text(), "Ingredients");
    EXPECT_EQ(f->txtSearch->text(), "enter search");
    EXPECT_EQ(texts(f->list1), ingredients);
}

// A search lists foods none of which is chosen yet: the food shown before
// can no longer be added, and the panel goes back to the goals. Enter in the
// box searches and leaves the results listed.
TEST_F(frmAddFoodTest, ANewSearchChoosesNothingAndEnterSearches)
{
    const qint64 g = groupId("Ingredients");
    addFood(g, "Apple", 1, "grams", {{NutrientPosition::Energy, 52}, {NutrientPosition::Protein, 1}});
    addFood(g, "Pear", 1, "grams", {{NutrientPosition::Energy, 57}});
    // A goal of 2000 differs from both foods' calories, so the panel's text tells whether it shows
    // a food ("52.00") or the goals ("2000").
    Exec(UserDb(), QString("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, 2000)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Energy)),
         {user});
    frmAddFood* f = open();
    choose(f->list1, "Apple");
    ASSERT_EQ(f->SSGoals->cellText(2, NutrientPosition::Energy), "52.00");
    ASSERT_TRUE(f->cmdAddFood->isEnabled());

    f->txtSearch->setText("pea");
    EXPECT_EQ(texts(f->list1), QStringList{"Pear"});
    EXPECT_FALSE(f->chosenFoodId());
    for (QPushButton* b : {f->cmdAddFood, f->cmdEdit, f->cmdDelete}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(f->SSGoals->cellText(2, NutrientPosition::Energy), "2000");
    EXPECT_EQ(chartLabels(f->Chart1), (QStringList{"Protein", "Fat", "Carbs"}));
    EXPECT_FALSE(f->Chart1->value(1, 1)) << "no share is drawn for no food";
    // A click on a disabled button does nothing in Qt, so even with a valid amount typed the grid
    // must stay empty.
    f->cboAmount->setEditText("1");
    f->cmdAddFood->click();
    EXPECT_EQ(grid->maxRows(), 0);

    // Enter searches again and reaches no button of the dialog.
    f->show();
    f->txtSearch->setFocus();
    f->txtSearch->setText("appl");
    // The key is sent to the box itself. If the box let Enter through, a button of the dialog
    // could react and change the text or the list.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->txtSearch, &enter);
    EXPECT_EQ(texts(f->list1), QStringList{"Apple"});
    EXPECT_EQ(f->txtSearch->text(), "appl");
    EXPECT_EQ(f->combo1->currentRow(), -1);
    choose(f->list1, "Apple");
    EXPECT_TRUE(f->cmdAddFood->isEnabled());
}

TEST_F(frmAddFoodTest, DeleteAndNewDuringASearch)
{
    const qint64 g = groupId("Ingredients");
    const qint64 apple = addFood(g, "Apple", 1, "grams", {{NutrientPosition::Energy, 52}});
    const qint64 pear = addFood(g, "Pear", 1, "grams", {{NutrientPosition::Energy, 57}});
    frmAddFood* f = open();
    choose(f->list1, "Pear");
    f->txtSearch->setText("apple");
    ASSERT_EQ(texts(f->list1), QStringList{"Apple"});
    f->list1->setCurrentRow(0);

    // A food deleted during a search leaves the result list.
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "Delete this food?");
    EXPECT_EQ(foods("food_id = ?", {apple}), 0);
    EXPECT_TRUE(texts(f->list1).isEmpty());

    // New during a search, then Add: the food shown (Apple) is added, not
    // whatever the food editor left in DialogText.
    f->txtSearch->setText("pear");
    f->list1->setCurrentRow(0);
    // Stands in for the food editor: it leaves a foreign text in DialogText and closes. The dialog
    // must put the number of its own food back, or the Add below would work with the wrong text.
    responder().onModal("frmFoods", [](QDialog* d) {
        DialogText = "Something else";
        qobject_cast<Form*>(d)->unloadForm();
    });
    f->cmdViewFood->click();
    EXPECT_EQ(DialogText, QString::number(pear));
    f->cboAmount->setEditText("2");
    f->cmdAddFood->click();
    ASSERT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->cellText(0, 1), QString::number(pear));
    EXPECT_EQ(grid->cellText(2, 1), "Pear");
    // 57 kcal for 1 gram, scaled to 2 grams: 57 * 2 / 1 = 114.
    EXPECT_EQ(grid->cellText(5, 1), "114");
}

TEST_F(frmAddFoodTest, MeasuresOfTheChosenFood)
{
    const qint64 g = groupId("Ingredients");
    addFood(g, "Bread", 1, "slice");
    // The capitals test that the measure is recognised whatever its letter case: it is listed as
    // "grams" and brings the other weight units with it, while "slice" belongs to no unit type and
    // stands alone.
    addFood(g, "Cheese", 30, "GRAMS");
    frmAddFood* f = open();
    choose(f->list1, "Cheese");
    EXPECT_EQ(f->cboAmount->currentText(), "30");
    EXPECT_EQ(texts(f->cboMeasure),
              (QStringList{"grams", "gram(s)", "milligram(s)", "kilogram(s)", "ounce(s)", "pound(s)"}));
    EXPECT_EQ(f->cboMeasure->currentText(), "grams");
    choose(f->list1, "Bread");
    EXPECT_EQ(texts(f->cboMeasure), QStringList{"slice"});
    EXPECT_EQ(f->cboMeasure->currentText(), "slice");
}

TEST_F(frmAddFoodTest, ThePanelShowsTheChosenFood)
{
    // The renamed nutrient no longer matches a column of the foods table, so the panel has to cope
    // with a nutrient it finds no value for.
    Exec(ProgramDb(), "UPDATE nutrients SET Nutrient = 'Biotin' WHERE Nutrient = 'Biotin B7'");
    const qint64 g = groupId("Ingredients");
    // The shares are of energy, at 4 kcal per gram of protein and carbohydrate and 9 of fat: 40,
    // 90 and 40 of 170 kcal are 23.5, 52.9 and 23.5 percent. Rounded one by one they add up to
    // 101.
    addFood(g, "Even", 100, "grams",
            {{NutrientPosition::Energy, 170}, {NutrientPosition::Protein, 10}, {NutrientPosition::Fat, 10},
             {NutrientPosition::Carbs, 10}, {NutrientPosition::Fiber, 0.5}, {nutrientRow("Vitamin B6"), 1234.567}});
    // Gives exact halves: 4 and 28 of 32 kcal are 12.5 and 87.5 percent, which round to the even
    // neighbours 12 and 88.
    addFood(g, "Halves", 100, "grams", {{NutrientPosition::Protein, 1}, {NutrientPosition::Fat, 0}, {NutrientPosition::Carbs, 7}});
    frmAddFood* f = open();
    choose(f->list1, "Even");
    EXPECT_EQ(chartLabels(f->Chart1), (QStringList{"24% Protein", "53% Fat", "24% Carbs"}));
    EXPECT_EQ(f->Chart1->value(2, 1), 53);
    EXPECT_EQ(f->SSGoals->cellText(2, NutrientPosition::Energy), "170.00");
    EXPECT_EQ(f->SSGoals->cellText(2, NutrientPosition::Fiber), ".50");
    EXPECT_EQ(f->SSGoals->cellText(2, nutrientRow("Vitamin B6")), "1234.57");
    EXPECT_EQ(f->SSGoals->cellText(2, nutrientRow("Sugar")), ".00");
    EXPECT_EQ(f->SSGoals->cellText(2, nutrientRow("Biotin")), "0");   // no column of that name
    choose(f->list1, "Halves");
    EXPECT_EQ(chartLabels(f->Chart1), (QStringList{"12% Protein", "0% Fat", "88% Carbs"}));
}

TEST_F(frmAddFoodTest, AddsScaledIngredientRows)
{
    const qint64 g = groupId("Ingredients");
    const qint64 jam = addFood(g, "Jam", 2, "dollop", {{NutrientPosition::Energy, 0.25}, {NutrientPosition::Protein, 3}});
    // The NULL differs from a 0: it must reach the grid as an empty cell, not as a number.
    Exec(ProgramDb(), "UPDATE foods SET points = 5, Fat = NULL WHERE food_id = ?", {jam});
    addFood(g, "Milk", 1, "cup(s)", {{NutrientPosition::Energy, 150}});
    frmAddFood* f = open();
    choose(f->list1, "Jam");
    f->cboAmount->setEditText("1");
    f->cmdAddFood->click();
    // The second click adds a row of its own; equal ingredients are not merged.
    f->cmdAddFood->click();
    ASSERT_EQ(grid->maxRows(), 2);
    for (int row : {1, 2}) {
        EXPECT_EQ(grid->cellText(0, row), QString::number(jam));
        EXPECT_EQ(grid->cellText(2, row), "Jam");
        EXPECT_EQ(grid->cellText(3, row), "1 dollop");
        EXPECT_EQ(grid->cellText(4, row), "2.5");                                // points x Q/R
        EXPECT_EQ(grid->cellText(4 + NutrientPosition::Energy, row), "0.12");    // 0.125, half to even
        EXPECT_EQ(grid->cellText(4 + NutrientPosition::Protein, row), "1.5");
        EXPECT_EQ(grid->cellText(4 + NutrientPosition::Fat, row), "");           // empty stays empty
    }
    // The current row of the grid moves to the row added last.
    EXPECT_EQ(grid->row(), 2);

    // Another unit of the same type scales by the two quantities.
    choose(f->list1, "Milk");
    f->cboAmount->setEditText("2");
    SelectListItem(f->cboMeasure, "tablespoon(s)");
    f->cmdAddFood->click();
    EXPECT_EQ(grid->cellText(3, 3), "2 tablespoon(s)");
    EXPECT_EQ(grid->cellText(4 + NutrientPosition::Energy, 3), "18.75");   // 150 x 2 x 14.79 / 236.59
}

// A food kept per household measure with the weight of that measure is
// offered the weight units and added by weight, as the diary logs it.
TEST_F(frmAddFoodTest, AFoodWithAGramWeightIsAddedByWeightToo)
{
    const qint64 g = groupId("Ingredients");
    // One cup of mashed banana weighs 225 g and holds 200 kcal.
    const qint64 banana = addFood(g, "Bananas", 1, "cup, mashed", {{NutrientPosition::Energy, 200}});
    Exec(ProgramDb(), "UPDATE foods SET grams = 225, points = 4 WHERE food_id = ?", {banana});
    const qint64 milk = addFood(g, "Milk", 1, "cup(s)", {{NutrientPosition::Energy, 148.84}});
    Exec(ProgramDb(), "UPDATE foods SET grams = 244 WHERE food_id = ?", {milk});
    addFood(g, "Cracker", 1, "piece", {{NutrientPosition::Energy, 20}});   // no weight known
    frmAddFood* f = open();
    const QStringList weights{"grams", "gram(s)", "milligram(s)", "kilogram(s)", "ounce(s)", "pound(s)"};
    const int energy = IngredientColumn::Points + NutrientPosition::Energy;

    choose(f->list1, "Bananas");
    EXPECT_EQ(texts(f->cboMeasure), QStringList{"cup, mashed"} + weights);
    EXPECT_EQ(f->cboMeasure->currentText(), "cup, mashed");
    // By weight the factor is the typed weight over the food's grams: 100 / 225 * 200 = 88.89, and
    // 2 ounces are 56.7 g, giving 50.4. Milk at 150 g is 150 / 244 * 148.84 = 91.5. Its 4
    // tablespoons go by volume, a quarter of the cup: 37.21.
    const struct {
        const char* food;
        const char* amount;
        const char* measure;
        const char* kcal;
    } portions[] = {
        {"Bananas", "100", "grams", "88.89"},         {"Bananas", "1", "cup, mashed", "200"},
        {"Bananas", "2", "ounce(s)", "50.4"},         {"Milk", "150", "grams", "91.5"},
        {"Milk", "4", "tablespoon(s)", "37.21"},
    };
    for (const auto& p : portions) {
        // Choosing the food again resets the amount and measure fields, so both are set after it.
        choose(f->list1, p.food);
        f->cboAmount->setEditText(p.amount);
        SelectListItem(f->cboMeasure, p.measure);
        // Stops the test if the measure is not on offer; the row would otherwise be added with
        // whichever measure was current.
        ASSERT_EQ(f->cboMeasure->currentText(), p.measure);
        f->cmdAddFood->click();
        const int row = grid->maxRows();
        EXPECT_EQ(grid->cellText(IngredientColumn::Amount, row), QString("%1 %2").arg(p.amount, p.measure));
        EXPECT_EQ(grid->cellText(energy, row), p.kcal) << p.food << " " << p.measure;
    }
    // 4 points for 225 g are 4 * 100 / 225 = 1.78 for the first portion.
    EXPECT_EQ(grid->cellText(IngredientColumn::Points, 1), "1.78");   // the points scale as the values do
    choose(f->list1, "Milk");
    EXPECT_EQ(texts(f->cboMeasure), (QStringList{"fluid ounce(s)", "cup(s)", "tablespoon(s)", "teaspoon(s)",
                                                 "milliliter(s)", "liter(s)", "pint(s)", "quart(s)", "gallon(s)"}
                                     + weights));
    // Without a known weight the food's own measure alone.
    choose(f->list1, "Cracker");
    EXPECT_EQ(texts(f->cboMeasure), QStringList{"piece"});
}

TEST_F(frmAddFoodTest, AddRefusesBadAmountsAndFoodsOfNoAmount)
{
    const qint64 g = groupId("Ingredients");
    addFood(g, "Zero", 0, "grams", {{NutrientPosition::Energy, 10}});
    addFood(g, "Jam", 2, "dollop", {{NutrientPosition::Energy, 10}});
    frmAddFood* f = open();
    choose(f->list1, "Jam");
    // Each text must be a whole positive number in one piece: "12abc" is not read as 12, nor "1
    // 1/2" as 1.
    for (const char* amount : {"", "0", "-1", "abc", "12abc", "1 1/2"}) {
        f->cboAmount->setEditText(amount);
        responder().answerNext(vbOK);
        f->cmdAddFood->click();
        EXPECT_EQ(responder().lastMessage(), "Please enter an amount.") << amount;
    }
    // No answer is queued here, and the row count of 1 shows both that 0.5 is taken and that none
    // of the refused texts added a row.
    f->cboAmount->setEditText("0.5");
    f->cmdAddFood->click();
    EXPECT_EQ(grid->maxRows(), 1);

    // The typed amount is valid, so this reaches the other refusal: scaling divides by the food's
    // own amount, which is 0.
    choose(f->list1, "Zero");
    f->cboAmount->setEditText("1");
    responder().answerNext(vbOK);
    f->cmdAddFood->click();
    EXPECT_EQ(responder().lastMessage(), "This food's amount is 0, so its values cannot be rescaled.");
    EXPECT_EQ(grid->maxRows(), 1);
}

// On a comma-decimal desktop a recipe's ingredient amount typed with a comma
// is that number, written into the recipe with the point as it reads back;
// a text that is not wholly a number, or one too large, adds nothing.
TEST_F(frmAddFoodTest, AnAmountTypedWithACommaIsAddedWhole)
{
    // The locale is set for a whole process, so the test starts itself again in a child under the
    // German one. The parent run checks the child's result and returns; the code below runs in the
    // child.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    addFood(groupId("Ingredients"), "Jam", 2, "dollop", {{NutrientPosition::Energy, 10}});
    frmAddFood* f = open();
    choose(f->list1, "Jam");
    const int energy = IngredientColumn::Points + NutrientPosition::Energy;
    // Half a dollop of a food kept per 2 dollops: 10 * 0.5 / 2 = 2.5. Were the comma dropped, the
    // amount would be 5 and the energy 25.
    f->cboAmount->setEditText("0,5");
    f->cmdAddFood->click();
    ASSERT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->cellText(IngredientColumn::Amount, 1), "0.5 dollop");
    EXPECT_EQ(grid->cellText(energy, 1), "2.5");
    for (const char* refused : {"12kg", "1e308"}) {
        test::PasteInto(f->cboAmount->lineEdit(), refused);
        responder().answerNext(vbOK);
        f->cmdAddFood->click();
        EXPECT_EQ(responder().lastMessage(), "Please enter an amount.") << refused;
    }
    // The line end that comes along with pasted text is no part of the number, so this is accepted
    // as 12, unlike "12kg".
    test::PasteInto(f->cboAmount->lineEdit(), "12\n");
    f->cmdAddFood->click();
    ASSERT_EQ(grid->maxRows(), 2);
    EXPECT_EQ(grid->cellText(IngredientColumn::Amount, 2), "12 dollop");
}

TEST_F(frmAddFoodTest, FavouritesMoveTheFood)
{
    const qint64 g = groupId("Ingredients");
    const qint64 salt = addFood(g, "Salt");
    addFood(1, "Honey");
    frmAddFood* f = open();
    choose(f->list1, "Salt");
    // The food is moved, not copied: its group_id becomes 1, so the Ingredients list loses it at
    // once and the button has nothing left to act on.
    f->cmdFavs->click();
    EXPECT_EQ(food(salt, "group_id").toLongLong(), 1);
    EXPECT_TRUE(texts(f->list1).isEmpty());
    EXPECT_FALSE(f->cmdFavs->isEnabled());

    f->combo1->setCurrentRow(0);
    EXPECT_EQ(f->combo1->currentItem()->text(), " My Favorites");
    EXPECT_FALSE(f->cmdFavs->isEnabled());
    EXPECT_EQ(texts(f->list1), (QStringList{"Honey", "Salt"}));
}

TEST_F(frmAddFoodTest, TheRecipeBookOpensItThroughTheCore)
{
    addFood(groupId("Ingredients"), "Rice", 1, "cup(s)", {{NutrientPosition::Energy, 200}});
    // The handler runs while AddIngredients is waiting on the modal dialog, so RecipeMode is seen
    // as true here and must be false again after the call.
    responder().onModal("frmAddFood", [](QDialog* d) {
        auto* f = qobject_cast<frmAddFood*>(d);
        EXPECT_TRUE(RecipeMode);
        f->cboAmount->setEditText("0.5");
        f->cmdAddFood->click();
        // Ends the modal dialog; AddIngredients returns after this.
        f->unloadForm();
    });
    EXPECT_TRUE(AddIngredients(grid.get()));
    EXPECT_FALSE(RecipeMode);
    ASSERT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->cellText(4 + NutrientPosition::Energy, 1), "100");
}

} // namespace

namespace {

// Tab goes once round the window's controls in the window's order: the
// nutrient grid, which a person only reads, is one stop.
TEST_F(frmAddFoodTest, TabGoesRoundTheWindowInItsOrderTheReadOnlyGridOneStop)
{
    frmAddFood* f = open();
    f->Show();
    processEvents();
    // The round starts at a known control, and coming back to it ends the loop.
    f->cmdFood->setFocus(Qt::TabFocusReason);
    QStringList stops;
    // The limit of 40 keeps the test from running on when the focus gets caught somewhere and does
    // not return to cmdFood.
    for (int tab = 0; tab < 40; ++tab) {
        qv::test::PressKey(f, Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (!w || w == f->cmdFood) break;
        QString name = QString::fromLatin1(w->metaObject()->className());
        const std::pair<const char*, QWidget*> known[] = {
            {"cmdRecipes", f->cmdRecipes}, {"combo1", f->combo1},   {"txtSearch", f->txtSearch},
            {"list1", f->list1},           {"SSGoals", f->SSGoals}, {"cboAmount", f->cboAmount},
            {"cboMeasure", f->cboMeasure}, {"cmdViewFood", f->cmdViewFood}};
        // The focus may sit on an inner widget, such as the editor of a combo box or a part of the
        // grid, so ancestors count as well. A stop that matches none of these keeps its class name
        // for the failure text.
        for (const auto& [n, control] : known)
            if (control == w || control->isAncestorOf(w)) name = QString::fromLatin1(n);
        stops << name;
    }
    EXPECT_EQ(QApplication::focusWidget(), f->cmdFood) << "Tab comes round: " << stops.join(' ').toStdString();
    EXPECT_EQ(stops.count(QStringLiteral("SSGoals")), 1) << stops.join(' ').toStdString();
    // Gives -1 for a control that Tab missed. As combo1 must be at 0 or later and each next index
    // must be greater, the chain below also proves that all four were reached.
    const auto at = [&](const char* name) { return stops.indexOf(QString::fromLatin1(name)); };
    EXPECT_TRUE(at("combo1") >= 0 && at("combo1") < at("txtSearch") && at("txtSearch") < at("list1")
                && at("list1") < at("SSGoals"))
        << stops.join(' ').toStdString();
}

} // namespace
