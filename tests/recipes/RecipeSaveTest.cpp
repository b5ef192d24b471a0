// Saving and deleting a recipe from the recipe book.
#include "RecipeFixture.h"

#include "core/RecipeHooks.h"
#include "platform/RichTextBox.h"
#include "recipes/RecipeRows.h"
#include "records/NutrientGrid.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::RecipeTest;

namespace {

// Drives saving and deleting through the recipe window and checks the result in the recipe_titles
// and foods tables. typeNew fills an empty window with a name, four servings and two ingredient
// lines; a save writes the title row and its lines, then shows the recipe again under its key.
// Refusals and questions arrive as messages, whose answers must be queued before the click.
// Several tests also compare line keys, which tell rewritten rows from untouched ones.
class RecipeSaveTest : public RecipeTest {
protected:
    // A new recipe typed into the empty window, with two lines.
    frmRecipe* typeNew(const QString& name)
    {
        frmRecipe* f = open();
        f->txtName->setText(name);
        f->txtYield->setText("4");
        // Stands in for the add-food window: the click on cmdViewFood below runs this function on
        // the ingredient grid, so it has to be set first.
        SetAddFoodOpener([](SpreadGrid* grid) {
            // Rows count from 1. With an empty grid first is 1 and the grid grows to 2 rows; lines
            // already there would be kept.
            const int first = grid->maxRows() + 1;
            grid->setMaxRows(first + 1);
            grid->setCellText(IngredientColumn::Food, first, "Flour");
            grid->setCellText(IngredientColumn::Amount, first, "2 cup");
            // The column after Points is the first nutrient, Calories. The two lines add up to
            // 910.5 + 210 = 1120.5, the total the first test expects.
            grid->setCellText(IngredientColumn::Points + 1, first, "910.5");
            grid->setCellText(IngredientColumn::Food, first + 1, "Eggs");
            grid->setCellText(IngredientColumn::Amount, first + 1, "3");
            grid->setCellText(IngredientColumn::Points + 1, first + 1, "210");
        });
        f->cmdViewFood->click();
        return f;
    }
    int recipes() { return count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles"); }
    // The text in what becomes part of the SQL, and just the key is bound, so it must be a valid
    // expression on foods. In the default one a single null column would make the whole result
    // null.
    QVariantList lines(qint64 key, const QString& what = "Name || ' ' || amount || ' ' || Measure")
    {
        return column(ProgramDb(), QString("SELECT %1 FROM foods WHERE recipe_id = ? ORDER BY food_id").arg(what), {key});
    }
};

TEST_F(RecipeSaveTest, ANewRecipeIsSavedWithItsLinesAndShownAgain)
{
    frmRecipe* f = typeNew("Pancakes");
    f->txtInstruction->setPlainText("Mix");
    f->txtInstruction->selectAll();
    // Bold gives the instructions some formatting that can be looked for once the saved recipe is
    // shown again.
    f->txtInstruction->setSelBold(true);
    f->cmdSaveRecipe->click();

    ASSERT_EQ(recipes(), 1);
    const qint64 key = Scalar(ProgramDb(), "SELECT recipe_id FROM recipe_titles").toLongLong();
    // "2 cup" is split into amount and measure. The bare "3" has no measure and is stored as 1.0
    // items.
    EXPECT_EQ(lines(key), (QVariantList{"Flour 2.0 cup", "Eggs 1.0 items"}));
    // COALESCE turns a null group into the word null, so that it can be compared as text.
    EXPECT_EQ(lines(key, "COALESCE(group_id, 'null')"), (QVariantList{"null", "null"}));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT serves FROM recipe_titles").toDouble(), 4);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Calories FROM recipe_titles").toDouble(), 1120.5);
    // No category was picked; the one stored is the first of those in a new program database.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM recipe_titles").toString(), "Breakfast");
    EXPECT_EQ(f->cboRecipe->currentItem()->text(), "Pancakes");
    EXPECT_EQ(f->shownKey(), key);
    EXPECT_FALSE(f->cmdSaveRecipe->isEnabled());
    EXPECT_TRUE(f->cmdDeleteRecipe->isEnabled());
    // Shown again as stored.
    EXPECT_EQ(f->SSMeals->maxRows(), 2);
    EXPECT_EQ(f->SSGoals->cellText(NutrientGridColumn::Value, 1), "1120.5");
    f->txtInstruction->selectAll();
    EXPECT_EQ(f->txtInstruction->selBold(), true);
    EXPECT_EQ(f->txtInstruction->text(), "Mix");
}

