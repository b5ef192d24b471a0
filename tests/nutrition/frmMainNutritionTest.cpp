// The nutrition diary window, driven as a person does.
#include "NutritionFixture.h"
#include "support/TypedNumbers.h"

#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/DayPanelHooks.h"
#include "core/DateChooser.h"
#include "core/FoodDialogs.h"
#include "core/FoodWindows.h"
#include "core/NutritionHooks.h"
#include "core/RecipeHooks.h"
#include "core/Shared.h"
#include "core/frmInput.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/NutritionDiary.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/Chart2D.h"
#include "platform/Colors.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "records/NutrientColors.h"
#include "support/ChartColors.h"
#include "support/ChartTexts.h"
#include "support/FullDisk.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QUrl>
#include <memory>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the diary window through its controls and checks both what it shows and what it stores. A
// typical test puts rows in, opens the window, picks an entry, adds or drops it, and then reads
// the diary and calendar tables beside the grids. The window takes the day from CurrentDate and
// hands picks to dialogs through DialogText, so a test that changes the day or the rows must have
// the window read again. Messages and modal dialogs need their answers lined up before the action
// that raises them. Hooks set here are global, so tests whose callbacks hold their locals clear
// them before ending.
class frmMainNutritionTest : public NutritionTest {
protected:
    static QStringList tabs(const frmMainNutrition* w)
    {
        QStringList out;
        for (int i = 0; i < w->NutritionTab->count(); ++i) out << w->NutritionTab->tabText(i);
        return out;
    }
    static void pick(frmMainNutrition* w, const QString& text)
    {
        // Selecting the item is what makes the window fill the amount and measure boxes. The
        // assertion leaves only this helper, so the caller carries on after a failed pick.
        const auto found = w->List1->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        w->List1->setCurrentItem(found.first());
    }
    static QStringList gridColumn(const SpreadGrid* grid, int col)
    {
        QStringList out;
        // Row 0 holds the headings and is left out. Where a grid ends in a totals row, that row is
        // part of the result.
        for (int r = 1; r <= grid->maxRows(); ++r) out << grid->cellText(col, r);
        return out;
    }
    qint64 mealId(const QString& name)
    {
        return Scalar(UserDb(), "SELECT meal_id FROM user_meals WHERE user_id = ? AND meal = ?", {user, name}).toLongLong();
    }
    // Data let go over the first cell of the food grid, offered as a copy or
    // a move; true when the grid took it.
    static bool dropOnMeal(frmMainNutrition* w, const QMimeData* data)
    {
        // The view receives drags on its viewport, and the enter event must come before the drop
        // as in a real drag. The answer is true only if the grid accepted both.
        QWidget* viewport = w->SSMeals->view()->viewport();
        const QPoint at(20, 10);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return enter.isAccepted() && drop.isAccepted();
    }
    // The picker's own drag of its picked entry, let go on the food grid.
    static void drop(frmMainNutrition* w)
    {
        // The data comes from the list's own model for its current entry, so pick() has to run
        // first. mimeData() gives the object to its caller, hence the unique_ptr.
        const std::unique_ptr<QMimeData> data(w->List1->model()->mimeData({w->List1->currentIndex()}));
        ASSERT_TRUE(data);
        EXPECT_TRUE(dropOnMeal(w, data.get()));
    }
    // A press and release of `button` over a cell of the food grid.
    static void clickCell(frmMainNutrition* w, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        auto* view = w->SSMeals->findChild<QTableView*>();
        // Grid cells count from 1 and model indexes from 0: column 2, row 3 is index(2, 1).
        // Columns 0 and 1 have no width, so tests click in column 2.
        const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
        Click(view->viewport(), cell.center(), button);
    }
    // The input box answers `name` (empty: Cancel).
    void answerInput(const QString& name)
    {
        // The handler runs later, when the box opens, so it keeps its own copy of the name.
        responder().onModal("frmInput", [name](QDialog* d) {
            auto* input = static_cast<frmInput*>(d);
            input->txtInput->setText(name);
            (name.isEmpty() ? input->PushButton1 : input->command1)->click();
        });
    }
    QVariantList savedMeal(const QString& name, const QString& column = "Name")
    {
        // 9999 is the meal key shared by saved meals; the name tells them apart. Users are not
        // told apart here.
        return diary(column, "meal_id = 9999 AND meal_name = ?", {name});
    }
};

TEST_F(frmMainNutritionTest, ANewUserGetsThreeMealsAndTheTotalsTab)
{
    frmMainNutrition* w = open();
    // The user starts without meals, so opening the window stores the three default ones and then
    // adds the Totals tab, which has no row of its own.
    EXPECT_EQ(tabs(w), (QStringList{"Breakfast", "Lunch", "Supper", "Totals"}));
    EXPECT_EQ(w->NutritionTab->currentIndex(), 0);
    EXPECT_EQ(w->NutritionTab->tabData(0).toLongLong(), mealId("Breakfast"));
    // A key of 0 marks the Totals tab. The window can thus tell it from a meal by key and not by
    // caption.
    EXPECT_EQ(w->NutritionTab->tabData(3).toLongLong(), 0);
    EXPECT_EQ(w->selectedMealName(), "Breakfast");
    // Without a calendar row the strip shows the meal's own time.
    EXPECT_EQ(w->txtStartTime->text(), "07:00");
    EXPECT_EQ(w->cboAM->currentText(), "AM");
    EXPECT_EQ(w->PickerMode, "foods");
    EXPECT_EQ(w->txtSearch->text(), "food search");
    EXPECT_FALSE(w->cmdAddFood->isEnabled());

    // The set-up again (Meal Setup closed unchanged) builds nothing twice.
    w->SetupNutrition();
    w->SetupNutrition();
    // The tabs, the AM and PM list and the commands are emptied before they are filled again;
    // otherwise each set-up would append a second set.
    EXPECT_EQ(tabs(w), (QStringList{"Breakfast", "Lunch", "Supper", "Totals"}));
    EXPECT_EQ(texts(w->cboAM), (QStringList{"", "AM", "PM"}));
    EXPECT_EQ(w->cboCommands->count(), 5);
    EXPECT_EQ(w->cboCommands->currentText(), "");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_meals"), 3);
}

// A new user's first opening on a full disk: the meals cannot be stored,
// which is said once, and the window shows all it reads.
TEST_F(frmMainNutritionTest, AFirstOpeningOnAFullDiskSaysSoOnceAndShowsWhatItReads)
{
    addFood(1, "Oats");
    // The food must be stored before the disk is filled, and the window opened after, so that its
    // first write is the one that fails.
    qv::test::FillDisk(UserDb());
    // One answer is lined up for one message, and the list of texts below would show a second one.
    responder().answerNext(vbOK);
    frmMainNutrition* w = open();
    EXPECT_EQ(responder().messageTexts(), QStringList{"The nutrition window could not be prepared: the disk is full."});
    // No meal could be stored, so Totals stands alone. Foods, headings and commands need only
    // reading and still appear.
    EXPECT_EQ(tabs(w), QStringList{"Totals"});
    EXPECT_EQ(texts(w->List1), QStringList{"Oats"});
    EXPECT_EQ(w->SSMeals->cellText(2, 0), "Food");
    EXPECT_EQ(w->SSMeals->cellText(5, 0), "Energy");
    EXPECT_EQ(w->SSNutrition->cellText(2, 0), "Energy  (kcal)");
    EXPECT_EQ(w->cboCommands->count(), 5);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_meals"), 0);
}

