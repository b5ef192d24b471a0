// The main window's nutrition pop-up menu over the diary's food grid: change
// the amount, copy, paste and delete a food or a meal, and a food's details.
#include "MainWindowTestSupport.h"
#include "core/FoodWindows.h"
#include "core/NutritionHooks.h"
#include "mainwindow/NutritionPopup.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/NutritionFixture.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/SpreadGrid.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>

using namespace qv;

namespace {

// Drives the menu's items on real windows and a real user database, then checks the diary and
// calendar tables, the clipboard and the messages. SetUp builds the main window, which holds the
// menu, and loads the diary window whose grid the items act on. A test usually goes through onRow,
// which selects a row, lets PrepareNutritionMenu set the items and triggers one. What is copied
// lives in FoodClipboard, outside both windows, so it outlasts a change of tab, day or user.
class NutritionPopupTest : public qv::test::NutritionTest {
protected:
    void SetUp() override
    {
        NutritionTest::SetUp();
        mainWindow = std::make_unique<frmMain>();
        menu = mainWindow->mnupopup2;
        w = DefaultInstance<frmMainNutrition>();
        w->ensureLoaded();
        breakfast = mealId("Breakfast");
        lunch = mealId("Lunch");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the diary window is unloaded while the main window still
        // stands, and the base fixture goes last. The raw pointers w and menu must not be used
        // after this.
        Form::unloadAll();
        mainWindow.reset();
        NutritionTest::TearDown();
    }
    qint64 mealId(const QString& name, qint64 owner = 0)
    {
        // An owner of 0 stands for the fixture's own user.
        return Scalar(UserDb(), "SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ?", {owner ? owner : user, name})
            .toLongLong();
    }
    // A press on a row of the grid as the diary reports it, then the item.
    void onRow(int row, QAction* item)
    {
        // Row 0 stands for a press on no food, as in an empty meal. The grid's last row holds the
        // totals, so with one food maxRows is 2: row 1 counts as a food, row 2 does not.
        w->SSMeals->setActiveCell(2, row);
        const int rows = w->SSMeals->maxRows();
        ASSERT_TRUE(PrepareNutritionMenu(rows > 0, row >= 1 && row < rows, std::nullopt));
        // A disabled QAction ignores trigger(), so without this check a wrongly disabled item
        // would look like one that did nothing.
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        item->trigger();
    }
    void showTab(int index)
    {
        w->NutritionTab->setCurrentIndex(index);
        // Reads the diary again even when the index did not change, so a new CurrentDate or user
        // shows too.
        w->RefreshDay();
    }

    std::unique_ptr<frmMain> mainWindow;
    NutritionPopup* menu = nullptr;
    frmMainNutrition* w = nullptr;
    qint64 breakfast = 0, lunch = 0;
};

TEST_F(NutritionPopupTest, ThePressSetsTheItems)
{
    ASSERT_EQ(menu->objectName(), "mnupopup2");
    // With no rows the call still returns true, and the amount and details items stay enabled, so
    // those two must cope with an empty meal themselves.
    EXPECT_TRUE(PrepareNutritionMenu(false, false, std::nullopt));
    for (QAction* item : {menu->itmFoodCopy, menu->itmfoodpaste, menu->itmfooddelete, menu->itmMealCopy,
                          menu->itmMealPaste, menu->itmMealDelete, menu->itmAddFoodtoFavorites})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(menu->itmFoodChangeamount->isEnabled());
    EXPECT_TRUE(menu->itmFoodDetails->isEnabled());
    FoodClipboard().CopiedNutritionDate = "2026-03-01";
    PrepareNutritionMenu(true, true, std::nullopt);
    for (QAction* item : {menu->itmFoodCopy, menu->itmfoodpaste, menu->itmfooddelete, menu->itmMealCopy,
                          menu->itmMealPaste, menu->itmMealDelete})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_FALSE(menu->itmAddFoodtoFavorites->isEnabled());
}

TEST_F(NutritionPopupTest, CopyAndPasteAFoodAndAMeal)
{
    // Both rows have the same name and differ in amount, so a pasted amount of 2 proves that the
    // pressed row was copied and not the first Milk.
    addDiaryRow(breakfast, "Milk", CurrentDate, {{1, 100}}, 1, "cup");
    addDiaryRow(breakfast, "Milk", CurrentDate, {{1, 200}}, 2, "cup");
    w->RefreshDay();

    onRow(2, menu->itmFoodCopy);
    // The copied food and the copied meal are held side by side: copying the meal here does not
    // disturb the food pasted below.
    onRow(1, menu->itmMealCopy);
    EXPECT_EQ(FoodClipboard().CopiedNutritionDate, CurrentDate);
    EXPECT_EQ(FoodClipboard().CopiedMealId, breakfast);
    EXPECT_EQ(FoodClipboard().CopiedFoodId, 7);

    // Paste Food puts exactly the copied row into the selected meal, with its calendar row.
    CurrentDate = "2026-03-06";
    showTab(1);
    onRow(0, menu->itmfoodpaste);
    EXPECT_EQ(diary("amount", "\"Date\" = '2026-03-06'"), QVariantList{2});
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE \"Date\" = '2026-03-06' AND Name = 'Lunch'"), 1);
    // One food and the totals row.
    EXPECT_EQ(w->SSMeals->maxRows(), 2);
    EXPECT_TRUE(w->cmdSaveasMeal->isEnabled());
    onRow(1, menu->itmMealPaste);
    // The pasted food's 2 comes first, then breakfast's 1 and 2. The meal already has its calendar
    // row for the day, so the second paste adds none.
    EXPECT_EQ(diary("amount", "\"Date\" = '2026-03-06'"), (QVariantList{2, 1, 2}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE \"Date\" = '2026-03-06'"), 1);

    // Another user reads their own rows of the copied meal and day: none.
    const qint64 sam = AddUser("Sam");
    SetCurrentUser(sam);
    AddDefaultMeals(QString::number(sam));
    // Rebuilds the diary for Sam's own meals; the clipboard still holds the first user's copy,
    // which keeps the paste item enabled.
    w->SetupNutrition();
    showTab(0);
    responder().answerNext(vbOK);
    onRow(0, menu->itmMealPaste);
    EXPECT_EQ(responder().lastMessage(), "The copied meal has no foods any more, so nothing was pasted.");
    EXPECT_EQ(diary("Name", "user_id = ?", {sam}), QVariantList{});
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE user_id = ?", {sam}), 0);

    // The Totals tab refuses each with its text.
    showTab(w->NutritionTab->count() - 1);
    const struct {
        QAction* item;
        const char* text;
    } refusals[] = {{menu->itmFoodCopy, "You can't copy foods from the Totals tab"},
                    {menu->itmMealCopy, "You can't copy foods from the Totals tab"},
                    {menu->itmfoodpaste, "You can't add foods to the Totals tab"},
                    {menu->itmMealPaste, "You can't add foods to the Totals tab"},
                    {menu->itmfooddelete, "You can't delete foods from the Totals tab."},
                    {menu->itmMealDelete, "You can't delete foods from the Totals tab."}};
    for (const auto& r : refusals) {
        responder().answerNext(vbOK);
        // Forces the item on, past PrepareNutritionMenu, so that the trigger reaches the item's
        // own refusal.
        r.item->setEnabled(true);
        r.item->trigger();
        EXPECT_EQ(responder().lastMessage(), r.text);
    }
    // A refused copy leaves the earlier copy in place.
    EXPECT_EQ(FoodClipboard().CopiedMealId, breakfast);
}