TEST_F(RecipeSaveTest, ARenamedRecipeKeepsItsKeyAndOnlyItsLinesChange)
{
    const qint64 other = addRecipe("Waffles");
    const qint64 otherLine = addLine(other, "Batter", 1, "cup");
    frmRecipe* f = typeNew("Pancakes");
    f->cmdSaveRecipe->click();
    const qint64 key = *f->shownKey();
    // Taken before the later saves, to show below that a save replaces the recipe's lines by new
    // rows with new keys.
    const QVariantList firstKeys = lines(key, "food_id");
    // Other windows' recipe lists learn of each landed save.
    int announced = 0;
    // Connected after the first save, so that one is not counted: two more saves make 2, and the
    // deletion at the end makes 3.
    QObject::connect(RecipeBookNotifier::instance(), &RecipeBookNotifier::changed, f, [&] { ++announced; });
    // The second round types the same name again, which must neither clash with the recipe itself
    // nor add another one.
    for (int save = 0; save < 2; ++save) {
        f->txtName->selectAll();
        typeInto(f->txtName, "Crêpes");
        f->cmdSaveRecipe->click();
    }
    EXPECT_EQ(recipes(), 2);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT recipe_name FROM recipe_titles WHERE recipe_id = ?", {key}).toString(), "Crêpes");
    EXPECT_EQ(f->cboRecipe->currentItem()->text(), "Crêpes");
    EXPECT_EQ(lines(key).size(), 2);
    EXPECT_NE(lines(key, "food_id"), firstKeys);
    // The line of the other recipe keeps its key, so the replacing of lines stays within the saved
    // recipe.
    EXPECT_EQ(lines(other, "food_id"), QVariantList{otherLine});
    EXPECT_EQ(announced, 2);
    // Called without the window, the deletion still announces the change.
    DeleteRecipe(other);
    EXPECT_EQ(announced, 3);
}

TEST_F(RecipeSaveTest, ARecipeSavedBackKeepsItsOwnNameInAnyCaseAndACategoryNoLongerListed)
{
    // A change of letter case is no clash with the recipe itself.
    frmRecipe* f = typeNew("pancakes");
    f->cmdSaveRecipe->click();
    const qint64 key = *f->shownKey();
    f->txtName->selectAll();
    typeInto(f->txtName, "Pancakes");
    f->cmdSaveRecipe->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT recipe_name FROM recipe_titles WHERE recipe_id = ?", {key}).toString(),
              "Pancakes");
    EXPECT_EQ(recipes(), 1);
    // Closing the window makes the next open() load the soup afresh by its key.
    Unload<frmRecipe>();

    // The category of a recipe stays when no list entry names it any more.
    const qint64 soup = addRecipe("Soup", "A deleted category");
    f = open(soup);
    // With nothing selected in the list, the category written by the save can only come from the
    // stored recipe.
    ASSERT_EQ(f->cboRecipeCategory->currentIndex(), -1);
    f->txtYield->selectAll();
    typeInto(f->txtYield, "6");
    f->cmdSaveRecipe->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT serves FROM recipe_titles WHERE recipe_id = ?", {soup}).toDouble(), 6);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM recipe_titles WHERE recipe_id = ?", {soup}).toString(),
              "A deleted category");
}

TEST_F(RecipeSaveTest, ANameAnotherRecipeHasIsRefused)
{
    const qint64 creme = addRecipe("Crème Brûlée");
    const qint64 line = addLine(creme, "Cream", 1, "cup");
    // The third spelling looks the same as the second but builds each accented letter from a plain
    // letter and a combining mark. It has to count as the same name although its characters
    // differ.
    for (const QString& name : {QString("CRÈME BRÛLÉE"), QString("crème brûlée"),
                               QString("Cre\u0300me Bru\u0302le\u0301e")}) {
        frmRecipe* f = typeNew(name);
        responder().answerNext(vbOK);
        f->cmdSaveRecipe->click();
        // The message quotes the name as the other recipe has it, not as it was typed.
        EXPECT_EQ(responder().lastMessage(),
                  "There is already a recipe named \"Crème Brûlée\". Please choose another name.")
            << name.toStdString();
        EXPECT_TRUE(f->cmdSaveRecipe->isEnabled());
        EXPECT_EQ(recipes(), 1);
        EXPECT_EQ(lines(creme, "food_id"), QVariantList{line});
        Unload<frmRecipe>();
    }

    // A clash already in an older file never blocks saving a name unchanged.
    Exec(ProgramDb(), "DROP INDEX recipe_titles_name_unique");
    // With the unique index gone the table can hold two recipes whose names differ in letter case
    // alone.
    const qint64 twin = addRecipe("CRÈME BRÛLÉE");
    frmRecipe* f = open(twin);
    f->txtYield->selectAll();
    // The servings are changed and the name is not, so the clash with the other recipe must not
    // stop this save.
    typeInto(f->txtYield, "6");
    f->cmdSaveRecipe->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT serves FROM recipe_titles WHERE recipe_id = ?", {twin}).toDouble(), 6);
}