TEST_F(frmMainNutritionTest, AnAreaSmallerThanTheWindowScrollsToAllOfItAndShowsTheSearchWithTheAddButton)
{
    // The main window's area on a small screen: lower and narrower than the diary.
    QMdiArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.resize(900, 420);
    // The window is placed in the area set here, so this has to come before Show().
    Form::setMdiArea(&area);
    area.show();
    frmMainNutrition* w = open();
    w->Show();
    processEvents();
    ASSERT_TRUE(w->subWindow());
    // Every control stands whole in the window, which the area scrolls to.
    for (const QWidget* c : std::initializer_list<const QWidget*>{w->Chart2, w->Chart3, w->Chart4, w->SSMeals, w->gb1})
        EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString();
    EXPECT_TRUE(w->gb1->rect().contains(w->cmdSaveDate->geometry()));
    EXPECT_GE(w->subWindow()->width(), w->Chart4->geometry().right());
    EXPECT_GT(area.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
    // Scrolled to its top, the food picker is seen from the search box to the
    // Add button, in the area as it is and once it is made lower.
    for (const int height : {420, 380}) {
        // Each height needs its events processed before positions are read, or the layout of the
        // previous size would be measured.
        area.resize(900, height);
        processEvents();
        const QRect seen = area.viewport()->rect();
        for (const QWidget* c : std::initializer_list<const QWidget*>{w->txtSearch, w->List1, w->cboAmount, w->cmdAddFood})
            EXPECT_TRUE(seen.contains(QRect(c->mapTo(area.viewport(), QPoint(0, 0)), c->size())))
                << height << ": " << c->objectName().toStdString();
        EXPECT_LE(w->cmdAddFood->geometry().bottom(), w->pnlWorkouts->height());
    }
    // The window is unloaded and the global area cleared before the local area goes out of scope;
    // otherwise later tests would be left with a pointer to a destroyed object.
    w->unloadForm();
    Form::setMdiArea(nullptr);
}

TEST_F(frmMainNutritionTest, TheGridsFollowTheNutrientList)
{
    // Six nutrients more than shipped, so the goals grid reaches row 88; and
    // daily values of each kind.
    for (int id = 87; id <= 92; ++id)
        Exec(ProgramDb(), "INSERT INTO nutrients (Nutrient_ID, Nutrient, Measure, RDA) VALUES (?, ?, 'mg', 1)",
             {id, QString("Extra %1").arg(id)});
    // The three kinds of daily value that must not show, zero, Null and text, go to the nutrients
    // in rows 2, 3 and 4 of the goals grid.
    Exec(ProgramDb(), "UPDATE nutrients SET RDA = 0 WHERE Nutrient_ID = 4");
    Exec(ProgramDb(), "UPDATE nutrients SET RDA = NULL WHERE Nutrient_ID = 5");
    Exec(ProgramDb(), "UPDATE nutrients SET RDA = 'abc' WHERE Nutrient_ID = 6");
    const int rows = count(ProgramDb(), "SELECT COUNT(*) FROM nutrients");
    // The limits below depend on this count: 92 nutrients make 94 columns of foods, 91 columns of
    // meal totals and 90 goal rows. Extra nutrients therefore need no change to the grids.
    ASSERT_EQ(rows, 92);

    frmMainNutrition* w = open();
    EXPECT_EQ(w->SSMeals->maxCols(), rows + 2);
    EXPECT_EQ(w->SSNutrition->maxCols(), rows - 1);
    EXPECT_EQ(w->SSGoals->maxRows(), rows - 2);
    EXPECT_EQ(w->SSGoals->maxCols(), 6);
    EXPECT_EQ(w->SSMeals->cellText(5, 0), "Energy");
    EXPECT_EQ(w->SSMeals->cellText(2, 0), "Food");
    EXPECT_EQ(w->SSMeals->colWidthTwips(0), 0);
    EXPECT_EQ(w->SSMeals->colWidthTwips(1), 0);
    EXPECT_EQ(w->SSMeals->colWidthTwips(2), 4000);
    EXPECT_EQ(w->SSNutrition->cellText(2, 0), "Energy  (kcal)");
    EXPECT_EQ(w->SSNutrition->cellText(1, 0), " Meal");
    EXPECT_EQ(gridColumn(w->SSNutrition, 1), (QStringList{"Breakfast", "Lunch", "Supper", "Totals for today"}));
    EXPECT_EQ(w->SSNutrition->cellText(0, 4), "0");
    EXPECT_EQ(w->SSGoals->cellText(1, 1), "Energy (kcal)");
    EXPECT_EQ(w->SSGoals->cellText(0, 24), "VitaminB6");

    // The daily value shows only when it is a number above 0.
    EXPECT_EQ(w->SSGoals->cellText(6, 1), "2000");
    for (int r : {2, 3, 4}) EXPECT_EQ(w->SSGoals->cellText(6, r), "") << r;
    // Row colours group the nutrients; from row 88 on the grid's default.
    const struct {
        int row;
        qint64 colour;
    } colours[] = {{1, 0xFFFFC0}, {3, 0xC0FFC0}, {6, 0xC0C0FF}, {8, 0x8080FF}, {31, 0xC0E0FF}, {86, 0xC0FFFF}, {87, 0xFFFFC0}};
    for (const auto& c : colours) {
        // backColor() answers for the cell set last by setPosition(), so the two calls belong
        // together.
        w->SSGoals->setPosition(1, c.row);
        EXPECT_EQ(w->SSGoals->backColor(), ColorFromNumber(c.colour)) << c.row;
    }
    w->SSGoals->setPosition(1, 88);
    // An invalid colour means that none was set and the grid's default applies.
    EXPECT_FALSE(w->SSGoals->backColor().isValid());

    // Points show for a user who wants them.
    EXPECT_EQ(w->SSMeals->colWidthTwips(4), 0);
    ShowPoints = 1;
    // ShowPoints is read while the grid is formatted, so changing it has no effect on the column
    // until FormatGrid() runs.
    w->FormatGrid();
    EXPECT_EQ(w->SSMeals->colWidthTwips(4), 1000);

    // "Serving" is no unit: it stands alone in the measure list.
    EXPECT_EQ(texts(w->cboMeasure), QStringList{"Serving"});
    EXPECT_EQ(w->cboMeasure->currentText(), "Serving");
}

TEST_F(frmMainNutritionTest, TheMealStripAndTheDietTargets)
{
    // The meals are made ahead of the window, because the calendar row below needs Breakfast's
    // key.
    AddDefaultMeals(QString::number(user));
    // Each row gives protein, fat and carbs. For 5 March the row of 4 March is the nearest one
    // before, but its carbs are 0 and it is passed over, so the chart shows 30, 20 and 50 from 1
    // March.
    const char* weighIns[][4] = {{"2026-03-01", "30", "20", "50"}, {"2026-03-04", "40", "40", "0"},
                                 {"2026-03-10", "25", "25", "50"}};
    for (const auto& wi : weighIns)
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", targetprot, targetfat, targetcarbs) VALUES (?, ?, ?, ?, ?)",
             {user, wi[0], QString(wi[1]).toDouble(), QString(wi[2]).toDouble(), QString(wi[3]).toDouble()});
    // A calendar row belongs to a meal through category, which holds the meal's key as text. Its
    // 07:30 overrides the meal's own 07:00, and the blanks around the comment are trimmed when
    // shown.
    Exec(UserDb(), "INSERT INTO calendar (user_id, \"Date\", activity, Name, category, starttime, comment, Complete) "
                   "VALUES (?, '2026-03-05', 'Nutrition', 'Breakfast', ?, '07:30 AM', ' Eggs first ', 1)",
         {user, QString::number(mealId("Breakfast"))});

    frmMainNutrition* w = open();
    const struct {
        int series;
        double value;
        const char* label;
    } march5[] = {{1, 30, "30% Protein"}, {2, 20, "20% Fat"}, {3, 50, "50% Carbs"}};
    for (const auto& c : march5) {
        EXPECT_EQ(w->Chart3->value(c.series, 1), c.value);
        EXPECT_EQ(w->Chart3->seriesLabel(c.series), c.label);
    }
    EXPECT_EQ(w->txtStartTime->text(), "07:30");
    EXPECT_EQ(w->cboAM->currentText(), "AM");
    EXPECT_EQ(w->txtNotes->text(), "Eggs first");
    EXPECT_TRUE(w->chkDone->isChecked());

    w->NutritionTab->setCurrentIndex(2);   // Supper: no calendar row
    EXPECT_EQ(w->txtStartTime->text(), "06:00");
    EXPECT_EQ(w->cboAM->currentText(), "PM");
    EXPECT_EQ(w->txtNotes->text(), "");
    w->NutritionTab->setCurrentIndex(3);   // Totals
    // Totals is no single meal, so the strip is hidden and its fields are switched off. Going back
    // to a meal must undo both.
    EXPECT_TRUE(w->gb1->isHidden());
    EXPECT_FALSE(w->cmdViewFood->isEnabled());
    EXPECT_FALSE(w->txtNotes->isEnabled());
    w->NutritionTab->setCurrentIndex(1);
    EXPECT_FALSE(w->gb1->isHidden());
    EXPECT_TRUE(w->cmdViewFood->isEnabled());

    // Before every weigh-in: the newest targets.
    CurrentDate = "2026-02-01";
    w->SetupNutrition();
    // 1 February lies before each weigh-in, so the row of 10 March serves, with 25 for protein and
    // for fat.
    EXPECT_EQ(w->Chart3->value(1, 1), 25);
    EXPECT_EQ(w->Chart3->seriesLabel(2), "25% Fat");
}

TEST_F(frmMainNutritionTest, SearchingAndClearingTheSearch)
{
    const qint64 poultry = addCategory("Poultry");
    addFood(poultry, "Chicken breast");
    addFood(poultry, "Chicken leg");
    addFood(1, "Oats");   // " My Favorites", the first category
    frmMainNutrition* w = open();
    EXPECT_EQ(w->combo1->currentText(), " My Favorites");
    EXPECT_EQ(texts(w->List1), QStringList{"Oats"});

    // The list is left alone until three letters are typed.
    w->txtSearch->setText("ch");   // two letters: nothing yet
    EXPECT_EQ(texts(w->List1), QStringList{"Oats"});
    EXPECT_EQ(w->combo1->currentIndex(), 0);
    w->txtSearch->setText("chi");
    EXPECT_EQ(texts(w->List1), (QStringList{"Chicken breast", "Chicken leg"}));
    // A search looks beyond the chosen category, so no category stays selected while it lasts.
    EXPECT_EQ(w->combo1->currentIndex(), -1);
    // Each word must occur, in whatever order: "breast chicken" finds "Chicken breast" and leaves
    // out the leg.
    w->txtSearch->setText("breast chicken");
    EXPECT_EQ(texts(w->List1), QStringList{"Chicken breast"});
    w->txtSearch->setText("zzz");
    EXPECT_TRUE(texts(w->List1).isEmpty());

    // Cancelling brings back the category that was selected before the search, and its foods with
    // it.
    w->cmdCancelSearch->click();
    EXPECT_EQ(w->txtSearch->text(), "food search");
    EXPECT_EQ(w->combo1->currentIndex(), 0);
    EXPECT_EQ(texts(w->List1), QStringList{"Oats"});
    // Nothing remembered: nothing happens.
    w->combo1->setCurrentIndex(w->combo1->findText("Poultry"));
    w->cmdCancelSearch->click();
    EXPECT_EQ(w->combo1->currentText(), "Poultry");
}