TEST_F(NutritionPopupTest, CopyOnTheTotalsRowLeavesNothingToPaste)
{
    addDiaryRow(breakfast, "Milk", CurrentDate);
    w->RefreshDay();
    onRow(1, menu->itmFoodCopy);
    w->SSMeals->setActiveCell(2, 2);
    // Triggered directly, since onRow would prepare the menu for row 2, the totals row; the item
    // is still enabled from the press on row 1.
    menu->itmFoodCopy->trigger();
    EXPECT_EQ(FoodClipboard().CopiedNutritionDate, "");
    // The copied line deleted since: nothing is pasted, not even the meal's
    // calendar row, and the person is told.
    onRow(1, menu->itmFoodCopy);
    Exec(UserDb(), "DELETE FROM daily_nutrition");
    showTab(1);
    responder().answerNext(vbOK);
    onRow(0, menu->itmfoodpaste);
    EXPECT_EQ(responder().lastMessage(), "The copied food is no longer in the diary, so nothing was pasted.");
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);
}

TEST_F(NutritionPopupTest, DeleteFoodAndDeleteMeal)
{
    // Two foods of one name: deleting row 2 must take the second Tea and leave this one, which its
    // auto_id proves.
    const qint64 keep = addDiaryRow(breakfast, "Tea", CurrentDate);
    addDiaryRow(breakfast, "Tea", CurrentDate);
    addDiaryRow(breakfast, "Toast", CurrentDate);
    QString day;
    // addDiaryRow writes no calendar row, so one is made here; otherwise the check that it goes
    // with the meal's last food would prove nothing.
    w->AddCalendarRecord(day);
    w->RefreshDay();

    onRow(2, menu->itmfooddelete);
    EXPECT_EQ(diary("Name"), (QVariantList{"Tea", "Toast"}));
    EXPECT_EQ(diary("auto_id").first(), keep);

    // The answer is queued before the trigger because the question is asked and answered inside
    // it.
    responder().answerNext(vbNo);
    onRow(1, menu->itmMealDelete);
    EXPECT_EQ(diaryRows(), 2);
    responder().answerNext(vbYes);
    onRow(1, menu->itmMealDelete);
    EXPECT_EQ(responder().lastMessage(), "Delete all foods in this meal?");
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);
    // An emptied meal loses its totals row as well, so the grid has no rows at all.
    EXPECT_EQ(w->SSMeals->maxRows(), 0);
    for (QPushButton* b : {w->cmdChangeAmount, w->cmdDeleteFood, w->cmdPrint, w->cmdSaveasMeal})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(NutritionPopupTest, FoodDetailsOpensTheEditorOnThePressedFood)
{
    QStringList opened;
    // Stands in for the food editor: the name is recorded and no window opens.
    SetFoodEditorOpener([&](const QString& name) { opened << name; });
    menu->itmFoodDetails->trigger();   // an empty meal: nothing
    EXPECT_TRUE(opened.isEmpty());
    addDiaryRow(breakfast, "Oats", CurrentDate);
    w->RefreshDay();
    // Cleared so that the check below can only pass if the item itself sets it.
    DialogText.clear();
    w->SSMeals->setActiveCell(2, 1);
    menu->itmFoodDetails->trigger();
    EXPECT_EQ(opened, QStringList{"Oats"});
    EXPECT_EQ(DialogText, "Oats");
}

} // namespace
