// The main window's food library items, and the hooks through which other
// areas open the food editor and the food details.
#include "MainWindowTestSupport.h"

#include "core/FoodWindows.h"
#include "records/NutrientLayout.h"
#include "foods/frmFoodInfo.h"
#include "foods/frmFoods.h"
#include "foods/frmImportUSDA.h"
#include "core/FoodDialogs.h"
#include "platform/SpreadGrid.h"

#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace qv;
using namespace qv::test;

namespace {

// A modal window holds up the call that opens it, so the tests tell the responder what to do
// before they trigger an action or call a hook.
class FoodMenuTest : public QvTest {
protected:
    // Gives back the new food's key. No grams are set, which leaves them for the gram calculation
    // to fill in: 1.5 ounces of about 28.35 grams are 42.525, expected below as 42.5.
    qint64 addOats()
    {
        return Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount, Measure) VALUES (145, 'Oats', 1.5, 'ounce(s)')")
            .lastInsertId()
            .toLongLong();
    }
};

TEST_F(FoodMenuTest, AddEditFoodsBrowsesTheLibrary)
{
    frmMain w;
    ASSERT_TRUE(w.itmFoodList->isEnabled());
    DialogText = "Oats";
    // The expectations in the handler run only if the window opens; this flag makes a window that
    // never opened fail the test.
    bool shown = false;
    responder().onModal("frmFoods", [&](QDialog* d) {
        shown = true;
        EXPECT_TRUE(BrowseFoodsOnly);
        EXPECT_EQ(static_cast<frmFoods*>(d)->txtFood->text(), "");
        // It opens where a person types first: the food's name.
        QApplication::setActiveWindow(d);
        // The application's focus widget follows the active window, so the dialog is made active
        // and the events are handled before the focus is checked.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<frmFoods*>(d)->txtFood);
        qv::test::TypeKeys(d, QStringLiteral("Kale"));
        EXPECT_EQ(static_cast<frmFoods*>(d)->txtFood->text(), "Kale");
        DialogText = "Rice";   // as when a food is chosen in the list
    });
    w.itmFoodList->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(BrowseFoodsOnly);
    // DialogText is shared, so the "Rice" left by the dialog must not outlive the browsing.
    EXPECT_EQ(DialogText, "");

    ASSERT_TRUE(w.itmNutritionCategories->isEnabled());
    responder().closeModal("frmFoodCategories");
    w.itmNutritionCategories->trigger();
    EXPECT_EQ(responder().modalWindowsShown(), (QStringList{"frmFoods", "frmFoodCategories"}));
}

TEST_F(FoodMenuTest, OtherAreasOpenTheEditorByNameAndTheDetailsByKey)
{
    frmMain w;
    const qint64 oats = addOats();
    responder().onModal("frmFoods", [](QDialog* d) { EXPECT_EQ(static_cast<frmFoods*>(d)->txtFood->text(), "Oats"); });
    // The name is given in lower case and the editor shows the stored spelling, so the lookup
    // ignores case.
    EXPECT_TRUE(OpenFoodEditor("oats"));
    responder().onModal("frmFoodInfo", [](QDialog* d) {
        EXPECT_EQ(static_cast<frmFoodInfo*>(d)->lblFood->text(), "Oats");
        // The category follows from the group_id 145 that addOats writes; the test adds no such
        // group, so the program database must already hold it.
        EXPECT_EQ(static_cast<frmFoodInfo*>(d)->lblCategory->text(), "Supplements");
    });
    EXPECT_TRUE(OpenFoodDetails(oats));
    EXPECT_EQ(responder().modalWindowsShown(), (QStringList{"frmFoods", "frmFoodInfo"}));
}

TEST_F(FoodMenuTest, FixGramsAsksFirst)
{
    frmMain w;
    const qint64 oats = addOats();
    EXPECT_FALSE(w.itmfixgrams->isVisible());
    w.itmfixgrams->setEnabled(true);   // nothing in the program shows it
    responder().answerNext(vbNo);
    w.itmfixgrams->trigger();
    EXPECT_EQ(responder().lastMessage(), "Calculate Grams for foods?");
    // A null column also reads as 0 here, so this shows only that No left the grams unfilled.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT grams FROM foods WHERE food_id = ?", {oats}).toDouble(), 0);
    responder().answerNext(vbYes);
    w.itmfixgrams->trigger();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT grams FROM foods WHERE food_id = ?", {oats}).toDouble(), 42.5);
    // An override cursor covers the whole application until it is restored, so none may be left
    // once the calculation ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FoodMenuTest, ImportUsdaDatabaseOpensTheImport)
{
    frmMain w;
    ASSERT_TRUE(w.itmImportUSDA->isEnabled());
    responder().onModal("frmImportUSDA", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Import USDA Foods Database");
        responder().chooseFile("");
        static_cast<frmImportUSDA*>(d)->command1_Click();
    });
    w.itmImportUSDA->trigger();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmImportUSDA"});
}

TEST_F(FoodMenuTest, TheFoodDialogsAreWiredForTheRecipeBookAndTheDiary)
{
    SpreadGrid grid;
    responder().closeModal("frmAddFood");
    EXPECT_TRUE(AddIngredients(&grid));
    responder().closeModal("frmChangeAmt");
    // Both dialogs are closed without an answer, yet the hooks differ: AddIngredients still gives
    // true, ChangeDiaryAmount gives false.
    EXPECT_FALSE(ChangeDiaryAmount(1, "1", "1", "Oats", "1 cup(s)"));
    EXPECT_EQ(responder().modalWindowsShown(), (QStringList{"frmAddFood", "frmChangeAmt"}));
}

} // namespace