TEST_F(frmMainNutritionTest, RecipesAndSavedMealsInThePicker)
{
    addCategory("Dinners", "Recipes");
    addRecipe("Stew", 6, "Dinners");
    // Pie's category is not among the stored recipe categories, so it appears under "All" although
    // no entry of its own is offered.
    addRecipe("Pie", 8, "Desserts");
    const qint64 eli = AddUser("Eli");
    // Saved meals are shared: Eli's meal is listed for Dana next to her own.
    addDiaryRow(SavedMealId, "Rice", SavedMealDate, {}, 1, "cup", {}, eli, "Eli's bowl");
    addDiaryRow(SavedMealId, "Toast", SavedMealDate, {}, 1, "slice", {}, user, "Lunchbox");
    const qint64 milk = addFood(1, "Milk", 1, "Cup(s)");
    addFood(1, "Bread", 2, "slice");

    frmMainNutrition* w = open();
    // A food: its amount, and the measures of its measure's kind in table order.
    pick(w, "Milk");
    // DialogText carries the key of a picked food, but the name of a picked recipe, as checked
    // further down.
    EXPECT_EQ(DialogText, QString::number(milk));
    EXPECT_TRUE(w->cmdAddFood->isEnabled());
    EXPECT_EQ(w->cboAmount->currentText(), "1");
    // The food's "Cup(s)" is matched to "cup(s)" whatever its capitals. It then brings in the
    // volume units, whereas "slice" is no known unit and stands alone.
    EXPECT_EQ(texts(w->cboMeasure), (QStringList{"fluid ounce(s)", "cup(s)", "tablespoon(s)", "teaspoon(s)",
                                                 "milliliter(s)", "liter(s)", "pint(s)", "quart(s)", "gallon(s)"}));
    EXPECT_EQ(w->cboMeasure->currentText(), "cup(s)");
    pick(w, "Bread");
    EXPECT_EQ(texts(w->cboMeasure), QStringList{"slice"});
    EXPECT_EQ(w->cboAmount->currentText(), "2");

    w->cmdRecipes->click();
    EXPECT_EQ(w->PickerMode, "recipes");
    EXPECT_FALSE(w->txtSearch->isEnabled());
    EXPECT_EQ(texts(w->combo1), (QStringList{"All", "Dinners"}));
    EXPECT_EQ(texts(w->List1), (QStringList{"Pie", "Stew"}));
    pick(w, "Stew");
    EXPECT_EQ(DialogText, "Stew");
    // A picked recipe fills the amount with the servings it makes, and its measure is fixed.
    EXPECT_EQ(w->cboAmount->currentText(), "6");
    EXPECT_EQ(texts(w->cboMeasure), QStringList{"servings"});
    EXPECT_FALSE(w->cboMeasure->isEnabled());
    w->SetMeasure(QString::number(milk));   // a food unlocks the measure
    EXPECT_TRUE(w->cboMeasure->isEnabled());

    w->cmdMeal->click();
    EXPECT_EQ(texts(w->combo1), QStringList{"All"});
    EXPECT_EQ(texts(w->List1), (QStringList{"Eli's bowl", "Lunchbox"}));
    // A saved meal is added whole, so amount and measure do not apply to it.
    EXPECT_FALSE(w->cboAmount->isEnabled());
    EXPECT_FALSE(w->cboMeasure->isEnabled());
    EXPECT_EQ(w->cboMeasure->currentIndex(), -1);
    w->cmdFood->click();
    EXPECT_TRUE(w->cboAmount->isEnabled());
    EXPECT_TRUE(w->txtSearch->isEnabled());
}

TEST_F(frmMainNutritionTest, AddingIsRefusedOnTotalsAndWithoutAnAmount)
{
    addFood(1, "Oats", 100, "grams", {{1, 380}});
    frmMainNutrition* w = open();
    pick(w, "Oats");

    w->NutritionTab->setCurrentIndex(3);
    // Two answers, one for the button and one for the drop: both ways of adding must refuse on
    // this tab.
    responder().answerNext(vbOK, 2);
    w->cmdAddFood->click();
    drop(w);
    EXPECT_EQ(responder().messageTexts(),
              (QStringList{"You can't add foods to the Totals tab", "You can't add foods to the Totals tab"}));

    w->NutritionTab->setCurrentIndex(0);
    responder().clearMessages();
    // Zero, negative and empty amounts are refused, and so is text that only begins with a number.
    // "1x" and "2 kg" must not pass as 1 and 2.
    for (const char* amount : {"0", "-1", "abc", "", "1x", "1,5,0", "2 kg"}) {
        w->cboAmount->setEditText(amount);
        responder().answerNext(vbOK);
        w->cmdAddFood->click();
        EXPECT_EQ(responder().lastMessage(), "Please enter an amount.") << amount;
    }
    EXPECT_EQ(responder().messages().last().title, "Message");
    EXPECT_EQ(responder().messages().last().style, vbInformation);
    // The refusal comes before the first write, so no calendar row is left behind either.
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);
}

// A food's own amount, as the box is filled with it, is logged as that
// amount on every desktop: a German "0,333" cup is a third of a cup.
TEST_F(frmMainNutritionTest, AFoodAddedWithTheAmountShownLogsThatAmount)
{
    // The parent only starts one child per locale. The rest of the test runs in those children,
    // where the box writes its numbers in the locale's form.
    if (!test::InLocaleChild()) {
        for (const char* locale : test::TypedNumberLocales) EXPECT_TRUE(test::RunTestInLocale(locale)) << locale;
        return;
    }
    addFood(1, "Cereal", 0.333, "cup(s)", {{1, 108.3}});
    addFood(1, "Rice", 1.125, "cup(s)", {{1, 230}});
    frmMainNutrition* w = open();
    pick(w, "Cereal");
    EXPECT_EQ(w->cboAmount->currentText(), "0" + QLocale::system().decimalPoint() + "333");
    w->cmdAddFood->click();
    pick(w, "Rice");
    w->cmdAddFood->click();
    // The amount shown is the food's own, so the factor is 1 and both the amount and the calories
    // arrive unchanged.
    EXPECT_EQ(diary("amount"), (QVariantList{0.333, 1.125}));
    EXPECT_EQ(diary(NutrientColumn(NutrientTable::DailyNutrition, 1)), (QVariantList{108.3, 230.0}));
}

TEST_F(frmMainNutritionTest, ATypedAmountIsReadWholeWithPointOrComma)
{
    addFood(1, "Rice", 1, "kilogram(s)", {{1, 3800}});
    frmMainNutrition* w = open();
    pick(w, "Rice");
    // Point and comma both separate decimals, and outer blanks do not matter. With 3800 kcal in 1
    // kilogram, 1.5 gives 5700 kcal and 1500 grams, and 0.5 gives 1900 kcal and 500 grams.
    for (const char* amount : {"1,5", "1.5", " 0,5 "}) {
        w->cboAmount->setEditText(amount);
        w->cmdAddFood->click();
    }
    EXPECT_EQ(diary("amount"), (QVariantList{1.5, 1.5, 0.5}));
    EXPECT_EQ(diary(NutrientColumn(NutrientTable::DailyNutrition, 1)), (QVariantList{5700.0, 5700.0, 1900.0}));
    EXPECT_EQ(diary("grams"), (QVariantList{1500.0, 1500.0, 500.0}));
}

// A food kept per household measure, with the weight of that measure.
TEST_F(frmMainNutritionTest, AFoodWithAGramWeightIsLoggedByWeightToo)
{
    // Whole milk: 61 kcal per 100 g, one cup weighs 244 g.
    const qint64 milk = addFood(1, "Milk, whole", 1, "cup(s)", {{1, 148.84}});
    // addFood() has no parameter for the weight, so it is stored separately, before the window is
    // opened.
    Exec(ProgramDb(), "UPDATE foods SET grams = 244 WHERE food_id = ?", {milk});
    const qint64 slice = addFood(1, "Bread", 1, "slice", {{1, 80}});
    Exec(ProgramDb(), "UPDATE foods SET grams = 32 WHERE food_id = ?", {slice});
    addFood(1, "Cracker", 1, "piece", {{1, 20}});   // no weight known
    frmMainNutrition* w = open();

    pick(w, "Milk, whole");
    const QStringList weights{"grams", "gram(s)", "milligram(s)", "kilogram(s)", "ounce(s)", "pound(s)"};
    // The measures of the food's own kind come first. The weight units follow because a gram
    // weight links the two kinds.
    EXPECT_EQ(texts(w->cboMeasure), (QStringList{"fluid ounce(s)", "cup(s)", "tablespoon(s)", "teaspoon(s)",
                                                 "milliliter(s)", "liter(s)", "pint(s)", "quart(s)", "gallon(s)"}
                                     + weights));
    EXPECT_EQ(w->cboMeasure->currentText(), "cup(s)");
    const struct {
        const char* amount;
        const char* measure;
        double kcal;
        double grams;
    } portions[] = {
        {"150", "grams", 91.5, 150}, {"2", "ounce(s)", 34.59, 56.7}, {"1", "cup(s)", 148.84, 244},
        {"4", "tablespoon(s)", 37.21, 61},
    };
    for (const auto& p : portions) {
        w->cboAmount->setEditText(p.amount);
        SelectListItem(w->cboMeasure, p.measure);
        // Had the measure not been selected, the row would be logged in the previous unit and the
        // figures below would mislead.
        ASSERT_EQ(w->cboMeasure->currentText(), p.measure);
        w->cmdAddFood->click();
    }
    const QVariantList kcal = diary(NutrientColumn(NutrientTable::DailyNutrition, 1));
    const QVariantList grams = diary("grams");
    ASSERT_EQ(kcal.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(kcal[i].toDouble(), portions[i].kcal) << portions[i].measure;
        EXPECT_DOUBLE_EQ(grams[i].toDouble(), portions[i].grams) << portions[i].measure;
    }

    // A measure that is no unit heads the weight units; its grams scale too.
    pick(w, "Bread");
    EXPECT_EQ(texts(w->cboMeasure), QStringList{"slice"} + weights);
    EXPECT_EQ(w->cboMeasure->currentText(), "slice");
    w->cboAmount->setEditText("2");
    w->cmdAddFood->click();
    // Two slices of 32 grams each make 64.
    EXPECT_EQ(diary("grams").last().toDouble(), 64);
    // Without a known weight the food's own measure alone.
    pick(w, "Cracker");
    EXPECT_EQ(texts(w->cboMeasure), QStringList{"piece"});
}

