// The recipe card the diary writes from a stored recipe, and the two double
// clicks that show it.
#include "NutritionFixture.h"

#include "core/Busy.h"
#include "core/Paths.h"
#include "platform/SpreadGrid.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace qv;
using qv::test::NutritionTest;

namespace {

using qv::test::ReadBytes;

// Follows a stored recipe from its title row and ingredient lines to the HTML card on disk, and
// from a double click to the viewer. SaveRecipeHTML writes the card and sets ReportPage, and the
// tests then read the file back through that path. A card can therefore be read only after a save
// has succeeded. Each message or viewer needs its answer lined up before the call that brings it
// up.
class RecipeCardDiaryTest : public NutritionTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the fixture it was opened under is still in place.
        Unload<frmMainNutrition>();
        NutritionTest::TearDown();
    }
    qint64 addLine(qint64 recipe, const QString& name, const QVariant& amount, const QString& measure)
    {
        // A recipe's ingredient lines are rows of the foods table that carry its recipe_id.
        return Exec(ProgramDb(), "INSERT INTO foods (recipe_id, Name, amount, Measure) VALUES (?, ?, ?, ?)",
                    {recipe, name, amount, measure})
            .lastInsertId()
            .toLongLong();
    }
    qint64 mealId(const QString& name)
    {
        return Scalar(UserDb(), "SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ?", {user, name}).toLongLong();
    }
    static QByteArray card() { return ReadBytes(ProgramPath(ReportPage)); }
};

TEST_F(RecipeCardDiaryTest, TheCardHoldsTheStoredRecipeAndItsLines)
{
    const qint64 chili = addRecipe(" Chili <hot> ", 4);
    // Awkward values in one recipe: a photo of blanks, a fraction of cooking time, and rich text
    // with bold and an ampersand.
    Exec(ProgramDb(), "UPDATE recipe_titles SET prep = 15, cook = 30.5, photo = '  ', Instructions = ? WHERE recipe_id = ?",
         {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 Soak the {\\b beans} & stir\\par}", chili});
    addLine(chili, "Beans", 2, "cup");
    addLine(chili, "Beef 'lean'", 1.5, "lb");
    frmMainNutrition* w = open();
    ASSERT_TRUE(w->SaveRecipeHTML(chili));
    // The file name is the recipe's name trimmed and without angle brackets, so " Chili <hot> "
    // becomes "Chili hot".
    EXPECT_EQ(ReportPage, "reports/Chili hot_recipe.htm");
    qv::test::ExpectGolden(card(), "nutrition/recipe_card.htm");
}

TEST_F(RecipeCardDiaryTest, InstructionsReachTheCardThroughOurWriter)
{
    const qint64 plain = addRecipe("Plain", 1);
    Exec(ProgramDb(), "UPDATE recipe_titles SET Instructions = 'line1\nline2 <b>' WHERE recipe_id = ?", {plain});
    const qint64 none = addRecipe("None", 1);
    frmMainNutrition* w = open();
    ASSERT_TRUE(w->SaveRecipeHTML(plain));
    // Plain text takes the same way as rich text: a line feed turns into a line break and a
    // bracket is escaped.
    EXPECT_TRUE(card().contains("line1<br>line2 &lt;b&gt;")) << card().toStdString();
    ASSERT_TRUE(w->SaveRecipeHTML(none));
    EXPECT_TRUE(card().contains("<td class='info'>\r\n        </td>")) << "Null instructions give an empty cell";
    EXPECT_TRUE(card().contains("<td class='headerRow' colspan='4'>Nutrients</td>\r\n      </tr>\r\n    </table>"))
        << "no lines, no rows";
}

TEST_F(RecipeCardDiaryTest, BothDoubleClicksShowTheCard)
{
    addCategory("Dinners", "Recipes");
    const qint64 stew = addRecipe("Stew", 4);
    addLine(stew, "Beans", 2, "cup");
    frmMainNutrition* w = open();
    w->cmdRecipes->click();
    const auto found = w->List1->findItems("Stew", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    w->List1->setCurrentItem(found.first());
    // Busy is read while the viewer is open, where it must be set, and again after the click,
    // where it must be cleared.
    bool busy = false;
    responder().onModal("frmWebView", [&](QDialog* d) {
        busy = Busy;
        d->close();
    });
    emit w->List1->itemDoubleClicked(found.first());
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmWebView"});
    EXPECT_TRUE(busy);
    EXPECT_FALSE(Busy);
    EXPECT_EQ(ReportPage, "reports/Stew_recipe.htm");
    EXPECT_TRUE(card().contains("Beans</td><td class='info'align='right'>2 cup</td>"));

    // A logged recipe: column 0 holds its key.
    const qint64 row = addDiaryRow(mealId("Breakfast"), "Stew", CurrentDate);
    // A diary row counts as a recipe by its Type, and food_id then holds the recipe's key.
    Exec(UserDb(), "UPDATE daily_nutrition SET food_id = ?, Type = 'recipe' WHERE auto_id = ?", {stew, row});
    // The list's double click has already written this card. Removing it means that the file found
    // below comes from the grid's double click.
    QFile::remove(ProgramPath(ReportPage));
    w->RefreshDay();
    responder().closeModal("frmWebView");
    emit w->SSMeals->doubleClicked(2, 1);
    EXPECT_EQ(responder().modalWindowsShown().size(), 2);
    EXPECT_TRUE(QFile::exists(ProgramPath("reports/Stew_recipe.htm")));

    // Deleted since it was listed: the message, no viewer.
    Exec(ProgramDb(), "DELETE FROM recipe_titles WHERE recipe_id = ?", {stew});
    responder().answerNext(vbOK);
    // The list has not been filled again, so the item is still there although its recipe is gone.
    // The count of viewers stays at 2.
    emit w->List1->itemDoubleClicked(found.first());
    EXPECT_EQ(responder().lastMessage(), "This recipe is no longer in the recipe book.");
    EXPECT_EQ(responder().modalWindowsShown().size(), 2);
}

TEST_F(RecipeCardDiaryTest, AnUnwritablePageShowsTheMessageAndNoViewer)
{
    const qint64 stew = addRecipe("Stew", 4);
    frmMainNutrition* w = open();
    // A folder where the page should be: no user, root included, writes it.
    QDir().mkpath(ProgramPath("reports/Stew_recipe.htm"));
    responder().answerNext(vbOK);
    // False tells the caller that there is no page to show.
    EXPECT_FALSE(w->SaveRecipeHTML(stew));
    EXPECT_TRUE(responder().lastMessage().startsWith("The page ")) << responder().lastMessage().toStdString();
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
}

} // namespace