TEST_F(RecipeSaveTest, NameAndServingsAreChecked)
{
    frmRecipe* f = open();
    // "Enter Recipe" is the text an empty window shows for the name, so it counts as no name, with
    // or without blanks around it. Servings must be a number above zero.
    const struct {
        const char* name;
        const char* serves;
        const char* message;
    } refused[] = {
        {"Enter Recipe", "1", "Please enter a Recipe Name."},
        {"  Enter Recipe  ", "1", "Please enter a Recipe Name."},
        {"   ", "1", "Please enter a Recipe Name."},
        {"Pie", "", "Please enter how many servings this recipe makes."},
        {"Pie", "abc", "Please enter how many servings this recipe makes."},
        {"Pie", "0", "Please enter how many servings this recipe makes."},
        {"Pie", "-2", "Please enter how many servings this recipe makes."},
    };
    for (const auto& c : refused) {
        f->txtName->setText(c.name);
        f->txtYield->setText(c.serves);
        responder().answerNext(vbOK);
        // The handler is called directly, so the checks run whether or not the Save button is
        // enabled.
        f->cmdSaveRecipe_Click();
        EXPECT_EQ(responder().lastMessage(), c.message) << c.name << "/" << c.serves;
    }
    EXPECT_EQ(recipes(), 0);

    // Only the exact spelling of the prompt is refused; in lower case it is an ordinary name.
    f->txtName->setText("enter recipe");
    f->txtYield->setText("2.5");
    f->txtPrep->setText("10");
    f->cmdSaveRecipe_Click();
    EXPECT_EQ(column(ProgramDb(), "SELECT recipe_name || ' ' || serves || ' ' || prep FROM recipe_titles"),
              QVariantList{"enter recipe 2.5 10.0"});

    f->cmdClear->click();
    // Of the 300 letters 254 are kept. MAX picks this name out, as "enter recipe" has 12.
    f->txtName->setText(QString(300, 'x') + "  ");
    f->cmdSaveRecipe_Click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT MAX(length(recipe_name)) FROM recipe_titles").toInt(), 254);
}

TEST_F(RecipeSaveTest, AFailedSaveChangesNothing)
{
    frmRecipe* f = typeNew("Pancakes");
    f->cmdSaveRecipe->click();
    const qint64 key = *f->shownKey();
    const QVariantList before = lines(key, "food_id");
    // The trigger refuses a line for a recipe that already has one. A save of two lines therefore
    // fails at the second at the latest, after part of the work may be done, and only undoing the
    // whole save gives the result checked below.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON foods WHEN (SELECT COUNT(*) FROM foods WHERE recipe_id = "
                      "NEW.recipe_id) >= 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f->txtName->selectAll();
    typeInto(f->txtName, "Crêpes");
    responder().answerNext(vbOK);
    f->cmdSaveRecipe->click();
    EXPECT_TRUE(responder().lastMessage().startsWith("The recipe could not be saved")) << responder().lastMessage().toStdString();
    // The button stays enabled, so the typed changes can be saved again.
    EXPECT_TRUE(f->cmdSaveRecipe->isEnabled());
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT recipe_name FROM recipe_titles").toString(), "Pancakes");
    // The same keys as before show that the old lines were kept and not written anew.
    EXPECT_EQ(lines(key, "food_id"), before);
}

TEST_F(RecipeSaveTest, DeleteAsksThenRemovesTheRecipeAndAllItsRows)
{
    const qint64 pie = addRecipe("Pie");
    addLine(pie, "Flour", 1, "cup");
    addLine(pie, "Pie", 1, "Servings");   // a recipe food row
    const qint64 stew = addRecipe("Stew");
    addLine(stew, "Beef", 1, "lb");
    frmRecipe* f = open();
    choose(f, "Pie");
    // The first answer is No, which must leave both recipes in place; the second click asks again.
    responder().answerNext(vbNo);
    f->cmdDeleteRecipe->click();
    EXPECT_EQ(responder().messages().back().style, vbQuestion | vbYesNo);
    EXPECT_EQ(responder().messages().back().title, "Action");
    EXPECT_EQ(responder().lastMessage(), "Delete this Recipe?");
    EXPECT_EQ(recipes(), 2);

    responder().answerNext(vbYes);
    f->cmdDeleteRecipe->click();
    EXPECT_EQ(recipes(), 1);
    // Both lines belonging to the pie go with it, while the stew keeps its own.
    EXPECT_EQ(lines(pie).size(), 0);
    EXPECT_EQ(lines(stew).size(), 1);
    EXPECT_EQ(texts(f->cboRecipe), QStringList{"Stew"});
    // After the deletion the window is back in its empty state: the prompt as name, no key shown
    // and nothing to delete.
    EXPECT_EQ(f->txtName->text(), "Enter Recipe");
    EXPECT_FALSE(f->cmdDeleteRecipe->isEnabled());
    EXPECT_FALSE(f->shownKey());
}

} // namespace