TEST_F(frmMainNutritionTest, TheMealStripStartsEmptyOnAnotherTabAndAnotherDay)
{
    frmMainNutrition* w = open();
    w->txtNotes->setText("Eggs first");
    w->chkDone->setChecked(true);
    // Saving writes the calendar row of Breakfast for this day, and the strip reads it back when
    // the tab or the day returns.
    w->cmdSaveDate->click();
    ASSERT_EQ(calendarRows(), 1);

    w->NutritionTab->setCurrentIndex(1);   // Lunch: no row of its own
    EXPECT_FALSE(w->chkDone->isChecked());
    EXPECT_EQ(w->txtNotes->text(), "");
    w->NutritionTab->setCurrentIndex(0);
    EXPECT_TRUE(w->chkDone->isChecked());
    EXPECT_EQ(w->txtNotes->text(), "Eggs first");

    // The next day: Breakfast has no row there; saving writes no tick.
    CurrentDate = "2026-03-06";
    // Changing CurrentDate does not notify the window; RefreshDay() makes it read the new day.
    w->RefreshDay();
    EXPECT_FALSE(w->chkDone->isChecked());
    EXPECT_EQ(w->txtNotes->text(), "");
    EXPECT_EQ(w->txtStartTime->text(), "07:00");
    // If the tick or note of the day before were still in the boxes, this save would copy them to
    // the new day. The query after it shows neither was stored.
    w->cmdSaveDate->click();
    EXPECT_EQ(column(UserDb(), "SELECT IFNULL(Complete, 0) || '|' || IFNULL(comment, '') FROM calendar "
                               "WHERE \"Date\" = '2026-03-06'"),
              QVariantList{"0|"});
    // Back on the first day: its own details.
    CurrentDate = "2026-03-05";
    w->RefreshDay();
    EXPECT_TRUE(w->chkDone->isChecked());
    EXPECT_EQ(w->txtNotes->text(), "Eggs first");
}

TEST_F(frmMainNutritionTest, AFoodAndItsCalendarRowLandTogether)
{
    addFood(1, "Oats", 100, "grams", {{1, 380}});
    addCategory("Dinners", "Recipes");
    addRecipe("Stew", 4, "Dinners", {{1, 800}});
    frmMainNutrition* w = open();
    // The trigger makes each calendar insert fail. Since a food is logged together with its
    // calendar row, that failure must take back the diary row as well.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON calendar BEGIN SELECT RAISE(ABORT, 'refused'); END");
    pick(w, "Oats");
    responder().answerNext(vbOK);
    w->cmdAddFood->click();
    EXPECT_TRUE(responder().lastMessage().startsWith("The food could not be added")) << responder().lastMessage().toStdString();
    w->cmdRecipes->click();
    pick(w, "Stew");
    responder().answerNext(vbOK);
    w->cmdAddFood->click();
    // Both ways were tried, a food and a recipe, and neither left half of its work behind.
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);

    Exec(UserDb(), "DROP TRIGGER refuse");
    // Stew is still picked after the refused attempt, so the same button now succeeds without a
    // new pick.
    w->cmdAddFood->click();
    EXPECT_EQ(diaryRows(), 1);
    EXPECT_EQ(calendarRows(), 1);
}

TEST_F(frmMainNutritionTest, AMealNamedTotalsIsAMeal)
{
    // One meal already exists, so the three defaults are not added and the two tabs differ only in
    // their keys.
    const qint64 meal = addMeal("Totals", "08:00 PM");
    addFood(1, "Oats", 100, "grams", {{1, 380}});
    frmMainNutrition* w = open();
    EXPECT_EQ(tabs(w), (QStringList{"Totals", "Totals"}));
    // The first tab carries the meal's key, not 0, so it accepts foods although its caption reads
    // like the last tab's.
    EXPECT_EQ(w->selectedMealId(), meal);
    EXPECT_FALSE(w->gb1->isHidden());
    pick(w, "Oats");
    w->cmdAddFood->click();
    EXPECT_EQ(diary("meal_id"), QVariantList{meal});
    EXPECT_EQ(calendarRows(), 1);
}

TEST_F(frmMainNutritionTest, AMealsAmpersandShowsOnItsTabAndTheMealKeepsItsName)
{
    const qint64 meal = addMeal("Fish & Chips", "08:00 PM");
    addFood(1, "Oats", 100, "grams", {{1, 380}});
    frmMainNutrition* w = open();
    // The Totals tab comes last, so the meal just added is the second from the end.
    const int tab = int(tabs(w).size()) - 2;
    ASSERT_EQ(w->NutritionTab->tabData(tab).toLongLong(), meal);
    // The tab shows "Fish & Chips": a caption's "&&" is drawn as "&" and no
    // letter becomes an access key.
    EXPECT_EQ(w->NutritionTab->tabText(tab), "Fish && Chips");
    EXPECT_TRUE(QKeySequence::mnemonic(w->NutritionTab->tabText(tab)).isEmpty());
    w->NutritionTab->setCurrentIndex(tab);
    EXPECT_EQ(w->selectedMealName(), "Fish & Chips");
    pick(w, "Oats");
    w->cmdAddFood->click();
    // The doubled ampersand belongs to the caption alone. The calendar must get the stored name,
    // not the tab's text.
    EXPECT_EQ(column(UserDb(), "SELECT Name FROM calendar WHERE activity = 'Nutrition'"), QVariantList{"Fish & Chips"});
}

TEST_F(frmMainNutritionTest, AnAddedFoodIsLoggedShownAndPutOnTheCalendar)
{
    const qint64 oats = addFood(1, "Oats", 100, "grams", {{1, 380}});
    frmMainNutrition* w = open();
    int reloads = 0;
    QObject owner;
    // Counts how often the day panel is asked to read again. One added food must ask once.
    SetDayPanelWaterReloader(&owner, [&] { ++reloads; });
    pick(w, "Oats");
    w->cboAmount->setEditText("50");
    w->cmdAddFood->click();

    ASSERT_EQ(diaryRows(), 1);
    // The food holds 380 kcal in 100 grams, so 50 grams are 190.
    EXPECT_EQ(diaryNutrient(diary("auto_id")[0].toLongLong(), 1), 190.0);
    // The calendar row takes the meal's start time, ends half an hour later and keeps the meal's
    // key in category.
    EXPECT_EQ(column(UserDb(), "SELECT Name || '|' || category || '|' || starttime || '|' || endtime FROM calendar "
                               "WHERE activity = 'Nutrition'"),
              QVariantList{QString("Breakfast|%1|07:00 AM|07:30 AM").arg(mealId("Breakfast"))});
    EXPECT_EQ(gridColumn(w->SSMeals, 2), (QStringList{"Oats", "Meal Totals"}));
    EXPECT_EQ(w->SSMeals->cellText(3, 1), "50 grams");
    // The hidden columns tie a grid row to the databases: column 0 holds the food's key and column
    // 1 the diary row's. Nutrient positions start at column 5, so row 2, column 5 is the energy
    // total.
    EXPECT_EQ(w->SSMeals->cellText(0, 1), QString::number(oats));
    EXPECT_EQ(w->SSMeals->cellText(1, 1), diary("auto_id")[0].toString());
    EXPECT_EQ(w->SSMeals->cellText(5, 2), "190");
    EXPECT_EQ(reloads, 1);

    // Print is on once the meal has a food and opens Print Nutrition.
    ASSERT_TRUE(w->cmdPrint->isEnabled());
    // The dialog is modal, so its answer must be in place before the click or the test would wait
    // in it.
    responder().closeModal("frmPrintNutrition");
    w->cmdPrint->click();

    // A second add: a second row, no second calendar row. A drop logs the
    // food's own portion whatever the boxes say.
    w->cboAmount->setEditText("100");
    w->cmdAddFood->click();
    w->cboAmount->setEditText("3");
    drop(w);
    // The drop came while the box said 3, yet it logged 100 grams, the food's own portion.
    EXPECT_EQ(diary("amount || ' ' || Measure"), (QVariantList{"50.0 grams", "100.0 grams", "100.0 grams"}));
    EXPECT_EQ(calendarRows(), 1);
    // Three foods and the totals row.
    EXPECT_EQ(w->SSMeals->maxRows(), 4);

    // A pick that is gone meanwhile writes nothing, not even the calendar row.
    w->NutritionTab->setCurrentIndex(1);
    // The picker still lists the food, so the add gets as far as looking it up and finds nothing.
    Exec(ProgramDb(), "DELETE FROM foods WHERE food_id = ?", {oats});
    w->cmdAddFood->click();
    EXPECT_EQ(diaryRows(), 3);
    EXPECT_EQ(calendarRows(), 1);
}

TEST_F(frmMainNutritionTest, ADropFromAnotherProgramLogsNothing)
{
    addFood(1, "Bananas, raw", 1, "cup", {{1, 200.25}});
    frmMainNutrition* w = open();
    pick(w, "Bananas, raw");

    // The kinds of data other programs offer: a file, plain text, a link, and nothing at all. The
    // text is the name of the picked food, so a matching name alone must not be enough.
    QMimeData file, text, link, nothing;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ann/Documents/notes.txt"))});
    text.setText(QStringLiteral("Bananas, raw"));
    link.setUrls({QUrl(QStringLiteral("https://example.org/bananas"))});
    link.setText(QStringLiteral("https://example.org/bananas"));
    for (QMimeData* outside : {&file, &text, &link, &nothing})
        EXPECT_FALSE(dropOnMeal(w, outside)) << outside->formats().join(',').toStdString();
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);

    // The same entry dragged from the picker is accepted, which shows that the refusals above came
    // from the data and not from the state of the window.
    drop(w);
    EXPECT_EQ(diary("calories"), QVariantList{200.25}) << "the picker's own drag still logs its food";
}

TEST_F(frmMainNutritionTest, RecipesAddedAndDropped)
{
    addCategory("Dinners", "Recipes");
    addRecipe("Stew", 4, "Dinners", {{1, 800}});
    // A recipe's totals are shared out over its servings, and with 0 servings there is no share to
    // log.
    addRecipe("Air", 0, "Dinners", {{1, 10}});
    frmMainNutrition* w = open();
    w->cmdRecipes->click();

    pick(w, "Air");
    w->cboAmount->setEditText("1");
    responder().answerNext(vbOK);
    w->cmdAddFood->click();
    EXPECT_EQ(responder().lastMessage(), "The recipe \"Air\" makes 0 servings, so it cannot be added.");
    EXPECT_EQ(diaryRows(), 0);
    EXPECT_EQ(calendarRows(), 0);

    // Dropped with no amount, or one that is no number: one serving.
    pick(w, "Stew");
    // One serving is 800 / 4 = 200 kcal. The diary holds a single row after each drop, so dropping
    // a recipe again sets the amount of its row and does not add another. A 0 counts as a number
    // and is kept, unlike "" and "abc".
    const struct {
        const char* box;
        double servings;
    } drops[] = {{"", 1}, {"2", 2}, {"abc", 1}, {"0", 0}};
    for (const auto& d : drops) {
        w->cboAmount->setEditText(d.box);
        drop(w);
        EXPECT_EQ(diary("amount"), QVariantList{d.servings}) << d.box;
        EXPECT_DOUBLE_EQ(diaryNutrient(diary("auto_id")[0].toLongLong(), 1).toDouble(), 200 * d.servings) << d.box;
    }
    EXPECT_EQ(w->cboAmount->currentText(), "0");
    EXPECT_EQ(w->SSMeals->cellText(3, 1), "0 Servings");
    // Four drops on one meal and day share one calendar row.
    EXPECT_EQ(calendarRows(), 1);

    // Fewer than no servings is refused; the logged row stays as it was.
    w->cboAmount->setEditText("-2");
    responder().answerNext(vbOK);
    drop(w);
    EXPECT_EQ(responder().lastMessage(), "Please enter an amount.");
    EXPECT_EQ(diary("amount"), QVariantList{0});
}

TEST_F(frmMainNutritionTest, RecipesAreListedAndLoggedByKey)
{
    addFood(1, "Apple", 1, "items", {{1, 95}});
    // The category "Gone" has no row of its own, so this recipe can be found only through "All".
    const qint64 stew = addRecipe("Stew", 4, "Gone", {{1, 800}});
    frmMainNutrition* w = open();
    w->txtSearch->setText("apple");
    pick(w, "Apple");
    ASSERT_TRUE(w->cmdAddFood->isEnabled());

    // No recipe category: "All" lists every recipe, and nothing of the foods stays.
    w->cmdRecipes->click();
    EXPECT_EQ(texts(w->combo1), QStringList{"All"});
    EXPECT_EQ(texts(w->List1), QStringList{"Stew"});
    // The food picked before must not stay ready to add once the list holds recipes.
    EXPECT_FALSE(w->cmdAddFood->isEnabled());
    pick(w, "Stew");
    EXPECT_TRUE(w->cmdAddFood->isEnabled());
    EXPECT_EQ(w->cboAmount->currentText(), "4");

    // Renamed since it was listed: logged by its key, under its stored name.
    Exec(ProgramDb(), "UPDATE recipe_titles SET recipe_name = 'Beef Stew' WHERE recipe_id = ?", {stew});
    w->cboAmount->setEditText("1");
    w->cmdAddFood->click();
    // food_id holds the recipe's key here. The name is the one stored at the time of adding, not
    // the one still shown in the list.
    EXPECT_EQ(diary("Name || ' ' || food_id"), QVariantList{"Beef Stew " + QString::number(stew)});

    // Deleted since: a message, and nothing written.
    Exec(ProgramDb(), "DELETE FROM recipe_titles WHERE recipe_id = ?", {stew});
    responder().answerNext(vbOK);
    w->cmdAddFood->click();
    EXPECT_EQ(responder().lastMessage(), "This recipe is no longer in the recipe book.");
    // The earlier row stays, and the failed add leaves no second one.
    EXPECT_EQ(diaryRows(), 1);
}

TEST_F(frmMainNutritionTest, ARecipeRenamedInTheRecipeBookIsListedByItsNewName)
{
    const qint64 stew = addRecipe("Stew", 4, "Gone", {{1, 800}});
    addRecipe("Pie", 8, "Gone");
    frmMainNutrition* w = open();
    w->cmdRecipes->click();
    ASSERT_EQ(texts(w->List1), (QStringList{"Pie", "Stew"}));
    pick(w, "Stew");
    Exec(ProgramDb(), "UPDATE recipe_titles SET recipe_name = 'Beef Stew' WHERE recipe_id = ?", {stew});
    RecipeBookNotifier::announceChange();   // as the recipe book's save does
    // The list is sorted afresh, so the renamed recipe moves ahead of Pie. The selection follows
    // the recipe and not its place or old name, and the Add button stays usable.
    EXPECT_EQ(texts(w->List1), (QStringList{"Beef Stew", "Pie"}));
    ASSERT_NE(w->List1->currentItem(), nullptr);
    EXPECT_EQ(w->List1->currentItem()->text(), "Beef Stew");
    EXPECT_TRUE(w->cmdAddFood->isEnabled());
}

TEST_F(frmMainNutritionTest, TheGridShowsTheMealOrTheWholeDay)
{
    AddDefaultMeals(QString::number(user));
    const qint64 breakfast = mealId("Breakfast"), lunch = mealId("Lunch");
    // Stored names and measures may carry trailing blanks; the grid shows them trimmed, as "Toast"
    // and "2 cup".
    addDiaryRow(breakfast, "Toast  ", "2026-03-05", {{1, 0.1}}, 2, "cup ");
    addDiaryRow(lunch, "Tea", "2026-03-05", {{1, 250}, {3, 12}, {5, 5}}, 1, "cup", 0);
    addDiaryRow(breakfast, "Jam", "2026-03-05", {{1, 0.2}}, 1, "tbsp", 3);
    // Dated today but kept under the saved meals' key, this row must not count in the day's foods
    // or totals.
    addDiaryRow(SavedMealId, "Saved", "2026-03-05", {{1, 999}}, 1, "cup", {}, user, "Box");

    frmMainNutrition* w = open();
    w->LoadTodaysFoods();
    EXPECT_EQ(gridColumn(w->SSMeals, 2), (QStringList{"Toast", "Jam", "Meal Totals"}));
    EXPECT_EQ(w->SSMeals->cellText(3, 1), "2 cup");
    EXPECT_EQ(gridColumn(w->SSMeals, 4), (QStringList{"0", "3", "3"}));
    // The total of 0.1 and 0.2 shows as 0.3, without the tail that binary addition leaves.
    EXPECT_EQ(w->SSMeals->cellText(5, 3), "0.3");
    EXPECT_EQ(w->SSMeals->cellText(6, 3), "0");   // a column with no values
    EXPECT_TRUE(w->cmdChangeAmount->isEnabled());

    w->NutritionTab->setCurrentIndex(1);
    EXPECT_EQ(w->SSMeals->cellText(4, 1), "5");   // no points stored: worked out
    w->NutritionTab->setCurrentIndex(2);
    EXPECT_EQ(w->SSMeals->maxRows(), 0);          // an empty meal has no totals row
    EXPECT_FALSE(w->cmdChangeAmount->isEnabled());

    w->NutritionTab->setCurrentIndex(3);
    // The argument is passed by reference and rewritten: on the Totals tab it comes back as "0",
    // whatever it held.
    QString meal = "12";
    w->LoadTodaysFoods(meal);
    EXPECT_EQ(meal, "0");
    EXPECT_EQ(gridColumn(w->SSMeals, 2), (QStringList{"Toast", "Tea", "Jam", "Meal Totals"}));
    // The three meal rows make 0.1 + 250 + 0.2 = 250.3; the saved row's 999 is left out.
    EXPECT_EQ(w->SSMeals->cellText(5, 4), "250.3");
}

TEST_F(frmMainNutritionTest, ActivationAndTheCalendarShowTheCurrentDay)
{
    AddDefaultMeals(QString::number(user));
    addDiaryRow(mealId("Breakfast"), "Toast", "2026-03-05");
    addDiaryRow(mealId("Breakfast"), "Cake", "2026-03-06");
    frmMainNutrition* w = open();
    w->LoadTodaysFoods();
    EXPECT_EQ(w->SSMeals->cellText(2, 1), "Toast");

    CurrentDate = "2026-03-06";
    CurrentView = "Calendar";
    // Coming back to the window must pick up a day chosen elsewhere, so activation alone has to
    // set CurrentView and load the new rows.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(CurrentView, "Nutrition");
    EXPECT_EQ(w->SSMeals->cellText(2, 1), "Cake");

    // The calendar reaches this window through a registered hook, so registration must come before
    // ReloadCalendarTarget().
    RegisterNutritionDiary();
    CurrentDate = "2026-03-05";
    ASSERT_TRUE(ReloadCalendarTarget(CalendarTarget::Nutrition));
    EXPECT_EQ(w->SSMeals->cellText(2, 1), "Toast");
}

TEST_F(frmMainNutritionTest, GoalsHeadingAndEnergySplitFollowTheTab)
{
    Exec(UserDb(), QString("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, 2000)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, 1)), {user});
    frmMainNutrition* w = open();
    addDiaryRow(mealId("Breakfast"), "Egg", CurrentDate, {{1, 460}, {2, 30}, {3, 10}, {4, 50}});
    addDiaryRow(mealId("Supper"), "Rice", CurrentDate, {{1, 100}, {2, 30}, {3, 30}, {4, 30}});
    w->RefreshDay();
    SpreadGrid* g = w->SSGoals;
    // Breakfast's share is 20%, so its goal is 400 of the day's 2000. With 460 eaten, 60 too many
    // remain as -60.
    EXPECT_EQ(w->lblMeal->text(), "Breakfast - 20% of Daily Intake");
    EXPECT_EQ(g->cellText(2, 1), "460");
    EXPECT_EQ(g->cellText(3, 1), "400");
    EXPECT_EQ(g->cellText(4, 1), "-60");
    EXPECT_EQ(g->cellText(5, 1), "23");   // against the whole day's 2000
    g->setPosition(2, 1);
    EXPECT_EQ(g->backColor(), ColorFromNumber(0x80FF80));
    EXPECT_EQ(g->cellText(2, 2), "30");
    EXPECT_EQ(g->cellText(3, 2), "") << "no goal set";
    // Protein and carbs count 4 kcal per gram and fat 9: 120, 90 and 200 of 410 kcal make 29, 22
    // and 49 percent. The split comes from the three nutrients, not from the 460 kcal stored for
    // the food.
    EXPECT_EQ(w->Chart2->value(1, 1), 29);
    EXPECT_EQ(w->Chart2->value(2, 1), 22);
    EXPECT_EQ(w->Chart2->value(3, 1), 49);
    EXPECT_EQ(w->Chart2->seriesLabel(1), "29% Protein");
    // For the day 240, 360 and 320 of 920 kcal give 26 percent protein and 39 percent fat,
    // whichever tab is selected.
    EXPECT_EQ(w->Chart4->value(1, 1), 26);   // 60/40/80 g over the day
    EXPECT_EQ(w->Chart4->seriesLabel(2), "39% Fat");

    // The pointer label on the meal's chart: 4 pixels above a bar reach it,
    // 5 do not.
    Chart2D* chart = w->Chart2;
    chart->resize(600, 300);
    // The new size must be laid out before the bar's pixel position is asked for.
    chart->refresh();
    const QPoint at = chart->pixelOf(1, 1)->toPoint();
    emit chart->mouseMoved(at - QPoint(0, 5), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(chart->label("OnBar")->text, "");
    emit chart->mouseMoved(at - QPoint(0, 4), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(chart->label("OnBar")->text, "29 %");
    ASSERT_TRUE(w->Timer2->isActive());
    // The timer that clears the label is shortened to a millisecond, and the loop below gives up
    // after a second, so a timer that fails to stop cannot hang the test.
    w->Timer2->setInterval(1);
    w->Timer2->start();
    QElapsedTimer t;
    t.start();
    while (w->Timer2->isActive() && t.elapsed() < 1000) QApplication::processEvents();
    EXPECT_EQ(chart->label("OnBar")->text, "");

    // An empty meal leaves nothing of the one before.
    w->NutritionTab->setCurrentIndex(1);
    EXPECT_EQ(w->lblMeal->text(), "Lunch - 30% of Daily Intake");
    EXPECT_EQ(g->cellText(2, 1), "");
    // Lunch's goal is 30% of 2000. The goal stays visible for an empty meal, while eaten,
    // remaining and percent are blank and the colour returns to white.
    EXPECT_EQ(g->cellText(3, 1), "600");
    EXPECT_EQ(g->cellText(4, 1), "");
    EXPECT_EQ(g->cellText(5, 1), "");
    g->setPosition(2, 1);
    EXPECT_EQ(g->backColor(), ColorFromNumber(0xFFFFFF));
    EXPECT_EQ(w->Chart2->value(1, 1), 0);
    EXPECT_EQ(w->Chart2->seriesLabel(3), "0% Carbs");

    w->NutritionTab->setCurrentIndex(3);
    EXPECT_EQ(w->lblMeal->text(), "All Foods - 100% of Daily Intake");
    EXPECT_EQ(g->cellText(2, 1), "560");
    EXPECT_EQ(g->cellText(3, 1), "2000");
    // On the Totals tab the meal's chart shows the split of the whole day, the same 26 percent as
    // the day's chart.
    EXPECT_EQ(w->Chart2->value(1, 1), 26);
}

TEST_F(frmMainNutritionTest, TheEnergySplitChartsNameTheirBarsAndNumberNoPlaces)
{
    Exec(UserDb(), "INSERT INTO WeighIn (User_ID, \"date\", weight, targetprot, targetfat, targetcarbs) "
                   "VALUES (?, ?, 70, 30, 20, 50)",
         {user, CurrentDate});
    frmMainNutrition* w = open();
    addDiaryRow(mealId("Breakfast"), "Egg", CurrentDate, {{1, 460}, {2, 30}, {3, 10}, {4, 50}});
    // The egg was stored after the window opened, so the charts have to be filled again before
    // they are read.
    w->RefreshDay();
    const char* nutrients[] = {"Protein", "Fat", "Carbs"};
    for (Chart2D* chart : {w->Chart2, w->Chart3, w->Chart4}) {
        const std::string name = chart->objectName().toStdString();
        chart->refresh();
        const QRectF plot = chart->plotArea();
        QStringList shown;
        for (const test::ChartText& t : test::ShownChartTexts(*chart)) {
            shown << t.text;
            bool number = false;
            t.text.toDouble(&number);
            // A plain number at or below the lower edge of the plot would be an axis figure.
            // Labels such as "30% Protein" do not parse as numbers and pass.
            EXPECT_FALSE(number && t.box.boundingRect().top() >= plot.bottom() - 1)
                << name << ": the bars' place is numbered " << t.text.toStdString();
        }
        for (int s = 1; s <= 3; ++s) {
            EXPECT_TRUE(shown.contains(chart->seriesLabel(s))) << name << ": " << chart->seriesLabel(s).toStdString();
            // Series count from 1 and the array from 0. Each bar must have its nutrient's colour
            // on all three charts.
            EXPECT_EQ(test::DrawnSeriesColor(*chart, s), NutrientColor(QLatin1String(nutrients[s - 1]))) << name << s;
        }
    }
    EXPECT_EQ(w->Chart3->seriesLabel(1), "30% Protein");
}

TEST_F(frmMainNutritionTest, MealTotalsShowEveryMealAndTheDay)
{
    frmMainNutrition* w = open();
    w->RefreshDay();
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(w->SSNutrition->cellText(3, r), "0") << "an empty day shows 0s";

    addDiaryRow(mealId("Breakfast"), "Egg", CurrentDate, {{3, 10.4}, {4, 2.5}});
    addDiaryRow(mealId("Lunch"), "Ham", CurrentDate, {{3, 10.4}, {4, 3.5}});
    // Dated the next day, so its 99 must not reach any of the sums below.
    addDiaryRow(mealId("Lunch"), "Ham", "2026-03-06", {{3, 99}});
    w->NutritionTab->setCurrentIndex(2);
    // Fat (nutrient 3) in column 4, carbs in column 5.
    EXPECT_EQ(gridColumn(w->SSNutrition, 4), (QStringList{"10", "10", "0", "21"}));
    EXPECT_EQ(gridColumn(w->SSNutrition, 5), (QStringList{"2", "4", "0", "6"}));
    w->SSNutrition->setPosition(4, 4);
    EXPECT_TRUE(w->SSNutrition->fontBold());
    EXPECT_EQ(w->SSNutrition->backColor(), ColorFromNumber(0xE0E0E0));

    // A meal's sum is what its values add up to: 31 portions of 2.3 g and
    // one of 0.2 g are 71.5 g, shown 72 (the half to the even neighbour),
    // where the database's sum, 71.49999999999996, would show 71.
    for (int n = 0; n < 31; ++n) addDiaryRow(mealId("Supper"), "Butter", CurrentDate, {{3, 2.3}});
    addDiaryRow(mealId("Supper"), "Pea", CurrentDate, {{3, 0.2}});
    // The meal totals alone are read again, without a refresh of the whole day.
    w->loadnutritiontotals();
    // The day now comes to 20.8 + 71.5 = 92.3, shown as 92.
    EXPECT_EQ(gridColumn(w->SSNutrition, 4), (QStringList{"10", "10", "72", "92"}));
}

TEST_F(frmMainNutritionTest, DeleteActsOnTheActiveRowAndTheLastFoodTakesTheCalendarRow)
{
    frmMainNutrition* w = open();
    const qint64 breakfast = mealId("Breakfast");
    const qint64 first = addDiaryRow(breakfast, "Apple", CurrentDate);
    addDiaryRow(breakfast, "Apple", CurrentDate);
    QString day;
    // The foods were stored past the window, so the calendar row that an added food would have
    // brought is made here.
    w->AddCalendarRecord(day);
    w->RefreshDay();
    ASSERT_TRUE(w->cmdDeleteFood->isEnabled());
    ASSERT_TRUE(w->cmdChangeAmount->isEnabled());

    // The totals row deletes nothing.
    w->SSMeals->setActiveCell(2, 3);
    w->cmdDeleteFood->click();
    EXPECT_EQ(diaryRows(), 2);

    // One of two equal foods: only the selected row goes.
    w->SSMeals->setActiveCell(2, 2);
    w->cmdDeleteFood->click();
    // Both rows have the same name, amount and measure, so only the row's own key can tell which
    // one was meant.
    EXPECT_EQ(diary("auto_id"), QVariantList{first});
    EXPECT_EQ(calendarRows(), 1);
    EXPECT_EQ(w->SSMeals->maxRows(), 2);

    w->SSMeals->setActiveCell(2, 1);
    w->cmdDeleteFood->click();
    EXPECT_EQ(diaryRows(), 0);
    // The meal's last food takes its calendar row along; while one food was left, the row stayed.
    EXPECT_EQ(calendarRows(), 0);
    EXPECT_EQ(w->SSMeals->maxRows(), 0);
    for (QPushButton* b : {w->cmdChangeAmount, w->cmdDeleteFood, w->cmdPrint, w->cmdSaveasMeal})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // The Totals tab refuses, and offers neither button.
    addDiaryRow(breakfast, "Pear", CurrentDate);
    w->NutritionTab->setCurrentIndex(3);
    EXPECT_FALSE(w->cmdDeleteFood->isEnabled());
    EXPECT_FALSE(w->cmdChangeAmount->isEnabled());
    responder().answerNext(vbOK);
    // The button is switched on by hand to reach the refusal in the click handler itself, which
    // must hold even when the button's state does not prevent the click.
    w->cmdDeleteFood->setEnabled(true);
    w->cmdDeleteFood->click();
    EXPECT_EQ(responder().lastMessage(), "You can't delete foods from the Totals tab");
    EXPECT_EQ(diaryRows(), 1);
}

TEST_F(frmMainNutritionTest, EditAmountHandsOverTheSelectedRowsStoredAmount)
{
    frmMainNutrition* w = open();
    const qint64 breakfast = mealId("Breakfast");
    addDiaryRow(breakfast, "Apple", CurrentDate, {}, 2, "cup");
    const qint64 second = addDiaryRow(breakfast, "Apple", CurrentDate, {}, 1.5, " cup ");
    w->RefreshDay();
    // The opener is global and its lambda refers to locals of this test, so the destructor removes
    // it however the test ends.
    struct ForgetOpener {
        ~ForgetOpener() { SetChangeAmountOpener(nullptr); }
    } forget;
    ChangeAmountTarget seen;
    QString line;
    bool closeBox = false;
    int written = 7;
    SetChangeAmountOpener([&](const ChangeAmountTarget& target) {
        seen = target;
        // The text is read inside the opener, because the window clears DialogText once the dialog
        // is done.
        line = DialogText;
        // The dialog rescales the row it was given.
        Exec(UserDb(), QString("UPDATE daily_nutrition SET %1 = ? WHERE auto_id = ?")
                           .arg(NutrientColumn(NutrientTable::DailyNutrition, 3)), {written, target.diaryRow});
        if (closeBox) DialogText.clear();
    });
    w->SSMeals->setActiveCell(2, 2);
    w->cmdChangeAmount->click();
    EXPECT_EQ(seen.diaryRow, second);
    // Name, amount and measure are separated by tabs. The amount is the stored 1.5 of the second
    // row and the measure has lost its blanks.
    EXPECT_EQ(line, "Apple\t1.5\tcup");
    EXPECT_EQ(ChangeAmountMealId, QString::number(breakfast));
    // Nutrient 3 stands in column 7 of the food grid, in row 3 of the goals grid and in column 4
    // of the meal totals.
    EXPECT_EQ(w->SSMeals->cellText(7, 2), "7");
    EXPECT_EQ(w->SSGoals->cellText(2, 3), "7");
    EXPECT_EQ(DialogText, "");

    // Closed by its close box: only the meals' totals are read again.
    closeBox = true;
    written = 8;
    w->SSMeals->setActiveCell(2, 2);
    w->cmdChangeAmount->click();
    // An empty DialogText marks the dialog as closed without a result. The food grid keeps the old
    // 7 although 8 is stored, and only the meal totals show the new value.
    EXPECT_EQ(w->SSMeals->cellText(7, 2), "7");
    EXPECT_EQ(w->SSNutrition->cellText(4, 1), "8");
}

TEST_F(frmMainNutritionTest, SaveDetailsWritesTheMealsCalendarRowAddingItWhenMissing)
{
    frmMainNutrition* w = open();
    const qint64 lunch = mealId("Lunch");
    w->NutritionTab->setCurrentIndex(1);
    ASSERT_TRUE(w->cmdSaveDate->isEnabled());
    // Reads the calendar rows one after another, six texts to a row, so a second row would
    // lengthen the list and fail the comparison.
    const auto stored = [&] {
        QSqlQuery q = Exec(UserDb(), "SELECT starttime, endtime, comment, Complete, category, activity FROM calendar");
        QStringList out;
        while (q.next())
            for (int i = 0; i < 6; ++i) out << q.value(i).toString();
        return out;
    };

    // No row yet: one is added as the first food adds it, then filled.
    w->txtStartTime->setText("07:30");
    w->cboAM->setCurrentText("PM");
    w->txtNotes->setText(" note ");
    w->chkDone->setChecked(true);
    w->cmdSaveDate->click();
    // The time box and the AM/PM box are joined into one text. On a save, start and end are stored
    // alike and the note is trimmed.
    EXPECT_EQ(stored(), (QStringList{"07:30 PM", "07:30 PM", "note", "1", QString::number(lunch), "Nutrition"}));

    // The row found again, by its meal id; unticking clears the mark.
    QList<int> changed;
    // The notifier outlives the test and the lambda writes to a local list, so the connection is
    // cut again below.
    const QMetaObject::Connection c = QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowChanged,
                                                       [&](int k) { changed << k; });
    w->chkDone->setChecked(false);
    w->txtNotes->clear();
    w->cmdSaveDate->click();
    EXPECT_EQ(stored(), (QStringList{"07:30 PM", "07:30 PM", "", "0", QString::number(lunch), "Nutrition"}));
    // One save announces one changed row.
    EXPECT_EQ(changed.size(), 1);
    QObject::disconnect(c);

    // A box that holds no time of day stores nothing.
    w->txtStartTime->setText("25:99");
    w->txtNotes->setText("later");
    responder().answerNext(vbOK);
    w->cmdSaveDate->click();
    EXPECT_EQ(responder().messages().last().style, vbExclamation);
    // The whole save is refused: the note "later" is not stored either, and the row keeps its
    // earlier values.
    EXPECT_EQ(stored()[2], "");
    EXPECT_EQ(calendarRows(), 1);
}


TEST_F(frmMainNutritionTest, TheGridsClicksKeysAndPressesFollowTheRow)
{
    frmMainNutrition* w = open();
    // The clicks below are aimed at cell rectangles, so the window has to be on screen.
    w->show();
    const qint64 breakfast = mealId("Breakfast");
    const qint64 toast = addDiaryRow(breakfast, "Toast", CurrentDate);
    addDiaryRow(breakfast, "Jam", CurrentDate);
    w->RefreshDay();
    struct Press {
        bool hasRows, onFood, shown;
    };
    QList<Press> presses;
    // The menu callback gets a point only when the menu is to appear, which the test keeps as
    // shown.
    SetNutritionMenu([&](bool hasRows, bool onFood, std::optional<QPoint> at) { presses.append({hasRows, onFood, bool(at)}); });

    // The totals row offers neither edit nor the picker's Add.
    clickCell(w, 2, 3);
    for (QPushButton* b : {w->cmdChangeAmount, w->cmdDeleteFood, w->cmdViewFood}) EXPECT_FALSE(b->isEnabled());
    clickCell(w, 2, 1);
    for (QPushButton* b : {w->cmdChangeAmount, w->cmdDeleteFood, w->cmdViewFood}) EXPECT_TRUE(b->isEnabled());

    // A left press sets the menu and the hand-over without showing it; a right press shows it.
    ASSERT_EQ(presses.size(), 2);
    // The second press, on Toast, reports both rows and a food. It also leaves the row's name in
    // DialogText for the menu's commands.
    EXPECT_TRUE(presses[1].hasRows && presses[1].onFood && !presses[1].shown);
    EXPECT_EQ(DialogText, "Toast");
    clickCell(w, 2, 3, Qt::RightButton);
    EXPECT_TRUE(presses.last().hasRows && !presses.last().onFood && presses.last().shown);
    EXPECT_EQ(DialogText, "Meal Totals");

    // The Delete key: nothing on the totals row, the row itself on a food row.
    int key = vbKeyDelete;
    emit w->SSMeals->keyDown(key, 0);
    EXPECT_EQ(diaryRows(), 2);
    clickCell(w, 2, 2);
    emit w->SSMeals->keyDown(key, 0);
    // Jam in row 2 was the row clicked last, so Toast is what remains.
    EXPECT_EQ(diary("auto_id"), QVariantList{toast});

    // The Totals tab: no menu, and Delete is refused with the button's text.
    w->NutritionTab->setCurrentIndex(3);
    const qsizetype seen = presses.size();
    clickCell(w, 2, 1, Qt::RightButton);
    // No further call means that a right press on the Totals tab does not even update the menu.
    EXPECT_EQ(presses.size(), seen);
    EXPECT_FALSE(w->cmdDeleteFood->isEnabled());
    responder().answerNext(vbOK);
    emit w->SSMeals->keyDown(key, 0);
    EXPECT_EQ(responder().lastMessage(), "You can't delete foods from the Totals tab");
    EXPECT_EQ(diaryRows(), 1);
    SetNutritionMenu(nullptr);
}

TEST_F(frmMainNutritionTest, ADoubleClickTellsARecipeByTheRowsType)
{
    frmMainNutrition* w = open();
    w->show();
    const qint64 breakfast = mealId("Breakfast");
    const qint64 food = addDiaryRow(breakfast, "Apple", CurrentDate);
    const qint64 recipe = addDiaryRow(breakfast, "Stew", CurrentDate);
    // Foods and recipes are numbered apart, so both rows can point to 41. Only Type tells which
    // table is meant.
    Exec(UserDb(), "UPDATE daily_nutrition SET food_id = 41 WHERE auto_id = ?", {food});
    // A recipe line whose recipe id is that food's id.
    Exec(UserDb(), "UPDATE daily_nutrition SET food_id = 41, Type = 'recipe' WHERE auto_id = ?", {recipe});
    w->RefreshDay();
    QList<qint64> opened;
    SetFoodDetailsOpener([&](qint64 id) { opened << id; });
    // The recipe line asks for recipe 41's card, and there is none.
    responder().answerNext(vbOK);
    emit w->SSMeals->doubleClicked(2, 2);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(responder().lastMessage(), "This recipe is no longer in the recipe book.");
    emit w->SSMeals->doubleClicked(2, 3);   // the totals row
    EXPECT_TRUE(opened.isEmpty());
    emit w->SSMeals->doubleClicked(2, 1);
    // The recipe row and the totals row opened nothing, so the list holds the one food. Its key is
    // passed both as the argument and in DialogText.
    EXPECT_EQ(opened, QList<qint64>{41});
    EXPECT_EQ(DialogText, "41");
    SetFoodDetailsOpener(nullptr);
}

TEST_F(frmMainNutritionTest, SaveAsAMealStoresTheMealsFoodsUnderItsName)
{
    frmMainNutrition* w = open();
    const qint64 breakfast = mealId("Breakfast");

    // An empty grid refuses.
    responder().answerNext(vbOK, 2);
    ASSERT_TRUE(w->cmdSaveasMeal->isEnabled());
    w->cmdSaveasMeal->click();
    EXPECT_EQ(responder().lastMessage(), "You must add some foods before saving a Meal.");

    // An earlier saved meal of the name; the Totals tab keeps it.
    addDiaryRow(SavedMealId, "Old", SavedMealDate, {}, 1, "cup", {}, user, "Mom's salad");
    addDiaryRow(breakfast, "Lettuce", CurrentDate, {{1, 15}}, 2, "cup");
    const qint64 recipe = addDiaryRow(breakfast, "Dressing", CurrentDate);
    // Dressing becomes a recipe row with key 77; Lettuce keeps the helper's 7. The pair shows
    // later whether key and type are copied.
    Exec(UserDb(), "UPDATE daily_nutrition SET food_id = 77, Type = 'recipe' WHERE auto_id = ?", {recipe});
    w->RefreshDay();
    w->NutritionTab->setCurrentIndex(3);
    w->cmdSaveasMeal->click();
    EXPECT_EQ(responder().lastMessage(), "You can't save foods from the Totals tab");
    EXPECT_EQ(savedMeal("Mom's salad"), QVariantList{"Old"});

    // A second save of the name replaces the user's first; the picker lists it once.
    w->NutritionTab->setCurrentIndex(0);
    // The picker is switched to saved meals first, so the save has to refresh a list that is on
    // show.
    w->cmdMeal->click();
    // The apostrophe in the name would break a statement that had it pasted into its text.
    answerInput("Mom's salad");
    w->cmdSaveasMeal->click();
    EXPECT_EQ(savedMeal("Mom's salad"), (QVariantList{"Lettuce", "Dressing"}));
    EXPECT_EQ(savedMeal("Mom's salad", "food_id"), (QVariantList{7, 77}));
    // Saved rows get a fixed date of their own, not the day they were saved on.
    EXPECT_EQ(savedMeal("Mom's salad", "\"Date\""), (QVariantList{"2001-01-01", "2001-01-01"}));
    EXPECT_EQ(texts(w->List1), QStringList{"Mom's salad"});
    EXPECT_EQ(DialogText, "");

    // Cancel saves nothing.
    answerInput("");
    w->cmdSaveasMeal->click();
    // Two breakfast rows and the two saved copies.
    EXPECT_EQ(diaryRows(), 4);

    // Added to a meal of another day: the recipe line stays a recipe line.
    CurrentDate = "2026-03-06";
    w->NutritionTab->setCurrentIndex(1);
    // The picker still shows saved meals, so the meal can be picked straight away for the new day.
    pick(w, "Mom's salad");
    w->cmdAddFood->click();
    EXPECT_EQ(diary("food_id", "\"Date\" = '2026-03-06'"), (QVariantList{7, 77}));
    EXPECT_EQ(diary("Type", "\"Date\" = '2026-03-06'").last(), "recipe");
}

TEST_F(frmMainNutritionTest, TheHiddenDishCommandsScheduleAndDeleteSavedMeals)
{
    frmMainNutrition* w = open();
    const qint64 lunch = mealId("Lunch");
    const qint64 other = AddUser("Sam");
    addDiaryRow(SavedMealId, "Soup", SavedMealDate, {{1, 90}}, 1, "bowl", {}, user, "Soup Lunch");
    addDiaryRow(SavedMealId, "Broth", SavedMealDate, {}, 1, "bowl", {}, other, "Soup Lunch");
    w->SetupNutrition();
    // Two users have a saved meal of this name, and the box lists it once.
    EXPECT_EQ(texts(w->cboDish), QStringList{"Soup Lunch"});
    EXPECT_EQ(w->cboCommands->currentIndex(), 0);
    w->NutritionTab->setCurrentIndex(1);
    // The meal already has its row on the second day.
    QString second = "2026-03-07";
    // Scheduling onto 7 March must use this calendar row again, which is why three days end with
    // three rows and not four.
    AddCalendarRecord(second, QString::number(lunch), "Lunch");

    QString asked;
    SetDateChooser([&](const QString& name) {
        asked = name;
        return QStringList{"2026-03-05", "2026-03-07", "2026-03-09"};
    });
    responder().answerNext(vbOK);
    // Choosing an entry runs its command: 2 saves a dish, 3 schedules it and 4 deletes it.
    w->cboCommands->setCurrentIndex(3);
    EXPECT_EQ(asked, "Soup Lunch");
    EXPECT_EQ(responder().lastMessage(), "Meal scheduled.");
    EXPECT_EQ(diary("\"Date\"", "meal_id = ?", {lunch}), (QVariantList{"2026-03-05", "2026-03-07", "2026-03-09"}));
    EXPECT_EQ(diary("Name", "meal_id = ?", {lunch}), (QVariantList{"Soup", "Soup", "Soup"}));
    EXPECT_EQ(calendarRows(), 3);
    EXPECT_EQ(gridColumn(w->SSMeals, 2), (QStringList{"Soup", "Meal Totals"}));
    // A finished command clears the selection, so the same entry can be chosen again.
    EXPECT_EQ(w->cboCommands->currentIndex(), -1);

    // Scheduled onto days of which the last fails: no day gets the dish.
    const QVariantList before = diary("\"Date\"", "meal_id = ?", {lunch});
    // The first two days would succeed on their own; the third is refused. The days are written as
    // one unit, so the failure takes back the other two and their calendar rows.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_nutrition WHEN NEW.\"Date\" = '2026-03-13' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SetDateChooser([](const QString&) { return QStringList{"2026-03-11", "2026-03-12", "2026-03-13"}; });
    responder().answerNext(vbOK);
    w->cboCommands->setCurrentIndex(3);
    EXPECT_EQ(responder().lastMessage(), "The saved meal could not be used: the values break a rule of the database.");
    EXPECT_EQ(diary("\"Date\"", "meal_id = ?", {lunch}), before);
    EXPECT_EQ(calendarRows(), 3);
    Exec(UserDb(), "DROP TRIGGER refuse");

    // Delete Dish: No keeps the command selected; Yes removes this user's rows only.
    responder().answerNext(vbNo);
    w->cboCommands->setCurrentIndex(4);
    EXPECT_EQ(w->cboCommands->currentIndex(), 4);
    EXPECT_EQ(diary("Name", "meal_id = 9999").size(), 2);
    responder().answerNext(vbYes);
    // Selecting the index that is already current signals no change, so the box is first cleared
    // to make the command run again.
    w->cboCommands->setCurrentIndex(-1);
    w->cboCommands->setCurrentIndex(4);
    EXPECT_EQ(diary("Name", "meal_id = 9999"), QVariantList{"Broth"});
    // Sam's dish has the same name and was not deleted, so the name stays in the list.
    EXPECT_EQ(texts(w->cboDish), QStringList{"Soup Lunch"});

    // Save Meal as Dish: an empty grid refuses and keeps the command.
    CurrentDate = "2026-03-10";
    w->RefreshDay();
    responder().answerNext(vbOK);
    w->cboCommands->setCurrentIndex(2);
    EXPECT_EQ(responder().lastMessage(), "You must add some foods before saving a Dish");
    // A refused command stays selected, as it did when the deletion was answered with No.
    EXPECT_EQ(w->cboCommands->currentIndex(), 2);
    SetDateChooser(nullptr);
}

} // namespace
} // namespace qv::test
